#include "foundation/settings/settings.h"
#include "tests/reports/report_canvas_probe.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/matrix.h"
#include "reports/report_table.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace brv;

namespace {

using ReportTableTest = ReportCanvasTest;

// 30 rows: time in column 0, drawdown in column 1.
TMtx dataRows()
{
    TMtx m(30, 2);
    for (int r = 0; r < 30; ++r) {
        m(r, 0) = r + 0.5;
        m(r, 1) = 0.1234567 * (r + 1);
    }
    return m;
}

TEST_F(ReportTableTest, TablesDrawOnePointBelowTheReportFont)
{
    Preferences().Fontsize = 10;
    TDataTable data;
    TWellsTable wells;
    TResultsTable results;
    EXPECT_EQ(std::tuple(data.DefaultFont().Size(), wells.DefaultFont().Size(), results.DefaultFont().Size()),
              std::tuple(9, 9, 9));
    Preferences().Fontsize = 12;
    EXPECT_EQ(data.GetRowHeight(canvas), 24);
    EXPECT_EQ(data.DefaultFont().Size(), 11);
}

TEST_F(ReportTableTest, DataTableRowsAndPagination)
{
    const TMtx m = dataRows();
    TDataTable t;
    t.SetHeight(600);
    t.Header = {"Time [s]", "Drawdown [m]"};
    t.DataMtx = &m;
    t.DataColumns = 2;
    // Rows of 24 (ty 4): trunc((600 - 48) / 24) = 23 below the caption band of two
    // text lines of 20 and the margins above and below.
    EXPECT_EQ(t.GetRowHeight(canvas), 24);
    EXPECT_EQ(t.GetRows(canvas), 23);

    struct Case { int start, end; const char *number; QPoint at; };
    const Case cases[] = {
        // number column 80 wide, value columns 300: the second block starts at 680
        {0, 29, "1", {55, 52}},      {0, 29, "23", {45, 52 + 22 * 24}}, {0, 29, "24", {725, 52}},
        {0, 29, "30", {725, 52 + 6 * 24}}, {46, 60, "47", {45, 52}},   {46, 46, "47", {45, 52}},
    };
    for (const Case &c : cases) {
        t.RangeStart = c.start;
        t.RangeEnd = c.end;
        canvas.clear();
        EXPECT_EQ(t.Draw(canvas), 0);
        EXPECT_EQ(textPos(c.number), c.at) << c.number;
    }

    t.RangeStart = 0;
    t.RangeEnd = 29;
    canvas.clear();
    t.Draw(canvas);
    EXPECT_EQ(textPos("31"), QPoint(-1, -1));
    // Captions centred in their columns.
    EXPECT_EQ(textPos("Time [s]"), QPoint(80 + 110, 4));
    EXPECT_EQ(textPos("Drawdown [m]"), QPoint(380 + 90, 4));
    const QVector<Line> l = lines();
    for (const Line &want : {Line{680, 0, 1360, 0}, Line{680, 48, 1360, 48}, Line{760, 0, 760, 48},
                             Line{1360, 48 + 6 * 24, 1360, 48 + 7 * 24}, Line{680, 48 + 7 * 24, 1360, 48 + 7 * 24},
                             Line{0, 48 + 23 * 24, 680, 48 + 23 * 24}})
        EXPECT_TRUE(l.contains(want)) << std::get<0>(want) << "," << std::get<1>(want);
    EXPECT_FALSE(l.contains(Line{680, 48 + 8 * 24, 1360, 48 + 8 * 24}));
    EXPECT_EQ(canvas.ops(CanvasOp::Line)[0].pen.width, 2);

    // Values on their decimal separator at the middle of the column (row 24: 23.5 and 2.963).
    t.RangeStart = t.RangeEnd = 23;
    canvas.clear();
    t.Draw(canvas);
    EXPECT_EQ(canvas.texts(), (QStringList{"Time [s]", "Drawdown [m]", "24", "23", ".5", "2", ".963"}));
    EXPECT_EQ(textPos("23"), QPoint(210, 52));
    EXPECT_EQ(textPos(".5"), QPoint(230, 52));
    EXPECT_EQ(textPos("2"), QPoint(520, 52));
    EXPECT_EQ(textPos(".963"), QPoint(530, 52));
}

TEST_F(ReportTableTest, DataTableCaptionsStayInsideTheirBand)
{
    // A unit line under "Time", and a correction caption that wraps to
    // three lines in its 150 wide column: the band grows to the tallest,
    // the rows and the page's row count follow it.
    const TMtx m = dataRows();
    TDataTable t;
    t.SetWidth(80 + 2 * 150);
    t.SetHeight(600);
    t.Header = {"Time\r\n[s]", "Barometric correction [m]\r\n(BE=0.500000)"};
    t.DataMtx = &m;
    t.RangeStart = 0;
    t.RangeEnd = 29;
    EXPECT_EQ(t.GetRows(canvas), (600 - 68) / 24);
    t.Draw(canvas);
    const QVector<Line> l = lines();
    EXPECT_TRUE(l.contains(Line{0, 68, 380, 68}));
    for (const char *text : {"Time", "[s]", "Barometric", "correction [m]", "(BE=0.500000)"}) {
        const QPoint at = textPos(text);
        EXPECT_GE(at.y(), 4) << text;
        EXPECT_LE(at.y() + 20, 68 - 4) << text;
    }
    EXPECT_EQ(textPos("1").y(), 68 + 4);
}

TEST_F(ReportTableTest, DataTableWithoutRowsDrawsNothing)
{
    const TMtx m = dataRows();
    struct Case { int start, end, height, columns; QStringList header; bool drawn; bool secondBlock; };
    const Case cases[] = {
        {0, 9, 600, 2, {"t"}, true, false},   // fills less than one block
        {5, 4, 600, 2, {"t"}, false, false},  // empty range
        {0, 9, 600, 2, {}, false, false},     // no captions
        {0, 9, 50, 2, {"t"}, false, false},   // no room for one row
        {0, 29, 600, 0, {"t"}, true, false},  // no column count: one block
        {0, 29, 600, 1000000000, {"t"}, true, false}, // absurd count: columns shrink to nothing
    };
    for (const Case &c : cases) {
        TDataTable t;
        t.SetHeight(c.height);
        t.Header = c.header;
        t.DataMtx = &m;
        t.DataColumns = c.columns;
        t.RangeStart = c.start;
        t.RangeEnd = c.end;
        canvas.clear();
        EXPECT_EQ(t.Draw(canvas), 0);
        EXPECT_EQ(!canvas.ops().isEmpty(), c.drawn) << c.start << " " << c.height;
        bool right = false;
        for (const CanvasOp &op : canvas.ops(CanvasOp::Text))
            right |= op.points[0].x() >= 680;
        EXPECT_EQ(right, c.secondBlock);
    }
}

TEST_F(ReportTableTest, DataTableSkipsMissingValues)
{
    TMtx m(2, 2);
    m(0, 0) = 1;
    m(0, 1) = std::nan("");
    TDataTable t;
    t.SetHeight(600);
    t.Header = {"a", "b", "c"}; // more captions than matrix columns
    t.DataMtx = &m;
    t.RangeEnd = 4; // more rows than the matrix
    t.Draw(canvas);
    EXPECT_EQ(canvas.texts(), (QStringList{"a", "b", "c", "1", "1", "2", "0", "0", ".00", "3", "4", "5"}));
}

TEST_F(ReportTableTest, ResultsTableLayout)
{
    TMtx m(3, 2);
    m(0, 0) = 0.000123;
    m(1, 0) = std::nan("");
    m(2, 0) = 2.5;
    m(0, 1) = 12.5;
    m(1, 1) = 0;
    m(2, 1) = 7;
    TResultsTable t;
    t.SetLeft(100);
    t.SetTop(50);
    t.MethodDescription = "Theis (1935)";
    t.Header = {"Well", "", "Transmissivity of the aquifer", "[m2/s]", "r", "[m]"};
    t.Data = {"OW1", "OW2", "Average"};
    t.DataMtx = &m;
    t.LastColIsDistance = true;
    t.LastRowIsAverage = true;
    t.DisplayMasks = {{}, {}, {"0.00"}};

    // Rows of 30; the long caption needs two lines in 270 units: its header row is 40 + 20 high.
    EXPECT_EQ(t.GetRowHeight(canvas), 30);
    EXPECT_EQ(t.Draw(canvas), 90 + 4 * 30 + 10);
    struct Case { const char *text; int x, y; };
    const Case cases[] = {
        {"Theis (1935)", 115, 60},
        {"Well", 115, 90},
        {"Transmissivity of the", 515, 90},
        {"aquifer", 515, 110},
        {"[m2/s]", 515, 150},
        {"[m]", 815, 150},
        {"OW1", 115, 190},
        {"OW2", 115, 220},
        {"Average", 115, 250},
        {"1.23 × 10", 515, 190},  // mantissa and " × 10", then the raised exponent
        {"12.5", 815, 190},  // the distance
        {"2.50", 515, 250},  // the mask of the average row
    };
    for (const Case &c : cases)
        EXPECT_EQ(textPos(c.text), QPoint(c.x, c.y)) << c.text;
    EXPECT_NE(canvas.findText("-4"), nullptr);
    // No distance 0, none in the average row, nothing for NaN.
    EXPECT_EQ(textPos("0"), QPoint(-1, -1));
    EXPECT_EQ(textPos("7"), QPoint(-1, -1));
    EXPECT_EQ(textPos("7.0"), QPoint(-1, -1));
    for (const CanvasOp &op : canvas.ops(CanvasOp::Text))
        EXPECT_FALSE(op.points[0].y() == 220 && op.points[0].x() > 115) << op.text.toStdString();

    const auto frames = canvas.ops(CanvasOp::Rectangle);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].points, (QVector<QPoint>{{100, 50}, {1899, 50 + 220}}));
    EXPECT_EQ(lines(), (QVector<Line>{{100, 80, 1899, 80},
                                      {100, 180, 1899, 180},
                                      {100, 210, 1899, 210},
                                      {100, 240, 1899, 240},
                                      {500, 80, 500, 270},
                                      {800, 80, 800, 270},
                                      {1100, 80, 1100, 270}}));
}

