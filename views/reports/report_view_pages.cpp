// The report pages of one test: the analysis page, the paginated pages of
// water-level and discharge lists, and the pages of the trend and barometric
// corrections.
#include "views/reports/report_view.h"

#include "reports/report_text.h"
#include "views/charts/analysis_chart.h"
#include "charts/cm_chart.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/data_correction.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "model/well_capacity.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "platform/brivanto_error.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/matrix.h"

#include <QCoreApplication>
#include <cmath>

namespace brv {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Null fields are skipped, so the caller can pass its field pointers without checking them.
bool anyVisible(std::initializer_list<const TUserField *> fields)
{
    for (const TUserField *f : fields)
        if (f && f->Visible())
            return true;
    return false;
}

// Gives the discharge list only where the test has exactly one. A slug test, a test without
// discharge data and a test with several pumping wells all give null, and the headers then leave
// their discharge line empty. The list still belongs to the test.
TTimeDischarge *singleDischarge(TTest *T)
{
    auto *P = dynamic_cast<TPumptest *>(T);
    if (!P || !P->DischargeList || P->DischargeList->Count() != 1)
        return nullptr;
    return P->DischargeList->Items(0);
}

} // namespace

// Without the main window: the analysis's stored layout, or log-log axes
// (time across the top, drawdown growing downwards) around its data.
void TReportView::PrepareAnalysisChart(TAnalysis *A, TCmChart &Chart)
{
    // A stored layout that loads completely decides everything, and the code below is not reached.
    // The stream reads from a local copy of the bytes, which has to live as long as the stream.
    if (!A->ChartStream().isEmpty()) {
        QByteArray layout = A->ChartStream();
        BinaryStream s(&layout);
        try {
            Chart.LoadFromStream(s);
            return;
        } catch (const EBrivantoError &) {
            // A damaged layout: the default axes below.
        }
    }
    // The starting values form an impossible range, lowest above highest. If no positive value
    // turns up they stay that way, and decades recognises the axis as having no data.
    double t0 = HUGE_VAL, t1 = 0, s0 = HUGE_VAL, s1 = 0;
    for (int i = 0; i < A->Count(); ++i) {
        const TMtx &m = A->Items(i)->Mtx();
        for (int r = 0; r < m.Rows() && m.Cols() > 1; ++r) {
            // A logarithmic axis cannot show zero or negative values, so they do not count. Time
            // and drawdown are tested separately: a row at time 0 still contributes its drawdown.
            if (m(r, 0) > 0) {
                t0 = std::min(t0, m(r, 0));
                t1 = std::max(t1, m(r, 0));
            }
            if (m(r, 1) > 0) {
                s0 = std::min(s0, m(r, 1));
                s1 = std::max(s1, m(r, 1));
            }
        }
    }
    // Widens the range to full powers of ten: 0.3 to 45 gives an axis from 0.1 to 100. The maximum
    // lies at least one decade above the minimum, so data that consist of the single value 10 give
    // 10 to 100 and not an axis of no length. Without usable data the axis runs from 1 to 10.
    const auto decades = [](TCmAxis &axis, double lo, double hi) {
        if (!(lo <= hi) || !std::isfinite(lo) || lo <= 0) {
            lo = 1;
            hi = 10;
        }
        axis.SetVisible(true);
        axis.SetLog(true);
        axis.SetShowLabels(true);
        axis.SetShowCaption(true);
        axis.SetMin(std::pow(10.0, std::floor(std::log10(lo))));
        axis.SetMax(std::pow(10.0, std::max(std::floor(std::log10(lo)) + 1, std::ceil(std::log10(hi)))));
    };
    TTest *T = A->Test();
    decades(*Chart.TopAxis(), t0, t1);
    Chart.TopAxis()->SetCaption(ReportText("Time") + QStringLiteral(" [") + ConvTypeToDescription(T->Unit_T()) +
                                QLatin1Char(']'));
    decades(*Chart.LeftAxis(), s0, s1);
    Chart.LeftAxis()->SetInvert(true);
    Chart.LeftAxis()->SetCaption(ReportText("Drawdown") + QStringLiteral(" [") + ConvTypeToDescription(T->Unit_L()) +
                                 QLatin1Char(']'));
    Chart.BottomAxis()->SetVisible(false);
    Chart.SetMarginLeft(200);
    Chart.SetMarginTop(150);
    Chart.SetMarginRight(100);
    Chart.SetMarginBottom(100);
}

