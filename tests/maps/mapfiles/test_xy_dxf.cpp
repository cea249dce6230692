// The DXF reader, its layers and the layer side file.
#include "maps/map_file_fixture.h"
#include "maps/mapfiles/xy_dxf.h"

#include "platform/ini_file.h"

#include <QFileInfo>

#include <cmath>
#include <random>

using namespace brv;

namespace {

// TColor keeps red in the lowest byte and blue in the third, so 0x00FFFF is red plus green,
// yellow, and 0x808000 is half blue plus half green, teal.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kYellow = 0x00FFFF, kTeal = 0x808000, kBlue = 0xFF0000;

// Each test loads a drawing, looks at Messages for what the reader reported and then picks
// entities out of CDXF by index. The indexes follow the order of the entities in the file, so
// inserting one into a fixture file shifts the expectations after it.
class DxfReader : public MapFileTest {
protected:
    std::unique_ptr<TXYDXF> load(const QString &path) { return TXYDXF::LoadFromDXFFile(nullptr, path); }

    // The returned pointer belongs to the drawing, so the drawing must outlive it. An index past
    // the end throws from at(); an entity of another kind records a failure and comes back as
    // null.
    template <typename T> static const T *as(const TXYDXF &m, std::size_t i)
    {
        const T *e = dynamic_cast<const T *>(m.CDXF.at(i).get());
        EXPECT_NE(e, nullptr) << "entity " << i;
        return e;
    }
    // Turning the points into pairs lets one EXPECT_EQ check the number, order and exact
    // coordinates of a whole outline, the repeated closing vertex included.
    static std::vector<std::pair<double, double>> vertices(const TDXFPolyLine *p)
    {
        std::vector<std::pair<double, double>> v;
        for (const TFPoint &q : p->Lines)
            v.emplace_back(q.X, q.Y);
        return v;
    }
};

using V = std::vector<std::pair<double, double>>;

TEST_F(DxfReader, EveryEntityKindOfAnEzdxfDrawing)
{
    const auto m = load(fixture("entities.dxf"));
    EXPECT_TRUE(m->Messages.isEmpty()) << m->Messages.join(' ').toStdString();
    // ASSERT rather than EXPECT, because every check below indexes into CDXF.
    ASSERT_EQ(m->CDXF.size(), 12u);
    EXPECT_EQ(as<TDXFPoint>(*m, 0)->GetColor(), kRed); // no colour group: number 1
    EXPECT_EQ(as<TDXFPoint>(*m, 1)->GetColor(), kGreen);
    EXPECT_EQ(as<TDXFPoint>(*m, 1)->A.X, 3);
    const auto *line = as<TDXFLine>(*m, 2);
    EXPECT_EQ(line->GetColor(), kRed);
    EXPECT_EQ(line->B.X, 10);
    EXPECT_EQ(line->B.Y, 5);
    EXPECT_EQ(as<TDXFLine>(*m, 3)->GetColor(), kYellow);
    EXPECT_EQ(as<TDXFCircle>(*m, 4)->R, 5);
    EXPECT_EQ(as<TDXFCircle>(*m, 4)->GetColor(), kRed);
    EXPECT_EQ(as<TDXFCircle>(*m, 5)->GetColor(), kTeal);
    const auto *arc = as<TDXFArc>(*m, 6);
    EXPECT_EQ(arc->St, 350);
    // 370 is 10 degrees plus a full turn: the end is kept above the start, so En - St gives the
    // sweep of 20 degrees directly.
    EXPECT_EQ(arc->En, 370); // across 0 degrees
    EXPECT_EQ(arc->GetColor(), clBlack);
    const auto *t1 = as<TDXFText>(*m, 7);
    EXPECT_EQ(t1->Text, "NORTH GATE"); // upper case, as the reader reads every line
    EXPECT_EQ(t1->Angle, 30);
    EXPECT_EQ(t1->TextSize, 2);
    const auto *t2 = as<TDXFText>(*m, 8);
    EXPECT_EQ(t2->Text, "PLAIN");
    EXPECT_EQ(t2->Angle, 0);
    EXPECT_EQ(t2->TextSize, 1.5);
    // A solid's outline follows the corner order 1-2-4-3.
    EXPECT_EQ(vertices(as<TDXFPolyLine>(*m, 9)), (V{{50, 0}, {60, 0}, {60, 10}, {50, 10}, {50, 0}}));
    EXPECT_EQ(as<TDXFPolyLine>(*m, 9)->GetColor(), 0xFF00FF);
    const auto *open = as<TDXFPolyLine>(*m, 10);
    // An open polyline keeps just its own three vertices; the closed one below gets its first
    // vertex, (20, 40), appended again as a fifth.
    EXPECT_EQ(vertices(open), (V{{0, 40}, {10, 40}, {10, 50}}));
    EXPECT_EQ(open->GetColor(), DXFDefaultColor);
    const auto *closed = as<TDXFPolyLine>(*m, 11);
    EXPECT_EQ(vertices(closed), (V{{20, 40}, {30, 40}, {30, 50}, {20, 50}, {20, 40}}));
    EXPECT_EQ(closed->GetColor(), kRed);
    EXPECT_EQ(closed->Lay(), "ROADS");
    // ezdxf leaves the header extents at +-1e20: the drawing's own extents count.
    double x1, x2, y1, y2;
    // In the values checked above, 60 is the right edge of the solid and 50 the top of both
    // polylines.
    m->GetMinMax(x1, x2, y1, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 60);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 50);
    ASSERT_EQ(m->Layers->GetCount(), 2);
    EXPECT_EQ(m->Layers->GetLayers(0)->Name, "ROADS");
    // Slot 0 of a layer holds the colour from the layer table; the colours its entities use come
    // in the slots after it, as the side file tests show.
    EXPECT_EQ(m->Layers->GetLayers(0)->GetOrgColor(0), kBlue); // the table's colour 5
}