TEST_F(ReportTableTest, ResultsTableColumnWidths)
{
    struct Case { bool autosize; int width, columns, b; };
    const Case cases[] = {
        {false, 1800, 3, 300}, {true, 1800, 3, 300}, {true, 1000, 3, 300}, {true, 800, 3, 200},
        {true, 500, 3, 100},   {true, 800, 1, 300},  // a single column keeps the default width
    };
    for (const Case &c : cases) {
        TMtx m(1, 2, 1.0);
        TResultsTable t;
        t.HeaderRows = 1;
        t.SetWidth(c.width);
        t.AutosizeColWidth = c.autosize;
        for (int k = 0; k < c.columns; ++k)
            t.Header.append(QString(QChar('a' + k)));
        t.Data = {"x"};
        t.DataMtx = &m;
        canvas.clear();
        t.Draw(canvas);
        if (c.columns > 2) {
            EXPECT_EQ(textPos("b").x(), 415) << c.width;
            EXPECT_EQ(textPos("c").x(), 415 + c.b) << c.width;
        }
        EXPECT_TRUE(lines().contains(Line{400 + 2 * c.b, 30, 400 + 2 * c.b, 100})) << c.width;
    }
}

// Columns: number, name, x, y; the last two entries of each list are not printed.
struct WellColumns {
    QStringList numbers{"No.", "1", "2", "3", "4", "5", "", ""};
    QStringList names{"Well", "PW1", "OW1", "OW2", "OW3", "OW4", "", ""};
    QStringList xs{"X", "1", "2", "3", "4", "5", "", ""};
    QStringList ys{"Y", "6", "7", "8", "9", "10", "", ""};
};

