// The DXF writer and the DXF export of map entities.
#include "maps/map_file_fixture.h"
#include "maps/engine/dxf_writer.h"
#include "maps/mapfiles/xy_dxf.h"

#include <QProcess>
#include <QStandardPaths>

using namespace brv;

namespace {

class DxfWriterTest : public MapFileTest {
protected:
    void TearDown() override
    {
        // The writer is shared by all tests, so a test that stops early could leave it open or in
        // another flavour. Closing it and restoring DXFv10 gives the next test a known start;
        // closing a closed writer is harmless.
        DXFWriter().Close();
        DXFWriter().DXFVersion = DXFv10;
        MapFileTest::TearDown();
    }
    // Writes through the writer in one flavour; the file's lines.
    template <typename F> QStringList written(TDXFVersion v, F body)
    {
        TDXF &w = DXFWriter();
        w.DXFVersion = v;
        const QString path = dir.filePath("out.dxf");
        // EXPECT is used here because the fatal ASSERT macros return without a value and do not
        // compile in a function that returns a list.
        EXPECT_TRUE(w.Open(path));
        body(w);
        EXPECT_TRUE(w.Close());
        // The file is read only after Close, which also writes the closing lines, such as ENDSEC
        // and EOF in the DXF flavours.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        EXPECT_TRUE(all.isEmpty() || all.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(all).split(QStringLiteral("\r\n"));
        // Splitting text that ends in a line break leaves an empty last piece: "0\r\nEOF\r\n"
        // gives "0", "EOF" and "". Dropping it makes back() the last real line, and an empty file
        // gives an empty list.
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }
    // A python with ezdxf, or empty (the test then skips).
    static QString ezdxfPython()
    {
        // The system python is tried before the one on the PATH. findExecutable gives an empty
        // string when it finds none.
        for (const QString &p : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
            if (p.isEmpty())
                continue;
            QProcess probe;
            probe.start(p, {"-c", "import ezdxf"});
            // A program that cannot be started makes waitForFinished return false, and a missing
            // module gives a non-zero exit code; both move on to the next candidate.
            if (probe.waitForFinished(30000) && probe.exitCode() == 0)
                return p;
        }
        return {};
    }
};

TEST_F(DxfWriterTest, SegmentInEveryFlavour)
{
    // The layer name is written in capitals, with the space and the slash turned into underscores.
    auto seg = [](TDXF &w) { w.Line(0, 0, 1.5, -2, "Wells a/b", clRed); };
    // DXFv10 writes the Z groups 30 and 31, DXFv9 leaves them out. The two segment lists carry
    // neither layer nor colour. In GISv0 the first END closes the segment and the second, written
    // by Close, the file.
    EXPECT_EQ(written(DXFv10, seg), (QStringList{"0",  "LINE",   "8",  "WELLS_A_B", " 62", "     1", "10", "0.0000",
                                                 "20", "0.0000", "30", "0.0",       "11",  "1.5000", "21", "-2.0000",
                                                 "31", "0.0",    "0",  "ENDSEC",    "0",   "EOF"}));
    EXPECT_EQ(written(DXFv9, seg), (QStringList{"0", "LINE", "8", "WELLS_A_B", " 62", "     1", "10", "0.0000", "20",
                                                "0.0000", "11", "1.5000", "21", "-2.0000", "0", "ENDSEC", "0", "EOF"}));
    EXPECT_EQ(written(DXFv2, seg), (QStringList{"LINE,1", "0.0000,0.0000,1.5000,-2.0000"}));
    EXPECT_EQ(written(GISv0, seg), (QStringList{"10", "0.0000,0.0000", "1.5000,-2.0000", "END", "END"}));
}

TEST_F(DxfWriterTest, ColoursShapesAndHead)
{
    struct Case {
        TColor c;
        int n;
    };
    // Several colours share a number: maroon goes with red, silver with gray. Plain black is 0,
    // but the nearly black RGB(1, 2, 3) matches no named colour and becomes 8.
    for (const Case &c : {Case{clRed, 1}, Case{clMaroon, 1}, Case{clGray, 8}, Case{clSilver, 8}, Case{clBlack, 0},
                          Case{-1, 0}, Case{clLime, 3}, Case{clBlue, 5}, Case{clWhite, 7}, Case{RGB(1, 2, 3), 8}})
        EXPECT_EQ(TDXF::ColorToDXF(c.c), c.n) << c.c;
    const QStringList circle = written(DXFv10, [](TDXF &w) { w.Circle(1, 2, 8.66, "L", clBlue); });
    // The radius is the line after its group code 40. If 40 were missing, indexOf would give -1
    // and value(0) the first line, so the comparison fails without reading out of range.
    EXPECT_EQ(circle.value(circle.indexOf("40") + 1), " 8.66000000000000E+0000");
    const QStringList head = written(DXFv9, [](TDXF &w) { w.InitGraphics(-1, 2, 30, 40.25); });
    // Header coordinates are right-aligned in 12 characters with one decimal, unlike the four
    // decimals of a segment.
    EXPECT_EQ(head.mid(0, 8), (QStringList{"0", "SECTION", "2", "HEADER", "  9", "$EXTMIN", " 10", "        -1.0"}));
    // No head, circles, texts or solids in the segment lists; the well label
    // in every flavour, always with its Z group.
    for (TDXFVersion v : {DXFv2, GISv0}) {
        const QStringList l = written(v, [](TDXF &w) {
            w.InitGraphics(0, 0, 1, 1);
            w.Circle(0, 0, 1, "L", 0);
            w.DrawText(0, 0, 1, 0, "t", "L", 0);
            w.SOLID(FRect(0, 0, 1, 1), "L", 0);
            w.OBS_WELL_DXF(0, 0, 1, "L", 0);
            w.WELL_NO(0, 0, 1, "W1", "L", 0);
        });
        // The first entity is the well label's TEXT, so the calls before WELL_NO left nothing
        // ahead of it. DXFv2 adds nothing on Close, so its last line is the label text itself.
        EXPECT_EQ(l.mid(0, 2), (QStringList{"0", "TEXT"}));
        EXPECT_TRUE(l.contains("30"));
        EXPECT_EQ(l.back(), v == GISv0 ? "END" : "W1");
    }
    // A rectangle: bottom, right, top, left.
    TFRect r;
    // The 2 stored in Top comes out as the far x and the 1 in Right as the far y, so the rectangle
    // is 2 wide and 1 high.
    r.Left = 0, r.Bottom = 0, r.Top = 2, r.Right = 1; // A = (0, 0), B = (2, 1)
    const QStringList rect = written(DXFv2, [&](TDXF &w) { w.Rect(r, "L", 0); });
    // Four separate segments, each starting where the one before ended, with the last returning to
    // (0, 0).
    EXPECT_EQ(rect, (QStringList{"LINE,1", "0.0000,0.0000,2.0000,0.0000", "LINE,1", "2.0000,0.0000,2.0000,1.0000",
                                 "LINE,1", "2.0000,1.0000,0.0000,1.0000", "LINE,1", "0.0000,1.0000,0.0000,0.0000"}));
    const QStringList well = written(DXFv10, [](TDXF &w) { w.OBS_WELL_DXF(0, 0, 1, "L", 0); });
    // count compares whole lines, so this is the number of LINE entities that make up the well
    // symbol.
    EXPECT_EQ(well.count("LINE"), 22);
}

TEST_F(DxfWriterTest, ACreateFailureLeavesTheWriterClosed)
{
    // The parent folders do not exist, so the file cannot be created.
    EXPECT_FALSE(DXFWriter().Open(dir.filePath("no/such/folder/out.dxf")));
    EXPECT_EQ(DXFWriter().LastError, "Error Creating DXF file.");
    EXPECT_FALSE(DXFWriter().DXFing);
    // Close succeeds with nothing open; TearDown depends on that after every test that has closed
    // the writer itself.
    EXPECT_TRUE(DXFWriter().Close());
}

TEST_F(DxfWriterTest, ExportedDrawingReadsBackHereAndInEzdxf)
{
    QImage image(200, 200, QImage::Format_RGB32);
    TWGraph g(&image);
    const auto source = TXYDXF::LoadFromDXFFile(&g, fixture("entities.dxf"));
    ASSERT_TRUE(source->Messages.isEmpty());
    double x1, x2, y1, y2;
    source->GetMinMax(x1, x2, y1, y2);
    g.TopBottomSwitch = true;
    // The entities are saved through the graph, so it needs a world first. The drawing's own
    // bounds serve for both the graph and the file's header.
    g.AssignWorld(FRect(x1, y1, x2, y2));
    const QString path = dir.filePath("export.dxf");
    TDXF &w = DXFWriter();
    w.DXFVersion = DXFv10;
    ASSERT_TRUE(w.Open(path));
    w.InitGraphics(x1, y1, x2, y2);
    for (const auto &e : source->CDXF)
        e->SaveToDXFFile(&g, "MAP");
    ASSERT_TRUE(w.Close());

    // Reading works without a graph; an empty message list means the reader had nothing to report
    // about the exported file.
    const auto back = TXYDXF::LoadFromDXFFile(nullptr, path);
    EXPECT_TRUE(back->Messages.isEmpty()) << back->Messages.join(' ').toStdString();
    int lines = 0, polylines = 0, circles = 0, texts = 0;
    for (const auto &e : back->CDXF) {
        // Each cast adds 1 when the entity has that type and 0 otherwise.
        lines += dynamic_cast<TDXFLine *>(e.get()) != nullptr;
        circles += dynamic_cast<TDXFCircle *>(e.get()) != nullptr;
        texts += dynamic_cast<TDXFText *>(e.get()) != nullptr;
        polylines += dynamic_cast<TDXFPolyLine *>(e.get()) != nullptr;
    }
    // Two lines and two points (a point is a segment of length 0); an arc of
    // more than a pixel's radius is drawn by the engine, not written.
    EXPECT_EQ(lines, 2 + 2);
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(polylines, 3);
    double bx1, bx2, by1, by2;
    back->GetMinMax(bx1, bx2, by1, by2);
    // Exact equality needs extreme x values that survive being written as decimal text; a fixture
    // with finer coordinates would need a tolerance here.
    EXPECT_EQ(bx1, x1);
    EXPECT_EQ(bx2, x2);

    const QString python = ezdxfPython();
    // The skip comes after the checks with the own reader, so those run on machines without ezdxf
    // too.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    QProcess p;
    // The script prints one line: the number of audit errors, the sorted entity types and the
    // distinct vertex colours, as in "0 CIRCLE CIRCLE ... [1, 6, 8]". Sorting puts the two circles
    // side by side, which the check for "CIRCLE CIRCLE" relies on.
    p.start(
        python,
        {"-c",
         "import sys, ezdxf\n"
         "doc = ezdxf.readfile(sys.argv[1])\n"
         "a = doc.audit()\n"
         "kinds = sorted(e.dxftype() for e in doc.modelspace())\n"
         "cols = sorted(set(v.dxf.color for e in doc.modelspace() if e.dxftype() == 'POLYLINE' for v in e.vertices))\n"
         "print(len(a.errors), ' '.join(kinds), cols)\n",
         path});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The space after the 0 makes this the whole error count, not just its first digit.
    EXPECT_TRUE(out.startsWith("0 ")) << out.toStdString();
    EXPECT_EQ(out.count("POLYLINE"), 3) << out.toStdString();
    EXPECT_TRUE(out.contains("CIRCLE CIRCLE")) << out.toStdString();
    // Polyline vertices carry DXF colour numbers: red 1, magenta 6 and the
    // almost-black default 8 here (palette indices would be 12, 13 and 0).
    EXPECT_TRUE(out.endsWith("[1, 6, 8]")) << out.toStdString();
}

} // namespace
