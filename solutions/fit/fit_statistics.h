#pragma once
// How well a fit matches its data: the residuals of observed against
// calculated drawdowns, their mean, spread and sum of squares, the
// derivative of the observed drawdowns, and the table the statistics window
// shows, saves as tab-separated text or as a workbook.
//
// Everything here works on plain inputs (times, observed and calculated
// drawdowns, the parameter objects), so the caller that owns the analysis
// and its data list only has to collect them and hand them over.
#include "solutions/derivative.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace brv {

class TMethodParam;

struct TFitStatistics {
    std::vector<double> Times;      // seconds
    std::vector<double> Observed;   // metres
    std::vector<double> Calculated; // metres
    std::vector<double> Residuals;  // observed - calculated
    // ds/d(ln t) of the observed drawdowns; only the points from the second
    // to the last but one carry one.
    std::vector<double> Derivative;
    double Mean = 0;
    double Variance = 0;     // over n, not n - 1
    double StdDev = 0;
    double SumOfSquares = 0; // sum of the squared residuals, the fit's objective
};

/// The message shown when there is nothing to compare.
QString NotEnoughPointsText();

/// False (Result untouched) with fewer than two points or vectors of unequal
/// length. Times must be positive and ascending for the derivative, as the
/// data list delivers them.
bool FitStatistics(const std::vector<double> &Times, const std::vector<double> &Observed,
                   const std::vector<double> &Calculated, TDerivMethod Method, double L, TFitStatistics &Result);

/// The statistics table: six columns, row 0 and column 0 are the fixed
/// header cells (column 0 numbers the rows from 1).
class TStatisticsGrid {
public:
    static constexpr int kColCount = 6;

    int RowCount() const { return static_cast<int>(FCells.size()); }
    void SetRowCount(int n);
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    bool Bold(int col, int row) const { return FBold.contains(key(col, row)); }
    void SetBold(int col, int row, bool bold = true);
    // The row holding the scatter picture across columns 1 to 5; -1 when none.
    int PictureRow() const { return FPictureRow; }
    void SetPictureRow(int row) { FPictureRow = row; }

private:
    static int key(int col, int row) { return row * kColCount + col; }
    std::vector<std::vector<QString>> FCells;
    QSet<int> FBold;
    int FPictureRow = -1;
};

/// What the table shows besides the statistics themselves.
struct TStatisticsHeader {
    QString WellName;
    QString MethodName;
    // The test's statistics lines; the first line is a heading and left out.
    QStringList StatsLines;
    // The data list's parameters; the invisible ones are skipped.
    std::vector<const TMethodParam *> Params;
};

/// Fills Grid from scratch, the picture row included (left empty: the window
/// puts the picture there).
void FillStatisticsForm(TStatisticsGrid &Grid, const TStatisticsHeader &Header, const TFitStatistics &Stats);

/// The cells without the fixed ones, one line per row, tab-delimited, no
/// quotes, CR LF line ends, characters in UTF-8.
QByteArray StatisticsText(const TStatisticsGrid &Grid);

/// Writes a file; false with Error set when it cannot be written (the file on
/// disk is then left as it was).
bool SaveStatisticsText(const TStatisticsGrid &Grid, const QString &FileName, QString &Error);
/// A workbook with the sheet "Statistics": the same cells as the text, cell
/// (1, 1) of the grid in A1; cells that read as numbers are stored as numbers.
bool SaveStatisticsWorkbook(const TStatisticsGrid &Grid, const QString &FileName, QString &Error);

/// FileName with its extension replaced by Ext (".txt").
QString ChangeFileExt(const QString &FileName, const QString &Ext);

} // namespace brv
