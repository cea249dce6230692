// The report view: page counts and page breaks of the paginated pages, the
// exact places of the page parts on the recording canvas, the screen and
// printer mappings, the dispatch with its active-test restoration and the
// printing of every page of one object.
#include "views/reports/report_view.h"

#include "views/charts/analysis_chart.h"
#include "charts/cm_chart.h"
#include "model/analysis.h"
#include "model/datalist.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/persist/stream_helpers.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "model/well.h"
#include "solutions/method_param.h"
#include "solutions/method_catalogues.h"

#include "model/project_samples.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace brv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QString examplePath(const char *name)
{
    return QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/") + QLatin1String(name);
}

class ReportView : public test::ProjectTest {
protected:
    void SetUp() override
    {
        test::ProjectTest::SetUp();
        InitializeMethods();
    }

    std::unique_ptr<TProject> open(const char *name)
    {
        QString error;
        auto p = TProject::OpenFile(examplePath(name), error);
        EXPECT_NE(p, nullptr) << error.toStdString();
        return p;
    }

    // Texts of every page of obj, page by page.
    std::vector<QStringList> pages(TReportView &view, const TObject *obj)
    {
        std::vector<QStringList> out;
        view.CurrentPage = 1;
        for (;;) {
            RecordingCanvas c;
            view.DrawPage(obj, c, true);
            out.push_back(c.texts());
            if (view.CurrentPage >= view.PagesCount)
                break;
            ++view.CurrentPage;
        }
        return out;
    }
};

TEST(ReportPages, CountsRoundUpAndNeverDivideByZero)
{
    struct Case {
        int rows, first, later, pages;
    };
    for (const Case &c : {Case{0, 10, 20, 1}, Case{1, 10, 20, 1}, Case{10, 10, 20, 1}, Case{11, 10, 20, 2},
                          Case{30, 10, 20, 2}, Case{31, 10, 20, 3}, Case{5, 0, 0, 6}, Case{12, 10, 0, 3}})
        EXPECT_EQ(TablePagesCount(c.rows, c.first, c.later), c.pages) << c.rows << " " << c.first << " " << c.later;
    struct Even {
        int rows, per, pages;
    };
    for (const Even &c : {Even{0, 18, 1}, Even{1, 18, 1}, Even{18, 18, 1}, Even{19, 18, 2}, Even{40, 18, 3},
                          Even{7, 3, 3}, Even{10, 3, 4}, Even{4, 0, 4}})
        EXPECT_EQ(EvenPagesCount(c.rows, c.per), c.pages) << c.rows << " " << c.per;
}

// Times 1000, 1001, ... so that every row of a data page can be told apart.
void fillList(TPumptest &pt, TTimeWaterlevel &wl, int n)
{
    wl.FreeAll();
    for (int i = 0; i < n; ++i)
        wl.Add(new TDatapoint(1000 + i, 0.5));
    wl.RefreshMTX(pt.GlobalCorrections.get(), pt.DischargeList.get(), false);
}

QList<int> numbersFrom(const QStringList &texts, int low, int high)
{
    QList<int> out;
    for (const QString &t : texts) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (ok && v >= low && v < high)
            out << v;
    }
    return out;
}

TEST_F(ReportView, DataListPageBreaks)
{
    auto p = open("fetter-theis.brv");
    ASSERT_NE(p, nullptr);
    TPumptest *pt = p->ActivePT();
    TTimeWaterlevel *wl = pt->WaterlevelList->Items(1);
    TReportView view;
    view.SetProject(p.get());

    // How many rows the first and a later page hold, read from the drawing.
    fillList(*pt, *wl, 1000);
    const std::vector<QStringList> probe = pages(view, wl);
    ASSERT_GE(probe.size(), 3u);
    const int R1 = numbersFrom(probe[0], 1000, 3000).size();
    const int R = numbersFrom(probe[1], 1000, 3000).size();
    ASSERT_GT(R1, 10);
    EXPECT_GT(R, R1); // later pages have no data header
    EXPECT_FALSE(probe[1].join(' ').contains(QStringLiteral("Observation Well")));
    EXPECT_TRUE(probe[0].join(' ').contains(QStringLiteral("Observation Well")));

    struct Case {
        int rows, pages;
    };
    for (const Case &c : {Case{1, 1}, Case{R1, 1}, Case{R1 + 1, 2}, Case{R1 + R, 2}, Case{R1 + R + 1, 3}}) {
        fillList(*pt, *wl, c.rows);
        const std::vector<QStringList> got = pages(view, wl);
        EXPECT_EQ(int(got.size()), c.pages) << c.rows;
        EXPECT_EQ(view.PagesCount, c.pages);
        QList<int> all;
        for (const QStringList &page : got)
            all << numbersFrom(page, 1000, 3000);
        QList<int> want;
        for (int i = 0; i < c.rows; ++i)
            want << 1000 + i;
        EXPECT_EQ(all, want) << c.rows;
        EXPECT_TRUE(got.back().join('|').contains(Format(QStringLiteral("Page %d of %d"), {c.pages, c.pages})));
    }
}