// --- analysis page --------------------------------------------------------------

void TReportView::DrawAnalysisPage(TAnalysis *A, Canvas &ACanvas)
{
    if (!A || !A->Test())
        return;
    TTest *T = A->Test();
    QString title = T->CustomAnalysisReportTitle();
    if (title.isEmpty())
        title = T->IsPumptest() ? ReportText("Pumping Test Analysis Report") : ReportText("Slug Test Analysis Report");
    PrepareTitleBlock(title, A->Enclosure());
    TCmChart *chart = FAnalysisChart;
    // The lists' data as the analysis's time limits leave them.
    for (int i = 0; i < A->Count(); ++i)
        A->RefreshMtx(A->Items(i));
    if (ShowAnalysis) {
        ShowAnalysis(A);
    } else if (chart) {
        PrepareAnalysisChart(A, *chart);
    }
    // Sizes come after the layout, because loading a layout can change the chart. Only a dimension
    // marked as automatic is replaced; a fixed one is kept.
    if (chart) {
        if (chart->ChartWidthAuto())
            chart->SetChartWidth(fPageHeader.Width());
        if (chart->ChartHeightAuto())
            chart->SetChartHeight(1000);
    }
    fAnalysisHeader.SetTop(DrawTitleBlock(ACanvas));
    // One visible user field out of the three is enough to need the taller header.
    fAnalysisHeader.SetHeight(anyVisible({TestField, AnalysisField, DischargeField}) ? 250 : 200);

    TAnalysisHeader &h = fAnalysisHeader;
    h.UserStrTest = T->StrUser();
    h.UserStrDischarge.clear();
    h.UserStrAnalysis = A->StrUser();
    h.SetLeft(FMargin.left);
    h.SetWidth(fPageHeader.Width());
    h.LengthStr = ConvTypeToDescription(T->Unit_L());
    h.LengthMapStr = ConvTypeToDescription(T->Unit_LMap());
    h.Thickness = std::isnan(T->Thickness()) ? QString() : FloatToStrF(T->Thickness(), ffFixed, 10, 2);
    h.Location = FProject ? FProject->Location() : QString();
    h.AnalysisName = A->Name();
    SetTestLines(T, h.Testname, h.PumpwellName, h.PerformedBy, h.Date);
    h.AnalysisCreatedBy = A->MadeBy();
    h.AnalysisDate = DateToStr(A->Date());
    h.Discharge.clear();
    // The header has room for one discharge, so it is filled only when the test has a single
    // discharge list. A TSpecCap analysis leaves it empty even then.
    if (TTimeDischarge *q = singleDischarge(T); q && !dynamic_cast<TSpecCap *>(A)) {
        h.UserStrDischarge = q->StrUser();
        h.Discharge = DischargeLine(T, true);
    }
    DrawPageFrame(ACanvas);
    if (h.Visible())
        h.Draw(ACanvas);

    // A hidden header takes no room, so the chart and all below it move up by its height.
    const int headerHeight = h.Visible() ? h.Height() : 0;
    int chartHeight = 0;
    if (chart) {
        const int y = FMargin.top + fPageHeader.Height() + 50 + headerHeight;
        chart->SetDrawTimeMarkings(false);
        chart->FitLine()->SetVisible(false);
        // Without a renderer the callback does nothing, and the chart is placed without the
        // analysis's data.
        PlaceChart(ACanvas, *chart, FMargin.left, y, [&] {
            if (FRenderer)
                FRenderer->DrawAnalysis(A, *chart, ACanvas, true);
        });
        chartHeight = chart->ChartHeight();
    }
    int y = FMargin.top + (fPageHeader.Visible() ? fPageHeader.Height() + 50 : 0) + headerHeight + chartHeight;
    // DrawTable returns the height it used. Adding it to y puts the comment below the table; for a
    // time-drawdown analysis no table is drawn and the comment follows the chart directly.
    if (!A->TimeDrawdown())
        y += A->DrawTable(ACanvas, y, FMargin.left, fPageHeader.Width());
    A->DrawComment(ACanvas, y, FMargin.left, fPageHeader.Width());
}

