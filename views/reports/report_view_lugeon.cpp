// The Lugeon report pages: the page of one test (header, geometry picture
// with the interval data, the data table, three charts, the comment) and the
// summary of a bore, one row per test, paginated.
#include "views/reports/report_view.h"

#include "charts/cm_chart.h"
#include "reports/report_text.h"
#include "views/charts/lugeon_charts.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "reports/lugeon_pictures.h"

#include <QCoreApplication>
#include <cmath>

namespace brv {

namespace {

// Breaks the text of one cell into lines, as in the heading of the interval column.
const QString CRLF = QStringLiteral("\r\n");

// The size is changed on a copy, so the header's default font, which callers pass in, keeps its
// own size for the next use.
void setReportFont(Canvas &ACanvas, const TStreamFont &Font, int Size)
{
    TStreamFont f(Font);
    f.SetSize(Size);
    f.SetCanvasFont(&ACanvas);
}

// Text needs two %s, the value first and then the length unit. A NaN value becomes an empty
// string, so the line still shows its caption and unit instead of a number.
QString valueLine(const QString &Text, double Value, const TLugeonTest &T)
{
    return Format(Text, {std::isnan(Value) ? QString() : FormatValueText(Value, T.DigitsLength(), false), T.StrLength()});
}

} // namespace

// Borrows the chart of this kind for one drawing: its size and axis fonts are saved, set for Area,
// and put back on every way out. PrintFonts gives the axes the report's font size, as the summary
// rows need; the test page passes false and keeps the chart's own sizes.
void TReportView::DrawLugeonChart(TLugeonTest *T, TLugeonChart Kind, Canvas &ACanvas, const QRect &Area,
                                  bool PrintFonts)
{
    // The summary can pass a width of zero or less when its two outer columns leave no room for
    // the graphs.
    if (!T || Area.width() <= 0 || Area.height() <= 0)
        return;
    TCmChart &chart = LugeonChart(Kind);
    FLugeonChartTest = T;
    const int width = chart.ChartWidth(), height = chart.ChartHeight();
    TStreamFont *fonts[] = {&chart.BottomAxis()->Font(), &chart.BottomAxis()->CaptionFont(), &chart.LeftAxis()->Font(),
                            &chart.LeftAxis()->CaptionFont()};
    // Sizes are saved even without PrintFonts, so restore can write all four back without asking;
    // in that case it writes the same values again.
    int sizes[4];
    for (int i = 0; i < 4; ++i) {
        sizes[i] = fonts[i]->Size();
        if (PrintFonts)
            fonts[i]->SetSize(Preferences().Fontsize);
    }
    chart.SetChartWidth(Area.width());
    chart.SetChartHeight(Area.height());
    const auto restore = [&] {
        chart.SetChartWidth(width);
        chart.SetChartHeight(height);
        for (int i = 0; i < 4; ++i)
            fonts[i]->SetSize(sizes[i]);
    };
    // Scaling and drawing may throw. The chart outlives this call, so without the restore before
    // the rethrow it would keep the report's size and fonts.
    try {
        // In each case the axes are scaled to the test first, because PlaceChart and the drawing
        // callback work with the limits set there.
        switch (Kind) {
        case TLugeonChart::PressureSteps:
            ScalePressureStepChart(chart, *T, &ACanvas);
            PlaceChart(ACanvas, chart, Area.x(), Area.y(), [&] { DrawPressureStepBars(chart, *T, ACanvas); });
            break;
        case TLugeonChart::FlowPressure:
            ScaleFlowPressureChart(chart, *T, &ACanvas);
            PlaceChart(ACanvas, chart, Area.x(), Area.y(),
                       [&] { DrawLugeonFlowPressure(chart, *T, ACanvas, 12, 6, 4); });
            break;
        case TLugeonChart::LugeonPattern:
            ScaleLugeonPatternChart(chart, *T, &ACanvas);
            PlaceChart(ACanvas, chart, Area.x(), Area.y(), [&] { DrawLugeonPattern(chart, *T, ACanvas); });
            break;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Lays the page out from top to bottom, each block starting from the measured end of the one
// before: title block, header, picture with its text lines, table, charts, comment. A taller
// header or table therefore pushes down what follows.
void TReportView::DrawLugeonTestPage(TLugeonTest *T, Canvas &ACanvas)
{
    if (!T)
        return;
    const TPreferences &prefs = Preferences();
    const QString title = T->CustomAnalysisReportTitle().isEmpty() ? ReportText("Lugeon Test Analysis Report")
                                                                   : T->CustomAnalysisReportTitle();
    PrepareTitleBlock(title, QString());
    TAnalysisHeader &h = fAnalysisHeader;
    h.SetTop(DrawTitleBlock(ACanvas));
    // A visible user field of the test needs 50 more units; the picture below moves down with it,
    // since its top is taken from this height.
    h.SetHeight(TestField && TestField->Visible() ? 250 : 200);
    h.UserStrTest = T->StrUser();
    // fAnalysisHeader is shared with the analysis page. Fields that a Lugeon test does not fill
    // must be emptied, or the text of a page drawn earlier would show up here.
    h.UserStrDischarge.clear();
    h.UserStrAnalysis.clear();
    h.Thickness.clear();
    h.AnalysisName.clear();
    h.Discharge.clear();
    h.SetLeft(FMargin.left);
    h.SetWidth(fPageHeader.Width());
    h.LengthStr = T->StrLength();
    h.LengthMapStr = T->StrLengthMap();
    h.Lithology = T->Lithology();
    h.Location = FProject ? FProject->Location() : QString();
    h.Testname = ReportText("Lugeon Test") + QStringLiteral(": ") + T->Name();
    h.PumpwellName =
        ReportText("Tested bore:") + QLatin1Char(' ') + (T->Testwell() ? T->Testwell()->Name() : QString());
    h.PerformedBy = T->PerformedBy();
    h.Date = DateToStr(T->Date());
    h.AnalysisCreatedBy = T->ProcessedBy();
    h.AnalysisDate = DateToStr(T->ProcessedDate());
    DrawPageFrame(ACanvas);
    if (h.Visible())
        h.Draw(ACanvas);

    const QImage &picture =
        T->MeasurementPosition() == mpBorehole ? LugeonTransducerPicture() : LugeonGaugePicture();
    // The picture is drawn at half its pixel size, so an image of 600 by 800 takes 300 by 400
    // units. The text column starts 100 units to the right of it.
    const QRect G(FMargin.left + 100, h.Top() + h.Height() + 30, picture.width() / 2, picture.height() / 2);
    ACanvas.stretchDraw(G, picture);

    setReportFont(ACanvas, h.DefaultFont(), prefs.Fontsize);
    ACanvas.brush().style = BrushStyle::Clear;
    const int x = G.x() + G.width() + 100;
    int y = G.y() + 100;
    QStringList lines;
    lines << valueLine(ReportText("Top of Test Interval: %s %s"), T->IntervalTop(), *T)
          << valueLine(ReportText("Bottom of Test Interval: %s %s"), T->IntervalBottom(), *T)
          << valueLine(ReportText("Length of Test Interval: %s %s"), T->IntervalLength(), *T);
    if (T->MeasurementPosition() == mpSurface)
        lines << valueLine(ReportText("Gauge Position: %s %s"), T->GaugePosition(), *T);
    lines << valueLine(ReportText("Depth to Groundwater: %s %s"), T->DepthToGW(), *T)
          << valueLine(ReportText("Radius of Test Section: %s %s"), T->TestSectionRadius(), *T);
    // In a vertical bore the vertical depths would only repeat the interval lines above, so these
    // three appear only for a dip other than zero.
    if (T->Testwell() && T->Testwell()->Dip() != 0) {
        lines << Format(ReportText("Dip of bore: %s° from vertical"), {FloatToStr(T->Testwell()->Dip())})
              << valueLine(ReportText("Vertical Top of Test Interval: %s %s"), T->VerticalIntervalTop(), *T)
              << valueLine(ReportText("Vertical Bottom of Test Interval: %s %s"), T->VerticalIntervalBottom(), *T);
    }
    const int lineHeight = ACanvas.textHeight(lines.first()) + 5;
    for (const QString &line : lines) {
        ACanvas.textOut(x, y, line);
        y += lineHeight;
    }

    const int gBottom = G.y() + G.height();
    // The table has many narrow columns: one point smaller than the texts
    // around it keeps its headers and numbers inside their cells.
    setReportFont(ACanvas, h.DefaultFont(), prefs.Fontsize - 1);
    // DrawDataTable returns the height it used, which makes s the bottom edge of the table. With
    // gBottom 900, a line height of 40 and a table of 300, s is 1240 and the charts start at 1340.
    const int s = gBottom + lineHeight + T->DrawDataTable(ACanvas, gBottom + lineHeight, FMargin.left, h.Width());
    const int W = fPageHeader.Width() / 3;
    DrawLugeonChart(T, TLugeonChart::PressureSteps, ACanvas, QRect(FMargin.left, s + 100, W, 400), false);
    DrawLugeonChart(T, TLugeonChart::FlowPressure, ACanvas, QRect(FMargin.left + W, s + 100, W, 400), false);
    DrawLugeonChart(T, TLugeonChart::LugeonPattern, ACanvas, QRect(FMargin.left + 2 * W, s + 100, W, 400), false);

    // The table used a smaller font, and the charts have drawn on the same canvas since, so font
    // and brush are set again for the comment.
    setReportFont(ACanvas, h.DefaultFont(), prefs.Fontsize);
    ACanvas.brush().style = BrushStyle::Clear;
    DrawWrappedText(ACanvas, T->Comment(), FMargin.left + 100, s + 400 + 2 * lineHeight,
                    PageWidth() - FMargin.right - 50, false);
}

void TReportView::DrawLugeonSummaryPage(TWell *W, Canvas &ACanvas)
{
    if (!W || !FProject)
        return;
    const TPreferences &prefs = Preferences();
    const int PW = PageWidth(), PH = PageHeight();
    PrepareTitleBlock(ReportText("Lugeon Test Summary - ") + W->Name(), QString());
    int y = DrawTitleBlock(ACanvas);

    const int C1 = prefs.WDCol1, C3 = prefs.WDCol3;
    // The graphs get what the two fixed columns leave. With a page of 2100, margins of 100, C1 at
    // 250 and C3 at 400, G is 1250: three charts are 416 wide each, a single one takes all 1250.
    const int G = PW - FMargin.right - FMargin.left - C1 - C3;
    const int n = int(prefs.WDPressureChart) + int(prefs.WDLugeonChart) + int(prefs.WDFlowPChart);
    const int CW = n > 0 ? G / n : 0;
    // At least 1, because the page room is divided by it below.
    const int RH = std::max(1, prefs.WDRowHeight);
    const TStreamFont &font = fAnalysisHeader.DefaultFont();
    setReportFont(ACanvas, font, prefs.Fontsize);
    ACanvas.brush().style = BrushStyle::Clear;

    const auto centred = [&](const QString &text, int left, int top, int width) {
        DrawWrappedText(ACanvas, text, left, top, left + width, true);
    };
    {
        // The interval heading keeps its three lines inside the 110 units of
        // the band: the report font would break "Test Interval" in the 200
        // units of the column and run a fourth line below the band, so the
        // heading alone gets a smaller font where it needs one.
        const QString heading = ReportText("Test Interval") + CRLF + ReportText("Top") + CRLF + ReportText("Bottom");
        const int left = FMargin.left + 15, right = left + C1 - 30;
        // The second test catches a broken line that the first would let pass: at a text height of
        // 25, four lines take 100 units, which fits into 110 but exceeds the 75 of three lines.
        const CanvasFont font = ShrinkFontWhile(ACanvas, 0.5, [&] {
            const int used = DrawWrappedText(ACanvas, heading, left, 0, right, true, false);
            return used > 110 || used > 3 * ACanvas.textHeight(QStringLiteral("Xy"));
        });
        centred(heading, left, y + 15, C1 - 30);
        // Puts back the font from before the shrinking, so the other two headings are drawn at the
        // report's size.
        ACanvas.setFont(font);
    }
    centred(ReportText("Graphs"), FMargin.left + 15 + C1, y + 15, G - 30);
    centred(ReportText("Result"), FMargin.left + 15 + C1 + G, y + 15, C3 - 30);
    // Draws only the bottom edge and the two inner column lines of a band; its top edge is the
    // bottom edge of the band above. The pen is set on each call because the charts of a row draw
    // on the same canvas.
    const auto gridLines = [&](int top, int bottom) {
        ACanvas.pen() = CanvasPen{clBlack, 3, PenStyle::Solid, PenMode::Copy};
        ACanvas.line(FMargin.left, bottom, PW - FMargin.right, bottom);
        ACanvas.line(FMargin.left + C1, top, FMargin.left + C1, bottom);
        ACanvas.line(FMargin.left + C1 + G, top, FMargin.left + C1 + G, bottom);
    };
    gridLines(y, y + 140);
    y += 140;

    TTest *remembered = FProject->ActiveTest();
    // The loop below makes each drawn test the active one. The destructor puts the user's test
    // back on every exit, also when a chart throws.
    struct Restore {
        TProject *p;
        TTest *t;
        ~Restore() { p->SetActiveTest(t); }
    } restore{FProject, remembered};
    TObjectList tests(false, 20);
    FProject->FillWDList(&tests, W);
    const int count = tests.Count();

    // The room for rows is what the margins, the heading band of 140 and a title block, if
    // switched on, leave. A page of 2970 with margins of 100 and a page header of 330 leaves 2300,
    // which holds four rows of 500.
    const int A = PH - FMargin.top - FMargin.bottom - 140 - (prefs.DrawTitleblock ? fPageHeader.Height() : 0);
    const int P = std::max(1, A / RH);
    // Rounded up by whole rows: a test that does not fill the last page
    // still gets a page of its own.
    PagesCount = EvenPagesCount(count, P);
    if (CurrentPage > PagesCount)
        CurrentPage = PagesCount;
    // With four rows to a page, page 2 covers indexes 4 to 7; for six tests it stops after index
    // 5.
    for (int index = P * (CurrentPage - 1); index < count && index < P * CurrentPage; ++index) {
        // The cast is unchecked and relies on FillWDList putting nothing but Lugeon tests into the
        // list.
        auto *T = static_cast<TLugeonTest *>(tests.Items(index));
        FProject->SetActiveTest(T);
        setReportFont(ACanvas, font, prefs.Fontsize);
        ACanvas.brush().style = BrushStyle::Clear;
        const auto side = [&](double v) {
            return Format(QStringLiteral("%s %s"),
                          {std::isnan(v) ? QString() : FormatValueText(v, T->DigitsLength(), false), T->StrLength()});
        };
        centred(side(T->IntervalTop()) + CRLF + side(T->IntervalBottom()), FMargin.left, y + 100, C1);
        DrawWrappedText(ACanvas, T->Comment(), FMargin.left + C1 + G + 15, y + 15, FMargin.left + C1 + G + C3 - 15,
                        false);
        int cx = FMargin.left + C1;
        const std::pair<bool, TLugeonChart> charts[] = {{prefs.WDPressureChart, TLugeonChart::PressureSteps},
                                                        {prefs.WDFlowPChart, TLugeonChart::FlowPressure},
                                                        {prefs.WDLugeonChart, TLugeonChart::LugeonPattern}};
        // cx moves on only after a chart that is switched on, so a chart left out leaves no gap
        // and the others share the whole graph column.
        for (const auto &[on, kind] : charts)
            if (on) {
                DrawLugeonChart(T, kind, ACanvas, QRect(cx, y, CW, RH), true);
                cx += CW;
            }
        gridLines(y, y + RH);
        y += RH;
    }
    DrawPageFrame(ACanvas);
    UpdatePageButtons();
}

} // namespace brv
