// The site plan's two contour dialogs: which test, analysis, data list and
// time the contour map shows ("Contour lines"), and how the lines, labels,
// levels and colours look ("Map Appearance"). The project fills each
// dialog's state, and reads it back only on OK or Apply.
#include "model/project.h"

#include "maps/map_dialogs.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/format.h"
#include "platform/ui_service.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brv {

namespace {

// Keeps project order and skips items of other kinds. The dialog's TestIndex counts in this list,
// not in the project: with another kind of item between two pumping tests, index 1 is the
// project's third item.
std::vector<TPumptest *> pumpingTests(const TProject &P)
{
    std::vector<TPumptest *> out;
    for (int i = 0; i < P.Count(); ++i)
        if (auto *pt = dynamic_cast<TPumptest *>(P.Items(i)))
            out.push_back(pt);
    return out;
}

// Compares addresses only, so the item itself is never read through. A null list, a null item or
// an item that is not in the list all give -1.
template <typename List, typename Item> int indexIn(const List *list, const Item *item)
{
    for (int i = 0; list && item && i < list->Count(); ++i)
        if (list->Items(i) == item)
            return i;
    return -1;
}

// What a level field shows and how its text is read back. A field whose
// text the user left as it was shown keeps its stored value and flag
// exactly: re-reading a number rounded to the label format would change it
// (a distance of 0.3 shown as "0" would become 0).
struct LevelField {
    // Both references point into the contour map, so readLevel changes the map directly; the shown
    // text is a copy of its own.
    bool &autoFlag;
    double &value;
    QString shown;
};

// Levels are stored in metres and converted only for display. "Auto" is not a number, so readLevel
// takes it as automatic when it is typed over a number.
QString levelText(bool isAuto, double metres, TConvType unit, const QString &mask)
{
    return isAuto ? QStringLiteral("Auto") : FormatFloat(mask, Convert(metres, units::m, unit));
}

void readLevel(LevelField &f, const QString &text, TConvType unit, bool positive)
{
    if (text == f.shown)
        return;
    double v = 0;
    // Anything that is not a number means "automatic"; an interval must be
    // above zero (a zero or tiny one would ask for countless levels).
    if (TryStrToFloat(text, v) && std::isfinite(v) && (!positive || v > 0)) {
        // A typed number switches automatic off. "-5" is accepted for a minimum, but for the
        // interval, where positive is true, it ends in the other branch.
        f.autoFlag = false;
        f.value = Convert(v, unit, units::m);
    } else {
        // Only the flag changes here; the last stored value stays in place.
        f.autoFlag = true;
    }
}

} // namespace

// --- contour selection ---------------------------------------------------------------

bool TProject::ExecContourLineDlg()
{
    if (TestCount(ttPumptest) == 0) {
        ui().ShowMessage(QStringLiteral("There are no pumping tests in the project to display as countour map."),
                         mtInformation);
        return false;
    }
    const auto &run = mapDialogs().contourLinesDialog;
    if (!run)
        return false;
    auto s = std::make_shared<TContourLinesDialogState>();
    const std::vector<TPumptest *> tests = pumpingTests(*this);
    for (TPumptest *pt : tests) {
        TContourLinesDialogState::Test t;
        t.Name = pt->Name();
        // No analysis is skipped, so a position in Analyses is also the index in the test's
        // analysis list, which GetContourSettings relies on.
        for (int a = 0; pt->AnalysisList() && a < pt->AnalysisList()->Count(); ++a) {
            const TAnalysis *A = pt->AnalysisList()->Items(a);
            TContourLinesDialogState::Analysis entry;
            entry.Name = A->Name();
            entry.MethodName = A->AnalysisMethodName();
            for (int d = 0; d < A->Count(); ++d) {
                const TAnalysisDatalist *D = A->Items(d);
                const TWell *well = D->Datalist() ? D->Datalist()->Well() : nullptr;
                // A list without a well gets an empty name rather than being left out, which keeps
                // names, parameter strings and list indices in step.
                entry.Datalists << (well ? well->Name() : QString());
                entry.ParamStrings << D->GetParamString();
            }
            t.Analyses.push_back(entry);
        }
        s->Tests.push_back(t);
    }
    // Without a contour test the first is offered; nothing is stored before
    // OK or Apply.
    TPumptest *shown = FContourPumptest ? FContourPumptest : tests.front();
    for (int i = 0; i < int(tests.size()); ++i)
        if (tests[size_t(i)] == shown)
            s->TestIndex = i;
    s->AnalysisIndex = indexIn(shown->AnalysisList(), FContourAnalysis);
    // The contour analysis is searched only after it was found in the shown test's list; otherwise
    // no data list is selected either.
    s->DatalistIndex = s->AnalysisIndex >= 0 ? indexIn(FContourAnalysis, FContourAnalysisDatalist) : -1;
    // The unit is fixed when the dialog opens and GetContourSettings converts with it, so the
    // typed time keeps its meaning when another test is picked in the dialog.
    fContourTimeUnit = FContourPumptest ? FContourPumptest->Unit_T() : units::s;
    s->TimeUnitText = ConvTypeToDescription(fContourTimeUnit);
    s->TimeText = FloatToStr(Convert(FContourTime, units::s, fContourTimeUnit));
    // Cells are nodes minus one: 101 nodes in Y show as 100 rows. An empty axis would give -1 and
    // is shown as 0.
    s->Rows = std::max(0, FContourMap->Y.Length() - 1);
    s->Cols = std::max(0, FContourMap->X.Length() - 1);
    // A stored grid holds at most MaxContourGridNodes nodes along an axis.
    s->MaxCells = MaxContourGridNodes - 1;
    s->Apply = [this](TContourLinesDialogState &state) {
        *fContourDialog = state;
        OnClickApplyInMap();
    };
    // Must be set before the dialog runs, because Apply writes through this pointer. After OK the
    // state stays here for GetContourSettings; this method does not take it over itself.
    fContourDialog = s;
    return run(*s);
}

