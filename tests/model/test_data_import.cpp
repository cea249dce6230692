#include "model/data_import.h"

#include "model/datalist.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "model/model_dialogs.h"
#include "support/scripted_ui_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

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

    TDatalist semi;
    semi.AddDatapoint(1, 1);
    ASSERT_TRUE(semi.ImportFile(fixture("semicolons.csv")));
    EXPECT_EQ(points(semi), (std::vector<std::pair<double, double>>{{1, 0.5}, {2, 0.7}}));
    EXPECT_TRUE(script.requests().empty());
}

// Writes bytes to a file of that name in dir and gives its path.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << name;
    return path;
}

TEST(DataImport, CsvIsReadByTheSeparatorItUses)
{
    const struct {
        const char *name;
        QByteArray text;
        char16_t decimal; // the user's decimal separator
        std::vector<std::pair<double, double>> expected;
    } cases[] = {
        {"comma.CSV", "time,level\r\n1,0.5\r\n2,0.75\r\n", u'.', {{1, 0.5}, {2, 0.75}}},
        // Between commas the decimal point is a point, whatever the user's.
        {"comma.csv", "1,0.5\n2.5,1e-3\n", u',', {{1, 0.5}, {2.5, 0.001}}},
        {"semi.csv", "t;s\n1;0,5\n2;0,7\n", u',', {{1, 0.5}, {2, 0.7}}},
        {"tabs.csv", "1\t0.5;x\n2\t0.7\n", u'.', {{2, 0.7}}}, // a tab wins over semicolons
        {"tabs.txt", "1,5\t2\n", u',', {{1.5, 2}}},
        // Separators in headers and comments do not decide; the readings do.
        {"header.csv", "time (s),drawdown (m; below TOC)\n1,0.5\n2,0.75\n", u'.', {{1, 0.5}, {2, 0.75}}},
        {"comment.csv", "# logger\tLX-2\n1,0.5\n2,0.75\n", u'.', {{1, 0.5}, {2, 0.75}}},
        {"late.csv", "1,0.5\n2,0.75\nend; see notes\n", u'.', {{1, 0.5}, {2, 0.75}}},
        {"semihead.csv", "time, s;level, m\n1;0,5\n2;0,7\n", u',', {{1, 0.5}, {2, 0.7}}},
        {"semitab.csv", "note\tA\n1;0,5\n", u',', {{1, 0.5}}},
    };
    QTemporaryDir dir;
    TFormatSettings &fs = DefaultFormatSettings();
    const TFormatSettings saved = fs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs.DecimalSeparator = c.decimal;
        TDatalist list;
        const bool ok = list.ImportFile(writeFile(dir, c.name, c.text));
        EXPECT_TRUE(ok);
        EXPECT_EQ(points(list), c.expected);
    }
    fs = saved;
}

TEST(DataImport, FileWithoutReadingsLeavesTheListAsItWas)
{
    QTemporaryDir dir;
    TFormatSettings &fs = DefaultFormatSettings();
    const TFormatSettings saved = fs;
    fs.DecimalSeparator = u',';
    const QString files[] = {
        writeFile(dir, "point.TXT", "1.5\t2.25\n3.5\t4.5\n"), // another locale's numbers
        writeFile(dir, "words.csv", "time,level\nstart,end\n"),
        writeFile(dir, "empty.asc", ""),
    };
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        ScriptedUiService script;
        const ScopedUiService installed(script);
        TDatalist list;
        list.AddDatapoint(7, 8);
        EXPECT_FALSE(list.ImportFile(file));
        EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{7, 8}}));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].type, mtError);
        EXPECT_EQ(script.requests()[0].text,
                  QStringLiteral("No row of %1 holds two numbers; the data list is left as it was.").arg(file));
    }
    fs = saved;
}

