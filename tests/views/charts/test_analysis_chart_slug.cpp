// A slug test on the analysis chart: a falling-head test whose head changes
// are negative shows their size on a logarithmic axis, for the data and for
// the model curve, and in the time-drawdown view its line starts at the
// initial change.
#include "views/charts/analysis_chart_fixture.h"
#include "charts/recorded_ops.h"
#include "model/slugtest.h"

namespace brv::test {
namespace {

// One well, static level 2 m, level 1.5 m when the slug went in (H0 =
// -0.5 m), recovering as -0.5 exp(-t / 60 s). Chart 1600 x 1200, plot x
// 200..1500, y 150..950.
class SlugChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *well = new TWell;
        well->SetName(QStringLiteral("B1"));
        well->SetCasingRadius(0.05);
        well->SetScreenRadius(0.05);
        well->SetScreenLength(5);
        wells.Add(well);
        st.SetWellList(&wells);
        st.SetUnit_T(units::s);
        st.SetUnit_L(units::m);
        st.SetWellType(well, wtPumpwell);
        st.Waterlevel->SetStaticWaterlevel(2);
        st.SetWLt0(1.5);
        for (double t : {5.0, 10.0, 20.0, 40.0, 80.0, 160.0})
            st.Waterlevel->AddDatapoint(t, 2 - 0.5 * std::exp(-t / 60));
        st.Waterlevel->RefreshMTX(nullptr, nullptr, false);
        analysis = st.AnalysisList()->Items(0);
        analysis->ChangeMethod(SlugtestMethods->Items(0)); // Cooper-Bredehoeft-Papadopulos
        AL = analysis->Items(0);
        AL->MethodParams()->Items(0)->SetValue(1e-4);
        AL->MethodParams()->Items(1)->SetValue(1e-5);
        analysis->RefreshMtx(AL);
        renderer.SetProject(&wells, &styles);

        LayOutTestChart(chart);
        chart.LeftAxis()->SetInvert(true);
    }
    void logAxes()
    {
        analysis->SetTimeDrawdown(false);
        chart.TopAxis()->SetLog(true);
        chart.TopAxis()->SetMin(1);
        chart.TopAxis()->SetMax(1000);
        chart.LeftAxis()->SetLog(true);
        chart.LeftAxis()->SetMin(0.001);
        chart.LeftAxis()->SetMax(1);
    }
    static int xLog(double t) { return 200 + int(std::nearbyint(1300 * std::log10(t) / 3)); }
    static int yLog(double s) { return 950 - int(std::nearbyint(800 * (std::log10(s) + 3) / 3)); }

    struct Registration {
        Registration()
        {
            RegisterAnalysisStreamClasses();
            RegisterSlugtestClasses();
        }
    } registration;
    TObjectList wells;
    TSlugtest st;
    TPointerStyleList styles;
    TAnalysis *analysis = nullptr;
    TAnalysisDatalist *AL = nullptr;
    TAnalysisChartRenderer renderer;
    TCmChart chart;
};

TEST_F(SlugChart, LogarithmicAxisShowsTheSizeOfTheHeadChange)
{
    logAxes();
    ASSERT_LT(AL->Mtx()(0, 1), 0) << "a falling head is negative";
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    // B1 is the first well: style 0, blue squares of the analysis's size.
    std::vector<QPoint> centres;
    for (const CanvasOp &op : c.ops(CanvasOp::Rectangle))
        centres.push_back((op.points[0] + op.points[1]) / 2);
    ASSERT_EQ(centres.size(), 6u);
    EXPECT_EQ(centres[0], QPoint(xLog(5), yLog(0.5 * std::exp(-5.0 / 60))));
    EXPECT_EQ(centres[5], QPoint(xLog(160), yLog(0.5 * std::exp(-160.0 / 60))));

    // The model curve keeps every abscissa from 5 s to 160 s (one per
    // millimetre: 10^(3 i / 160)), none lost to a negative value, and runs
    // from the first reading to the last (neither falls on a millimetre).
    int abscissas = 2;
    for (int i = 0; i <= 160; ++i) {
        const double t = std::pow(10.0, 3.0 * i / 160);
        abscissas += t > 5 && t < 160;
    }
    int segments = 0;
    int lastY = -1;
    bool falling = true;
    QPoint start, end;
    for (const CanvasOp &op : c.ops(CanvasOp::Line)) {
        if (op.pen.width != analysis->LineWidth())
            continue;
        if (segments++ == 0)
            start = op.points[0];
        end = op.points[1];
        falling = falling && op.points[1].y() >= op.points[0].y() && op.points[0].y() >= lastY;
        lastY = op.points[0].y();
    }
    EXPECT_EQ(segments, abscissas - 1);
    EXPECT_TRUE(falling) << "the head's size only shrinks";
    EXPECT_EQ(start.x(), xLog(5));
    EXPECT_EQ(end.x(), xLog(160));
}

TEST_F(SlugChart, TimeDrawdownLineStartsAtTheInitialChange)
{
    ASSERT_TRUE(analysis->TimeDrawdown()); // a new slug analysis shows time against head
    chart.TopAxis()->SetMin(0);
    chart.TopAxis()->SetMax(400);  // x = 200 + 3.25 t
    chart.LeftAxis()->SetMin(-0.8);
    chart.LeftAxis()->SetMax(0);   // y = 950 - 1000 (s + 0.8)
    RecordingCanvas c;
    renderer.DrawAnalysis(analysis, chart, c, false);
    const QPoint start(200, 950 - 300);
    const QPoint first(200 + int(std::nearbyint(3.25 * 5)),
                       950 - int(std::nearbyint(1000 * (0.8 - 0.5 * std::exp(-5.0 / 60)))));
    EXPECT_TRUE(brv::testing::hasLine(c, start, first, analysis->LineWidth()));
}

TEST_F(SlugChart, StandardCooperCurvesCarryTheirLabelsApartInsideThePlot)
{
    // Dimensionless view, tD 0.0001..100 over h/h0 0.01..1: at early times
    // every curve of the family runs along h/h0 = 1.
    analysis->SetTimeDrawdown(false);
    analysis->SetDimless(true);
    analysis->SetViewData(false);
    analysis->SetShowDefaultTypecurves(true);
    chart.TopAxis()->SetLog(true);
    chart.TopAxis()->SetMin(1e-4);
    chart.TopAxis()->SetMax(100);
    chart.LeftAxis()->SetLog(true);
    chart.LeftAxis()->SetMin(0.01);
    chart.LeftAxis()->SetMax(1);
    RecordingCanvas c; // texts 20 high, 10 per character
    renderer.DrawAnalysis(analysis, chart, c, false);
    const QStringList names{QStringLiteral("CD=1"), QStringLiteral("5"),    QStringLiteral("50"),
                            QStringLiteral("1E5"),  QStringLiteral("1E12"), QStringLiteral("1E40")};
    std::vector<QRect> boxes;
    for (const QString &name : names) {
        const CanvasOp *label = c.findText(name);
        ASSERT_TRUE(label) << name.toStdString();
        const QRect box(label->points[0], QSize(10 * int(name.size()), 20));
        EXPECT_TRUE(QRect(QPoint(200, 150), QPoint(1500, 950)).contains(box)) << name.toStdString();
        for (const QRect &other : boxes)
            EXPECT_FALSE(box.intersects(other)) << name.toStdString();
        boxes.push_back(box);
    }
}

} // namespace
} // namespace brv::test
