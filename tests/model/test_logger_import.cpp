/*
 * Checks the way from logger samples to the two-column data matrix, time first and value second,
 * and what the user is told about the result. FillLoggerMatrix scales and rounds the times, scales
 * the values and applies the datum; the samples are built by hand or come from a full wizard run.
 * The last test goes through ImportLogger with the dialog replaced by a lambda.
 */
#include "model/logger_import.h"

#include "model/datalist.h"
#include "model/model_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

TEST(LoggerImport, TimeUnitsAndRounding)
{
    // 90 s in hours; 12.34 s is first rounded to 12.3 s.
    std::vector<TDataPoint> samples{{90.0 / 86400, 2.0, 0}, {12.34 / 86400, 2.0, 0}, {0.05 / 86400, 1, 0}};
    TLoggerConversion c;
    // Samples hold times in days, so the factor is the number of target units in a day: 24 for
    // hours, and 90 / 86400 * 24 = 0.025.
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
    // A unit that is no time unit, here the metre, leaves the days unchanged.
    EXPECT_EQ(LoggerTimeFactor(units::m), 1);
}

TEST(LoggerImport, HalfTenthsOfASecondRoundToEven)
{
    // Times as a logger writes them, read and converted as an import does:
    // day numbers and fractions of days carry noise that must not decide
    // which way an exact half goes.
    const struct {
        const char *time;
        // Seconds after the 12:00:00 row, rounded to tenths: 150.75 lies halfway and goes to 150.8
        // because 1508 is even, 150.65 goes to 150.6, while 7.251 is past the half and goes up to
        // 7.3.
        double seconds;
    } cases[] = {
        {"12:02:30.750", 150.8}, {"12:02:30.650", 150.6}, {"12:00:12.340", 12.3}, {"12:00:00.050", 0.0},
        {"12:00:00.150", 0.2},   {"12:00:00.250", 0.2},   {"12:00:01.250", 1.2},  {"12:00:02.050", 2.0},
        {"12:00:03.450", 3.4},   {"12:00:07.250", 7.2},   {"12:00:07.251", 7.3},
    };
    QTemporaryDir dir;
    // This row becomes t=0 on step 6 and takes matrix row 0, so the cases start at row 1.
    QByteArray text = "05/03/2024\t12:00:00\t1\n";
    for (const auto &c : cases)
        text += QByteArray("05/03/2024\t") + c.time + "\t1\n";
    QFile f(dir.filePath(QStringLiteral("log.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    LoggerWizardState w(TFormatSettings(), 2024, dir.path() + u'/');
    w.FileName = f.fileName();
    QString error;
    ASSERT_TRUE(w.LoadPreview(error));
    w.ArriveAtStep(2);
    w.ChooseColumn(3, 0);
    w.ChooseColumn(4, 1);
    w.ArriveAtStep(5);
    w.ChooseColumn(5, 2);
    w.ArriveAtStep(6);
    ASSERT_TRUE(w.ImportNow(error)) << error.toStdString();
    TLoggerConversion seconds;
    seconds.TimeFactor = LoggerTimeFactor(units::s);
    TMtx m;
    FillLoggerMatrix(w.ResultList, seconds, m);
    ASSERT_EQ(m.Rows(), int(std::size(cases)) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(m(int(i) + 1, 0), cases[i].seconds, 1e-9) << cases[i].time;
}

TEST(LoggerImport, UnitsAndDatums)
{
    struct Case {
        double reading;
        TConvType from, to;
        // When false, the system is ignored: the reading stays 2.0 even with csSeaLevel.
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
        // Converting 1 gives the plain factor, 0.01 for cm to m, so 250 becomes 2.5 and the sea
        // level row ends at 133.5 - 2.5 = 131.0.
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
    // At 5 a sample, 10 samples end at 50 and 20 at 100; 1000 samples must still stop at 100.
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
        // The positions 0, 5 and so on up to 100 are 21 values, which bounds the calls for 1000
        // samples; the short lists get at most one call a sample.
        EXPECT_LE(calls, std::min(n, 21));
    }
}

TEST(LoggerImport, Summary)
{
    const TLoggerSummary s = LoggerImportSummary(1000, 10, 2);
    EXPECT_EQ(s.MainText, QStringLiteral("1000 Data points imported."));
    EXPECT_EQ(s.Detail, QStringLiteral("Data points filtered out: 10\nLines with invalid format: 2"));
    // A count of zero drops its line from the detail, so two zeros leave it empty.
    EXPECT_EQ(LoggerImportSummary(5, 0, 0).Detail, QString());
    EXPECT_EQ(LoggerImportSummary(5, 0, 3).Detail, QStringLiteral("Lines with invalid format: 3"));
    EXPECT_EQ(NoDataPointMessage(QStringLiteral("/data/well7.lev")),
              QStringLiteral("No line of well7.lev gave a data point; the list is left as it was."));
}

TEST(LoggerImport, AnEmptyResultSaysWhichRuleRemovedTheLines)
{
    const struct {
        // Which of the two counts is above zero picks the first sentence; a zero count gets no
        // line of its own.
        std::int64_t invalid, beforeT0;
        const char *detail;
    } cases[] = {
        {0, 12, "Every line with readings is dated before t=0; choose an earlier t=0.\nLines dated before t=0: 12"},
        {3, 0, "No line can be read with the chosen columns and formats.\nLines with invalid format: 3"},
        {3, 2,
         "The lines are dated before t=0 or cannot be read with the chosen columns and formats.\nLines dated before "
         "t=0: 2\nLines with invalid format: 3"},
        {0, 0, "The file has no line with readings from the start row on."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LoggerNoDataDetail(c.invalid, c.beforeT0), QString::fromLatin1(c.detail)) << c.invalid << c.beforeT0;
}

TEST(LoggerImport, AnEmptyResultLeavesTheListAsItWas)
{
    ScopedModelDialogs dialogs;
    TTimeWaterlevel wl;
    wl.AddDatapoint(5, 5);
    dialogs->loggerImport = [](const TLoggerImportRequest &, TMtx &data, TCoordinateSystem &c) {
        // The dialog reports success with no rows and another coordinate system, so ImportLogger
        // has to look at the rows before it touches the list or cs.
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
