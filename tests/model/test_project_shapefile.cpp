// Shapefile export of the wells and the contour lines, read back with
// shapelib and, where it is installed, with GDAL's ogrinfo; the question
// before replacing files and the clean-up of a failed write.
#include "model/project.h"

#include "model/pumptest.h"
#include "platform/codepage.h"

#include "project_samples.h"
#include "support/scripted_ui_service.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <shapefil.h>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace brv {
namespace {

// Exports a project to a temporary folder and checks the resulting files with independent readers,
// so a mistake in the writer can't hide behind a matching one in the program's own reader. The
// fixture builds one project and puts a scripted user interface in place. Tests that need an
// answer to a question queue it before the export, then look at the recorded requests. The small
// helpers turn shapelib's out-parameters into values that can be compared. The ogrinfo checks are
// skipped when its report is empty, while the shapelib checks run regardless.
class ProjectShapefile : public test::ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        p = std::make_unique<TProject>();
        // The two units differ on purpose: positions are exported in the map's length unit and
        // drawdowns in the other one, so a mix-up shows. With 1 ft = 0.3048 m, the first well's
        // 304.8 and 609.6 m become 1000 and 2000 ft.
        p->ActivePT()->SetUnit_LMap(units::ft);
        p->ActivePT()->SetUnit_L(units::cm);
        TWell *w1 = p->Wells->Items(0);
        w1->SetName(QStringLiteral("Brunnen Ä"));
        w1->SetX(304.8);
        w1->SetY(609.6);
        TWell *w2 = p->CreateWell(); // on no test's map: exported all the same
        w2->SetX(0);
        w2->SetY(30.48);
        TWell *w3 = p->CreateWell(); // no position
        w3->SetX(std::numeric_limits<double>::quiet_NaN());
        uiGuard = std::make_unique<ScopedUiService>(script);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::unique_ptr<TProject> p;
    // Declared before uiGuard, which is given a reference to it: members are destroyed in reverse
    // order, so the guard goes first.
    ScriptedUiService script;
    std::unique_ptr<ScopedUiService> uiGuard;
};

/// What the shape file's header says: the number and type of its shapes
/// and the bounds of all of them.
struct ShpHeader {
    // SHPGetInfo fills four bounds per corner, in the order x, y, z, m; the tests look at the
    // first two.
    int count = 0, type = 0;
    double lo[4] = {}, hi[4] = {};
};

ShpHeader headerOf(SHPHandle shp)
{
    ShpHeader h;
    SHPGetInfo(shp, &h.count, &h.type, h.lo, h.hi);
    return h;
}

/// A field as the table stores it: its name, native type letter, width and
/// decimals (shapelib itself reports an 11-digit integer field as double).
struct Field {
    std::string name;
    char type;
    int width, decimals;
};

std::vector<Field> fieldsOf(DBFHandle dbf)
{
    std::vector<Field> out;
    for (int i = 0; i < DBFGetFieldCount(dbf); ++i) {
        // shapelib needs room for 12 bytes here: a field name of up to 11 characters and the
        // closing zero.
        char name[12] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf, i, name, &width, &decimals);
        out.push_back({name, DBFGetNativeFieldType(dbf, i), width, decimals});
    }
    return out;
}

// Lets EXPECT_EQ compare whole vectors of fields, so a missing, extra or reordered field fails as
// well as a changed one.
bool operator==(const Field &a, const Field &b)
{
    return a.name == b.name && a.type == b.type && a.width == b.width && a.decimals == b.decimals;
}

/// ogrinfo's report of a shapefile, or an empty text when GDAL is not there.
QString ogrinfo(const QStringList &args)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (exe.isEmpty())
        return QString();
    QProcess proc;
    proc.start(exe, args);
    // A program that can't be started or takes longer than 30 seconds also gives an empty text,
    // which the callers treat like a missing GDAL.
    if (!proc.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(proc.readAllStandardOutput());
}