void TProject::GetContourSettings()
{
    if (!fContourDialog)
        return;
    const TContourLinesDialogState &s = *fContourDialog;
    const std::vector<TPumptest *> tests = pumpingTests(*this);
    // Turns the indices back into pointers from the top down. An index out of range gives null,
    // and a null test or analysis makes everything below it null too.
    TPumptest *pt = s.TestIndex >= 0 && s.TestIndex < int(tests.size()) ? tests[size_t(s.TestIndex)] : nullptr;
    TAnalysis *A = pt && pt->AnalysisList() && s.AnalysisIndex >= 0 && s.AnalysisIndex < pt->AnalysisList()->Count()
                       ? pt->AnalysisList()->Items(s.AnalysisIndex)
                       : nullptr;
    TAnalysisDatalist *D =
        A && s.DatalistIndex >= 0 && s.DatalistIndex < A->Count() ? A->Items(s.DatalistIndex) : nullptr;
    // The selection is stored before the time is checked, so a rejected time leaves the new
    // selection with the previous time and grid.
    FContourPumptest = pt;
    FContourAnalysis = A;
    FContourAnalysisDatalist = D;
    double t = 0;
    if (!TryStrToFloat(s.TimeText, t)) {
        ui().ShowMessage(QStringLiteral("'%1' is not a valid floating point value").arg(s.TimeText), mtError);
        return;
    }
    // The drawdown model has no value at or before the start of pumping.
    if (!std::isfinite(t) || t <= 0) {
        // NaN is not caught by t <= 0, since it compares false with everything; the isfinite test
        // brings it here.
        ui().ShowMessage(QStringLiteral("The time must be a number above 0."), mtError);
        return;
    }
    // The time is kept in seconds: 2 typed in minutes becomes 120.
    FContourTime = Convert(t, fContourTimeUnit, units::s);
    // At least one cell per axis gives two nodes, so there is a step between them: 0 rows becomes
    // 1 row and 2 nodes.
    const int rows = std::clamp(s.Rows, 1, MaxContourGridNodes - 1);
    const int cols = std::clamp(s.Cols, 1, MaxContourGridNodes - 1);
    if (FContourMap->Y.Length() != rows + 1)
        FContourMap->Y = TVec(rows + 1);
    if (FContourMap->X.Length() != cols + 1)
        FContourMap->X = TVec(cols + 1);
}

void TProject::OnClickApplyInMap()
{
    GetContourSettings();
    if (FDoDrawMap)
        FDoDrawMap();
}

// --- appearance --------------------------------------------------------------------------

