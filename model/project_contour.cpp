// The project's contour map: the drawdown grid over the map from the chosen
// analysis, its levels, lines, colours and overlay, the grid's text export,
// and the selection that the "Contour lines" dialog edits.
#include "model/project.h"

#include "model/map_dialogs.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "platform/brivanto_error.h"
#include "platform/format.h"
#include "platform/ui_service.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

QString ContourText(const char *source) { return QCoreApplication::translate("brv::TProject", source); }

const char *const NoDataSeriesText = QT_TRANSLATE_NOOP(
    "brv::TProject", "No data series is chosen for the contour map: choose one with \"Data Series...\".");
const char *const GridSizeText =
    QT_TRANSLATE_NOOP("brv::TProject", "The contour grid needs at least 2 rows and 2 columns on a map of some size.");
const char *const NoDrawdownText = QT_TRANSLATE_NOOP(
    "brv::TProject", "The analysis %1 gives no drawdown on the map at %2 %3: check its parameters and the time.");

// A model message without its "[Error]" mark, for the map and message boxes.
QString withoutMark(const QString &message)
{
    static const QRegularExpression mark(QStringLiteral("^\\[[A-Za-z]+\\]\\s*(-\\s*)?"));
    return QString(message).remove(mark);
}

/// One metre in the active test's length unit (metres without an active
/// test): the factor of labels and legend.
double metreInUnit(const TTest *ATest, TConvType Unit)
{
    return ATest && IsConvType(Unit) ? ConvertUnit(1, units::m, Unit) : 1;
}

} // namespace

bool TProject::MapImageCutOut(QRect &Source, QRect &Target) const
{
    if (!FMapImage || !FMapShowImage || fMapBMP.isNull())
        return false;
    const double x0 = std::max(FMapXOrigin, fMapImgXMin), x1 = std::min(FMapXOrigin + GetMapExtentX(), fMapImgXMax);
    const double y0 = std::max(FMapYOrigin, fMapImgYMin), y1 = std::min(FMapYOrigin + GetMapExtentY(), fMapImgYMax);
    const int left = WorldToImageX(x0), right = WorldToImageX(x1);
    const int top = WorldToImageY(y1), bottom = WorldToImageY(y0);
    if (right - left < 1 || bottom - top < 1)
        return false;
    Source = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const int tl = WorldToMapX(x0), tb = WorldToMapY(y0);
    Target = QRect(tl, tb, WorldToMapX(x1) - tl, WorldToMapY(y1) - tb);
    return true;
}

QString TProject::ContourProblem() const
{
    return FContourMap->ShowContours || FContourMap->ShowColors ? FContourProblem : QString();
}

void TProject::CheckContourSelection()
{
    // Only addresses are compared: what the selection points to may have
    // been freed, so nothing is reached through it before it is found.
    const bool complete = FContourPumptest && FContourAnalysis && FContourAnalysisDatalist;
    if (FContourPumptest && IndexOf(FContourPumptest) < 0)
        FContourPumptest = nullptr;
    if (!FContourPumptest || (FContourAnalysis && FContourPumptest->AnalysisList()->IndexOf(FContourAnalysis) < 0))
        FContourAnalysis = nullptr;
    if (!FContourAnalysis || (FContourAnalysisDatalist && FContourAnalysis->IndexOf(FContourAnalysisDatalist) < 0))
        FContourAnalysisDatalist = nullptr;
    // The drawdowns of a data list that has gone are not shown or printed
    // any more.
    if (complete && !(FContourPumptest && FContourAnalysis && FContourAnalysisDatalist))
        clearContourDrawdowns();
}