TEST_F(ProjectShapefile, WellsAsPointsWithTheirAttributes)
{
    ASSERT_TRUE(p->ExportSHP(path("wells.shp")));
    EXPECT_TRUE(script.requests().empty());
    // shapelib finds the .shp and the .shx from the base name, so opening succeeds only if both
    // were written.
    SHPHandle shp = SHPOpen(QFile::encodeName(path("wells")).constData(), "rb");
    ASSERT_NE(shp, nullptr);
    const auto [count, type, lo, hi] = headerOf(shp);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(type, SHPT_POINT);
    // The bounds come from the two placed wells, (1000, 2000) and (0, 100) in feet. The well
    // without a position must not widen them or turn them into NaN.
    EXPECT_NEAR(lo[0], 0, 1e-9);
    EXPECT_NEAR(hi[0], 1000, 1e-9);
    EXPECT_NEAR(lo[1], 100, 1e-9);
    EXPECT_NEAR(hi[1], 2000, 1e-9);
    // A well without a position is still written, as a null shape. Leaving it out would shift
    // later shapes against their rows in the table, since the two are matched by record number
    // alone.
    SHPObject *third = SHPReadObject(shp, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->nSHPType, SHPT_NULL);
    SHPDestroyObject(third);
    SHPClose(shp);

    DBFHandle dbf = DBFOpen(QFile::encodeName(path("wells.dbf")).constData(), "rb");
    ASSERT_NE(dbf, nullptr);
    EXPECT_EQ(
        fieldsOf(dbf),
        (std::vector<Field>{{"ID", 'N', 11, 0}, {"NAME", 'C', 50, 0}, {"XCOORD", 'N', 12, 3}, {"YCOORD", 'N', 12, 3}}));
    EXPECT_EQ(DBFGetRecordCount(dbf), 3);
    // Record numbers start at 0, the exported IDs at 1.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(DBFReadIntegerAttribute(dbf, r, 0), r + 1);
    // The returned pointer belongs to shapelib and is overwritten by later reads, so the text is
    // copied at once. The name is stored in code page 1252, which the .cpg file below has to
    // announce.
    EXPECT_EQ(QByteArray(DBFReadStringAttribute(dbf, 0, 1)), toCp1252(QStringLiteral("Brunnen Ä")));
    EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(dbf, 0, 2), 1000);
    EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(dbf, 1, 3), 100);
    // The missing x has to be a null field: a 0 would read as a real coordinate.
    EXPECT_TRUE(DBFIsAttributeNULL(dbf, 2, 2));
    DBFClose(dbf);
    QFile cpg(path("wells.cpg"));
    ASSERT_TRUE(cpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(cpg.readAll(), QByteArray("1252"));

    // A second reader: GDAL, when installed.
    const QString summary =
        ogrinfo({QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-so"), path("wells.shp")});
    if (!summary.isEmpty()) {
        EXPECT_TRUE(summary.contains(QStringLiteral("Geometry: Point")));
        EXPECT_TRUE(summary.contains(QStringLiteral("Feature Count: 3")));
        EXPECT_TRUE(summary.contains(QStringLiteral("NAME: String (50.0)")));
        EXPECT_TRUE(summary.contains(QStringLiteral("XCOORD: Real (12.3)")));
        // Run again without -so, which had limited the report to the layer summary; this one lists
        // the features with their values.
        const QString all = ogrinfo({QStringLiteral("-ro"), QStringLiteral("-al"), path("wells.shp")});
        EXPECT_TRUE(all.contains(QStringLiteral("NAME (String) = Brunnen Ä"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("XCOORD (Real) = 1000.000")));
        EXPECT_TRUE(all.contains(QStringLiteral("POINT (1000 2000)")));
    }
}

TEST_F(ProjectShapefile, HeaderExtentCoversEveryWellAlsoOneAtTheOrigin)
{
    // shapelib restarts the file bounds at the next shape while they are all
    // zero: a first well at (0, 0) fell out of the extent.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<std::pair<double, double>> wells;
        double lo[2], hi[2];
    };
    int run = 0;
    // Each case has a well at the origin that must count. In the third, two such wells come before
    // (-40, 30): x runs from -40 to 0 and y from 0 to 30, whereas losing the origin would leave
    // the single point (-40, 30). In the fourth, a well without a position comes first and must
    // not disturb the bounds.
    for (const Case &c : {
             Case{{{0, 0}, {250, 0}}, {0, 0}, {250, 0}}, // the Fetter example's wells
             Case{{{250, 0}, {0, 0}}, {0, 0}, {250, 0}},
             Case{{{0, 0}, {0, 0}, {-40, 30}}, {-40, 0}, {0, 30}},
             Case{{{nan, nan}, {0, 0}, {10, -20}}, {0, -20}, {10, 0}},
         }) {
        TProject q;
        // With metres as the map unit the coordinates need no conversion, so the bounds can be
        // compared exactly.
        q.ActivePT()->SetUnit_LMap(units::m);
        for (std::size_t i = 0; i < c.wells.size(); ++i) {
            // A new project already holds one well. Creating one for the first position too would
            // leave an extra well in the count.
            TWell *w = i == 0 ? q.Wells->Items(0) : q.CreateWell();
            w->SetX(c.wells[i].first);
            w->SetY(c.wells[i].second);
        }
        // A fresh name per case keeps the export from asking whether to replace the files of the
        // case before.
        const QString name = dir.filePath(QStringLiteral("wells%1.shp").arg(++run));
        ASSERT_TRUE(q.ExportSHP(name));
        SHPHandle shp = SHPOpen(QFile::encodeName(name).constData(), "rb");
        ASSERT_NE(shp, nullptr);
        const auto h = headerOf(shp);
        SHPClose(shp);
        EXPECT_EQ(h.count, int(c.wells.size()));
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(h.lo[k], c.lo[k]) << c.wells.size() << " wells, axis " << k;
            EXPECT_EQ(h.hi[k], c.hi[k]) << c.wells.size() << " wells, axis " << k;
        }
        const QString summary = ogrinfo({QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-so"), name});
        if (!summary.isEmpty())
            EXPECT_TRUE(summary.contains(QStringLiteral("Extent: (%1, %2) - (%3, %4)")
                                             .arg(c.lo[0], 0, 'f', 6)
                                             .arg(c.lo[1], 0, 'f', 6)
                                             .arg(c.hi[0], 0, 'f', 6)
                                             .arg(c.hi[1], 0, 'f', 6)))
                << summary.toStdString();
    }
}

TEST_F(ProjectShapefile, ContourLinesAsArcsWithTheirLevels)
{
    TCmColorShadedContourMap &cm = *p->ContourMap();
    // With the origin at 0 and a map unit of one foot, the exported coordinates equal the integer
    // map points given below.
    p->SetMapXOrigin(0);
    p->SetMapYOrigin(0);
    p->SetMapScale(3048); // one map unit is 0.3048 m = 1 ft
    auto add = [&](double level, QVector<QPoint> pts) {
        auto L = std::make_unique<TContourLine>();
        L->ZLevel = level;
        L->PtArray = std::move(pts);
        cm.TheLines.push_back(std::move(L));
    };
    add(0.25, {{0, 0}, {10, 0}, {10, 10}});
    add(0.5, {}); // no segment: skipped, uses no ID
    add(0.25, {{100, 100}, {200, 300}});
    ASSERT_TRUE(p->ExportContourSHP(path("lines")));

    SHPHandle shp = SHPOpen(QFile::encodeName(path("lines")).constData(), "rb");
    ASSERT_NE(shp, nullptr);
    const auto [count, type, lo, hi] = headerOf(shp);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(type, SHPT_ARC);
    EXPECT_NEAR(hi[0], 200, 1e-9);
    EXPECT_NEAR(hi[1], 300, 1e-9);
    SHPObject *first = SHPReadObject(shp, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nVertices, 3);
    EXPECT_EQ(first->nParts, 1);
    EXPECT_NEAR(first->padfX[1], 10, 1e-9);
    EXPECT_NEAR(first->padfY[2], 10, 1e-9);
    SHPDestroyObject(first);
    SHPClose(shp);
    DBFHandle dbf = DBFOpen(QFile::encodeName(path("lines.dbf")).constData(), "rb");
    ASSERT_NE(dbf, nullptr);
    EXPECT_EQ(fieldsOf(dbf), (std::vector<Field>{{"ID", 'N', 11, 0}, {"DRAWDOWN", 'N', 11, 3}}));
    // The second record has ID 2 although its line was the third one added: IDs count the lines
    // written, not the positions in the list.
    EXPECT_EQ(DBFReadIntegerAttribute(dbf, 1, 0), 2);
    EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(dbf, 1, 1), 25); // 0.25 m in centimetres
    DBFClose(dbf);
    const QString all = ogrinfo({QStringLiteral("-ro"), QStringLiteral("-al"), path("lines.shp")});
    if (!all.isEmpty()) {
        EXPECT_TRUE(all.contains(QStringLiteral("Geometry: Line String")));
        EXPECT_TRUE(all.contains(QStringLiteral("DRAWDOWN (Real) = 25.000")));
        // The skipped line must not turn up as an empty geometry either, so exactly two are
        // expected.
        EXPECT_EQ(all.count(QStringLiteral("LINESTRING (")), 2) << all.toStdString();
    }

    // No lines (map not prepared): an empty but valid shapefile.
    cm.TheLines.clear();
    ASSERT_TRUE(p->ExportContourSHP(path("empty.shp")));
    shp = SHPOpen(QFile::encodeName(path("empty")).constData(), "rb");
    ASSERT_NE(shp, nullptr);
    EXPECT_EQ(headerOf(shp).count, 0);
    SHPClose(shp);
}

TEST_F(ProjectShapefile, AsksBeforeReplacingAnyOfTheFiles)
{
    {
        QFile dbf(path("wells.dbf"));
        ASSERT_TRUE(dbf.open(QIODevice::WriteOnly));
        dbf.write("keep");
    }
    // The answer is queued first because the export asks while it runs. Only the .dbf exists at
    // this point, so the question must come from checking the companion files and not just the
    // name passed in.
    script.answerMessage(mrNo);
    EXPECT_FALSE(p->ExportSHP(path("wells.shp")));
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_TRUE(script.requests()[0].text.contains(QStringLiteral("wells.dbf")));
    // Refusing stops the export as a whole: no new .shp appears beside the old table, which keeps
    // its content.
    EXPECT_FALSE(QFile::exists(path("wells.shp")));
    QFile kept(path("wells.dbf"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    kept.close();

    script.answerMessage(mrYes);
    EXPECT_TRUE(p->ExportSHP(path("wells.shp")));
    // The old content "keep" was 4 bytes long, so a larger file shows that the table was really
    // replaced.
    EXPECT_GT(QFileInfo(path("wells.dbf")).size(), 4);
}

TEST_F(ProjectShapefile, FailedWriteLeavesNoFilesAndSaysSo)
{
    // A folder that does not exist.
    EXPECT_FALSE(p->ExportSHP(path("no/such/folder/wells.shp")));
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].type, mtError);

    // A disk that fills up in the middle of the shapes.
    TCmColorShadedContourMap &cm = *p->ContourMap();
    auto L = std::make_unique<TContourLine>();
    // At 16 bytes per point, 5000 points take 80,000 bytes, well past the 16,384 allowed below, so
    // the write breaks off inside the shape data and not at opening.
    for (int i = 0; i < 5000; ++i)
        L->PtArray.append(QPoint(i, i % 7));
    cm.TheLines.push_back(std::move(L));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 16384;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write call fails with an error instead, as it does on a full disk.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = p->ExportContourSHP(path("full.shp"));
    // The limit holds for the whole process, test output included, so it is restored before
    // anything is checked. The signal handler follows after it, so that no write meets the low
    // limit with the default action in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    // Requests add up over the test: the first came from the missing folder, the second from this
    // write.
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_EQ(script.requests()[1].type, mtError);
    // The folder belongs to this test alone, so an empty listing shows that the partly written
    // file and its companions are gone.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace brv