TEST_F(ReportView, WellsPageKeepsItsLastWell)
{
    TProject p;
    TReportView view;
    view.SetProject(&p);
    // The new project's own wells belong to its pumping test: they are set
    // aside for the test and handed back to the project at its end, while
    // the wells made here are freed each time.
    std::vector<TWell *> own;
    for (int i = 0; i < p.Wells->Count(); ++i)
        own.push_back(p.Wells->Items(i));
    p.Wells->Clear();
    struct GiveBack {
        TProject &p;
        std::vector<TWell *> &own;
        ~GiveBack()
        {
            p.Wells->FreeAll();
            for (TWell *w : own)
                p.Wells->Add(w);
        }
    } giveBack{p, own};
    const auto setWells = [&](int n) {
        p.Wells->FreeAll();
        for (int i = 0; i < n; ++i) {
            auto *w = new TWell;
            w->SetName(QStringLiteral("W%1").arg(i + 1));
            p.Wells->Add(w);
        }
    };
    const auto names = [](const QStringList &texts) {
        QStringList out;
        for (const QString &t : texts)
            if (QRegularExpression(QStringLiteral("^W\\d+$")).match(t).hasMatch())
                out << t;
        return out;
    };
    setWells(300);
    const std::vector<QStringList> probe = pages(view, p.Wells.get());
    ASSERT_GE(probe.size(), 2u);
    const int perFirst = names(probe[0]).size(); // the caption takes one row
    ASSERT_GT(perFirst, 5);

    for (const int n : {1, perFirst, perFirst + 1}) {
        setWells(n);
        const std::vector<QStringList> got = pages(view, p.Wells.get());
        EXPECT_EQ(int(got.size()), n <= perFirst ? 1 : 2) << n;
        QStringList all;
        for (const QStringList &page : got)
            all << names(page);
        QStringList want;
        for (int i = 0; i < n; ++i)
            want << QStringLiteral("W%1").arg(i + 1);
        EXPECT_EQ(all, want) << n;
    }
    // Column settings that leave no shared width, and none at all.
    for (const int columns : {0, 1, 2, 3, 1 << 11, 4095 + 4096}) {
        Preferences().WellColumns = columns;
        RecordingCanvas c;
        view.CurrentPage = 1;
        EXPECT_NO_THROW(view.DrawPage(p.Wells.get(), c, false)) << columns;
        EXPECT_EQ(view.PagesCount, 2);
    }
}

TEST_F(ReportView, LugeonSummaryLosesNoTest)
{
    TProject p;
    auto *well = new TWell;
    well->SetName(QStringLiteral("B1"));
    p.Wells->Add(well);
    TReportView view;
    view.SetProject(&p);
    const auto setTests = [&](int n) {
        while (p.Count() > 0)
            p.FreeObject(p.Items(0));
        for (int i = 0; i < n; ++i) {
            TLugeonTest *t = p.CreateLugeonTest();
            t->SetTestwell(well);
            t->SetIntervalTop(i + 1);
            t->SetIntervalBottom(i + 2);
            t->SetComment(QStringLiteral("result-%1").arg(i + 1));
        }
    };
    const auto results = [](const QStringList &texts) {
        QStringList out;
        for (const QString &t : texts)
            if (t.startsWith(QStringLiteral("result-")))
                out << t;
        return out;
    };
    setTests(40);
    const std::vector<QStringList> probe = pages(view, well);
    ASSERT_GE(probe.size(), 2u);
    const int per = results(probe[0]).size();
    ASSERT_GT(per, 1);
    for (const int n : {1, per, per + 1, 2 * per + 1}) {
        setTests(n);
        TTest *active = p.Items(0);
        p.SetActiveTest(active);
        const std::vector<QStringList> got = pages(view, well);
        EXPECT_EQ(int(got.size()), (n + per - 1) / per) << n;
        QStringList all;
        for (const QStringList &page : got)
            all << results(page);
        EXPECT_EQ(all.size(), n);
        EXPECT_EQ(all.last(), QStringLiteral("result-%1").arg(n));
        EXPECT_EQ(p.ActiveTest(), active);
    }
    // A page number beyond the end comes back to the last page.
    setTests(1);
    view.CurrentPage = 5;
    RecordingCanvas c;
    view.DrawPage(well, c, false);
    EXPECT_EQ(view.CurrentPage, 1);
}