TEST_F(DxfReader, HeaderExtentsTakenWhenTheyFitTheDrawing)
{
    const auto m = load(fixture("extents.dxf"));
    double x1, x2, y1, y2;
    m->GetMinMax(x1, x2, y1, y2);
    EXPECT_EQ(x1, -10); // also with an entity outside them
    EXPECT_EQ(x2, 110);
    EXPECT_EQ(y1, -10);
    EXPECT_EQ(y2, 60);
    // min and max are written for both X and Y, while x1 and x2 are the X range expected back.
    // Only the last row is accepted: -1 to 11 is ordered and lies closely around the line's 0 to
    // 10, so the header's numbers are returned instead of the drawing's.
    struct Case {
        const char *min, *max;
        double x1, x2;
    };
    // Not finite, not ordered, equal, the CAD default, far too large: the
    // drawing's own extents (0..10) are used.
    for (const Case &c : {Case{"5", "5", 0, 10}, Case{"1e20", "-1e20", 0, 10}, Case{"-1e20", "1e20", 0, 10},
                          Case{"20", "-20", 0, 10}, Case{"-1e6", "1e6", 0, 10}, Case{"-1", "11", -1, 11}}) {
        // The single line from (0, 0) to (10, 10) gives the drawing its own extents, 0 to 10, as
        // the fallback for a rejected header.
        const QString path = write("h.dxf", {"0",  "SECTION", "2",  "HEADER",  "9",  "$EXTMIN", "10", c.min,
                                             "20", c.min,     "9",  "$EXTMAX", "10", c.max,     "20", c.max,
                                             "0",  "ENDSEC",  "0",  "LINE",    "8",  "L",       "10", "0",
                                             "20", "0",       "11", "10",      "21", "10",      "0",  "EOF"});
        const auto h = load(path);
        h->GetMinMax(x1, x2, y1, y2);
        EXPECT_EQ(x1, c.x1) << c.min << " " << c.max;
        EXPECT_EQ(x2, c.x2) << c.min << " " << c.max;
    }
}

