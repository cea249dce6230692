// Fit statistics against hand-computed values, the table they fill, and the
// text and workbook files saved from it.
#include "solutions/fit/fit_statistics.h"

#include "solutions/method_param.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>

namespace brv {
namespace {

// Four points at equal steps of ln 2 in time. Residuals 0.05, -0.02, 0.05,
// 0.10: mean 0.045, squared deviations 0.000025 + 0.004225 + 0.000025 +
// 0.003025 = 0.0073, variance 0.0073 / 4 = 0.001825; the squared residuals
// alone, the sum the fit minimises, are 0.0154. The parabola slope at an inner point of equal log
// steps is the central difference (s[i+1] - s[i-1]) / (2 ln 2) = 0.6 / 1.386294.
const std::vector<double> kTimes{10, 20, 40, 80};
const std::vector<double> kObs{0.50, 0.80, 1.10, 1.40};
const std::vector<double> kCalc{0.45, 0.82, 1.05, 1.30};

// A failed calculation is recorded as a test failure but the statistics are still returned,
// because a fatal assertion cannot be used in a function with a return value.
TFitStatistics fixtureStats()
{
    TFitStatistics s;
    EXPECT_TRUE(FitStatistics(kTimes, kObs, kCalc, dmStandard, 0, s));
    return s;
}

TEST(FitStatistics, HandComputedValues)
{
    const TFitStatistics s = fixtureStats();
    EXPECT_NEAR(s.Mean, 0.045, 1e-12);
    EXPECT_NEAR(s.SumOfSquares, 0.0154, 1e-12); // what the fit minimises, not n x variance
    EXPECT_NEAR(s.Variance, 0.001825, 1e-12);
    EXPECT_NEAR(s.StdDev, std::sqrt(0.001825), 1e-12);
    // A residual is observed minus calculated, so the second is 0.80 - 0.82 = -0.02; swapping the
    // operands would flip every sign.
    const double residuals[] = {0.05, -0.02, 0.05, 0.10};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s.Residuals[i], residuals[i], 1e-12) << i;
    // Index 1 uses its neighbours: (1.10 - 0.50) / (2 ln 2) = 0.43281. Index 2 gives the same from
    // 1.40 - 0.80. The end points have a neighbour on one side only, and the table below leaves
    // their cells blank.
    EXPECT_NEAR(s.Derivative[1], 0.6 / (2 * std::log(2.0)), 1e-9);
    EXPECT_NEAR(s.Derivative[2], 0.6 / (2 * std::log(2.0)), 1e-9);
}

TEST(FitStatistics, RefusesTooFewOrUnequalInputs)
{
    // In order: no points, a single point, calculated values too short, observed values too short.
    // Statistics need at least two points and three lists of equal length.
    struct Case {
        std::vector<double> t, o, c;
    } cases[] = {
        {{}, {}, {}},
        {{1}, {0.1}, {0.1}},
        {{1, 2}, {0.1, 0.2}, {0.1}},
        {{1, 2}, {0.1}, {0.1, 0.2}},
    };
    for (const Case &c : cases) {
        TFitStatistics s;
        s.Mean = 42;
        EXPECT_FALSE(FitStatistics(c.t, c.o, c.c, dmStandard, 0, s));
        EXPECT_EQ(s.Mean, 42); // untouched
    }
}

// Builds a filled table from three parameters. The header takes them by pointer, so they are
// members next to the grid, and their display masks are set before the fill reads them.
struct FilledFixture {
    TMethodParam thickness{QStringLiteral("Thickness"), QStringLiteral("b"), 12.5, 0, 100, units::m, true};
    // The final false keeps this parameter out of the table: the expected text has rows for
    // Thickness and Skin but none for Storativity.
    TMethodParam hidden{QStringLiteral("Storativity"), QStringLiteral("S"), 1e-4, 0, 1, 0, false};
    TMethodParam skin{QStringLiteral("Skin"), QStringLiteral("sk"), 2, -10, 10, 0, true};
    TStatisticsGrid grid;