TEST_F(ReportView, AnalysesSummaryKeepsItsRowsAfterTheFirstPage)
{
    auto p = open("fetter-theis.brv");
    ASSERT_NE(p, nullptr);
    TPumptest *pt = p->ActivePT();
    pt->SetActivAnalysis(pt->AnalysisList()->Items(0));
    for (int i = 0; i < 79; ++i)
        ASSERT_NE(pt->DuplicateAnalysis(), nullptr);
    TReportView view;
    view.SetProject(p.get());
    const std::vector<QStringList> got = pages(view, pt->AnalysisList());
    ASSERT_EQ(got.size(), 3u);
    QList<int> numbers;
    for (size_t page = 0; page < got.size(); ++page) {
        const QList<int> here = numbersFrom(got[page], 1, 81);
        EXPECT_FALSE(here.isEmpty()) << page;
        // Every row of the page shows its transmissivity, 1.43 × 10-3.
        EXPECT_EQ(got[page].count(QStringLiteral("1.43 × 10")), here.size()) << page;
        numbers << here;
    }
    QList<int> want;
    for (int i = 1; i <= 80; ++i)
        want << i;
    EXPECT_EQ(numbers, want);
}

TEST_F(ReportView, ValuesNeverEnteredPrintBlank)
{
    // A new well has no place, no screen and no radii; one well has them all.
    TProject p(Bare);
    auto *empty = new TWell;
    empty->SetFullyPenetrating(false);
    p.Wells->Add(empty);
    auto *full = new TWell;
    full->SetFullyPenetrating(false);
    full->SetX(10);
    full->SetScreenRadius(0.1);
    full->SetScreenLength(5);
    full->SetBValue(5); // screen down to the aquifer top: d = 0 is a value
    full->SetCasingRadius(0.05);
    full->SetBoringRadius(0.2);
    p.Wells->Add(full);
    struct Case {
        int column;
        QString entered;
    };
    const Case cases[] = {{4, "10"}, {9, "0.1"}, {10, "5"}, {11, "0"}, {12, "0.05"}, {13, "0.2"}};
    for (const Case &c : cases) {
        const QStringList texts = TReportView::WellColumnTexts(p, nullptr, c.column);
        ASSERT_EQ(texts.size(), 3) << c.column;
        EXPECT_EQ(texts[1], QString()) << c.column;
        EXPECT_EQ(texts[2], c.entered) << c.column;
    }

    // A water-level list without a static level: its caption, no number.
    auto fetter = open("fetter-theis.brv");
    ASSERT_NE(fetter, nullptr);
    TTimeWaterlevel *wl = fetter->ActivePT()->WaterlevelList->Items(1);
    wl->SetStaticWaterlevel(std::numeric_limits<double>::quiet_NaN());
    TReportView view;
    view.SetProject(fetter.get());
    RecordingCanvas canvas;
    view.DrawPage(wl, canvas, true);
    const QStringList printed = canvas.texts();
    EXPECT_TRUE(printed.contains(QStringLiteral("Static Water Level [m]: "))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.filter(QStringLiteral("NAN"), Qt::CaseInsensitive).isEmpty());
}