TEST_F(DxfReader, ReadingRulesOfTheScanner)
{
    // Commas as decimal points in entity values, an empty text value skipped
    // in favour of the next line, vertex flag 16 dropped (32 kept), a line
    // "LINE" outside any entity starting one.
    const QString path = write(
        "rules.dxf", {"0",    "POINT",  "8",  "A",  "10", "1,5",    "20", "0",  "20",     "2,25",   "0",     "POLYLINE",
                      "8",    "P",      "66", "1",  "0",  "VERTEX", "8",  "P",  "10",     "1",      "20",    "1",
                      "0",    "VERTEX", "8",  "P",  "10", "2",      "20", "2",  "70",     "16",     "0",     "VERTEX",
                      "8",    "P",      "10", "3",  "20", "3",      "70", "32", "0",      "SEQEND", "0",     "TEXT",
                      "8",    "T",      "10", "0",  "20", "0",      "1",  "",   "second", "0",      "LTYPE", "2",
                      "LINE", "8",      "Q",  "10", "1",  "20",     "2",  "11", "3",      "21",     "4"});
    const auto m = load(path);
    EXPECT_TRUE(m->Messages.isEmpty()) << m->Messages.join(' ').toStdString();
    ASSERT_EQ(m->CDXF.size(), 4u);
    EXPECT_EQ(as<TDXFPoint>(*m, 0)->A.X, 1.5);
    EXPECT_EQ(as<TDXFPoint>(*m, 0)->A.Y, 0); // the line after 10's value is skipped, not read as 20
    // Three vertices are in the file; (2, 2) carries flag 16 and is left out, (3, 3) carries 32
    // and stays.
    EXPECT_EQ(vertices(as<TDXFPolyLine>(*m, 1)), (V{{1, 1}, {3, 3}}));
    EXPECT_EQ(as<TDXFText>(*m, 2)->Text, "SECOND");
    EXPECT_EQ(as<TDXFLine>(*m, 3)->B.Y, 4);
}

TEST_F(DxfReader, DamagedFilesKeepWhatWasRead)
{
    // entities is the number that must survive the damage, and message is the end of the one
    // message expected, since the text before it is not compared.
    struct Case {
        QStringList lines;
        const char *message;
        std::size_t entities;
    };
    // A complete point put before the damaged entity: a count of 1 shows that it is kept while the
    // entity that fails is not added. In the $EXTMIN row the damage comes first, so the count is
    // 0; there the decimal comma is refused, although entity values accept it. 0x1p4 is a
    // hexadecimal float, 16, which C's strtod would take, and 1e999 overflows a double.
    const QStringList point = {"0", "POINT", "8", "A", "10", "1", "20", "2"};
    for (const Case &c : {
             Case{point + QStringList{"0", "LINE", "8", "A", "10", "1"}, "is corrupted!", 1}, // truncated entity
             Case{point + QStringList{"0", "POINT", "8", "A", "10", "nan", "20", "1"}, "is corrupted!", 1},
             Case{point + QStringList{"0", "POINT", "8", "A", "10", "inf", "20", "1"}, "is corrupted!", 1},
             Case{point + QStringList{"0", "POINT", "8", "A", "10", "0x1p4", "20", "1"}, "is corrupted!", 1},
             Case{point + QStringList{"0", "CIRCLE", "8", "A", "10", "1", "40", "1e999"}, "is corrupted!", 1},
             Case{QStringList{"9", "$EXTMIN", "10", "1,5", "20", "0"} + point, "is corrupted!", 0},
             Case{QStringList{"0", "SECTION", "2", "HEADER", "0", "ENDSEC"}, "is not DXF format!", 0},
         }) {
        const auto m = load(write("bad.dxf", c.lines));
        // Reading stops with a single message, and the ASSERT also protects the access to
        // Messages[0] below.
        ASSERT_EQ(m->Messages.size(), 1) << c.message;
        EXPECT_TRUE(m->Messages[0].endsWith(QString::fromLatin1(c.message))) << m->Messages[0].toStdString();
        EXPECT_EQ(m->CDXF.size(), c.entities) << c.message;
    }
    // Even without a file the loader returns a drawing that carries the message. value(0) gives an
    // empty string for an empty list, so a lacking message fails the comparison instead of
    // indexing out of range.
    EXPECT_EQ(load(dir.filePath("missing.dxf"))->Messages.value(0),
              QStringLiteral("File ") + dir.filePath("missing.dxf") + " not found!");
    EXPECT_TRUE(load(writeBytes("empty.dxf", {}))->Messages.value(0).endsWith(" is blank!"));
}