TEST_F(ReportTableTest, WellsTableLayoutAndPages)
{
    WellColumns cols;
    TWellsTable t;
    t.ColStrings = {&cols.numbers, &cols.names, &cols.xs, &cols.ys};
    t.RangeEnd = 100;
    EXPECT_EQ(t.GetRowHeight(canvas), 55);
    EXPECT_EQ(t.ty, 17);
    canvas.clear();
    EXPECT_EQ(t.Draw(canvas), 55);
    EXPECT_EQ(t.Height(), 6 * 55);
    // Numbers 70 wide, the name 350, then (1800 - 420) / 2 = 690 each.
    struct Case { const char *text; int x, y; };
    for (const Case &c : {Case{"No.", 15, 17}, Case{"PW1", 85, 17 + 55}, Case{"OW2", 85, 17 + 3 * 55}, Case{"X", 435, 17},
                          Case{"10", 1125, 17 + 5 * 55}})
        EXPECT_EQ(textPos(c.text), QPoint(c.x, c.y)) << c.text;
    EXPECT_EQ(canvas.texts().size(), 4 * 6);
    QVector<Line> want;
    for (int i = 1; i < 6; ++i)
        want.append({0, i * 55, 1800, i * 55});
    for (int x : {70, 420, 1110})
        want.append({x, 0, x, 330});
    QVector<Line> got = lines();
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(canvas.ops(CanvasOp::Rectangle)[0].points, (QVector<QPoint>{{0, 0}, {1800, 330}}));

    // Second page: list rows 3 to 5.
    t.RangeStart = 3;
    t.RangeEnd = 10;
    canvas.clear();
    t.Draw(canvas);
    EXPECT_EQ(t.Height(), 3 * 55);
    EXPECT_EQ(canvas.texts().first(), "3");
    EXPECT_EQ(textPos("OW4"), QPoint(85, 17 + 2 * 55));

    // Without the number column: 350 for the first, (1800 - 350) / 3 after it.
    t.FirstColNumbers = false;
    t.RangeStart = 0;
    canvas.clear();
    t.Draw(canvas);
    EXPECT_EQ(textPos("PW1"), QPoint(365, 17 + 55));
    EXPECT_EQ(textPos("X"), QPoint(365 + 483, 17));
    EXPECT_EQ(textPos("Y"), QPoint(365 + 2 * 483, 17));

    TWellsTable empty;
    RecordingCanvas fresh;
    EXPECT_EQ(empty.Draw(fresh), 0);
    EXPECT_TRUE(fresh.ops().isEmpty());
}