// --- data-list and correction pages ------------------------------------------------

namespace {

// Data rows that fit on page 1 and on each later page, with all side-by-side column blocks
// counted.
struct TablePages {
    int first = 0;
    int later = 0;
};

} // namespace

// Rows on page 1 and on later pages, the page count, this page's row range
// and the table's place; ChartRoom is the room of a correction chart.
static void paginateTable(TReportView &V, TDataTable &Table, TDataHeader &Header, TPageHeader &PageHeader,
                          const TRect &Margin, int PH, int ChartRoom, int Rows, Canvas &ACanvas)
{
    const int pageHeader = PageHeader.Visible() ? PageHeader.Height() : 0;
    const int dataHeader = Header.Visible() ? Header.Height() : 0;
    // Room for the table on page 1, which also carries the data header and the chart. A page of
    // 2970 with margins of 100, a page header of 330, a data header of 200 and a chart of 800
    // leaves 1440; later pages regain the last two and have 2440.
    const int H0 = PH - Margin.bottom - Margin.top - pageHeader - dataHeader - ChartRoom;
    const int columns = std::max(1, Table.DataColumns);
    TablePages pages;
    // The width first: the caption band, and so the rows, follow the
    // captions as they wrap in their columns.
    Table.SetWidth(Header.Width());
    // GetRows answers for the height the table has at that moment, so the height is set twice just
    // to measure. The height used for drawing follows at the end.
    Table.SetHeight(H0);
    pages.first = Table.GetRows(ACanvas) * columns;
    Table.SetHeight(H0 + dataHeader + ChartRoom);
    pages.later = Table.GetRows(ACanvas) * columns;
    V.PagesCount = TablePagesCount(Rows, pages.first, pages.later);
    const int later = std::max(1, pages.later);
    // Both ends are zero-based and inclusive. With 40 rows on page 1 and 60 on later ones, page 1
    // shows rows 0 to 39, page 2 rows 40 to 99 and page 3 starts at row 100.
    if (V.CurrentPage <= 1) {
        Table.RangeStart = 0;
        Table.RangeEnd = pages.first - 1;
    } else {
        Table.RangeStart = pages.first + (V.CurrentPage - 2) * later;
        Table.RangeEnd = Table.RangeStart + later - 1;
    }
    // The last page ends at the last row: of 130 rows, page 3 in that case shows 100 to 129.
    // Without any rows the end becomes -1, before the start, which leaves the range empty.
    Table.RangeEnd = std::min(Table.RangeEnd, Rows - 1);
    // Top first, then the height, which is measured from it down to the bottom margin. On later
    // pages the table starts right below the page header.
    Table.SetTop(Margin.top + pageHeader + (V.CurrentPage <= 1 ? dataHeader + ChartRoom : 0));
    Table.SetLeft(Margin.left);
    Table.SetHeight(PH - Margin.bottom - Table.Top());
}

