#include "model/logger_import.h"

#include "model/datalist.h"
#include "model/model_dialogs.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

TEST(LoggerImport, TimeUnitsAndRounding)
{
    // 90 s in hours; 12.34 s is first rounded to 12.3 s.
    std::vector<TDataPoint> samples{{90.0 / 86400, 2.0, 0}, {12.34 / 86400, 2.0, 0}, {0.05 / 86400, 1, 0}};
    TLoggerConversion c;
    c.TimeFactor = LoggerTimeFactor(units::h);
    TMtx m;
    FillLoggerMatrix(samples, c, m);
    ASSERT_EQ(m.Rows(), 3);
    EXPECT_DOUBLE_EQ(m(0, 0), 0.025);
    EXPECT_DOUBLE_EQ(m(1, 0), 12.3 / 3600);
    EXPECT_EQ(m(2, 0), 0); // half a tenth goes to the even neighbour
    EXPECT_EQ(LoggerTimeFactor(units::s), 86400);
    EXPECT_EQ(LoggerTimeFactor(units::min), 1440);
    EXPECT_EQ(LoggerTimeFactor(units::d), 1);
    EXPECT_EQ(LoggerTimeFactor(units::m), 1);
}

TEST(LoggerImport, UnitsAndDatums)
{
    struct Case {
        double reading;
        TConvType from, to;
        bool applyDatum;
        TCoordinateSystem system;
        double expected;
    } cases[] = {
        {2.0, units::m, units::m, true, csSeaLevel, 131.5}, // 133.5 - 2.0
        {2.0, units::m, units::m, true, csTopOfCasing, 2.0},
        {2.0, units::m, units::m, true, csBenchmark, -1.0},    // 1.0 - 2.0
        {2.0, units::m, units::m, false, csSeaLevel, 2.0},     // no reference system offered
        {250.0, units::cm, units::m, true, csSeaLevel, 131.0}, // divided by 100 before the datum
        {1.0, units::ft, units::m, false, csTopOfCasing, 0.3048},
    };
    for (const Case &c : cases) {
        TLoggerConversion conv;
        conv.ValueFactor = ConvertUnit(1, c.from, c.to);
        conv.ApplyDatum = c.applyDatum;
        conv.System = c.system;
        conv.AmslDatum = 133.5;
        conv.BenchmarkDatum = 1.0;
        TMtx m;
        FillLoggerMatrix({{0, c.reading, 0}}, conv, m);
        EXPECT_NEAR(m(0, 1), c.expected, 1e-12) << c.reading << " " << int(c.system);
    }
}

TEST(LoggerImport, ProgressAdvancesByFive)
{
    for (const auto &[n, last] : {std::pair{10, 50}, std::pair{20, 100}, std::pair{1000, 100}}) {
        std::vector<TDataPoint> samples(std::size_t(n), TDataPoint{0, 1, 0});
        int position = 0, calls = 0, counter = 0;
        TMtx m;
        FillLoggerMatrix(samples, {}, m, [&](int p, int c, int count) {
            position = p;
            counter = c;
            ++calls;
            EXPECT_EQ(count, n);
        });
        EXPECT_EQ(position, last) << n;
        EXPECT_EQ(counter, n);
        EXPECT_LE(calls, std::min(n, 21));
    }
}

TEST(LoggerImport, Summary)
{
    const TLoggerSummary s = LoggerImportSummary(1000, 10, 2);
    EXPECT_EQ(s.MainText, QStringLiteral("1000 Data points imported."));
    EXPECT_EQ(s.Detail, QStringLiteral("Data points filtered out: 10\nLines with invalid format: 2"));
    EXPECT_EQ(LoggerImportSummary(5, 0, 0).Detail, QString());
    EXPECT_EQ(LoggerImportSummary(5, 0, 3).Detail, QStringLiteral("Lines with invalid format: 3"));
    EXPECT_EQ(NoDataPointMessage(QStringLiteral("/data/well7.lev")),
              QStringLiteral("No line of well7.lev gave a data point; the list is left as it was."));
}

TEST(LoggerImport, AnEmptyResultLeavesTheListAsItWas)
{
    ScopedModelDialogs dialogs;
    TTimeWaterlevel wl;
    wl.AddDatapoint(5, 5);
    dialogs->loggerImport = [](const TLoggerImportRequest &, TMtx &data, TCoordinateSystem &c) {
        data.Resize(0, 2);
        c = csSeaLevel;
        return true;
    };
    TCoordinateSystem cs = csTopOfCasing;
    EXPECT_FALSE(wl.ImportLogger(units::min, units::m, cs));
    EXPECT_EQ(wl.Count(), 1);
    EXPECT_EQ(cs, csTopOfCasing);
}

} // namespace
} // namespace brv