TEST_F(ReportTableTest, WellsTableDegenerateColumns)
{
    // Two columns with numbers, or one without, leave no shared width.
    WellColumns cols;
    for (const bool numbers : {true, false}) {
        TWellsTable t;
        t.FirstColNumbers = numbers;
        t.ColStrings = {&cols.numbers, &cols.names};
        if (!numbers)
            t.ColStrings.removeLast();
        t.RangeEnd = 2;
        canvas.clear();
        EXPECT_EQ(t.Draw(canvas), 55);
        EXPECT_EQ(t.Height(), 3 * 55);
    }
}

struct SumFixture {
    QStringList numbers{"No.", "1", "2", "3"};
    QStringList names{"Analysis", "A", "B", "C"};
    QStringList dates{"Date", "d1", "d2", "d3"};
    QStringList trans{"T [m2/s]"};
    QStringList stor{"S"};
    TMtx values{3, 2};
    SumFixture()
    {
        values(0, 0) = 1e-3;
        values(1, 0) = 2e-3;
        values(2, 0) = 0; // no result: empty and outside the average
        values(0, 1) = 1e-4;
        values(1, 1) = 2e-4;
        values(2, 1) = 5e-4;
    }
    void fill(TAnalysisSumTable &t)
    {
        t.ColStrings = {&numbers, &names, &dates, &trans, &stor};
        t.DataMtx = &values;
        t.DateCol = 2;
    }
};

