#include "reports/report_table.h"

#include "drawing/chart_tools.h"
#include "foundation/settings/settings.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/matrix.h"
#include "reports/report_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

const QString kXy = QStringLiteral("Xy");
const QString kScientificMask = QStringLiteral("0.00E-0");

// Value (row, col) of a matrix that may be missing or smaller than asked.
double cell(const TMtx *M, int Row, int Col)
{
    if (!M || Row < 0 || Col < 0 || Row >= M->Rows() || Col >= M->Cols())
        return std::nan("");
    return (*M)(Row, Col);
}

} // namespace

TTableBlock::TTableBlock() { FDefaultFont.SetSize(Preferences().Fontsize - 1); }

void TTableBlock::ApplyTableFont(Canvas &ACanvas)
{
    FDefaultFont.SetSize(Preferences().Fontsize - 1);
    FDefaultFont.SetCanvasFont(&ACanvas);
}

// --- TDataTable --------------------------------------------------------------

int TDataTable::GetRowHeight(Canvas &ACanvas)
{
    ApplyTableFont(ACanvas);
    ty = 4;
    return ACanvas.textHeight(kXy) + 4;
}

int TDataTable::ValueColumnWidth(Canvas &ACanvas) const
{
    const int captions = static_cast<int>(Header.size());
    if (captions == 0)
        return 0;
    const int columns = std::max(1, DataColumns);
    const int nw = ACanvas.textWidth(QStringLiteral("99999")) + 2 * tx;
    // 64 bits: the block count comes from the settings and may be anything.
    return static_cast<int>(std::clamp<qint64>(
        (FWidth - qint64(nw) * columns) / (qint64(captions) * columns), 0, 300));
}

int TDataTable::CaptionBandHeight(Canvas &ACanvas)
{
    // Two text lines ("Time" over "[s]") at least, or as many as the
    // tallest caption wraps to in its column, with the row's margin above
    // and below: a band of two rows less those margins would put the unit
    // line on the rule under it.
    const int rh = GetRowHeight(ACanvas);
    const int cw = ValueColumnWidth(ACanvas);
    int text = 2 * ACanvas.textHeight(kXy);
    for (const QString &caption : Header)
        text = std::max(text, DrawWrappedText(ACanvas, caption, 0, 0, cw, true, false));
    return std::max(text + 2 * ty, 2 * rh - 2 * ty);
}

int TDataTable::GetRows(Canvas &ACanvas)
{
    const int rh = GetRowHeight(ACanvas);
    if (rh <= 0)
        return 0;
    return std::max(0, (FHeight - CaptionBandHeight(ACanvas)) / rh);
}

int TDataTable::Draw(Canvas &ACanvas)
{
    const int captions = static_cast<int>(Header.size());
    if (captions == 0)
        return 0;
    const int rh = GetRowHeight(ACanvas);
    const int rows = GetRows(ACanvas);
    const int n = RangeEnd - RangeStart + 1;
    if (n <= 0 || rows <= 0)
        return 0;
    ACanvas.brush().style = BrushStyle::Clear;
    SetGridPen(ACanvas, 2);

    const int columns = std::max(1, DataColumns);
    const int blocks = std::min((n + rows - 1) / rows, columns);
    const int nw = ACanvas.textWidth(QStringLiteral("99999")) + 2 * tx;
    const int cw = ValueColumnWidth(ACanvas);
    const int q = CaptionBandHeight(ACanvas);

    for (int k = 0; k < blocks; ++k) {
        const int bx = FLeft + k * (nw + captions * cw);
        const int blockRight = bx + nw + captions * cw;
        for (int g = 0; g < captions; ++g) {
            const int cx = bx + nw + g * cw;
            DrawWrappedText(ACanvas, Header[g], cx, FTop + ty, cx + cw, true);
        }
        for (int g = 0; g <= captions; ++g)
            ACanvas.line(bx + nw + g * cw, FTop, bx + nw + g * cw, FTop + q);
        ACanvas.line(bx, FTop, blockRight, FTop);
        ACanvas.line(bx, FTop + q, blockRight, FTop + q);

        for (int l = 0; l < rows; ++l) {
            const int m = rows * k + RangeStart + l;
            if (m > RangeEnd)
                break;
            const int rowTop = FTop + q + l * rh;
            const int y = rowTop + ty;
            TextOutAligned(ACanvas, IntToStr(std::int64_t(m) + 1), bx + nw - tx, 1, y);
            for (int g = 0; g < captions; ++g) {
                const double v = cell(DataMtx, m, g);
                if (std::isnan(v))
                    continue;
                const QString text = FormatFloat(g == 0 ? QStringLiteral("0.####") : QStringLiteral("0.00##"), v);
                TextOutWithMarker(ACanvas, text, bx + nw + g * cw + cw / 2, y);
            }
            for (int g = 0; g <= captions; ++g)
                ACanvas.line(bx + nw + g * cw, rowTop, bx + nw + g * cw, rowTop + rh);
            ACanvas.line(bx, rowTop + rh, blockRight, rowTop + rh);
        }
    }
    return 0;
}