bool TProject::ComputeContourGrid(const std::atomic<bool> *Cancel)
{
    TCmColorShadedContourMap &cm = *FContourMap;
    CheckContourSelection();
    FContourProblem.clear();
    const int nX = cm.X.Length(), nY = cm.Y.Length();
    // With fewer than two nodes on an axis there is no step between them
    // (1 node would divide by zero); a map of no size has no positive step.
    const double stepX = nX >= 2 ? GetMapExtentX() / (nX - 1) : 0;
    const double stepY = nY >= 2 ? GetMapExtentY() / (nY - 1) : 0;
    if (!(stepX > 0 && stepY > 0 && std::isfinite(stepX) && std::isfinite(stepY))) {
        cm.Data = TMtx();
        FContourProblem = ContourText(GridSizeText);
        return false;
    }
    for (int i = 0; i < nX; ++i)
        cm.X[i] = FMapXOrigin + i * stepX;
    for (int j = 0; j < nY; ++j)
        cm.Y[j] = FMapYOrigin + j * stepY;
    // Why the model cannot give drawdowns is said rather than shown as a
    // map of zeros (or written as a grid of zeros).
    QStringList problems;
    bool computed = false;
    if (!FContourPumptest || !FContourAnalysis || !FContourAnalysisDatalist)
        problems << ContourText(NoDataSeriesText);
    else
        computed = FContourPumptest->GenerateDrawdownGrid(&cm.Data, &cm.X, &cm.Y, FContourAnalysis,
                                                          FContourAnalysisDatalist, FContourTime, Cancel, &problems);
    if (Cancel && Cancel->load()) {
        cm.Data = TMtx();
        return false;
    }
    // Size gives all zeros.
    if (!computed || cm.Data.Rows() != nY || cm.Data.Cols() != nX)
        cm.Data.Size(nY, nX);
    bool anyDrawdown = false;
    for (int k = 0; computed && !anyDrawdown && k < cm.Data.Rows() * cm.Data.Cols(); ++k)
        anyDrawdown = std::isfinite(cm.Data.data()[k]) && cm.Data.data()[k] > 0;
    if (!problems.isEmpty())
        FContourProblem = withoutMark(problems.front());
    else if (!anyDrawdown)
        FContourProblem = ContourText(NoDrawdownText)
                              .arg(FContourAnalysis->Name(),
                                   FloatToStr(ConvertUnit(FContourTime, units::s, FContourPumptest->Unit_T())),
                                   ConvTypeToDescription(FContourPumptest->Unit_T()));
    for (int i = 0; i < nX; ++i)
        cm.X[i] = WorldToMapX(cm.X[i]);
    for (int j = 0; j < nY; ++j)
        cm.Y[j] = WorldToMapY(cm.Y[j]);
    return FContourProblem.isEmpty();
}

void TProject::PrepareContourMap(const std::atomic<bool> *Cancel)
{
    TCmColorShadedContourMap &cm = *FContourMap;
    if (!cm.ShowContours && !cm.ShowColors) {
        cm.Data.Fill(0);
        cm.TheLines.clear();
        FContourProblem.clear();
        return;
    }
    if (!ComputeContourGrid(Cancel)) {
        // No drawdowns on this map (or none wanted any more): no stale lines
        // or colours of an earlier one; the map says why instead.
        cm.ClearMap();
        return;
    }
    cm.CalculateLevels();
    QRect source, target(0, 0, 2, 2);
    if (MapImageCutOut(source, target)) {
        const QImage cut = fMapBMP.copy(source);
        cm.PrepareMap(&cut, target);
    } else {
        cm.PrepareMap(nullptr, QRect(0, 0, 2, 2));
    }
    cm.ApplyLineSettings();
    cm.SetLabelFactor(metreInUnit(FActiveTest, FActiveTest ? FActiveTest->Unit_L() : 0));
}

void TProject::SaveContourGrid(const QString &AFilename)
{
    // Nothing is written unless every node holds a computed drawdown.
    if (!ComputeContourGrid() || !FContourMap->GridMatchesNodes())
        throw EBrivantoError(FContourProblem.isEmpty() ? ContourText(GridSizeText) : FContourProblem);
    const TConvType unitMap = FActiveTest ? FActiveTest->Unit_LMap() : units::m;
    const TConvType unitL = FActiveTest ? FActiveTest->Unit_L() : units::m;
    FContourMap->SaveToFile(unitMap, unitL, AFilename, FMapXOrigin, FMapYOrigin, FMapScale);
}