TEST_F(ReportTableTest, AnalysesSummaryFirstPage)
{
    Preferences().AnalysesAverage = true;
    SumFixture f;
    TAnalysisSumTable t;
    f.fill(t);
    t.RangeStart = 0;
    t.RangeEnd = 10;
    EXPECT_EQ(t.GetRowHeight(canvas), 60);
    EXPECT_EQ(t.Draw(canvas), 60);
    EXPECT_EQ(t.Height(), 5 * 60); // caption, three analyses, the average
    EXPECT_EQ(std::tuple(t.RangeStart, t.RangeEnd), std::tuple(0, 9));

    // Value columns 110 + 30 wide; the date column its date + 30; the name the rest.
    const int dateWidth = std::max(40, 10 * int(DateToStr(EncodeDate(2004, 12, 31)).size())) + 30;
    const int nameWidth = 1800 - 70 - dateWidth - 2 * 140;
    const int xDate = 85 + nameWidth, xT = xDate + dateWidth, xS = xT + 140;
    struct Case { const char *text; int x, y; };
    const Case cases[] = {
        {"No.", 15, 20}, {"A", 85, 80}, {"d3", xDate, 200}, {"T [m2/s]", xT, 20}, {"S", xS, 20},
        // the first analysis's values one row below the captions
        {"1.00 × 10", xT, 80}, {"2.00 × 10", xT, 140}, {"5.00 × 10", xS, 200},
        // averages of the values > 0
        {"1.50 × 10", xT, 260}, {"2.67 × 10", xS, 260},
        {"Average", xT - 15 - 70, 260},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textPos(c.text), QPoint(c.x, c.y)) << c.text;
    // Only three mantissas in the T column: the analysis without a result stays empty.
    int inT = 0;
    for (const CanvasOp &op : canvas.ops(CanvasOp::Text))
        inT += op.points[0].x() == xT && op.points[0].y() > 20;
    EXPECT_EQ(inT, 3);
    const QVector<Line> l = lines();
    // The value columns' lines and the frame include the average row; the
    // text columns' lines stop above it.
    for (const Line &want : {Line{0, 60, 1800, 60}, Line{0, 180, 1800, 180}, Line{xT - 15, 300, xT - 15, 0},
                             Line{0, 240, 1800, 240}, Line{xS - 15, 300, xS - 15, 0}, Line{85 - 15, 0, 70, 240}})
        EXPECT_TRUE(l.contains(want)) << std::get<0>(want) << "," << std::get<1>(want);
    EXPECT_FALSE(l.contains(Line{70, 0, 70, 300}));
    EXPECT_EQ(f.values.Rows(), 3); // the renderer's matrix is left as it was
    EXPECT_EQ(canvas.ops(CanvasOp::Rectangle).last().points, (QVector<QPoint>{{0, 0}, {1800, 300}}));
}

TEST_F(ReportTableTest, AnalysesSummaryAverageOnlyOnTheLastPage)
{
    struct Case { bool setting; int analyses, start, end; bool average; int startAfter, endAfter; };
    const Case cases[] = {
        {true, 3, 0, 10, true, 0, 9},   {true, 3, 0, 3, false, 0, 2},  {true, 3, 2, 10, true, 1, 10},
        {true, 1, 0, 10, false, 0, 9},  {false, 3, 0, 10, false, 0, 9}, {true, 3, 4, 10, false, 3, 10},
    };
    for (const Case &c : cases) {
        Preferences().AnalysesAverage = c.setting;
        SumFixture f;
        f.values.Resize(c.analyses, 2);
        TAnalysisSumTable t;
        f.fill(t);
        t.RangeStart = c.start;
        t.RangeEnd = c.end;
        canvas.clear();
        t.Draw(canvas);
        EXPECT_EQ(canvas.findText("Average") != nullptr, c.average) << c.analyses << " " << c.start << "-" << c.end;
        EXPECT_EQ(std::tuple(t.RangeStart, t.RangeEnd), std::tuple(c.startAfter, c.endAfter));
    }
}

TEST_F(ReportTableTest, AnalysesSummarySecondPage)
{
    SumFixture f;
    TAnalysisSumTable t;
    f.fill(t);
    t.RangeStart = 2;
    t.RangeEnd = 3;
    t.Draw(canvas);
    EXPECT_EQ(t.Height(), 2 * 60);
    EXPECT_EQ(canvas.texts().first(), "2");
    // Analysis 2 (matrix row 1) in the first row of the page, level with its name.
    EXPECT_EQ(textPos("B").y(), 20);
    EXPECT_EQ(textPos("2.00 × 10").y(), 20);
    EXPECT_EQ(textPos("5.00 × 10").y(), 80);
    EXPECT_EQ(canvas.findText("1.00 × 10"), nullptr);
}

TEST_F(ReportTableTest, AnalysesSummaryWithoutColumnsOrMatrix)
{
    TAnalysisSumTable t;
    EXPECT_EQ(t.Draw(canvas), 0);
    EXPECT_TRUE(canvas.ops().isEmpty());
    SumFixture f;
    f.fill(t);
    t.DataMtx = nullptr;
    t.RangeEnd = 10;
    EXPECT_EQ(t.Draw(canvas), 60);
    EXPECT_EQ(canvas.findText("T [m2/s]")->points[0].y(), 20);
}

} // namespace