int TProject::EditMapAppearance()
{
    const auto &run = mapDialogs().mapAppearanceDialog;
    if (!run)
        return mrCancel;
    const TCmColorShadedContourMap &c = *FContourMap;
    const TConvType unit = FActiveTest ? FActiveTest->Unit_L() : units::m;
    auto s = std::make_shared<TMapAppearanceDialogState>();
    s->ShowContours = c.ShowContours;
    s->LineColor = c.LineColor;
    s->LineWidth = c.LineWidth;
    s->LineLabels = c.LineLabels;
    // The map holds ten times the dialog's figure: 250 is shown as 25.
    s->LabelDistanceMm = c.LineLabelDist / 10;
    s->LabelFormat = c.LineLabelFormat;
    s->LabelFont = c.LineLabelFont;
    s->LabelDeleteBackground = c.LineLabelDeleteBackground;
    s->UnitText = FActiveTest ? FActiveTest->StrLength() : ConvTypeToDescription(units::m);
    // Without computed levels the three fields show "Auto" even where a fixed value is stored.
    // Left untouched, that text equals the shown one, so readLevel keeps the fixed value and its
    // flag.
    const bool noLevels = c.Z.Length() == 0;
    s->ZMin = levelText(c.ZAutoMin || noLevels, c.ZMin, unit, c.LineLabelFormat);
    s->ZMax = levelText(c.ZAutoMax || noLevels, c.ZMax, unit, c.LineLabelFormat);
    s->ZDist = levelText(c.ZAutoDist || noLevels, c.ZDist, unit, c.LineLabelFormat);
    s->ShowColors = c.ShowColors;
    s->Transparency = c.Transparency;
    s->ColorMin = levelText(c.ZColorMinAuto, c.ZColorMin, unit, c.LineLabelFormat);
    s->ColorMax = levelText(c.ZColorMaxAuto, c.ZColorMax, unit, c.LineLabelFormat);
    s->MinColor = c.MinColor;
    s->MaxColor = c.MaxColor;
    s->MinThresColor = c.MinThresColor;
    s->MaxThresColor = c.MaxThresColor;
    s->LegendPos = int(c.LegendPos);
    // A separate copy, because the dialog edits the other state; comparing that with itself would
    // never reveal an edit.
    fAppearanceShown = std::make_shared<TMapAppearanceDialogState>(*s);
    s->Apply = [this](TMapAppearanceDialogState &state) {
        *fAppearanceDialog = state;
        OnClickApplyInMapAppearance();
    };
    fAppearanceDialog = s;
    return run(*s) ? mrOk : mrCancel;
}

void TProject::GetMapAppearanceSettings()
{
    if (!fAppearanceDialog || !fAppearanceShown)
        return;
    const TMapAppearanceDialogState &s = *fAppearanceDialog;
    TMapAppearanceDialogState &shown = *fAppearanceShown;
    TCmColorShadedContourMap &c = *FContourMap;
    const TConvType unit = FActiveTest ? FActiveTest->Unit_L() : units::m;
    c.ShowContours = s.ShowContours;
    c.LineColor = s.LineColor;
    c.LineWidth = s.LineWidth;
    c.LineLabels = s.LineLabels;
    // Written only after an edit, so whatever the division by 10 may have dropped from the stored
    // distance is not lost.
    if (s.LabelDistanceMm != shown.LabelDistanceMm)
        c.LineLabelDist = s.LabelDistanceMm * 10;
    c.LineLabelFormat = s.LabelFormat;
    c.LineLabelFont = s.LabelFont;
    c.LineLabelDeleteBackground = s.LabelDeleteBackground;
    // The comparison uses the texts as they were shown, so a new label format set just above does
    // not make untouched levels count as edited.
    LevelField levels[] = {
        {c.ZAutoMin, c.ZMin, shown.ZMin}, {c.ZAutoMax, c.ZMax, shown.ZMax}, {c.ZAutoDist, c.ZDist, shown.ZDist}};
    readLevel(levels[0], s.ZMin, unit, false);
    readLevel(levels[1], s.ZMax, unit, false);
    readLevel(levels[2], s.ZDist, unit, true);
    c.ShowColors = s.ShowColors;
    c.Transparency = std::clamp(s.Transparency, 0, 100);
    // Each colour end has its own flag, so one can be automatic while the other is fixed; negative
    // values are allowed for both.
    LevelField ends[] = {{c.ZColorMinAuto, c.ZColorMin, shown.ColorMin},
                         {c.ZColorMaxAuto, c.ZColorMax, shown.ColorMax}};
    readLevel(ends[0], s.ColorMin, unit, false);
    readLevel(ends[1], s.ColorMax, unit, false);
    c.MinThresColor = s.MinThresColor;
    c.MaxThresColor = s.MaxThresColor;
    c.MinColor = s.MinColor;
    c.MaxColor = s.MaxColor;
    // Clamping comes before the cast so that the enum gets a value from 0 to 2; 5 becomes 2.
    c.LegendPos = TLegendPos(std::clamp(s.LegendPos, 0, 2));
    // A second Apply compares with what the first one stored.
    shown = s;
}

// Settings are stored first so that the redraw uses them; without a draw callback they are stored
// all the same.
void TProject::OnClickApplyInMapAppearance()
{
    GetMapAppearanceSettings();
    if (FDoDrawMap)
        FDoDrawMap();
}

} // namespace brv