TContourLinesDialogState TProject::ContourLinesDialogState()
{
    CheckContourSelection();
    TContourLinesDialogState s;
    for (int i = 0; i < Count(); ++i)
        if (auto *pt = dynamic_cast<TPumptest *>(Items(i)))
            s.Tests.push_back(pt);
    TPumptest *test = FContourPumptest ? FContourPumptest : (s.Tests.empty() ? nullptr : s.Tests.front());
    const auto it = std::find(s.Tests.begin(), s.Tests.end(), test);
    s.TestIndex = it == s.Tests.end() ? -1 : int(it - s.Tests.begin());
    // The lists follow the test: its analyses, the contour analysis when it
    // is one of them (else the first), and the contour data list when it
    // belongs to that analysis.
    s.Analysis = nullptr;
    if (test && test->AnalysisList()->Count() > 0) {
        s.Analysis = test->AnalysisList()->Items(0);
        for (int i = 0; i < test->AnalysisList()->Count(); ++i)
            if (test->AnalysisList()->Items(i) == FContourAnalysis)
                s.Analysis = FContourAnalysis;
    }
    s.Datalist = nullptr;
    if (s.Analysis && FContourAnalysisDatalist)
        for (int i = 0; i < s.Analysis->Count(); ++i)
            if (s.Analysis->Items(i) == FContourAnalysisDatalist)
                s.Datalist = FContourAnalysisDatalist;
    s.TimeUnit = test ? test->Unit_T() : units::s;
    s.TimeText = FloatToStr(ConvertUnit(FContourTime, units::s, s.TimeUnit));
    s.TimeCaption = QStringLiteral("Time Duration [%1]").arg(ConvTypeToDescription(s.TimeUnit));
    s.Rows = std::clamp(FContourMap->Y.Length() - 1, MinContourGridCells, MaxContourGridCells);
    s.Cols = std::clamp(FContourMap->X.Length() - 1, MinContourGridCells, MaxContourGridCells);
    s.Apply = [this](const TContourLinesDialogState &state) { OnClickApplyInMap(state); };
    return s;
}

bool TProject::ExecContourLineDlg(TContourLinesDialogState *Filled)
{
    if (TestCount(ttPumptest) == 0) {
        ui().ShowMessage(ContourText("There are no pumping tests in the project to display as contour map."));
        return false;
    }
    TContourLinesDialogState state = ContourLinesDialogState();
    const auto &run = mapDialogs().contourLinesDialog;
    const bool ok = run && run(state);
    if (Filled)
        *Filled = state;
    return ok;
}

void TProject::GetContourSettings(const TContourLinesDialogState &State)
{
    FContourPumptest =
        State.TestIndex >= 0 && State.TestIndex < int(State.Tests.size()) ? State.Tests[State.TestIndex] : nullptr;
    FContourAnalysis = State.Analysis;
    FContourAnalysisDatalist = State.Datalist;
    const double t = StrToFloat(State.TimeText); // raises the platform's conversion error
    // The model has no drawdown before pumping starts, and a time that is
    // not a number would make every node NaN.
    if (!std::isfinite(t) || !(t > 0))
        throw EBrivantoError(ContourText("The time must be a number greater than 0."));
    FContourTime = ConvertUnit(t, State.TimeUnit, units::s);
    FContourMap->Y.Size(std::clamp(State.Rows, MinContourGridCells, MaxContourGridCells) + 1);
    FContourMap->X.Size(std::clamp(State.Cols, MinContourGridCells, MaxContourGridCells) + 1);
}

void TProject::OnClickApplyInMap(const TContourLinesDialogState &State)
{
    GetContourSettings(State);
    if (FDoDrawMap)
        FDoDrawMap();
}

QStringList ContourAnalysisNames(const TPumptest *ATest)
{
    QStringList names;
    if (ATest)
        for (int i = 0; i < ATest->AnalysisList()->Count(); ++i)
            names << ATest->AnalysisList()->Items(i)->Name();
    return names;
}

QStringList ContourDatalistNames(const TAnalysis *AAnalysis)
{
    QStringList names;
    if (AAnalysis)
        for (int i = 0; i < AAnalysis->Count(); ++i) {
            const TDatalist *d = AAnalysis->Items(i)->Datalist();
            names << (d && d->Well() ? d->Well()->Name() : QString());
        }
    return names;
}

QString ContourMethodText(const TAnalysis *AAnalysis)
{
    return AAnalysis ? QStringLiteral("Method: %1").arg(AAnalysis->AnalysisMethodName()) : QString();
}

QString ContourParameterText(const TAnalysisDatalist *ADatalist)
{
    return ADatalist ? QStringLiteral("Aquifer Parameter: %1").arg(ADatalist->GetParamString()) : QString();
}

} // namespace brv