    explicit FilledFixture(const TFitStatistics &s)
    {
        thickness.SetDisplayMask(QStringLiteral("0.0"));
        skin.SetDisplayMask(QStringLiteral("0.##"));
        TStatisticsHeader h;
        h.WellName = QStringLiteral("PW1");
        h.MethodName = QStringLiteral("Theis");
        // The first line is left out of the table. The others go into the fourth column from the
        // second row on, beside the method and the first parameter.
        h.StatsLines = {QStringLiteral("Heading"), QStringLiteral("r = 0.99"), QStringLiteral("n = 4")};
        h.Params = {&thickness, &hidden, &skin};
        FillStatisticsForm(grid, h, s);
    }
};

// The whole table as the text export writes it, so the layout and the
// number formats are checked in one place.
const char kExpectedText[] = "Observation Well:\tPW1\t\t\t\r\n"
                             "Calculation Method:\tTheis\t\tr = 0.99\t\r\n"
                             "Thickness [m]\t12.5\t\tn = 4\t\r\n"
                             "Skin\t2\t\t\t\r\n"
                             "\t\t\t\t\r\n"
                             "Statistics of the Fit\t\t\t\t\r\n"
                             "Mean Δs [m]\t0.045\t\t\t\r\n"
                             "Sum of squared errors [m²]\t0.015\t\t\t\r\n"
                             "Variance [m²]\t0.002\t\t\t\r\n"
                             "Standard Deviation [m]\t0.043\t\t\t\r\n"
                             "\t\t\t\t\r\n"
                             "t [s]\ts [m]\ts (Model) [m]\tΔs [m]\tDerivation of data points\r\n"
                             " 10\t 0.5\t 0.45\t 0.05\t\r\n"
                             " 20\t 0.8\t 0.82\t-0.02\t 0.43281\r\n"
                             " 40\t 1.1\t 1.05\t 0.05\t 0.43281\r\n"
                             " 80\t 1.4\t 1.3\t 0.1\t\r\n"
                             "\t\t\t\t\r\n"
                             "\t\t\t\t\r\n";

TEST(FitStatistics, TableAndTextExport)
{
    FilledFixture f(fixtureStats());
    EXPECT_EQ(QString::fromUtf8(StatisticsText(f.grid)), QString::fromUtf8(kExpectedText));
    EXPECT_EQ(f.grid.PictureRow(), f.grid.RowCount() - 1);
    // Cells are addressed by column, then row. Column 0 holds the row numbers and is not part of
    // the exported text.
    EXPECT_EQ(f.grid.Cell(0, 3), QStringLiteral("3")); // the numbered fixed column
    EXPECT_TRUE(f.grid.Bold(1, 1) && f.grid.Bold(2, 2) && f.grid.Bold(1, 6) && f.grid.Bold(5, 12));
    EXPECT_FALSE(f.grid.Bold(1, 7));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stats.txt"));
    QString error;
    ASSERT_TRUE(SaveStatisticsText(f.grid, path, error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the raw bytes also covers the UTF-8 encoding and the CRLF line ends, which a
    // text-mode read could hide.
    EXPECT_EQ(file.readAll(), QByteArray(kExpectedText));
}

TEST(FitStatistics, TwoPointsHaveNoDerivative)
{
    TFitStatistics s;
    // The residuals are 0.1 and -0.1, so the mean is 0 and the variance (0.01 + 0.01) / 2 = 0.01.
    ASSERT_TRUE(FitStatistics({10, 20}, {0.5, 0.8}, {0.4, 0.9}, dmStandard, 0, s));
    EXPECT_NEAR(s.Mean, 0, 1e-12);
    EXPECT_NEAR(s.Variance, 0.01, 1e-12);
    TStatisticsGrid g;
    FillStatisticsForm(g, TStatisticsHeader{}, s);
    const QStringList lines = QString::fromUtf8(StatisticsText(g)).split(QStringLiteral("\r\n"));
    // Nothing follows the last tab: with two points there is no inner point to take a slope at.
    EXPECT_TRUE(lines.contains(QStringLiteral(" 10\t 0.5\t 0.4\t 0.1\t")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" 20\t 0.8\t 0.9\t-0.1\t")));
}

TEST(FitStatistics, UnwritableTargetsReportErrors)
{
    FilledFixture f(fixtureStats());
    QString error;
    EXPECT_FALSE(SaveStatisticsText(f.grid, QStringLiteral("/nonexistent-dir/x.txt"), error));
    EXPECT_FALSE(error.isEmpty());
    // Cleared so that the second check sees the workbook save's own message and not the one left
    // by the text save.
    error.clear();
    EXPECT_FALSE(SaveStatisticsWorkbook(f.grid, QStringLiteral("/nonexistent-dir/x.xlsx"), error));
    EXPECT_FALSE(error.isEmpty());
}

// Reads one archive entry whole. A missing entry, a failed open or a short read gives an empty
// array, so the content checks that follow fail instead of working on partial data.
QByteArray zipEntry(zip_t *z, const char *name)
{
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0)
        return {};
    zip_file_t *f = zip_fopen(z, name, 0);
    if (!f)
        return {};
    // The size reported by zip_stat is the uncompressed one, so a single read can take the whole
    // entry.
    QByteArray data(static_cast<qsizetype>(st.size), '\0');
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    return n == static_cast<zip_int64_t>(st.size) ? data : QByteArray();
}

TEST(FitStatistics, WorkbookHoldsTheStatisticsSheet)
{
    FilledFixture f(fixtureStats());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stats.xlsx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The target already exists, so the save has to replace it rather than only create a new file.
    old.write("old content");
    old.close();
    // A file of the user's that a fixed temporary name would take.
    QFile part(path + QStringLiteral(".part"));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("the user's");
    part.close();
    QString error;
    ASSERT_TRUE(SaveStatisticsWorkbook(f.grid, path, error)) << error.toStdString();
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    EXPECT_EQ(part.readAll(), QByteArray("the user's"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"stats.xlsx", "stats.xlsx.part"})); // nothing left

    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    // Fatal, because the reads below need a valid archive handle.
    ASSERT_NE(z, nullptr);
    const QByteArray workbook = zipEntry(z, "xl/workbook.xml");
    const QByteArray sheet = zipEntry(z, "xl/worksheets/sheet1.xml");
    const QByteArray strings = zipEntry(z, "xl/sharedStrings.xml");
    // The entries were copied into byte arrays, so they stay usable after the archive is closed.
    zip_close(z);
    EXPECT_TRUE(workbook.contains("name=\"Statistics\""));
    EXPECT_TRUE(strings.contains("Observation Well:"));
    EXPECT_TRUE(strings.contains("Derivation of data points"));
    // The grid's cell (1, 13), time 10 s, is A13 and stored as a number.
    EXPECT_TRUE(sheet.contains("<c r=\"A13\"><v>10</v></c>")) << sheet.toStdString();
    // Column 5, row 14 is the slope at 20 s, the first point that has one. The number is stored as
    // rounded for display, without the leading space the text export has.
    EXPECT_TRUE(sheet.contains("<c r=\"E14\"><v>0.43281</v></c>"));

    // A save that fails at the rename leaves no temporary file behind.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder.xlsx/inside")));
    // The target is a directory with something in it, which a file cannot replace by renaming. The
    // listing below counts files only, so the directory itself does not show up there.
    EXPECT_FALSE(SaveStatisticsWorkbook(f.grid, dir.filePath(QStringLiteral("folder.xlsx")), error));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"stats.xlsx", "stats.xlsx.part"}));
}

TEST(FitStatistics, ChangeFileExt)
{
    // Only the part after the last dot of the file name is exchanged: "stats.tar.gz" keeps ".tar",
    // and the dot in the directory "a.b" does not count, so there the extension is appended.
    const std::pair<const char *, const char *> cases[] = {
        {"/a/stats.XLS", "/a/stats.txt"},
        {"/a/stats", "/a/stats.txt"},
        {"/a.b/stats", "/a.b/stats.txt"},
        {"/a/stats.tar.gz", "/a/stats.tar.txt"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ChangeFileExt(QString::fromUtf8(in), QStringLiteral(".txt")), QString::fromUtf8(out)) << in;
}

} // namespace
} // namespace brv