TEST_F(DxfReader, InsertionMovesTheBlocksLayer)
{
    const auto m = load(fixture("insert.dxf"));
    ASSERT_EQ(m->CDXF.size(), 2u) << m->Messages.join(' ').toStdString(); // the block definition is not read
    // The insertion adds no copy: the line already read is shifted by the insertion point, put on
    // the insertion's layer and given its colour. The point on another layer keeps its X of 5.
    const auto *line = as<TDXFLine>(*m, 0);
    EXPECT_EQ(line->A.X, 100);
    EXPECT_EQ(line->A.Y, 200);
    EXPECT_EQ(line->B.X, 110);
    EXPECT_EQ(line->Lay(), "MOVED");
    EXPECT_EQ(line->GetColor(), kGreen);
    EXPECT_EQ(as<TDXFPoint>(*m, 1)->A.X, 5);
    // The lookup by layer has to follow the move, so entity 0 is listed under its new layer and
    // the block's old layer is left empty.
    EXPECT_EQ(m->EntitiesOn("MOVED"), std::vector<int>{0});
    EXPECT_TRUE(m->EntitiesOn("BLK1").empty());
}

TEST_F(DxfReader, ManyInsertionsStayLinear)
{
    // 10^6 insertions of a block whose layer holds 10 entities: each moves
    // them onto its own layer again; the time is linear in the file.
    QByteArray text;
    // Ten lines from (0, 0) to (1, 1) on layer B. No SECTION is needed around them; the reader
    // takes bare entities.
    for (int i = 0; i < 10; ++i)
        text += "0\nLINE\n8\nB\n10\n0\n20\n0\n11\n1\n21\n1\n";
    text.reserve(text.size() + 1'000'000 * 24);
    // Block and insertion are both on layer B, so the ten lines stay there and every later
    // insertion moves them again.
    for (int i = 0; i < 1'000'000; ++i)
        text += "0\nINSERT\n8\nB\n2\nB\n10\n1\n20\n1\n";
    text += "0\nEOF\n";
    const auto m = load(writeBytes("inserts.dxf", text));
    EXPECT_EQ(m->CDXF.size(), 10u);
    EXPECT_TRUE(m->Messages.isEmpty());
    // A million shifts of 1 from X = 0. Whole numbers of this size are exact in a double, so the
    // comparison needs no tolerance.
    EXPECT_EQ(as<TDXFLine>(*m, 0)->A.X, 1'000'000);
    // A block layer of 10^4 entities inserted 10^4 times (10^8 single
    // moves) loads with every insertion applied.
    QByteArray big;
    for (int i = 0; i < 10000; ++i)
        big += "0\nPOINT\n8\nB\n10\n0\n20\n0\n";
    for (int i = 0; i < 10000; ++i)
        big += "0\nINSERT\n8\nB\n2\nB\n10\n1\n20\n1\n";
    big += "0\nEOF\n";
    const auto loaded = load(writeBytes("inserts2.dxf", big));
    EXPECT_TRUE(loaded->Messages.isEmpty());
    ASSERT_EQ(loaded->CDXF.size(), 10000u);
    // The last point was read just before the first insertion, so all 10000 shifts of 1 must reach
    // it.
    EXPECT_EQ(as<TDXFPoint>(*loaded, 9999)->A.X, 10000);
}

