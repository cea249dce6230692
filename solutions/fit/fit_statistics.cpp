#include "solutions/fit/fit_statistics.h"

#include "foundation/units.h"
#include "platform/format.h"
#include "platform/matrix.h"
#include "solutions/method_param.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace brv {

namespace {

const QString kPointMask = QStringLiteral(" 0.#####;-0.#####");
const QString kStatsMask = QStringLiteral("0.###");

} // namespace

QString NotEnoughPointsText() { return QStringLiteral("Not enough data points for statistics!"); }

bool FitStatistics(const std::vector<double> &Times, const std::vector<double> &Observed,
                   const std::vector<double> &Calculated, TDerivMethod Method, double L, TFitStatistics &Result)
{
    const std::size_t n = Times.size();
    if (n < 2 || Observed.size() != n || Calculated.size() != n)
        return false;
    TFitStatistics r;
    r.Times = Times;
    r.Observed = Observed;
    r.Calculated = Calculated;
    r.Residuals.resize(n);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        r.Residuals[i] = Observed[i] - Calculated[i];
        sum += r.Residuals[i];
    }
    r.Mean = sum / static_cast<double>(n);
    // The table's "Sum of squared errors" is what the fit minimises; the
    // variance is that of the residuals about their mean.
    double squares = 0, deviations = 0;
    for (double d : r.Residuals) {
        squares += d * d;
        deviations += (d - r.Mean) * (d - r.Mean);
    }
    r.SumOfSquares = squares;
    r.Variance = deviations / static_cast<double>(n);
    r.StdDev = std::sqrt(r.Variance);

    TMtx m(static_cast<int>(n), 3, NAN);
    for (int i = 0; i < m.Rows(); ++i) {
        m(i, 0) = Times[i];
        m(i, 1) = Observed[i];
    }
    ComputeDerivative(m, false, Method, L);
    r.Derivative.resize(n);
    for (int i = 0; i < m.Rows(); ++i)
        r.Derivative[i] = m(i, 2);
    Result = std::move(r);
    return true;
}

// --- grid ----------------------------------------------------------------------

void TStatisticsGrid::SetRowCount(int n)
{
    FCells.resize(static_cast<std::size_t>(std::max(n, 0)), std::vector<QString>(kColCount));
}

QString TStatisticsGrid::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= kColCount)
        return QString();
    if (col == 0 && row > 0)
        return QString::number(row);
    return FCells[row][col];
}

void TStatisticsGrid::SetCell(int col, int row, const QString &text)
{
    if (col < 0 || col >= kColCount || row < 0)
        return;
    if (row >= RowCount())
        SetRowCount(row + 1);
    FCells[row][col] = text;
}

void TStatisticsGrid::SetBold(int col, int row, bool bold)
{
    if (bold)
        FBold.insert(key(col, row));
    else
        FBold.remove(key(col, row));
}

void FillStatisticsForm(TStatisticsGrid &Grid, const TStatisticsHeader &Header, const TFitStatistics &Stats)
{
    Grid = TStatisticsGrid();
    Grid.SetRowCount(3);
    Grid.SetCell(1, 1, QStringLiteral("Observation Well") + ':');
    Grid.SetCell(2, 1, Header.WellName);
    Grid.SetCell(1, 2, QStringLiteral("Calculation Method") + ':');
    Grid.SetCell(2, 2, Header.MethodName);
    for (int row : {1, 2})
        for (int col : {1, 2})
            Grid.SetBold(col, row);
    for (int i = 1; i < Header.StatsLines.size(); ++i)
        Grid.SetCell(4, i + 1, Header.StatsLines[i]);

    int row = 2;
    for (const TMethodParam *p : Header.Params) {
        if (!p || !p->Visible())
            continue;
        ++row;
        QString name = p->Name();
        if (p->ValueUnit() != 0)
            name += ' ' + QStringLiteral("[%1]").arg(UnitDescription(p->ValueUnit()));
        Grid.SetCell(1, row, name);
        Grid.SetCell(2, row, p->ValueAsFormattedString());
    }

    row += 2;
    Grid.SetCell(1, row, QStringLiteral("Statistics of the Fit"));
    Grid.SetBold(1, row);
    const std::pair<QString, double> lines[] = {
        {QStringLiteral("Mean Δs [m]"), Stats.Mean},
        {QStringLiteral("Sum of squared errors [m²]"), Stats.SumOfSquares},
        {QStringLiteral("Variance [m²]"), Stats.Variance},
        {QStringLiteral("Standard Deviation [m]"), Stats.StdDev},
    };
    for (const auto &[text, value] : lines) {
        ++row;
        Grid.SetCell(1, row, text);
        Grid.SetCell(2, row, FormatFloat(kStatsMask, value));
    }

    row += 2;
    const QString heads[] = {QStringLiteral("t [s]"), QStringLiteral("s [m]"), QStringLiteral("s (Model) [m]"),
                             QStringLiteral("Δs [m]"), QStringLiteral("Derivation of data points")};
    for (int c = 0; c < 5; ++c) {
        Grid.SetCell(c + 1, row, heads[c]);
        Grid.SetBold(c + 1, row);
    }

    const std::size_t n = Stats.Times.size();
    for (std::size_t i = 0; i < n; ++i) {
        ++row;
        Grid.SetCell(1, row, FormatFloat(kPointMask, Stats.Times[i]));
        Grid.SetCell(2, row, FormatFloat(kPointMask, Stats.Observed[i]));
        Grid.SetCell(3, row, FormatFloat(kPointMask, Stats.Calculated[i]));
        Grid.SetCell(4, row, FormatFloat(kPointMask, Stats.Residuals[i]));
        if (i >= 1 && i + 1 < n && i < Stats.Derivative.size())
            Grid.SetCell(5, row, FormatFloat(kPointMask, Stats.Derivative[i]));
    }
    Grid.SetRowCount(row + 3);
    Grid.SetPictureRow(row + 2);
}