TEST_F(ReportView, AnalysesSummaryPutsASlugConductivityUnderK)
{
    // The slug example has no aquifer thickness: without a K column the
    // Hvorslev conductivity used to stand under "S".
    auto p = open("lincoln-county-slug.brv");
    ASSERT_NE(p, nullptr);
    TTest *t = p->ActiveTest();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(std::isnan(t->Thickness()));
    t->SetActivAnalysis(t->AnalysisList()->Items(0));
    TAnalysis *hv = t->DuplicateAnalysis();
    ASSERT_NE(hv, nullptr);
    hv->ChangeMethod(SlugtestMethods->Items(1)); // Hvorslev
    hv->SetTimeDrawdown(false);
    hv->SetName(QStringLiteral("HV"));
    TMethodParam *k = hv->Items(0)->MethodParams()->Items(0);
    k->SetValue(Convert(2.17e-9, units::m_s, k->ValueUnit()));
    Preferences().AnalysesAverage = false;
    TReportView view;
    view.SetProject(p.get());
    RecordingCanvas c;
    view.DrawPage(t->AnalysisList(), c, true);
    const CanvasOp *tHead = c.findText(QStringLiteral("T [m²/s]"));
    const CanvasOp *kHead = c.findText(QStringLiteral("K [m/s]"));
    const CanvasOp *sHead = c.findText(QStringLiteral("S"));
    ASSERT_TRUE(tHead && kHead && sHead);
    const CanvasOp *name = c.findText(QStringLiteral("HV"));
    ASSERT_NE(name, nullptr);
    // The numbers on the Hvorslev row: the conductivity alone, in the K column.
    QList<int> xs;
    for (const CanvasOp &op : c.ops(CanvasOp::Text))
        if (op.points[0].y() == name->points[0].y() && op.text.contains(QStringLiteral("× 10")))
            xs << op.points[0].x();
    ASSERT_EQ(xs.size(), 1);
    EXPECT_GE(xs[0], kHead->points[0].x() - 100);
    EXPECT_LT(xs[0], sHead->points[0].x() - 100);
    EXPECT_GT(xs[0], tHead->points[0].x());
    EXPECT_TRUE(c.texts().contains(QStringLiteral("2.17 × 10")));
}

TEST_F(ReportView, PaperFrameAndTablePlaces)
{
    TProject p(Bare);
    auto *w = new TWell;
    w->SetName(QStringLiteral("PW"));
    p.Wells->Add(w);
    TReportView view;
    view.SetProject(&p);
    RecordingCanvas c;
    view.DrawPaperSheet(c);
    const QVector<CanvasOp> rects = c.ops(CanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 2);
    EXPECT_EQ(rects[0].points, (QVector<QPoint>{{0, 0}, {2100, 2970}}));
    EXPECT_EQ(rects[0].brush.color, clSilver);
    EXPECT_EQ(rects[1].brush.color, clWhite);

    c.clear();
    Preferences().WellImage = false;
    view.DrawPage(p.Wells.get(), c, false);
    const QVector<CanvasOp> frame = c.ops(CanvasOp::Polygon);
    ASSERT_EQ(frame.size(), 1);
    EXPECT_EQ(frame[0].points, (QVector<QPoint>{{200, 200}, {2000, 200}, {2000, 2770}, {200, 2770}}));
    EXPECT_EQ(frame[0].pen.width, 4);
    // The wells table starts below the title block and the 50 units of the
    // location line, its first column 15 units inside the left margin.
    const int top = 200 + view.fPageHeader.Height() + 50;
    EXPECT_EQ(view.fWellsTable.Top(), top);
    const CanvasOp *pw = c.findText(QStringLiteral("PW"));
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(pw->points[0].x(), 200 + 15 + 70); // after the 70 units of the numbers
    const int rowHeight = view.fWellsTable.GetRowHeight(c);
    EXPECT_EQ(pw->points[0].y(), top + view.fWellsTable.ty + rowHeight);
}

TEST_F(ReportView, LugeonPageGeometryPicture)
{
    auto p = open("lugeon.brv");
    ASSERT_NE(p, nullptr);
    TLugeonTest *lt = p->ActiveLT();
    ASSERT_NE(lt, nullptr);
    TReportView view;
    view.SetProject(p.get());
    RecordingCanvas c;
    ASSERT_TRUE(view.DrawPage(lt, c, false));
    const QVector<CanvasOp> images = c.ops(CanvasOp::Image);
    ASSERT_FALSE(images.isEmpty());
    const int top = 200 + view.fPageHeader.Height() + view.fAnalysisHeader.Height() + 30;
    EXPECT_EQ(images[0].points[0], QPoint(300, top));
    EXPECT_EQ(images[0].points[1], QPoint(300 + 200, top + 300));
    EXPECT_NE(c.findText(QStringLiteral("Lugeon Test Analysis Report")), nullptr);
}