TEST_F(DxfReader, InsertionsOnTheBlocksOwnLayerAllCount)
{
    // 5000 points on layer B, then 5000 insertions of B on B at (0.02, 0.02):
    // the drawing moves by (100, 100), however many moves that takes.
    const auto m = load(fixture("insert-own-layer.dxf"));
    EXPECT_TRUE(m->Messages.isEmpty()) << m->Messages.join(' ').toStdString();
    ASSERT_EQ(m->CDXF.size(), 5000u);
    // The first and last point stand for the rest. 5000 times 0.02 is 100, and the 105 in Y is
    // that shift on top of a starting Y of 5. The tolerance is there because 0.02 has no exact
    // binary form and the sum may carry rounding.
    for (std::size_t i : {std::size_t(0), std::size_t(4999)}) {
        EXPECT_NEAR(as<TDXFPoint>(*m, i)->A.X, 100, 1e-9) << i;
        EXPECT_NEAR(as<TDXFPoint>(*m, i)->A.Y, 105, 1e-9) << i;
    }
    EXPECT_EQ(m->EntitiesOn("B").size(), 5000u);
}

TEST_F(DxfReader, InsertionsGiveWhatMovingEntityByEntityGives)
{
    // Random drawings of points and insertions among three layers, read and
    // compared with the rule applied literally: every entity on the block's
    // layer at that moment is moved, recoloured and put on the insertion's
    // layer; entities read later are not touched.
    struct Pt {
        // What one entity should look like after the operations so far, kept in the same order as
        // CDXF.
        double x, y;
        QString layer;
        TColor colour;
    };
    const char *layers[] = {"A", "B", "C"};
    // A fixed seed makes each run build the same drawings. The raw generator with % is used
    // because its sequence is set by the C++ standard, while the results of the standard
    // distributions may differ between libraries.
    std::mt19937 rng(20260101);
    for (int round = 0; round < 40; ++round) {
        QByteArray text;
        std::vector<Pt> expected;
        for (int op = 0; op < 120; ++op) {
            const QString layer = QString::fromLatin1(layers[rng() % 3]);
            const int v = int(rng() % 50);
            // About two operations in three add a point, so insertions usually find something to
            // move.
            if (rng() % 3 != 0) {
                text += "0\nPOINT\n8\n" + layer.toLatin1() + "\n10\n" + QByteArray::number(v) + "\n20\n" +
                        QByteArray::number(-v) + "\n";
                // A point without a colour group is expected in the default colour, passed through
                // the same conversion as the numbered ones.
                expected.push_back({double(v), double(-v), layer, AciToColor(DXFDefaultColor)});
                continue;
            }
            // The block may be the insertion's own layer, in which case its points move but stay
            // on it, or a layer that holds nothing yet, in which case nothing happens.
            const QString block = QString::fromLatin1(layers[rng() % 3]);
            const int aci = int(rng() % 4); // 0: no colour group
            text += "0\nINSERT\n8\n" + layer.toLatin1() + "\n2\n" + block.toLatin1() + "\n10\n" +
                    QByteArray::number(v) + "\n20\n" + QByteArray::number(2 * v) + "\n";
            if (aci != 0)
                text += "62\n" + QByteArray::number(aci) + "\n";
            // expected holds just the points written so far, which is what leaves later ones
            // untouched. For example, a point at (7, -7) on A, met by an insertion of A on B with
            // v = 10, becomes (17, 13) on B.
            for (Pt &p : expected)
                if (p.layer == block) {
                    p.x += v;
                    p.y += 2 * v;
                    p.layer = layer;
                    // An insertion without a colour group leaves each point the colour it had.
                    if (aci != 0)
                        p.colour = AciToColor(aci);
                }
        }
        text += "0\nEOF\n";
        const auto m = load(writeBytes("random.dxf", text));
        ASSERT_EQ(m->CDXF.size(), expected.size()) << round;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto *p = as<TDXFPoint>(*m, i);
            // QPointF compares with a small tolerance, which hides nothing here: all coordinates
            // are whole numbers, so a lost or doubled shift is off by at least 1 unless v is 0.
            ASSERT_EQ(QPointF(p->A.X, p->A.Y), QPointF(expected[i].x, expected[i].y)) << round << " entity " << i;
            ASSERT_EQ(p->Lay(), expected[i].layer) << round << " entity " << i;
            ASSERT_EQ(p->GetColor(), expected[i].colour) << round << " entity " << i;
        }
        // on is built in rising entity order and the vectors are compared element by element, so
        // EntitiesOn must return sorted indexes even after insertions have merged layers in
        // another order.
        for (const char *l : layers) {
            std::vector<int> on;
            for (std::size_t i = 0; i < expected.size(); ++i)
                if (expected[i].layer == QLatin1String(l))
                    on.push_back(int(i));
            EXPECT_EQ(m->EntitiesOn(QString::fromLatin1(l)), on) << round << " layer " << l;
        }
    }
}

