#include "model/data_import.h"

#include "model/datalist.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "model/model_dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace brv {
namespace {

QString fixture(const char *name)
{
    return QStringLiteral(BRIVANTO_TEST_DATA_DIR "/data_import/") + QString::fromLatin1(name);
}

std::vector<std::pair<double, double>> points(const TDatalist &list)
{
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < list.Count(); ++i)
        v.emplace_back(list.Items(i)->X(), list.Items(i)->Y());
    return v;
}

TEST(DataImport, TabSeparatedText)
{
    ScriptedUiService script;
    const ScopedUiService installed(script);
    TTimeWaterlevel wl;
    wl.AddDatapoint(-1, -1); // replaced by the import
    ASSERT_TRUE(wl.ImportFile(fixture("fetter_drawdown.txt")));
    ASSERT_EQ(wl.Count(), 22); // the comment lines drop out
    EXPECT_EQ(points(wl).front(), std::make_pair(180.0, 0.09144));
    EXPECT_EQ(points(wl).back(), std::make_pair(30000.0, 3.32232));

    TDatalist mixed;
    ASSERT_TRUE(mixed.ImportFile(fixture("mixed.asc")));
    EXPECT_EQ(points(mixed), (std::vector<std::pair<double, double>>{{0, 1.5}, {30, 2.25}}));

    // Semicolons are no delimiter: nothing converts, yet the import succeeds
    // and the list is emptied.
    TDatalist semi;
    semi.AddDatapoint(1, 1);
    EXPECT_TRUE(semi.ImportFile(fixture("semicolons.csv")));
    EXPECT_EQ(semi.Count(), 0);
    EXPECT_TRUE(script.requests().empty());
}

TEST(DataImport, DecimalSeparatorOfTheUser)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comma.TXT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,5\t2,25\n");
    f.close();
    TFormatSettings &fs = DefaultFormatSettings();
    const TFormatSettings saved = fs;
    fs.DecimalSeparator = u',';
    TDatalist list;
    const bool ok = list.ImportFile(path);
    fs = saved;
    ASSERT_TRUE(ok);
    EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{1.5, 2.25}}));
}

TEST(DataImport, Workbook)
{
    TDatalist list;
    ASSERT_TRUE(list.ImportFile(fixture("levels.xlsx")));
    EXPECT_EQ(points(list),
              (std::vector<std::pair<double, double>>{{60, 0.123456789012345678}, {150, 3}, {180, 2.5}}));

    TImportRows rows;
    QString error;
    ASSERT_TRUE(ReadXlsxRows(fixture("levels.xlsx"), rows, error));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("time [s]"), QStringLiteral("level [m]")}));
}

TEST(DataImport, RefusedFilesLeaveTheListUnchanged)
{
    const struct {
        const char *file;
        TMsgDlgType type;
        const char *start;
    } cases[] = {
        {"values.dat", mtInformation, "The file format of "},
        {"broken.xls", mtError, "Cannot import Excel file "},
        {"broken.xlsx", mtError, "Cannot import Excel file "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedUiService script;
        const ScopedUiService installed(script);
        TDatalist list;
        list.AddDatapoint(1, 2);
        EXPECT_FALSE(list.ImportFile(fixture(c.file)));
        EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{1, 2}}));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].type, c.type);
        EXPECT_TRUE(script.requests()[0].text.startsWith(QLatin1String(c.start))) << script.requests()[0].text.toStdString();
    }

    ScriptedUiService script;
    const ScopedUiService installed(script);
    TDatalist list;
    list.AddDatapoint(1, 2);
    EXPECT_THROW(list.ImportFile(fixture("missing.txt")), EModelError);
    EXPECT_EQ(list.Count(), 1);
    const QString unsupported = fixture("values.dat");
    EXPECT_FALSE(list.ImportFile(unsupported));
    EXPECT_EQ(script.requests().back().text, QStringLiteral("The file format of %1 is not supported.").arg(unsupported));
}

TEST(DataImport, LoggerHandOver)
{
    ScopedModelDialogs dialogs;
    TWell well;
    well.SetAltitude(100);
    TTimeWaterlevel wl;
    wl.SetWell(&well);
    wl.AddDatapoint(5, 5);
    TCoordinateSystem cs = csTopOfCasing;
    EXPECT_FALSE(wl.ImportLogger(units::min, units::cm, cs)); // no wizard installed

    TLoggerImportRequest seen;
    dialogs->loggerImport = [&](const TLoggerImportRequest &r, TMtx &data, TCoordinateSystem &c) {
        seen = r;
        data.Size(2, 2);
        data(1, 0) = 10;
        data(1, 1) = 42;
        c = csSeaLevel;
        return true;
    };
    ASSERT_TRUE(wl.ImportLogger(units::min, units::cm, cs));
    EXPECT_EQ(cs, csSeaLevel);
    EXPECT_EQ(seen.DataLabel, QStringLiteral("Water Level"));
    EXPECT_EQ(seen.AmslDatum, 10000);
    EXPECT_EQ(seen.BenchmarkDatum, 0); // not entered
    EXPECT_EQ(seen.StrAltitudeUnit, QStringLiteral("cm"));
    EXPECT_EQ(seen.UnitItems, (std::vector<TConvType>{units::m, units::cm, units::mm, units::ft, units::in, units::yd}));
    EXPECT_EQ(points(wl), (std::vector<std::pair<double, double>>{{0, 0}, {10, 42}}));

    dialogs->loggerImport = [](const TLoggerImportRequest &, TMtx &, TCoordinateSystem &) { return false; };
    EXPECT_FALSE(wl.ImportLogger(units::min, units::cm, cs));
    EXPECT_EQ(wl.Count(), 2);
}

TEST(DataImport, OldWorkbook)
{
    TDatalist list;
    ASSERT_TRUE(list.ImportFile(fixture("levels.xls")));
    ASSERT_EQ(list.Count(), 240);
    EXPECT_EQ(list.Items(0)->X(), 0);
    EXPECT_EQ(list.Items(239)->X(), 2390);
    EXPECT_EQ(list.Items(239)->Y(), 119.5);
}

} // namespace
} // namespace brv
