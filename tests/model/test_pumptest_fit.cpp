// Analyses of published pumping tests fitted end to end: a pumping test
// built from wells, discharges and water levels, fitted through the test's
// FitData on the fit thread and directly.
#include "solutions/fit/fit_thread.h"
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

} // namespace
} // namespace brv