// --- export ---------------------------------------------------------------------

QByteArray StatisticsText(const TStatisticsGrid &Grid)
{
    QByteArray out;
    for (int row = 1; row < Grid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 1; col < TStatisticsGrid::kColCount; ++col)
            cells << Grid.Cell(col, row);
        out += cells.join('\t').toUtf8();
        out += "\r\n";
    }
    return out;
}

bool SaveStatisticsText(const TStatisticsGrid &Grid, const QString &FileName, QString &Error)
{
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(StatisticsText(Grid)) < 0 || !f.commit()) {
        Error = QStringLiteral("Cannot write %1: %2").arg(FileName, f.errorString());
        return false;
    }
    return true;
}

bool SaveStatisticsWorkbook(const TStatisticsGrid &Grid, const QString &FileName, QString &Error)
{
    // The writer builds the archive only when the workbook is closed, so a
    // failure anywhere shows up there; write beside the target and rename
    // so that a failed save leaves the old file alone. The temporary file
    // gets a name of its own, which no file of the user's can have, and is
    // removed with this object unless it was renamed.
    QTemporaryFile reserved(FileName + QStringLiteral(".XXXXXX"));
    if (!reserved.open()) {
        Error = QStringLiteral("Cannot write %1: %2").arg(FileName, reserved.errorString());
        return false;
    }
    reserved.close();
    const QString temp = reserved.fileName();
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook *wb = workbook_new(tempName.constData());
    if (!wb) {
        Error = QStringLiteral("Cannot write %1").arg(FileName);
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Statistics");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    for (int row = 1; row < Grid.RowCount() && ws; ++row)
        for (int col = 1; col < TStatisticsGrid::kColCount; ++col) {
            const QString text = Grid.Cell(col, row);
            if (text.isEmpty())
                continue;
            lxw_format *fmt = Grid.Bold(col, row) ? bold : nullptr;
            double value = 0;
            if (TryStrToFloat(text.trimmed(), value) && std::isfinite(value))
                worksheet_write_number(ws, row - 1, static_cast<lxw_col_t>(col - 1), value, fmt);
            else
                worksheet_write_string(ws, row - 1, static_cast<lxw_col_t>(col - 1), text.toUtf8().constData(),
                                       fmt);
        }
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR || !ws) {
        Error = QStringLiteral("Cannot write %1: %2").arg(FileName, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    if (std::rename(tempName.constData(), QFile::encodeName(FileName).constData()) != 0) {
        Error = QStringLiteral("Cannot write %1").arg(FileName);
        return false;
    }
    reserved.setAutoRemove(false); // its name is the user's file now
    return true;
}

QString ChangeFileExt(const QString &FileName, const QString &Ext)
{
    const QFileInfo fi(FileName);
    const QString suffix = fi.suffix();
    if (suffix.isEmpty() && !FileName.endsWith('.'))
        return FileName + Ext;
    return FileName.left(FileName.size() - suffix.size() - 1) + Ext;
}

} // namespace brv
