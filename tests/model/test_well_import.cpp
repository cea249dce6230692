#include "model/well_import.h"

#include "model/data_import.h"
#include "model/project.h"
#include "foundation/units.h"
#include "model/well.h"
#include "support/temp_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <shapefil.h>
#include <xlsxwriter.h>

#include <cmath>
#include <limits>

namespace brv {
namespace {

class WellImport : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString write(const char *name, const QByteArray &bytes) const { return test::WriteTempFile(dir, name, bytes); }
    QStringList letters(const TWellTable &t) const
    {
        QStringList out;
        for (int c = 0; c < t.Columns; ++c)
            out << WellColumnLetter(c);
        return out;
    }
    // Imports every data row of a table with its default mapping.
    std::vector<TWell *> import(TProject &project, const TWellTable &t, bool headerRow, TWellMapping m)
    {
        const std::vector<QStringList> rows(t.Rows.begin() + (headerRow ? 1 : 0), t.Rows.end());
        const int before = project.Wells->Count();
        CreateImportedWells(project, rows, std::vector<bool>(rows.size(), true), m, letters(t), t.Numbers);
        std::vector<TWell *> wells;
        for (int i = before; i < project.Wells->Count(); ++i)
            wells.push_back(project.Wells->Items(i));
        return wells;
    }
    QTemporaryDir dir;
};

TEST_F(WellImport, ColumnLetters)
{
    EXPECT_EQ(WellColumnLetter(0), QStringLiteral("A"));
    EXPECT_EQ(WellColumnLetter(10), QStringLiteral("K"));
    EXPECT_EQ(WellColumnLetter(25), QStringLiteral("Z"));
    EXPECT_EQ(WellColumnLetter(26), QStringLiteral("AA"));
    EXPECT_EQ(WellColumnLetter(27), QStringLiteral("AB"));
}

TEST_F(WellImport, CsvWithAndWithoutHeader)
{
    TWellTable t;
    QString error;
    ASSERT_TRUE(LoadWellTable(write("wells.csv", "Name;X;Y\nPB 1;100,5;200\nPB 2;;x\n"), t, error));
    EXPECT_EQ(t.Columns, 3);
    ASSERT_EQ(t.Rows.size(), 3u);
    TProject project;
    const int before = project.Wells->Count();
    // A three-column file maps Name, X and Y to A, B and C by itself.
    const TWellMapping m = TWellMapping::Default(t.Columns, false);
    EXPECT_EQ(m.Column[wfY], QStringLiteral("C"));
    EXPECT_TRUE(m.Column[wfElevation].isEmpty());
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    t.Numbers = comma;
    std::vector<TWell *> wells = import(project, t, true, m);
    ASSERT_EQ(wells.size(), 2u);
    EXPECT_EQ(wells[0]->Name(), QStringLiteral("PB 1"));
    EXPECT_EQ(wells[0]->X(), 100.5);
    EXPECT_EQ(wells[0]->Y(), 200);
    EXPECT_TRUE(std::isnan(wells[1]->X())); // empty: not entered
    EXPECT_TRUE(std::isnan(wells[1]->Y())); // no number: not entered
    EXPECT_TRUE(std::isnan(wells[1]->Altitude()));
    EXPECT_EQ(wells[1]->ScreenRadius(), 0);

    // Without the header switch the header line becomes a well with no
    // coordinates, named after its first cell.
    wells = import(project, t, false, m);
    ASSERT_EQ(wells.size(), 3u);
    EXPECT_EQ(wells[0]->Name(), QStringLiteral("Name"));
    EXPECT_TRUE(std::isnan(wells[0]->X()));
    EXPECT_EQ(project.Wells->Count(), before + 5);
}

TEST_F(WellImport, AllFieldsUnitsAndPorosity)
{
    TWellTable t;
    QString error;
    ASSERT_TRUE(LoadWellTable(write("wells.txt", "W1\t100\t200\t350\t351\t0.1\t5\t0.15\t0.3\t2\t0.25\n"
                                                 "\t1\t2\t3\t4\t5\t6\t7\t8\t9\t25\n"),
                              t, error));
    EXPECT_EQ(t.Columns, 11);
    TWellMapping m = TWellMapping::Default(t.Columns, false);
    EXPECT_EQ(m.Column[wfPorosity], QStringLiteral("K"));
    m.Unit[wfX] = QStringLiteral("ft");
    m.Unit[wfScreenRadius] = QStringLiteral("cm");
    m.Unit[wfY] = QStringLiteral("parsec"); // no length unit: metres
    TProject project;
    const std::vector<TWell *> wells = import(project, t, false, m);
    ASSERT_EQ(wells.size(), 2u);
    const TWell &w = *wells[0];
    EXPECT_NEAR(w.X(), 30.48, 1e-12);
    EXPECT_EQ(w.Y(), 200);
    EXPECT_EQ(w.Altitude(), 350);
    EXPECT_EQ(w.BenchmarkAlt(), 351);
    EXPECT_NEAR(w.ScreenRadius(), 0.001, 1e-15);
    EXPECT_EQ(w.ScreenLength(), 5);
    EXPECT_EQ(w.CasingRadius(), 0.15);
    EXPECT_EQ(w.BoringRadius(), 0.3);
    EXPECT_EQ(w.BValue(), 2);
    EXPECT_EQ(w.GravelPorosity(), 0.25); // a fraction, unconverted
    EXPECT_EQ(wells[1]->GravelPorosity(), 25);
    EXPECT_EQ(wells[1]->Name(), QStringLiteral("Imported well 2")); // empty name cell
}

TEST_F(WellImport, Workbook)
{
    const QByteArray file = QFile::encodeName(path("wells.xlsx"));
    lxw_workbook *wb = workbook_new(file.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    const char *head[] = {"Name", "X", "Y", "Z", "BM", "rs", "L", "rc", "rb", "b", "n", "note"};
    for (int c = 0; c < 12; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), head[c], nullptr);
    worksheet_write_string(ws, 1, 0, "B 7", nullptr);
    worksheet_write_number(ws, 1, 1, 1234.5, nullptr);
    worksheet_write_number(ws, 1, 2, 5678.25, nullptr);
    worksheet_write_number(ws, 1, 3, 101.5, nullptr);
    worksheet_write_string(ws, 1, 11, "far column", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    TWellTable t;
    QString error;
    ASSERT_TRUE(LoadWellTable(path("wells.xlsx"), t, error)) << error.toStdString();
    EXPECT_EQ(t.Columns, 12);
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(t.Rows[1][11], QStringLiteral("far column"));
    TProject project;
    const std::vector<TWell *> wells = import(project, t, true, TWellMapping::Default(t.Columns, false));
    ASSERT_EQ(wells.size(), 1u);
    EXPECT_EQ(wells[0]->Name(), QStringLiteral("B 7"));
    EXPECT_EQ(wells[0]->X(), 1234.5);
    EXPECT_EQ(wells[0]->Y(), 5678.25);
    EXPECT_EQ(wells[0]->Altitude(), 101.5);
}

TEST_F(WellImport, QuotedCsvFields)
{
    struct Case {
        const char *text;
        QStringList firstRow;
    };
    const Case cases[] = {
        // A quoted name may hold the separator.
        {"\"Well, north\",100,200\n", {"Well, north", "100", "200"}},
        {"\"Well; north\";100;200\n", {"Well; north", "100", "200"}},
        // A doubled quote is one quote; a quote inside an unquoted field is
        // a character.
        {"\"PB \"\"7\"\"\",1,2\n", {"PB \"7\"", "1", "2"}},
        {"PB 5\"a,1,2\n", {"PB 5\"a", "1", "2"}},
        // A quoted line break continues the record.
        {"\"Well\nnorth\",100,200\nW2,3,4\n", {"Well\nnorth", "100", "200"}},
        // Quoted numbers and empty quoted fields.
        {"W1,\"\",\"100\"\n", {"W1", "", "100"}},
        // A quote inside a name opens nothing, with any separator, so it
        // hides none of them from the detection.
        {"PW1 6\" casing;3;7\nOW1;10;5\nOW2;11;6\n", {"PW1 6\" casing", "3", "7"}},
        {"PW1 6\" casing\t3\t7\nOW1\t10\t5\n", {"PW1 6\" casing", "3", "7"}},
        {"PW1 6\" casing,3,7\nOW1 2\" screen,10,5\n", {"PW1 6\" casing", "3", "7"}},
        // A quoted field opens only at a field's start for the separator at
        // hand: here the comma's, while for the semicolon it is text.
        {"W1,\"a;b\",1\nW2,c,2\n", {"W1", "a;b", "1"}},
        {"1,\"Well; north\",100,200\n2,\"Well; south\",3,4\n", {"1", "Well; north", "100", "200"}},
        // A separator inside names splits the records unevenly.
        {"Well A, B, C;1;2\nWell D;3;4\n", {"Well A, B, C", "1", "2"}},
    };
    for (const Case &c : cases) {
        TWellTable t;
        QString error;
        ASSERT_TRUE(LoadWellTable(write("wells.csv", c.text), t, error)) << c.text << error.toStdString();
        ASSERT_FALSE(t.Rows.empty()) << c.text;
        EXPECT_EQ(t.Rows[0].mid(0, c.firstRow.size()), c.firstRow) << c.text;
    }

    // Whole imports of a name, X and Y: the example of the field report, and
    // names with an inch mark.
    const struct {
        const char *text;
        const char *firstName;
        double firstX, firstY, lastX;
        std::size_t wells;
    } imports[] = {
        {"\"Well, north\",100,200\nW2,1.5,2\n", "Well, north", 100, 200, 1.5, 2},
        {"PW1 6\" casing;3;7\nOW1;10;5\nOW2;11;6\n", "PW1 6\" casing", 3, 7, 11, 3},
    };
    for (const auto &c : imports) {
        SCOPED_TRACE(c.text);
        TWellTable t;
        QString error;
        ASSERT_TRUE(LoadWellTable(write("wells.csv", c.text), t, error));
        EXPECT_EQ(t.Columns, 3);
        TProject project;
        const std::vector<TWell *> wells = import(project, t, false, TWellMapping::Default(t.Columns, false));
        ASSERT_EQ(wells.size(), c.wells);
        EXPECT_EQ(wells[0]->Name(), QString::fromUtf8(c.firstName));
        EXPECT_EQ(wells[0]->X(), c.firstX);
        EXPECT_EQ(wells[0]->Y(), c.firstY);
        EXPECT_EQ(wells.back()->X(), c.lastX);
    }

    TWellTable t;
    QString error;
    // A quote that is never closed refuses the file and says where it began.
    error.clear();
    EXPECT_FALSE(LoadWellTable(write("open.csv", "W1,1,2\n\"W2,3,4\nW3,5,6\n"), t, error));
    EXPECT_TRUE(error.contains(QStringLiteral("line 2"))) << error.toStdString();
}

TEST_F(WellImport, WorkbookNumbersShowAsTyped)
{
    const QByteArray file = QFile::encodeName(path("numbers.xlsx"));
    lxw_workbook *wb = workbook_new(file.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    const double values[] = {3.3, 0.1, 1234567.891, 1e-7, 2.5e20, -0.3, 60, 120};
    for (int c = 0; c < int(std::size(values)); ++c)
        worksheet_write_number(ws, 0, lxw_col_t(c), values[c], nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    TWellTable t;
    QString error;
    ASSERT_TRUE(LoadWellTable(path("numbers.xlsx"), t, error)) << error.toStdString();
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0], (QStringList{"3.3", "0.1", "1234567.891", "1E-7", "2.5E20", "-0.3", "60", "120"}));
    // A number that needs every digit keeps them.
    for (double v : {0.1 + 0.2, 1.0 / 3, 2.0 / 3 * 1e300, 5e-324}) {
        double back = 0;
        const QString text = ImportNumberCell(v);
        EXPECT_TRUE(TryStrToFloat(text, back) && back == v) << text.toStdString();
    }
}

TEST_F(WellImport, OldWorkbook)
{
    // 240 rows of time = 10 i and level = 0.5 i (tests/data/data_import).
    TWellTable t;
    QString error;
    ASSERT_TRUE(LoadWellTable(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/data_import/levels.xls"), t, error))
        << error.toStdString();
    EXPECT_EQ(t.Columns, 2);
    EXPECT_EQ(t.Rows.size(), 240u);
    TWellMapping m;
    m.Column[wfX] = QStringLiteral("A");
    m.Column[wfY] = QStringLiteral("B");
    TProject project;
    const std::vector<TWell *> wells = import(project, t, false, m);
    ASSERT_EQ(wells.size(), 240u);
    EXPECT_EQ(wells[3]->X(), 30);
    EXPECT_EQ(wells[3]->Y(), 1.5);
    EXPECT_EQ(wells[3]->Name(), QStringLiteral("Imported well 4"));
}

void writePoints(const QString &base, int type, const std::vector<std::pair<double, double>> &points)
{
    const QByteArray b = QFile::encodeName(base);
    SHPHandle shp = SHPCreate(b.constData(), type);
    DBFHandle dbf = DBFCreate(b.constData());
    DBFAddField(dbf, "LABEL", FTString, 20, 0);
    DBFAddField(dbf, "DEPTH", FTDouble, 10, 2);
    int i = 0;
    for (const auto &[x, y] : points) {
        SHPObject *o = nullptr;
        if (type == SHPT_POLYGON) {
            double xs[] = {x, x + 1, x + 1, x}, ys[] = {y, y, y + 1, y};
            o = SHPCreateSimpleObject(type, 4, xs, ys, nullptr);
        } else {
            o = SHPCreateSimpleObject(type, 1, &x, &y, nullptr);
        }
        SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
        DBFWriteStringAttribute(dbf, i, 0, QByteArray("well ").append(QByteArray::number(i + 1)).constData());
        DBFWriteDoubleAttribute(dbf, i, 1, 10.25 * (i + 1));
        ++i;
    }
    SHPClose(shp);
    DBFClose(dbf);
}

TEST_F(WellImport, PointShapefileInFeet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    writePoints(path("wells"), SHPT_POINT, {{100, 200}, {328.084, 656.168}, {nan, 1}});
    TWellTable t;
    QString error;
    ASSERT_TRUE(LoadWellTable(path("wells.shp"), t, error)) << error.toStdString();
    EXPECT_TRUE(t.IsShapefile);
    ASSERT_EQ(t.Rows.size(), 4u);
    EXPECT_EQ(t.Rows[0], (QStringList{"ID", "X", "Y", "LABEL", "DEPTH"}));
    EXPECT_EQ(t.Rows[1], (QStringList{"0", "100", "200", "well 1", "10.25"}));
    EXPECT_TRUE(t.Rows[3][1].isEmpty()); // NaN: not entered
    // A shapefile maps only X and Y; its wells are numbered.
    TWellMapping m = TWellMapping::Default(t.Columns, true);
    EXPECT_TRUE(m.Column[wfName].isEmpty());
    m.Unit[wfX] = m.Unit[wfY] = QStringLiteral("ft");
    TProject project;
    const std::vector<TWell *> wells = import(project, t, true, m);
    ASSERT_EQ(wells.size(), 3u);
    EXPECT_EQ(wells[0]->Name(), QStringLiteral("Imported well 1"));
    EXPECT_EQ(wells[2]->Name(), QStringLiteral("Imported well 3"));
    EXPECT_NEAR(wells[0]->X(), 30.48, 1e-12);
    EXPECT_NEAR(wells[0]->Y(), 60.96, 1e-12);
    EXPECT_NEAR(wells[1]->X(), 328.084 * 0.3048, 1e-9);
    EXPECT_TRUE(std::isnan(wells[2]->X()));
    EXPECT_NEAR(wells[2]->Y(), 0.3048, 1e-12);
}

TEST_F(WellImport, DamagedIndexFilesSayWhatIsWrong)
{
    // The index (.shx) of a one-point file: a 100-byte header and one
    // 8-byte record; its length field counts 16-bit words.
    const struct {
        const char *name;
        int keepBytes;         // the index cut to this length; -1: left whole
        const char *lengthHex; // written over the length field when set
        const char *says;
    } cases[] = {
        {"empty", 0, nullptr, "cut short"},        {"header_cut", 60, nullptr, "cut short"},
        {"record_cut", 104, nullptr, "cut short"}, {"too_many", -1, "7fffffff", "cut short"},
        {"too_few", -1, "00000010", "damaged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writePoints(path(c.name), SHPT_POINT, {{1, 2}});
        QFile shx(path(c.name) + QStringLiteral(".shx"));
        ASSERT_TRUE(shx.open(QIODevice::ReadWrite));
        if (c.lengthHex) {
            shx.seek(24);
            shx.write(QByteArray::fromHex(c.lengthHex));
        }
        if (c.keepBytes >= 0)
            shx.resize(c.keepBytes);
        shx.close();
        TWellTable t;
        QString error;
        EXPECT_FALSE(LoadWellTable(path(c.name) + QStringLiteral(".shp"), t, error));
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    }
    // Without an index the file is refused as well.
    writePoints(path("lost"), SHPT_POINT, {{1, 2}});
    ASSERT_TRUE(QFile::remove(path("lost.shx")));
    TWellTable t;
    QString error;
    EXPECT_FALSE(LoadWellTable(path("lost.shp"), t, error));
    EXPECT_TRUE(error.contains(QLatin1String("missing"))) << error.toStdString();
}

TEST_F(WellImport, DuplicateColumnsAreRefused)
{
    TWellMapping m = TWellMapping::Default(5, false);
    EXPECT_FALSE(m.HasDuplicates());
    m.Column[wfX] = QStringLiteral("c"); // Y is "C" already; case does not matter
    EXPECT_TRUE(m.HasDuplicates());
    m.Column[wfY].clear();
    EXPECT_FALSE(m.HasDuplicates());
}

TEST_F(WellImport, HostileFiles)
{
    QString error;
    TWellTable t;
    // Polygons hold no points.
    writePoints(path("areas"), SHPT_POLYGON, {{0, 0}});
    EXPECT_FALSE(LoadWellTable(path("areas.shp"), t, error));
    EXPECT_EQ(error, QStringLiteral("it holds no points"));

    // An index declaring 2^31 shapes.
    writePoints(path("big"), SHPT_POINT, {{1, 2}});
    {
        QFile shx(path("big.shx"));
        ASSERT_TRUE(shx.open(QIODevice::ReadWrite));
        shx.seek(24);
        shx.write(QByteArray::fromHex("7fffffff"));
    }
    error.clear();
    EXPECT_FALSE(LoadWellTable(path("big.shp"), t, error));
    EXPECT_FALSE(error.isEmpty());

    // An attribute table whose records reach beyond its end.
    writePoints(path("short"), SHPT_POINT, {{1, 2}, {3, 4}});
    {
        QFile dbf(path("short.dbf"));
        ASSERT_TRUE(dbf.open(QIODevice::ReadWrite));
        dbf.seek(4);
        dbf.write(QByteArray::fromHex("ffff0000")); // 65,535 records
    }
    error.clear();
    EXPECT_FALSE(LoadWellTable(path("short.shp"), t, error));
    EXPECT_TRUE(error.contains(QStringLiteral("shorter")));

    // A header declaring far more fields than the file holds.
    writePoints(path("fields"), SHPT_POINT, {{1, 2}});
    {
        QFile dbf(path("fields.dbf"));
        ASSERT_TRUE(dbf.open(QIODevice::ReadWrite));
        dbf.seek(8);
        dbf.write(QByteArray::fromHex("ffff")); // header length 65,535: some 2,046 fields
    }
    error.clear();
    EXPECT_FALSE(LoadWellTable(path("fields.shp"), t, error));
    EXPECT_FALSE(error.isEmpty());

    // Garbage under each extension, a missing file and another extension.
    for (const char *name : {"junk.shp", "junk.xlsx", "junk.xls"}) {
        error.clear();
        EXPECT_FALSE(LoadWellTable(write(name, QByteArray(300, '\x01')), t, error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    EXPECT_FALSE(LoadWellTable(path("missing.csv"), t, error));
    EXPECT_FALSE(LoadWellTable(write("wells.dat", "a;b\n"), t, error));
    EXPECT_FALSE(LoadWellTable(write("empty.csv", ""), t, error));
    // More columns than a well table may hold.
    EXPECT_FALSE(LoadWellTable(write("wide.csv", QByteArray(200, ';') + "x\n"), t, error));
}

} // namespace
} // namespace brv