void TReportView::DrawDatalistPage(TDatalist *List, TTest *T, bool, Canvas &ACanvas)
{
    if (!List || !T)
        return;
    // These casts steer the whole page: a null P means no pumping test, a null Q no discharge
    // list, a null WL no water-level list, and the matching header lines and table columns are
    // left out.
    auto *P = dynamic_cast<TPumptest *>(T);
    auto *Q = dynamic_cast<TTimeDischarge *>(List);
    auto *WL = dynamic_cast<TTimeWaterlevel *>(List);
    PrepareTitleBlock(Q && P ? P->DischargeReportTile() : T->WLReportTitle(), QString());

    TDataHeader &h = fDataHeader;
    const QString L = ConvTypeToDescription(T->Unit_L());
    const QString t = ConvTypeToDescription(T->Unit_T());
    // The title block is drawn only at the end of this page, so the header's top is worked out
    // from the margin and the block's height.
    h.SetTop(Preferences().DrawTitleblock ? FMargin.top + fPageHeader.Height() : FMargin.top);
    h.SetHeight(200);
    h.SetLeft(FMargin.left);
    h.SetWidth(fPageHeader.Width());
    h.LengthStr = L;
    h.LengthMapStr = ConvTypeToDescription(T->Unit_LMap());
    h.Location = FProject ? FProject->Location() : QString();
    h.UserStrTest = T->StrUser();
    // fDataHeader also serves the correction page; what this list may not fill is emptied first.
    h.Discharge.clear();
    h.UserStrDischarge.clear();
    h.UserStrWaterlevel.clear();
    h.ShowTTest = false;
    SetTestLines(T, h.Testname, h.PumpwellName, h.PerformedBy, h.Date);
    if (P) {
        h.WellName =
            ReportText("Observation Well") + QStringLiteral(": ") + (List->Well() ? List->Well()->Name() : QString());
        const QString label = Format(ReportText("Radial Distance to PW [%s]:"), {h.LengthMapStr});
        // The dash stays when there is no single discharge list, when a well or the project is
        // absent, or when the distance is unknown or zero.
        h.DistancePW = label + QStringLiteral(" -");
        if (TTimeDischarge *q = singleDischarge(T)) {
            h.UserStrDischarge = q->StrUser();
            double d = std::numeric_limits<double>::quiet_NaN();
            if (FProject && List->Well() && q->Well())
                d = FProject->GetWellDistance(List->Well(), q->Well());
            // The distance comes in metres and is shown in the test's map unit: 30 m appear as
            // 98.43 where that unit is feet.
            if (!std::isnan(d) && d > 0)
                h.DistancePW = label + QLatin1Char(' ') +
                               FormatFloat(QStringLiteral("0.##"), Convert(d, units::m, T->Unit_LMap()));
            h.Discharge = DischargeLine(T, true);
        }
    } else if (auto *S = dynamic_cast<TSlugtest *>(T)) {
        // A slug test has no pumping well to measure from, so these two header lines carry its
        // starting level and the level change instead.
        h.WellName = Format(ReportText("Water level at t=0 [%s]: "), {L}) + FloatToStrF(S->WLt0(), ffFixed, 8, 2);
        h.DistancePW =
            Format(ReportText("Water level change at t=0 [%s]: "), {L}) + FloatToStrF(S->InitalChange(), ffFixed, 8, 2);
    }
    h.UserStrWaterlevel = List->StrUser();

    // Elevations instead of depths in a test measured against sea level or a benchmark.
    const TTestCoordinateSystem cs = T->CoordinateSystem();
    // NaN means that depths are shown as they are. A number switches both the static level and the
    // second table column to elevations.
    double reference = std::numeric_limits<double>::quiet_NaN();
    if (WL && List->Well()) {
        if (cs == TTestCoordinateSystem::csSealevel)
            reference = Convert(List->Well()->Altitude(), units::m, T->Unit_L());
        else if (cs == TTestCoordinateSystem::csBenchmark)
            reference = Convert(List->Well()->BenchmarkAlt(), units::m, T->Unit_L());
    }
    h.StaticWaterlevel.clear();
    if (WL) {
        const double S = WL->StaticWaterlevel();
        // A level that was never entered (or a reference the well lacks)
        // stays blank after its caption; "NAN" would read as a fault.
        const auto level = [](double v) { return std::isnan(v) ? QString() : FloatToStrF(v, ffFixed, 8, 2); };
        // An elevation is the reference minus the depth: an altitude of 250.00 and a static level
        // of 12.50 give 237.50. If either is NaN, so is the difference, and the value stays blank.
        if (cs == TTestCoordinateSystem::csSealevel)
            h.StaticWaterlevel =
                Format(ReportText("Static Elev (amsl) [%s]"), {L}) + QLatin1Char(' ') + level(reference - S);
        else if (cs == TTestCoordinateSystem::csBenchmark)
            h.StaticWaterlevel =
                Format(ReportText("Static Elev (bench) [%s]"), {L}) + QLatin1Char(' ') + level(reference - S);
        else
            h.StaticWaterlevel = Format(ReportText("Static Water Level [%s]:"), {L}) + QLatin1Char(' ') + level(S);
    }

    TDataTable &table = fDataTable;
    // The table object is shared with the correction page, which sets its own number of column
    // blocks.
    table.DataColumns = 1;
    table.Header.clear();
    // The captions must be added in the order of the matrix columns: time, then discharge, or
    // water level, drawdown, the corrections of the test and those of the list. A caption out of
    // order would stand over the wrong numbers.
    table.Header << ReportText("Time") + CRLF + QStringLiteral("[") + t + QStringLiteral("]");
    if (Q) {
        table.Header << ReportText("Discharge") + CRLF + QStringLiteral("[") + ConvTypeToDescription(T->Unit_Dis()) +
                            QStringLiteral("]");
        List->RefreshMTX(nullptr, nullptr, false);
    } else {
        if (WL) {
            const QString wlCaption = cs == TTestCoordinateSystem::csSealevel    ? ReportText("Water Level amsl")
                                      : cs == TTestCoordinateSystem::csBenchmark ? ReportText("Water Level bench")
                                                                                 : ReportText("Water Level");
            table.Header << wlCaption + CRLF + QStringLiteral("[") + L + QStringLiteral("]");
            table.Header << (P ? ReportText("Drawdown") : ReportText("WL Change")) + CRLF + QStringLiteral("[") + L +
                                QStringLiteral("]");
        }
        if (T->GlobalCorrections)
            for (int i = 0; i < T->GlobalCorrections->Count(); ++i) {
                const TDataCorrection *c = T->GlobalCorrections->Items(i);
                QString caption = c->Name() + QStringLiteral(" [") + L + QStringLiteral("]");
                // The caption names the coefficient behind the correction: the barometric
                // efficiency of the test, or the slope of the trend in length per time.
                if (dynamic_cast<const TBarometricCorrection *>(c))
                    caption += CRLF + Format(QStringLiteral("(BE=%f)"), {T->BE()});
                else if (dynamic_cast<const TTrendCorrection *>(c))
                    caption += CRLF + Format(QStringLiteral("(c=%8.6g [%s/%s])"), {c->A(), L, t});
                table.Header << caption;
            }
        if (WL)
            for (int i = 0; i < WL->Corrections().Count(); ++i)
                table.Header << WL->Corrections().Items(i)->Name() + QStringLiteral(" [") + L + QStringLiteral("]");
    }
    // Time, level and drawdown fill three columns; a wider matrix holds corrections too and ends
    // with the corrected drawdown.
    if (List->MTX().Cols() > 3)
        table.Header << Format(ReportText("Corrected Drawdown [%s]"), {L});

    TMtx elevations;
    const TMtx *data = &List->MTX();
    // The conversion works on a copy, so the list keeps its depths. Only the level column is
    // turned over; a drawdown is a difference and does not depend on the reference. The copy is
    // declared outside this block because the table reads it until it has been drawn.
    if (!std::isnan(reference) && data->Cols() > 1) {
        elevations = *data;
        for (int r = 0; r < elevations.Rows(); ++r)
            elevations(r, 1) = reference - elevations(r, 1);
        data = &elevations;
    }
    table.DataMtx = data;
    paginateTable(*this, table, h, fPageHeader, FMargin, PageHeight(), 0, data->Rows(), ACanvas);
    if (h.Visible() && CurrentPage == 1)
        h.Draw(ACanvas);
    // The title block with the page number has to wait for paginateTable, which sets the page
    // count.
    DrawTitleBlockWithPage(ACanvas);
    DrawPageFrame(ACanvas);
    table.Draw(ACanvas);
    // The table outlives this call, while the matrix may be the local copy, so the pointer must
    // not stay behind.
    table.DataMtx = nullptr;
    UpdatePageButtons();
}