// A workbook of one sheet, written with libzip.
QString writeXlsx(const QTemporaryDir &dir, const char *name, const QByteArray &sheet)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        ADD_FAILURE() << "cannot create " << name;
        return path;
    }
    zip_source_t *src = zip_source_buffer(zip, sheet.constData(), static_cast<zip_uint64_t>(sheet.size()), 0);
    if (!src || zip_file_add(zip, "xl/worksheets/sheet1.xml", src, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(src);
        ADD_FAILURE() << "cannot add the sheet";
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        ADD_FAILURE() << "cannot write " << name;
    }
    return path;
}

TEST(DataImport, EmptyWorkbookRowsCostNothingAndRowsAreBounded)
{
    QTemporaryDir dir;
    const QByteArray data = "<row><c r=\"A3\"><v>60</v></c><c r=\"B3\"><v>0.5</v></c></row>"
                            "<row><c r=\"A4\"><v>120</v></c><c r=\"B4\"><v>0.75</v></c><c r=\"C4\"><v>9</v></c></row>";
    QByteArray sheet = "<worksheet><sheetData><row/><row><c r=\"C1\"><v>1</v></c><c r=\"A1\"/></row>";
    sheet.reserve(sheet.size() + 500'000 * 6 + data.size() + 30);
    for (int i = 0; i < 500'000; ++i) // half a million empty rows
        sheet += "<row/>";
    sheet += data + "</sheetData></worksheet>";
    const QString path = writeXlsx(dir, "sparse.xlsx", sheet);

    TImportRows rows;
    QString error;
    ASSERT_TRUE(ReadXlsxRows(path, rows, error)) << error.toStdString();
    EXPECT_EQ(rows, (TImportRows{{"60", "0.5"}, {"120", "0.75"}}));
    TDatalist list;
    ASSERT_TRUE(list.ImportFile(path));
    EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{60, 0.5}, {120, 0.75}}));

    // The limit counts rows that hold something.
    EXPECT_TRUE(ReadXlsxRows(path, rows, error, 2));
    TImportRows before = rows;
    EXPECT_FALSE(ReadXlsxRows(path, rows, error, 1));
    EXPECT_EQ(error, "the worksheet holds more than 1 rows");
    EXPECT_EQ(rows, before);
}

// levels.xls with the row count of its dimensions record replaced.
QByteArray xlsDeclaring(quint32 rows)
{
    QFile f(fixture("levels.xls"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // DIMENSIONS (0x0200, 14 bytes): first row, last row + 1, first and last
    // column + 1, reserved.
    const qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
    if (at < 0 || bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4), at + 1) >= 0) {
        ADD_FAILURE() << "the fixture needs exactly one dimensions record";
        return {};
    }
    for (int i = 0; i < 4; ++i)
        bytes[at + 8 + i] = static_cast<char>((rows >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(DataImport, OldWorkbookRowsAreReadAsStoredNotAsDeclared)
{
    QTemporaryDir dir;
    // The largest sheet the format holds: only the stored rows come back.
    TImportRows rows;
    QString error;
    ASSERT_TRUE(ReadXlsRows(writeFile(dir, "full.xls", xlsDeclaring(65536)), rows, error)) << error.toStdString();
    EXPECT_EQ(rows.size(), 240u);

    const struct {
        quint32 rows;
        const char *reason;
    } cases[] = {
        {8'000'000, "the worksheet declares 8000000 rows and 2 columns, more than an .xls worksheet holds"},
        {65537, "the worksheet declares 65537 rows and 2 columns, more than an .xls worksheet holds"},
        {130'000'000, "not a readable workbook"}, // refused by the reader library itself
        {0xFFFFFFFFu, "not a readable workbook"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        const QString path = writeFile(dir, "declared.xls", xlsDeclaring(c.rows));
        ScriptedUiService script;
        const ScopedUiService installed(script);
        TDatalist list;
        list.AddDatapoint(1, 2);
        EXPECT_FALSE(list.ImportFile(path));
        EXPECT_EQ(list.Count(), 1);
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, QStringLiteral("Cannot import Excel file %1: %2").arg(path, c.reason));
    }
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
