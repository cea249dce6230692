// The "Map Appearance" dialog of the site plan: how the contour lines,
// labels, levels and colours look. The project fills the dialog's state and
// reads it back only on OK or Apply.
#include "model/project.h"

#include "model/map_dialogs.h"
#include "foundation/units.h"
#include "platform/format.h"
#include "platform/ui_service.h"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// What a level field shows and how its text is read back. A field whose
// text the user left as it was shown keeps its stored value and flag
// exactly: re-reading a number rounded to the label format would change it
// (a distance of 0.3 shown as "0" would become 0).
struct LevelField {
    bool &autoFlag;
    double &value;
    QString shown;
};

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
        f.autoFlag = false;
        f.value = Convert(v, unit, units::m);
    } else {
        f.autoFlag = true;
    }
}

} // namespace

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
    s->LabelDistanceMm = c.LineLabelDist / 10;
    s->LabelFormat = c.LineLabelFormat;
    s->LabelFont = c.LineLabelFont;
    s->LabelDeleteBackground = c.LineLabelDeleteBackground;
    s->UnitText = FActiveTest ? FActiveTest->StrLength() : ConvTypeToDescription(units::m);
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
    if (s.LabelDistanceMm != shown.LabelDistanceMm)
        c.LineLabelDist = s.LabelDistanceMm * 10;
    c.LineLabelFormat = s.LabelFormat;
    c.LineLabelFont = s.LabelFont;
    c.LineLabelDeleteBackground = s.LabelDeleteBackground;
    LevelField levels[] = {
        {c.ZAutoMin, c.ZMin, shown.ZMin}, {c.ZAutoMax, c.ZMax, shown.ZMax}, {c.ZAutoDist, c.ZDist, shown.ZDist}};
    readLevel(levels[0], s.ZMin, unit, false);
    readLevel(levels[1], s.ZMax, unit, false);
    readLevel(levels[2], s.ZDist, unit, true);
    c.ShowColors = s.ShowColors;
    c.Transparency = std::clamp(s.Transparency, 0, 100);
    LevelField ends[] = {{c.ZColorMinAuto, c.ZColorMin, shown.ColorMin},
                         {c.ZColorMaxAuto, c.ZColorMax, shown.ColorMax}};
    readLevel(ends[0], s.ColorMin, unit, false);
    readLevel(ends[1], s.ColorMax, unit, false);
    c.MinThresColor = s.MinThresColor;
    c.MaxThresColor = s.MaxThresColor;
    c.MinColor = s.MinColor;
    c.MaxColor = s.MaxColor;
    c.LegendPos = TLegendPos(std::clamp(s.LegendPos, 0, 2));
    // A second Apply compares with what the first one stored.
    shown = s;
}

void TProject::OnClickApplyInMapAppearance()
{
    GetMapAppearanceSettings();
    if (FDoDrawMap)
        FDoDrawMap();
}

} // namespace brv