TEST_F(ReportView, LugeonDataTableIsOnePointSmallerThanTheReportFont)
{
    auto p = open("lugeon.brv");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->ActiveLT(), nullptr);
    TReportView view;
    view.SetProject(p.get());
    RecordingCanvas c;
    ASSERT_TRUE(view.DrawPage(p->ActiveLT(), c, false));
    const auto heightAt = [&](int size) {
        TStreamFont f(view.fAnalysisHeader.DefaultFont());
        f.SetSize(size);
        return f.CanvasFontHeight();
    };
    const int report = Preferences().Fontsize;
    ASSERT_NE(heightAt(report), heightAt(report - 1));
    const QVector<CanvasOp> texts = c.ops(CanvasOp::Text);
    const auto heightOf = [&](const QString &start) {
        for (const CanvasOp &op : texts)
            if (op.text.startsWith(start))
                return op.font.height;
        ADD_FAILURE() << start.toStdString() << " not drawn";
        return 0;
    };
    EXPECT_EQ(heightOf(QStringLiteral("Top of Test Interval")), heightAt(report));
    EXPECT_EQ(heightOf(QStringLiteral("Step")), heightAt(report - 1));
    EXPECT_EQ(heightOf(QStringLiteral("Average")), heightAt(report - 1));
}

// The report's "Radius of Test Section" line shows the radius that its
// conductivities take: the tested bore's, in the test's length unit, while
// "Use Borehole Radius" is ticked, else the one typed. The example injects
// 0.06 m³/h per bar into 5 m with R = L: K = Q ln(R / r) / (2 pi L H), Q / H
// the same in every step, in m/d with the table's three decimals.
TEST_F(ReportView, LugeonRadiusLineShowsTheRadiusTheConductivityTakes)
{
    const double QperH = 0.06 / 3600 / (1e5 / WaterPressureGradient());
    const auto perDay = [&](double r) {
        return FormatValueText(QperH * std::log(5 / r) / (2 * M_PI * 5) * 86400, 3, false);
    };
    const struct {
        const char *name;
        bool useBore;
        double bore; // m
        double typed;
        bool toFeet;
        const char *line;
        QString K;
    } cases[] = {
        {"bore widened, 0.05 still stored", true, 0.1, 0.05, false, "Radius of Test Section: 0.10 m", perDay(0.1)},
        {"box off, 0.08 typed", false, 0.1, 0.08, false, "Radius of Test Section: 0.08 m", perDay(0.08)},
        {"box off, nothing typed", false, 0.1, kNaN, false, "Radius of Test Section:  m", QString()},
        {"the test in feet", true, 0.1, 0.05, true, "Radius of Test Section: 0.33 ft", perDay(0.1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto p = open("lugeon.brv");
        ASSERT_NE(p, nullptr);
        TLugeonTest *lt = p->ActiveLT();
        ASSERT_NE(lt, nullptr);
        ASSERT_NE(lt->Testwell(), nullptr);
        ASSERT_TRUE(lt->UseBoreholeRadius());
        ASSERT_EQ(lt->DigitsPerm2(), 3);
        ASSERT_FALSE(lt->Perm2Scientific());
        lt->Testwell()->SetBoringRadius(c.bore);
        lt->SetUseBoreholeRadius(c.useBore);
        lt->SetRadiusTestSection(c.typed);
        if (c.toFeet)
            lt->ConvertLength(units::ft);
        TReportView view;
        view.SetProject(p.get());
        RecordingCanvas canvas;
        ASSERT_TRUE(view.DrawPage(lt, canvas, false));
        const QStringList texts = canvas.texts();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.line))) << texts.filter("Radius").join(" | ").toStdString();
        EXPECT_EQ(texts.filter(QStringLiteral("Radius of Test Section")).size(), 1);
        // Five steps and the average, in m/d.
        if (!c.K.isEmpty())
            EXPECT_EQ(texts.count(c.K), 6) << c.K.toStdString();
        for (double r : {0.05, 0.08, 0.1})
            if (perDay(r) != c.K)
                EXPECT_EQ(texts.count(perDay(r)), 0) << r;
    }
}

// The Fetter project on a report view with an analysis chart of automatic size.
struct FetterReport {
    explicit FetterReport(std::unique_ptr<TProject> project) : p(std::move(project))
    {
        if (!p)
            return;
        renderer.SetProject(p.get());
        view.SetProject(p.get());
        view.SetAnalysisChart(&chart, &renderer);
        chart.SetChartWidthAuto(true);
        chart.SetChartHeightAuto(true);
    }
    std::unique_ptr<TProject> p;
    TCmChart chart;
    TAnalysisChartRenderer renderer;
    TReportView view;
};