// --- TResultsTable -----------------------------------------------------------

int TResultsTable::GetRowHeight(Canvas &ACanvas) { return ACanvas.textHeight(kXy) + ty; }

int TResultsTable::Draw(Canvas &ACanvas)
{
    ApplyTableFont(ACanvas);
    ACanvas.brush().color = clWhite;
    ACanvas.brush().style = BrushStyle::Clear;
    SetGridPen(ACanvas, 2);
    ACanvas.textOut(FLeft + tx, FTop + ty, MethodDescription);

    constexpr int labelWidth = 400;
    const int rh = GetRowHeight(ACanvas);
    const int headerRows = std::max(1, HeaderRows);
    int b = 300;
    int headerHeight = 0;
    if (!Header.isEmpty()) {
        const int columns = static_cast<int>(Header.size()) / headerRows;
        if (AutosizeColWidth && columns > 1)
            b = std::clamp((FWidth - labelWidth) / (columns - 1), 100, 300);
        const auto columnX = [&](int k) { return FLeft + tx + (k >= 1 ? labelWidth + b * (k - 1) : 0); };
        const auto boxWidth = [&](int k) { return (k == 0 ? labelWidth : b) - 2 * tx; };
        std::vector<int> heights(headerRows, rh);
        for (int l = 0; l < headerRows; ++l)
            for (int k = 0; k < columns; ++k) {
                const int measured = DrawWrappedText(ACanvas, Header[k * headerRows + l], 0, 0, boxWidth(k), false,
                                                     false);
                if (measured > heights[l])
                    heights[l] = measured + 2 * ty;
            }
        int y = FTop + ty + rh;
        for (int l = 0; l < headerRows; ++l) {
            for (int k = 0; k < columns; ++k) {
                const int x = columnX(k);
                DrawWrappedText(ACanvas, Header[k * headerRows + l], x, y, x + boxWidth(k), false);
            }
            y += heights[l];
            headerHeight += heights[l];
        }
    }
    const int p = ty + rh + headerHeight;
    const int labels = static_cast<int>(Data.size());
    for (int i = 0; i < labels; ++i)
        ACanvas.textOut(FLeft + tx, FTop + p + i * rh + ty, Data[i]);

    const int matrixCols = DataMtx ? DataMtx->Cols() : 0;
    const int matrixRows = DataMtx ? std::min(DataMtx->Rows(), labels) : 0;
    for (int i = 0; i < matrixRows; ++i) {
        const int y = FTop + p + i * rh + ty;
        for (int k = 0; k < matrixCols; ++k) {
            const double v = (*DataMtx)(i, k);
            const int x = FLeft + tx + labelWidth + b * k;
            if (LastColIsDistance && k == matrixCols - 1) {
                const bool averageRow = LastRowIsAverage && i == DataMtx->Rows() - 1;
                if (v > 0 && !averageRow)
                    ACanvas.textOut(x, y, FormatFloat(QStringLiteral("0.0#"), v));
                continue;
            }
            if (std::isnan(v))
                continue;
            QString mask = kScientificMask;
            if (i < static_cast<int>(DisplayMasks.size()) && k < static_cast<int>(DisplayMasks[i].size()))
                mask = DisplayMasks[i][k];
            DrawScientificNumber(ACanvas, x, y, mask, v);
        }
    }

    const int total = headerHeight + rh * (labels + 1) + ty;
    const int right = FLeft + FWidth - 1;
    ACanvas.rectangle(FLeft, FTop, right, FTop + total);
    ACanvas.line(FLeft, FTop + rh, right, FTop + rh);
    ACanvas.line(FLeft, FTop + p, right, FTop + p);
    for (int i = 1; i < labels; ++i)
        ACanvas.line(FLeft, FTop + p + i * rh, right, FTop + p + i * rh);
    for (int c = 0; c <= matrixCols; ++c) {
        const int x = FLeft + labelWidth + b * c;
        ACanvas.line(x, FTop + rh, x, FTop + total);
    }
    return total;
}