TEST_F(DxfReader, AHundredMegabyteLineCostsNoMemory)
{
    const QString path = dir.filePath("long.dxf");
    {
        // The inner block closes the file, and so flushes it, before the reader opens it. Group
        // 999 is a DXF comment; its value is written as 100 pieces of 1 MiB, so the test never
        // holds the whole line either.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\nPOINT\n8\nA\n10\n1\n20\n2\n999\n");
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            f.write(chunk);
        f.write("\n0\nPOINT\n8\nA\n10\n3\n20\n4\n");
    }
    const auto m = load(path);
    EXPECT_TRUE(m->Messages.isEmpty());
    // The second point stands after the long line, so finding it with X = 3 shows that reading
    // resumed at the right line.
    ASSERT_EQ(m->CDXF.size(), 2u);
    EXPECT_EQ(as<TDXFPoint>(*m, 1)->A.X, 3);
}

// These tests load the same drawing repeatedly and change its INI file in between. The drawing's
// path is the section name; keys end in the layer's number, followed for colours by the slot, so
// Color01 is layer 0, slot 1.
class SideFile : public DxfReader {
protected:
    // Two table layers, all entities on the second, some red, some green.
    QString drawing()
    {
        // FIRST has a table colour but no entities; SECOND has entities but no colour group in the
        // table. The entities are a red line, a green line and a red point, in that order.
        return write("site.dxf",
                     {"0",  "TABLE",  "2",  "LAYER",  "70", "2",      "0",  "LAYER", "2",  "FIRST",  "70", "0",
                      "62", "5",      "0",  "LAYER",  "2",  "SECOND", "70", "0",     "0",  "ENDTAB", "0",  "LINE",
                      "8",  "SECOND", "62", "1",      "10", "0",      "20", "0",     "11", "1",      "21", "1",
                      "0",  "LINE",   "8",  "SECOND", "62", "3",      "10", "0",     "20", "1",      "11", "1",
                      "21", "2",      "0",  "POINT",  "8",  "SECOND", "62", "1",     "10", "5",      "20", "5"});
    }
};

TEST_F(SideFile, FirstLoadWritesTheLayersSecondLoadAppliesThem)
{
    const QString path = drawing();
    // The result is dropped because only the side file that this load writes matters here.
    load(path);
    const QString side = TXYDXF::SideFile(path);
    ASSERT_TRUE(QFileInfo::exists(side));
    EXPECT_FALSE(QFileInfo::exists(path + ".INI")); // nothing beside the user's drawing
    {
        IniFile ini(side);
        // Of the two table layers only SECOND has entities, so it alone is stored and becomes
        // layer 0.
        EXPECT_EQ(ini.ReadInteger(path, "Count", -1), 1);
        EXPECT_EQ(ini.ReadString(path, "Layer0", ""), "SECOND");
        // Slot 0 for the table's colour, then one slot for each different entity colour in order
        // of first use: red, green. The second red entity adds none.
        EXPECT_EQ(ini.ReadInteger(path, "ColorCount0", -1), 3);
        EXPECT_EQ(ini.ReadInteger(path, "OrgColor00", -1), 0); // the table gave no colour: black
        EXPECT_EQ(ini.ReadInteger(path, "OrgColor01", -1), kRed);
        EXPECT_EQ(ini.ReadInteger(path, "OrgColor02", -1), kGreen);
        EXPECT_EQ(ini.ReadInteger(path, "Visible0", -1), 1);
        // OrgColor01 stays red and is what entities are matched by; Color01 is what they are drawn
        // in. The next load therefore turns entities 0 and 2 blue and leaves the green one alone.
        ini.WriteInteger(path, "Color01", kBlue); // red entities drawn blue from now on
        ini.UpdateFile();
    }
    auto second = load(path);
    EXPECT_EQ(second->CDXF[0]->GetColor(), kBlue);
    EXPECT_EQ(second->CDXF[1]->GetColor(), kGreen);
    EXPECT_EQ(second->CDXF[2]->GetColor(), kBlue);
    {
        IniFile ini(side);
        // Hiding the layer must reach each of its entities, whatever their colour slot.
        ini.WriteInteger(path, "Visible0", 0);
        ini.UpdateFile();
    }
    const auto third = load(path);
    for (const auto &e : third->CDXF)
        EXPECT_FALSE(e->Visible());
}