TEST_F(ReportView, AnalysisPageRestoresTheActiveTestAndTheMapping)
{
    FetterReport r(open("fetter-theis.brv"));
    ASSERT_NE(r.p, nullptr);
    TProject *p = r.p.get();
    TPumptest *pt = p->ActivePT();
    TAnalysis *A = pt->AnalysisList()->Items(0);
    TCmChart &chart = r.chart;
    TReportView &view = r.view;
    p->SetActiveTest(nullptr);
    RecordingCanvas c;
    c.setWindowOrg(7, 9);
    ASSERT_TRUE(view.DrawPage(A, c, true));
    EXPECT_EQ(p->ActiveTest(), nullptr);
    EXPECT_EQ(c.windowOrg(), QPoint(7, 9));
    EXPECT_EQ(chart.ChartWidth(), 1800);
    EXPECT_EQ(chart.ChartHeight(), 1000);
    EXPECT_FALSE(chart.FitLine()->Visible());
    EXPECT_NE(c.findText(QStringLiteral("Pumping Test Analysis Report")), nullptr);
    // A printed page is not the page the preview shows.
    EXPECT_EQ(view.LastItemDisplayed, nullptr);
    ASSERT_TRUE(view.DrawPage(A, c, false));
    EXPECT_EQ(view.LastItemDisplayed, A);
}

TEST_F(ReportView, PrintingEveryPageKeepsThePreviewPage)
{
    auto p = open("fetter-theis.brv");
    ASSERT_NE(p, nullptr);
    TPumptest *pt = p->ActivePT();
    TTimeWaterlevel *wl = pt->WaterlevelList->Items(1);
    fillList(*pt, *wl, 200);
    TReportView view;
    view.SetProject(p.get());
    view.CurrentPage = 2;
    RecordingCanvas c;
    int newPages = 0;
    EXPECT_TRUE(view.PrintAnyObject(wl, c, [&] { return ++newPages, true; }));
    EXPECT_EQ(newPages, view.PagesCount - 1);
    EXPECT_GE(view.PagesCount, 2);
    EXPECT_EQ(view.CurrentPage, 2);
    // A device that cannot start a page stops the job with false.
    EXPECT_FALSE(view.PrintAnyObject(wl, c, [] { return false; }));
    EXPECT_EQ(view.CurrentPage, 2);
    // Objects without a page print nothing and are no error.
    EXPECT_TRUE(view.PrintAnyObject(pt, c, [] { return false; }));
    // A one-page printout after a longer list takes one sheet, whatever
    // page count the list left behind.
    ASSERT_GE(view.PagesCount, 2);
    newPages = 0;
    EXPECT_TRUE(view.PrintAnyObject(pt->AnalysisList()->Items(0), c, [&] { return ++newPages, true; }));
    EXPECT_TRUE(view.PrintAnyObject(p.get(), c, [&] { return ++newPages, true; }));
    EXPECT_EQ(newPages, 0);
}

TEST_F(ReportView, ScreenMappingHasOneScaleAndFitsThePage)
{
    TReportView view;
    MappingCanvas c;
    for (const DeviceCaps &screen :
         {DeviceCaps::forResolution(1920, 1080, 96, 96), DeviceCaps{1280, 1024, 340, 270, 96, 96},
          DeviceCaps{1000, 1000, 300, 200, 96, 96}}) {
        view.ZoomMode = TReportZoom::Page;
        const QSize page = view.SetReportMapping(c, screen, QSize(800, 600), QPoint(0, 0));
        EXPECT_DOUBLE_EQ(c.scaleX(), c.scaleY());
        EXPECT_LE(page.height(), 600);
        EXPECT_LE(page.width(), 800);
        view.ZoomMode = TReportZoom::PageWidth;
        const QSize wide = view.SetReportMapping(c, screen, QSize(800, 600), QPoint(0, 0));
        EXPECT_LE(wide.width(), 800);
        EXPECT_GT(wide.width(), 700);
        EXPECT_DOUBLE_EQ(c.scaleX(), c.scaleY());
    }
    // A tiny view still fits at least 20 pixels.
    view.ZoomMode = TReportZoom::Page;
    view.SetReportMapping(c, DeviceCaps::forResolution(1920, 1080, 96, 96), QSize(5, 5), QPoint(0, 0));
    EXPECT_GE(view.Ratio, 1);

    view.SetZoomText(QStringLiteral("80%"));
    EXPECT_EQ(view.ZoomMode, TReportZoom::Percent);
    EXPECT_EQ(view.Ratio, 80);
    view.SetZoomText(QStringLiteral("abc"));
    EXPECT_EQ(view.Ratio, 80);
    view.SetZoomText(QStringLiteral("Page width"));
    EXPECT_EQ(view.ZoomMode, TReportZoom::PageWidth);
    // At 100 % on a 96-dpi screen a millimetre takes 96 / 25.4 pixels.
    view.SetZoomText(QStringLiteral("100%"));
    const DeviceCaps dpi96 = DeviceCaps::forResolution(1920, 1080, 96, 96);
    view.SetReportMapping(c, dpi96, QSize(800, 600), QPoint(0, 0));
    EXPECT_NEAR(c.scaleX() * 10, double(dpi96.horzRes) / dpi96.horzSize, 1e-9);
    // Scrolled: the window origin follows in page units.
    view.SetReportMapping(c, dpi96, QSize(800, 600), QPoint(0, 378));
    EXPECT_NEAR(c.windowOrg().y(), 378 / c.scaleY(), 1.0);
}

} // namespace
} // namespace brv