// --- TWellsTable -------------------------------------------------------------

int TWellsTable::GetRowHeight(Canvas &ACanvas)
{
    ty = (55 - ACanvas.textHeight(kXy)) / 2;
    return 55;
}

void TWellsTable::DrawColumn(Canvas &ACanvas, int Col, int X, int Start, int Unprinted, int RowHeight, int Width)
{
    const QStringList *texts = ColStrings[Col];
    if (Col > 0)
        ACanvas.line(X - tx, FTop, X - tx, FTop + FHeight);
    const int last = texts ? std::min(RangeEnd, static_cast<int>(texts->size()) - 1 - Unprinted) : -1;
    for (int idx = Start; idx <= last; ++idx) {
        const int i = idx - Start;
        if (Col == 0 && i > 0)
            ACanvas.line(FLeft, FTop + i * RowHeight, FLeft + FWidth, FTop + i * RowHeight);
        if (Width > 0)
            TextOutFitted(ACanvas, X, FTop + ty + i * RowHeight, Width - 2 * tx, texts->at(idx));
        else
            ACanvas.textOut(X, FTop + ty + i * RowHeight, texts->at(idx));
    }
}

int TWellsTable::Draw(Canvas &ACanvas)
{
    const int c = static_cast<int>(ColStrings.size());
    if (c == 0 || !ColStrings[0])
        return 0;
    ApplyTableFont(ACanvas);
    ACanvas.brush().color = clWhite;
    ACanvas.brush().style = BrushStyle::Clear;
    SetGridPen(ACanvas, 2);
    const int rh = GetRowHeight(ACanvas);
    const int start = std::max(0, RangeStart);

    // With two columns (or one without numbers) there is no shared width.
    const int shared = FirstColNumbers ? c - 2 : c - 1;
    const int cw = shared > 0 ? (FWidth - (FirstColNumbers ? 420 : 350)) / shared : 0;
    const int n = static_cast<int>(ColStrings[0]->size());
    FHeight = std::max(0, (std::min(RangeEnd + 1, n - 2) - start) * rh);

    int x = FLeft + tx;
    for (int col = 0; col < c; ++col) {
        DrawColumn(ACanvas, col, x, start, 2, rh);
        if (col == 0)
            x += FirstColNumbers ? 70 : 350;
        else
            x += FirstColNumbers && col == 1 ? 350 : cw;
    }
    ACanvas.rectangle(FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    return HeaderRows * rh;
}

// --- TAnalysisSumTable -------------------------------------------------------

int TAnalysisSumTable::GetRowHeight(Canvas &ACanvas)
{
    ty = (60 - ACanvas.textHeight(QStringLiteral("X"))) / 2;
    return 60;
}

int TAnalysisSumTable::Draw(Canvas &ACanvas)
{
    const int c = static_cast<int>(ColStrings.size());
    if (c == 0 || !ColStrings[0])
        return 0;
    ApplyTableFont(ACanvas);
    ACanvas.brush().color = clWhite;
    ACanvas.brush().style = BrushStyle::Solid;
    SetGridPen(ACanvas, 2);
    const int rh = GetRowHeight(ACanvas);

    const auto caption = [&](int col) {
        const QStringList *texts = ColStrings[col];
        return texts && !texts->isEmpty() ? texts->first() : QString();
    };
    const int valueCols = std::clamp(DataMtx ? DataMtx->Cols() : 0, 0, c);
    const int firstValue = c - valueCols;
    std::vector<int> widths(c, 0);
    int fixed = 0;
    for (int col = firstValue; col < c; ++col) {
        widths[col] = std::max(ACanvas.textWidth(QStringLiteral("0.00 × 10-3")), ACanvas.textWidth(caption(col))) +
                      2 * tx;
        fixed += widths[col];
    }
    const bool hasDate = DateCol >= 0 && DateCol < firstValue;
    if (hasDate) {
        widths[DateCol] = std::max(ACanvas.textWidth(caption(DateCol)),
                                   ACanvas.textWidth(DateToStr(EncodeDate(2004, 12, 31)))) +
                          2 * tx;
        fixed += widths[DateCol];
    }
    int sharedCount = 0;
    for (int col = 0; col < firstValue; ++col) {
        if (col == 0 && FirstColNumbers) {
            widths[0] = 70;
            fixed += 70;
        } else if (!(hasDate && col == DateCol)) {
            ++sharedCount;
        }
    }
    const int sharedWidth = sharedCount > 0 ? (FWidth - fixed) / sharedCount : 0;
    for (int col = 0; col < firstValue; ++col)
        if (!(col == 0 && FirstColNumbers) && !(hasDate && col == DateCol))
            widths[col] = sharedWidth;

    // The average row is added to a copy: the matrix belongs to the renderer,
    // and a page drawn twice must not average its own average.
    TMtx values = DataMtx ? *DataMtx : TMtx();
    const int analyses = values.Rows();
    const bool average =
        Preferences().AnalysesAverage && analyses > 1 && RangeStart <= analyses && analyses < RangeEnd;
    if (average) {
        values.Resize(analyses + 1, values.Cols());
        for (int k = 0; k < values.Cols(); ++k) {
            double sum = 0.0;
            int count = 0;
            for (int r = 0; r < analyses; ++r)
                if (values(r, k) > 0) {
                    sum += values(r, k);
                    ++count;
                }
            values(analyses, k) = count > 0 ? sum / count : 0.0;
        }
    }

    const int start = std::max(0, RangeStart);
    const int n = static_cast<int>(ColStrings[0]->size());
    FHeight = std::max(0, (std::min(RangeEnd + 1, n) - start) * rh);

    std::vector<int> xs(c, 0);
    int x = FLeft + tx;
    for (int col = 0; col < c; ++col) {
        xs[col] = x;
        DrawColumn(ACanvas, col, x, start, 0, rh, widths[col]);
        x += widths[col];
    }

    // From list rows to matrix rows: the caption holds list row 0.
    // The matrix rows of this page are the list rows less one (the caption
    // holds list row 0), at both ends and on every page: a later page that
    // kept its list end would draw the first row of the next page below its
    // frame. The range itself is shifted as callers expect.
    const int pageStart = start;
    const int firstRow = std::max(0, RangeStart - 1);
    const int lastRow = std::min(RangeEnd - 1, values.Rows() - 1);
    if (RangeStart == 0)
        --RangeEnd;
    else
        --RangeStart;
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = FTop + ty + (r + 1 - pageStart) * rh;
        for (int k = 0; k < valueCols; ++k)
            if (values(r, k) > 0)
                DrawScientificNumber(ACanvas, xs[firstValue + k], y, kScientificMask, values(r, k));
    }

    if (average && valueCols > 0) {
        // The average row is a row of the table: the value columns' lines
        // run through it and the frame takes it in. The text columns stay
        // open there, for the right-aligned "Average".
        const int averageTop = FTop + (analyses + 1 - pageStart) * rh;
        const int averageBottom = averageTop + rh;
        ACanvas.line(FLeft, averageTop, FLeft + FWidth, averageTop);
        for (int col = firstValue; col < c; ++col)
            ACanvas.line(xs[col] - tx, averageBottom, xs[col] - tx, FTop);
        TextOutAligned(ACanvas, ReportText("Average"), xs[firstValue] - tx, 1, averageTop + ty);
        FHeight = std::max(FHeight, averageBottom - FTop);
    }

    ACanvas.brush().style = BrushStyle::Clear;
    ACanvas.rectangle(FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    return HeaderRows * rh;
}

} // namespace brv
