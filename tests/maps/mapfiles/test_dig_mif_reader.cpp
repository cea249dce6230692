// DIG and MIF map files.
#include "maps/map_file_fixture.h"
#include "maps/mapfiles/xy_dxf.h"

using namespace brv;

namespace {

class DigMif : public MapFileTest {
protected:
    template <typename T> static const T *as(const TXYDXF &m, std::size_t i)
    {
        // The pointer still belongs to the drawing, so it is valid only while m lives; at throws
        // if there are too few entities.
        const T *e = dynamic_cast<const T *>(m.CDXF.at(i).get());
        EXPECT_NE(e, nullptr) << "entity " << i;
        return e;
    }
    static std::vector<std::pair<double, double>> nodes(const TNodeList &l)
    {
        std::vector<std::pair<double, double>> v;
        // Nodes are numbered from 1, so the loop includes NumNodes.
        for (int i = 1; i <= l.NumNodes(); ++i)
            v.emplace_back(l.GetX(i), l.GetY(i));
        return v;
    }
};

using V = std::vector<std::pair<double, double>>;

TEST_F(DigMif, DigWellsAndPolyline)
{
    // The pair -999 -999 separates objects. The point before the first pair stands alone and
    // becomes a well; the three points between two pairs become one polyline.
    const auto m = TXYDXF::LoadFromDIGFile(
        nullptr, write("a.dig", {"100 200", "-999 -999", "10 10", "20 10", "20 20", "-999 -999"}));
    EXPECT_TRUE(m->Messages.isEmpty());
    ASSERT_EQ(m->CDXF.size(), 2u);
    EXPECT_EQ(as<TDXFWell>(*m, 0)->A.X, 100);
    EXPECT_EQ(as<TDXFWell>(*m, 0)->A.Y, 200);
    std::vector<std::pair<double, double>> v;
    for (const TFPoint &p : as<TDXFPolyLine>(*m, 1)->Lines)
        v.emplace_back(p.X, p.Y);
    EXPECT_EQ(v, (V{{10, 10}, {20, 10}, {20, 20}}));
    EXPECT_FALSE(m->Layers); // no layer list, no side file for DIG files
}

TEST_F(DigMif, DigObjectCodes)
{
    // A lower-case c is a circle; "C " with a blank after it is a polyline
    // head; a text keeps the blank before its label; a polyline without its
    // closing pair ends with the file.
    const auto m =
        TXYDXF::LoadFromDIGFile(nullptr, write("b.dig", {"-999 -999", "5 5 c", "3", "-999 -999", "1 1 C ", "2 2",
                                                         "-999 -999", "7 7 T", "2.5 45 label", "8 8", "9 9"}));
    EXPECT_TRUE(m->Messages.isEmpty()) << m->Messages.join(' ').toStdString();
    ASSERT_EQ(m->CDXF.size(), 3u);
    // The radius is taken from the line after the centre point.
    EXPECT_EQ(as<TDXFCircle>(*m, 0)->R, 3);
    const auto *pl = as<TDXFPolyLine>(*m, 1);
    ASSERT_EQ(pl->Lines.size(), 4u); // (1,1), (2,2) and the points after the text
    EXPECT_EQ(pl->Lines[3].X, 9);
    // The polyline comes before the text in the list because it was begun first, although its last
    // two points were read after the text. The line below a text head holds size and angle, and
    // what follows is the label.
    const auto *t = as<TDXFText>(*m, 2);
    EXPECT_EQ(t->Text, " label");
    EXPECT_EQ(t->TextSize, 2.5);
    EXPECT_EQ(t->Angle, 45);
}

TEST_F(DigMif, DigFailures)
{
    auto m = TXYDXF::LoadFromDIGFile(nullptr, write("c.dig", {"1 2", "3 4"}));
    // Here the file ends while still among the wells, without any separating pair, and that is an
    // error, whereas an open polyline may end with the file. The two wells already read are kept.
    EXPECT_TRUE(m->Messages.value(0).endsWith(" unexpected end of file!"));
    EXPECT_EQ(m->CDXF.size(), 2u);
    m = TXYDXF::LoadFromDIGFile(nullptr, write("d.dig", {"-999 -999", "1 x"}));
    EXPECT_TRUE(m->Messages.value(0).endsWith(" is corrupted!"));
    m = TXYDXF::LoadFromDIGFile(nullptr, write("e.dig", {"-999 -999", "1 1 T", "2 0 x", "5 5"}));
    EXPECT_TRUE(m->Messages.value(0).endsWith(" is corrupted!")) << "points without a polyline";
    // The text read before the damaged part stays in the drawing.
    EXPECT_EQ(m->CDXF.size(), 1u);
    // Both words are numbers to many parsers, but a coordinate has to be finite.
    m = TXYDXF::LoadFromDIGFile(nullptr, write("f.dig", {"-999 -999", "nan inf"}));
    EXPECT_TRUE(m->Messages.value(0).endsWith(" is corrupted!"));
}

TEST_F(DigMif, MifFromGdalVertexByVertex)
{
    const auto m = TXYDXF::LoadFromMIFFile(nullptr, QStringLiteral(BRIVANTO_TEST_DATA_DIR "/mif/shapes.mif"));
    EXPECT_TRUE(m->Messages.isEmpty()) << m->Messages.join(' ').toStdString();
    EXPECT_EQ(m->Version, "Version 300");
    EXPECT_EQ(m->CharSet, "Neutral");
    EXPECT_EQ(m->Delimiter, ',');
    EXPECT_EQ(m->DataName, (QStringList{"name", "depth"}));
    EXPECT_EQ(m->DataType, (QStringList{"Char(254)", "Float"}));
    // Two columns are declared, yet no data records are held after loading the MIF file.
    EXPECT_EQ(m->GetDataNum(), 0);
    ASSERT_EQ(m->CDXF.size(), 5u);
    const auto *p = as<TMIFPoint>(*m, 0);
    EXPECT_EQ(p->A.X, 100.5);
    EXPECT_EQ(p->A.Y, 200.25);
    EXPECT_EQ(p->Shape, 35);
    EXPECT_EQ(p->ShapeSize, 12);
    const auto *l = as<TMIFLine>(*m, 1);
    EXPECT_EQ(l->B.X, 10);
    EXPECT_EQ(l->B.Y, 5);
    EXPECT_EQ(l->PenStyle, psSolid);
    EXPECT_EQ(l->PenWidth, 1);
    const auto *pl = as<TMIFPLine>(*m, 2);
    ASSERT_EQ(pl->RegionList.size(), 1u);
    // A polyline's nodes come in file order and the outline stays open, while the region rings
    // below keep their repeated first node at the end.
    EXPECT_EQ(nodes(pl->RegionList[0]), (V{{0, 0}, {10, 0}, {10, 10}, {20, 15.5}}));
    const auto *r = as<TMIFRegion>(*m, 3);
    // One region can hold several rings in a single entity; the second one here lies inside the
    // first. The multiple polyline at index 4 keeps its sections in the same way.
    ASSERT_EQ(r->RegionList.size(), 2u);
    EXPECT_EQ(nodes(r->RegionList[0]), (V{{0, 0}, {30, 0}, {30, 20}, {0, 20}, {0, 0}}));
    EXPECT_EQ(nodes(r->RegionList[1]), (V{{5, 5}, {10, 5}, {10, 10}, {5, 5}}));
    EXPECT_EQ(r->BrushStyle, bsClear);
    EXPECT_EQ(r->BrushBColor, 0xFFFFFF);
    const auto *multi = as<TMIFPLine>(*m, 4);
    ASSERT_EQ(multi->RegionList.size(), 2u);
    EXPECT_EQ(nodes(multi->RegionList[1]), (V{{10, 30}, {15, 35}, {20, 30}}));
    double x1, x2, y1, y2;
    m->GetMinMax(x1, x2, y1, y2);
    EXPECT_EQ(x1, 0);
    // The extents cover the whole drawing: the largest x and y come from the single point, the
    // smallest x from the lines and the region.
    EXPECT_EQ(x2, 100.5);
    EXPECT_EQ(y2, 200.25);
}

TEST_F(DigMif, MifClausesAndDamage)
{
    // One column and a delimiter line are enough of a header; each case adds only its graphic
    // objects.
    const QStringList head = {"Version 300", "Delimiter \",\"", "Columns 1", "  id Integer", "Data"};
    // Pattern 15: a one-pixel checkerboard of the two colours; pattern 2 solid;
    // a MULTIPLE head with one section reads no points.
    auto m = TXYDXF::LoadFromMIFFile(
        nullptr,
        write("a.mif", head + QStringList{"Region 1", "  3", "0 0", "1 0", "0 1", "    Brush (15,255,16711680)",
                                          "    Center 0.3 0.3", "Region 1", "  3", "0 0", "1 0", "0 1",
                                          "    Brush (2,0,0)", "Pline Multiple 1", "Line 0 0 1 1"}));
    EXPECT_TRUE(m->Messages.isEmpty()) << m->Messages.join(' ').toStdString();
    ASSERT_EQ(m->CDXF.size(), 4u);
    const auto *checker = as<TMIFRegion>(*m, 0);
    // The pattern is drawn from a bitmap of its own, which must exist before its pixels are read.
    ASSERT_TRUE(checker->BMP);
    EXPECT_EQ(checker->BMP->pixel(0, 0), qRgb(0, 0, 255)); // the MIF colour 255 is blue, TColor 0xFF0000
    // A MIF colour has blue in its lowest byte and a TColor has it in the highest, so 255 becomes
    // 0xFF0000.
    EXPECT_EQ(checker->BrushFColor, 0xFF0000);
    EXPECT_EQ(checker->BMP->pixel(1, 0), toQColor(checker->BrushBColor).rgb());
    EXPECT_EQ(checker->Center.X, 0.3);
    EXPECT_EQ(as<TMIFRegion>(*m, 1)->BrushStyle, bsSolid);
    // A solid brush needs no pattern bitmap.
    EXPECT_FALSE(as<TMIFRegion>(*m, 1)->BMP);
    ASSERT_EQ(as<TMIFPLine>(*m, 2)->RegionList.size(), 1u);
    // The line after the head is not eaten as a point list: it becomes the fourth entity counted
    // above.
    EXPECT_EQ(as<TMIFPLine>(*m, 2)->RegionList[0].NumNodes(), 0);
    // A count far beyond the points present ends at the end of the file.
    m = TXYDXF::LoadFromMIFFile(nullptr, write("b.mif", head + QStringList{"Pline 2147483647", "0 0", "1 1"}));
    EXPECT_TRUE(m->Messages.value(0).endsWith(" corrupted!"));
    // For a region the first number counts rings instead of points, and it must be bounded by the
    // end of the file in the same way.
    m = TXYDXF::LoadFromMIFFile(nullptr, write("c.mif", head + QStringList{"Region 2147483647", "  2", "0 0", "1 1"}));
    EXPECT_TRUE(m->Messages.value(0).endsWith(" corrupted!"));
    m = TXYDXF::LoadFromMIFFile(nullptr, write("d.mif", head + QStringList{"Pline 2", "0 0", "nan 1"}));
    EXPECT_TRUE(m->Messages.value(0).endsWith(" corrupted!"));
    // Without a delimiter line the clause values cannot be split: defaults.
    m = TXYDXF::LoadFromMIFFile(nullptr, write("e.mif", {"Version 300", "Data", "Line 0 0 1 1", "    Pen (3,3,255)"}));
    ASSERT_EQ(m->CDXF.size(), 1u);
    // The clause asks for a width of 3, so 1 shows that the default was kept.
    EXPECT_EQ(as<TMIFLine>(*m, 0)->PenWidth, 1);
    EXPECT_EQ(as<TMIFLine>(*m, 0)->PenStyle, psSolid);
}

} // namespace