namespace brv {
namespace {

// A page on an A4 image at 100 dpi, saved under BRIVANTO_PICTURE_DIR when set.
QImage renderPage(TReportView &view, const TObject *obj, const QString &name)
{
    QImage image(827, 1169, QImage::Format_RGB32);
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&painter);
    view.SetPrinterMapping(canvas, DeviceCaps::fromDevice(&image), QPoint(0, 0));
    view.DrawPage(obj, canvas, true);
    painter.end();
    const QByteArray dir = qgetenv("BRIVANTO_PICTURE_DIR");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

// Share of pixels in the page rectangle (page units) that are not white.
double inked(const QImage &image, QRect pageRect)
{
    const double k = image.width() / 2100.0;
    const QRect r(int(pageRect.x() * k), int(pageRect.y() * k), int(pageRect.width() * k), int(pageRect.height() * k));
    int n = 0, ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++n)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return n > 0 ? double(ink) / n : 0.0;
}

TEST_F(ReportView, PagesOnPaper)
{
    FetterReport r(open("fetter-theis.brv"));
    ASSERT_NE(r.p, nullptr);
    TProject *p = r.p.get();
    TPumptest *pt = p->ActivePT();
    TAnalysis *A = pt->AnalysisList()->Items(0);
    TCmChart &chart = r.chart;
    TReportView &view = r.view;

    const QImage analysis = renderPage(view, A, QStringLiteral("report-analysis"));
    // The chart's plot below the headers carries the data and the curve.
    const int chartTop = 200 + view.fPageHeader.Height() + 50 + view.fAnalysisHeader.Height();
    EXPECT_GT(inked(analysis, QRect(400, chartTop + 100, 1400, 700)), 0.003);
    const QImage list = renderPage(view, pt->WaterlevelList->Items(0), QStringLiteral("report-datalist"));
    EXPECT_GT(inked(list, QRect(200, 1000, 1800, 200)), 0.01);
    renderPage(view, p->Wells.get(), QStringLiteral("report-wells"));
    renderPage(view, pt->AnalysisList(), QStringLiteral("report-summary"));
    renderPage(view, p, QStringLiteral("report-siteplan"));

    auto lugeon = open("lugeon.brv");
    ASSERT_NE(lugeon, nullptr);
    view.SetProject(lugeon.get());
    TLugeonTest *lt = lugeon->ActiveLT();
    const QImage lugeonPage = renderPage(view, lt, QStringLiteral("report-lugeon"));
    EXPECT_GT(inked(lugeonPage, QRect(200, 1600, 1800, 300)), 0.005);
    const QImage summary = renderPage(view, lt->Testwell(), QStringLiteral("report-lugeon-summary"));
    // The interval heading keeps its lines inside its band of 140 units:
    // nothing under the band's line down to the first row's interval.
    ASSERT_TRUE(Preferences().DrawTitleblock);
    const int band = view.Margin().top + view.fPageHeader.Height();
    EXPECT_EQ(inked(summary, QRect(view.Margin().left + 20, band + 146, Preferences().WDCol1 - 40, 60)), 0.0);
}

} // namespace
} // namespace brv