void TReportView::DrawCorrectionPage(TDataCorrection *C, TTest *T, bool, Canvas &ACanvas)
{
    if (!C || !T)
        return;
    // At most one of the two is set. If neither is, the page gets its titles and header but no
    // table or chart.
    auto *trend = dynamic_cast<TTrendCorrection *>(C);
    auto *baro = dynamic_cast<TBarometricCorrection *>(C);
    const bool pump = T->IsPumptest();
    QString title;
    if (trend)
        title = pump ? ReportText("Pumping Test - Trend Analysis") : ReportText("Slug Test - Trend Analysis");
    else
        title = pump ? ReportText("Pumping Test - Barometric Effects") : ReportText("Slug Test - Barometric Effects");
    PrepareTitleBlock(title, QString());
    const TPreferences &prefs = Preferences();
    const QString L = ConvTypeToDescription(T->Unit_L());
    const QString t = ConvTypeToDescription(T->Unit_T());

    TDataHeader &h = fDataHeader;
    h.SetTop(prefs.DrawTitleblock ? FMargin.top + fPageHeader.Height() : FMargin.top);
    // The t-test result of a trend needs 250 units more, and paginateTable takes them off the rows
    // of page 1 through the header's height.
    h.SetHeight(trend && prefs.tTest ? 450 : 200);
    h.SetLeft(FMargin.left);
    h.SetWidth(fPageHeader.Width());
    h.LengthStr = L;
    h.LengthMapStr = ConvTypeToDescription(T->Unit_LMap());
    DrawPageFrame(ACanvas);
    h.Location = FProject ? FProject->Location() : QString();
    h.UserStrTest = T->StrUser();
    h.UserStrDischarge.clear();
    h.UserStrWaterlevel.clear();
    h.Discharge.clear();
    SetTestLines(T, h.Testname, h.PumpwellName, h.PerformedBy, h.Date);
    if (TTimeDischarge *q = singleDischarge(T)) {
        h.UserStrDischarge = q->StrUser();
        h.Discharge = DischargeLine(T, true);
    }
    if (trend) {
        h.DistancePW = Format(ReportText("Trend coefficient: %10.3g [%s]"), {C->A(), L + QLatin1Char('/') + t});
        h.StaticWaterlevel = Format(ReportText("Begin of measurements: %s"), {C->StartTime()});
        h.WellName = ReportText("Observation Well") + QStringLiteral(": ") + C->ObservedAt();
        h.ShowTTest = prefs.tTest;
        h.TTestText = trend->TTestResult();
    } else {
        h.StaticWaterlevel.clear();
        h.DistancePW = baro ? Format(ReportText("Barometric Efficiency (BE): %f"), {baro->BE()}) : QString();
        h.WellName = ReportText("Measured at") + QStringLiteral(": ") + C->ObservedAt();
        h.ShowTTest = false;
    }
    if (h.Visible() && CurrentPage == 1)
        h.Draw(ACanvas);
    // The t-test text belongs to this page alone; the shared header must not carry the switch to
    // another page.
    h.ShowTTest = false;

    TDataTable &table = fDataTable;
    table.DataColumns = trend ? prefs.TrendDataColumns : prefs.AtmDataColumns;
    const bool withChart = trend ? prefs.TrendGraph : prefs.AtmGraph;
    const TDatalist *list = trend ? static_cast<const TDatalist *>(&trend->TrendData())
                                  : baro ? static_cast<const TDatalist *>(&baro->AtmData())
                                         : nullptr;
    if (!list) {
        DrawTitleBlockWithPage(ACanvas);
        return;
    }
    const TMtx &data = list->MTX();
    table.Header.clear();
    table.Header << ReportText("Time") + CRLF + QStringLiteral("[") + t + QStringLiteral("]");
    if (trend)
        table.Header << ReportText("Water Level") + CRLF + QStringLiteral("[") + L + QStringLiteral("]");
    else
        table.Header << ReportText("Atmospheric Pressure") + CRLF + QStringLiteral("[") +
                            ConvTypeToDescription(T->Unit_P()) + QStringLiteral("]");
    table.DataMtx = &data;
    // The 800 units kept free here must match the chart height set below, or the table would
    // overlap the chart or leave a gap.
    paginateTable(*this, table, h, fPageHeader, FMargin, PageHeight(), withChart ? 800 : 0, data.Rows(), ACanvas);

    // The chart stands on page 1 only. It needs a first row, from which the limits below start,
    // and a second column for its values.
    if (withChart && CurrentPage == 1 && data.Rows() > 0 && data.Cols() > 1) {
        TCmChart &chart = *FReportChart;
        chart.SetChartWidth(fPageHeader.Width());
        chart.SetChartHeight(800);
        chart.SetMarginBottom(200);
        chart.SetMarginTop(50);
        chart.SetMarginLeft(250);
        chart.TopAxis()->SetVisible(false);
        // Starting from the first row rather than from zero keeps the limits right for data that
        // are all negative or all far from zero.
        double x0 = data(0, 0), x1 = data(0, 0), y0 = data(0, 1), y1 = data(0, 1);
        for (int r = 0; r < data.Rows(); ++r) {
            x0 = std::min(x0, data(r, 0));
            x1 = std::max(x1, data(r, 0));
            y0 = std::min(y0, data(r, 1));
            y1 = std::max(y1, data(r, 1));
        }
        TCmHorzAxis *bottom = chart.BottomAxis();
        bottom->SetCaption(ReportText("Time") + QStringLiteral(" [") + t + QStringLiteral("]"));
        bottom->SetShowLabels(true);
        bottom->SetShowCaption(true);
        bottom->SetLabelsMinMaxOnly(true);
        bottom->SetCaptionFont(bottom->Font());
        bottom->SetLabelFormat(QStringLiteral("0.###"));
        bottom->SetMin(x0);
        // Equal limits would give an axis of no length, so a single reading at 5 gets an axis from
        // 5 to 6. The value axis is treated the same way.
        bottom->SetMax(x1 > x0 ? x1 : x0 + 1);
        TCmVertAxis *left = chart.LeftAxis();
        left->SetCaption(trend ? ReportText("Water Level") + QStringLiteral(" [") + L + QStringLiteral("]")
                               : ReportText("Atmospheric Pressure") + QStringLiteral(" [") +
                                     ConvTypeToDescription(T->Unit_P()) + QStringLiteral("]"));
        left->SetShowLabels(true);
        left->SetShowCaption(true);
        left->SetLabelsMinMaxOnly(true);
        left->SetCaptionFont(left->Font());
        left->SetInvert(!trend);
        left->SetLabelFormat(QStringLiteral("0.###"));
        left->SetMin(y0);
        left->SetMax(y1 > y0 ? y1 : y0 + 1);
        const int y = FMargin.top + fPageHeader.Height() + 50 + (h.Visible() ? h.Height() : 0);
        // Trend readings are drawn as unjoined points so that the straight line with the
        // coefficients of the correction stands out among them; pressure readings are joined and
        // get no such line.
        PlaceChart(ACanvas, chart, FMargin.left, y, [&] {
            chart.DrawData(ACanvas, &data, 0, 1, 0, data.Rows() - 1, *bottom, *left, true, trend ? dlNone : dlLine,
                           2, msCircle, 6, clRed, clBlack, false, clWhite, false);
            if (trend)
                chart.DrawStraightLine(ACanvas, C->A(), C->B(), *bottom, *left, clBlack, 3);
        });
    }
    DrawTitleBlockWithPage(ACanvas);
    table.Draw(ACanvas);
    // The matrix belongs to the correction, so the table lets go of it once it is drawn.
    table.DataMtx = nullptr;
    UpdatePageButtons();
}

} // namespace brv
