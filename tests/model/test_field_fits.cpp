// Analyses of published field tests fitted end to end: a pumping test built
// from wells, discharges and water levels and a slug test built from its
// well and head readings, fitted through the test's FitData on the fit
// thread and directly.
#include "model/slugtest.h"
#include "model/fit_thread.h"
#include "solutions/fit/opt_control.h"

#include "model/pumptest_fixture.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cmath>

namespace brv {
namespace {

// Rows "time value" of a published data set; '#' lines are its source.
std::vector<std::pair<double, double>> readField(const char *name)
{
    QFile f(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/field/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << name;
    std::vector<std::pair<double, double>> rows;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() >= 2)
            rows.emplace_back(parts[0].toDouble(), parts[1].toDouble());
    }
    return rows;
}

// Fetter (2001), Table 5.1: Q = 0.013888 m3/s, r = 250 m; the least-squares
// Theis optimum of these 22 readings.
constexpr double kFetterT = 1.4251e-3;
constexpr double kFetterS = 2.1155e-5;

class FetterTheis : public test::PumptestBuilder {
protected:
    void SetUp() override
    {
        PumptestBuilder::SetUp();
        discharge()->SetConstant(true);
        discharge()->SetConstantRate(0.013888);
        TWell *obs = addWell(QStringLiteral("OW1"), 250, 0);
        wl = observe(obs, readField("fetter-theis/drawdown.txt"));
        AL = evaluate(wl);
    }
    void expectOptimum(const char *how)
    {
        const TMethodParamList &p = *AL->MethodParams();
        EXPECT_NEAR(p[0]->Value(), kFetterT, 0.005 * kFetterT) << how;
        EXPECT_NEAR(p[1]->Value(), kFetterS, 0.005 * kFetterS) << how;
    }
    TTimeWaterlevel *wl = nullptr;
    TAnalysisDatalist *AL = nullptr;
};

TEST_F(FetterTheis, FitFromTheDefaultStartValuesReachesTheOptimum)
{
    ASSERT_EQ(AL->Mtx().Rows(), 22);
    const TMethodParamList &p = *AL->MethodParams();
    EXPECT_EQ(p[0]->Value(), 0.001); // the method's start values
    EXPECT_EQ(p[1]->Value(), 1e-4);

    TOptControl control;
    ASSERT_TRUE(test->FitData(analysis, AL, &control)) << control.StatusMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(control.StopReason(), OptResConverged);
    expectOptimum("direct");
}

TEST_F(FetterTheis, FitThreadFitsThePumpingTest)
{
    // Unit choices of a user in the field: minutes, centimetres, litres per
    // second and square metres per day. The optimum is the same.
    test->ConvertTime(units::min);
    test->ConvertLength(units::cm);
    test->ConvertDischarge(units::l_s);
    test->ConvertTransmissivity(units::m2_d);
    ASSERT_EQ(AL->Mtx().Rows(), 22);

    TOptControl control;
    auto *thread = new TFitThread(&control, test.get(), analysis, AL);
    QEventLoop loop;
    bool ended = false;
    thread->SetOnTerminate([&](TFitThread *) {
        ended = true;
        loop.quit();
    });
    thread->start();
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(ended);
    EXPECT_EQ(control.StopReason(), OptResConverged);
    const TMethodParamList &p = *AL->MethodParams();
    EXPECT_EQ(p[0]->ValueUnit(), units::m2_d);
    EXPECT_NEAR(ConvertUnit(p[0]->Value(), units::m2_d, units::m2_s), kFetterT, 0.005 * kFetterT);
    EXPECT_NEAR(p[1]->Value(), kFetterS, 0.005 * kFetterS);
}

// Butler (1998), Table 5.2: normalised heads of a slug test in a monitoring
// well (rw = 0.071 m, rc = 0.025 m); Cooper-Bredehoeft-Papadopulos gives
// T = 1.342e-8 m2/s.
TEST(LincolnCountySlug, CooperBredehoeftPapadopulosFit)
{
    test::RegisterAnalysisStreamClasses();
    TObjectList wells;
    auto *well = new TWell;
    well->SetName(QStringLiteral("MW"));
    well->SetScreenRadius(0.071);
    well->SetCasingRadius(0.025);
    wells.Add(well);
    TSlugtest slug;
    slug.SetWellList(&wells);
    slug.SetUnit_T(units::s);
    slug.SetUnit_L(units::m);
    slug.SetUnit_Tra(units::m2_s);
    slug.SetWellType(well, wtPumpwell);
    // Heads as published, already divided by H0: an initial change of 1.
    slug.Waterlevel->SetStaticWaterlevel(0);
    slug.SetWLt0(1);
    for (const auto &[t, h] : readField("lincoln-county-slug/head.txt"))
        slug.Waterlevel->AddDatapoint(t, h);
    slug.Waterlevel->RefreshMTX(slug.GlobalCorrections.get(), nullptr, false);
    slug.UpdateData(slug.Waterlevel.get());
    TAnalysis *analysis = slug.AnalysisList()->Items(0);
    TAnalysisDatalist *AL = analysis->Items(analysis->IndexOfDatalist(slug.Waterlevel.get()));
    ASSERT_EQ(AL->Mtx().Rows(), 69);

    TOptControl control;
    ASSERT_TRUE(slug.FitData(analysis, AL, &control)) << control.StatusMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(control.StopReason(), OptResConverged);
    const double T = ConvertUnit((*AL->MethodParams())[0]->Value(), (*AL->MethodParams())[0]->ValueUnit(), units::m2_s);
    EXPECT_NEAR(T, 1.342e-8, 0.02 * 1.342e-8);
}

} // namespace
} // namespace brv
