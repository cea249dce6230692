#pragma once
// What the "Contour lines" dialog edits: the pumping test, analysis and data
// list whose fitted model the contour map shows, the time and the grid
// density. The project fills the state (TProject::ExecContourLineDlg), the
// dialog edits it, and TProject::GetContourSettings takes it over; the
// helpers below give the dialog its lists and texts so that it holds no
// model logic of its own.
#include "foundation/units.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace brv {

class TPumptest;
class TAnalysis;
class TAnalysisDatalist;

struct TContourLinesDialogState {
    /// The pumping tests of the project in project order (ComboPT).
    std::vector<TPumptest *> Tests;
    /// Selected entry of Tests, or -1.
    int TestIndex = -1;
    /// Selected analysis of that test and data list of that analysis; null
    /// when none is selected.
    TAnalysis *Analysis = nullptr;
    TAnalysisDatalist *Datalist = nullptr;
    /// The time as the user typed it (the user's locale), in TimeUnit.
    QString TimeText;
    /// The unit the time is shown in (remembered while the dialog is open).
    TConvType TimeUnit = units::s;
    /// "Time Duration [<unit>]".
    QString TimeCaption;
    /// Grid density in cells: nodes - 1 (MinContourGridCells ..
    /// MaxContourGridCells).
    int Rows = 100;
    int Cols = 100;
    /// The Apply button: takes the state over into the project and redraws
    /// the map (TProject::OnClickApplyInMap). May raise EBrivantoError for a
    /// time that is not a positive number.
    std::function<void(const TContourLinesDialogState &)> Apply;
};

/// Runs the dialog on the state; true when it was closed with OK.
using TContourLinesDialogRunner = std::function<bool(TContourLinesDialogState &)>;

/// The names of a test's analyses (LBAnalysis), in list order.
QStringList ContourAnalysisNames(const TPumptest *ATest);
/// The analysis data lists of an analysis (LBAnalysisDatalist), named after
/// the well of each list's observed data.
QStringList ContourDatalistNames(const TAnalysis *AAnalysis);
/// "Method: <method name>" (Label10).
QString ContourMethodText(const TAnalysis *AAnalysis);
/// "Aquifer Parameter: <parameters>" (Label9).
QString ContourParameterText(const TAnalysisDatalist *ADatalist);

} // namespace brv