TEST_F(SideFile, AnOldSideFileBesideADrawingInAReadOnlyFolderIsRead)
{
    const QString path = drawing();
    {
        // The old place of the side file, next to the drawing. It maps green to yellow and has no
        // entry for red, so the red line must keep its own colour.
        IniFile ini(path + ".INI");
        ini.WriteBool(path, "Structure", true);
        ini.WriteInteger(path, "Count", 1);
        ini.WriteString(path, "Layer0", "SECOND");
        ini.WriteInteger(path, "ColorCount0", 1);
        ini.WriteInteger(path, "OrgColor00", kGreen);
        ini.WriteInteger(path, "Color00", kYellow);
        ini.UpdateFile();
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto m = load(path);
    // Write permission comes back before the first ASSERT, since a failing ASSERT leaves the test
    // at once and would skip it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(m->Messages.isEmpty());
    ASSERT_EQ(m->CDXF.size(), 3u);
    EXPECT_EQ(m->CDXF[1]->GetColor(), kYellow);
    EXPECT_EQ(m->CDXF[0]->GetColor(), kRed);
}

TEST_F(SideFile, NamesTheIniFormatCannotHoldDoNotStopTheLoad)
{
    // The path serves as the section name, and brackets and line breaks are what the INI format
    // uses to delimit sections.
    for (const char *name : {"a]b.dxf", "line\nbreak.dxf", "[x].dxf"}) {
        const QString path = write(QString::fromLatin1(name),
                                   {"0", "LINE", "8", "L", "62", "1", "10", "0", "20", "0", "11", "1", "21", "1"});
        const auto first = load(path);
        EXPECT_EQ(first->CDXF.size(), 1u) << name;
        EXPECT_TRUE(first->Messages.isEmpty()) << name;
        // The second load runs against whatever the first one stored under such a name; the colour
        // must still be the drawing's own red.
        const auto second = load(path);
        EXPECT_EQ(second->CDXF.size(), 1u) << name;
        EXPECT_EQ(second->CDXF[0]->GetColor(), kRed) << name;
    }
}

TEST_F(SideFile, HugeCountsInASideFileAreBounded)
{
    const QString path = drawing();
    {
        // SideFile works out the name from the path alone, so the file can be prepared before the
        // drawing is ever loaded.
        IniFile ini(TXYDXF::SideFile(path));
        ini.WriteBool(path, "Structure", true);
        // The largest 32-bit signed value, for both the layers and the colours of layer 0,
        // although only one layer is actually named.
        ini.WriteInteger(path, "Count", 2147483647);
        ini.WriteString(path, "Layer0", "SECOND");
        ini.WriteInteger(path, "ColorCount0", 2147483647);
        ini.UpdateFile();
    }
    // The counts are capped, so this loads at once rather than looping for
    // billions of entries.
    const auto m = load(path);
    // Only the named layer remains, and its colour slots stop at 256 at most.
    EXPECT_EQ(m->Layers->GetCount(), 1);
    EXPECT_LE(m->Layers->GetLayers(0)->GetCount(), 256);
}

} // namespace
