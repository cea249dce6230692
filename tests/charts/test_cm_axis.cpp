#include "drawing/chart_tools.h"
#include "charts/cm_axis.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "charts/recorded_ops.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

QVector<CanvasOp> lines(const RecordingCanvas &c) { return c.ops(CanvasOp::Line); }

using brv::testing::hasLine;

QByteArray bytesOf(const TCmAxis &axis)
{
    QByteArray b;
    BinaryStream s(&b);
    axis.WriteToStream(s);
    return b;
}

} // namespace

TEST(CmAxisProperties, LogSetterRepairsRangesThatAreNotPositive)
{
    struct Case { double min, max, newMin, newMax; };
    const Case cases[] = {
        {0, 10, 0.1, 10}, {-5, -1, 0.01, 0.1}, {5, -2, 0.01, 0.1}, {5, 2, 5, 2}, {2, 5, 2, 5}, {-3, 0, 0.01, 0.1},
    };
    for (const Case &c : cases) {
        TCmHorzAxis a;
        a.SetMin(c.min);
        a.SetMax(c.max);
        a.SetLog(true);
        EXPECT_DOUBLE_EQ(a.Min(), c.newMin) << c.min << ".." << c.max;
        EXPECT_DOUBLE_EQ(a.Max(), c.newMax) << c.min << ".." << c.max;
        a.SetLog(false);
        EXPECT_DOUBLE_EQ(a.Min(), c.newMin);
    }
}

TEST(CmAxisProperties, DefaultsAndSegmentCountSetter)
{
    TCmVertAxis a;
    EXPECT_FALSE(a.Visible());
    EXPECT_FALSE(a.ShowLabels());
    EXPECT_TRUE(a.Leftside());
    EXPECT_EQ(a.LabelFormat(), "0.#");
    EXPECT_EQ(a.Font().Size(), 8);
    EXPECT_TRUE(a.CaptionFont().Bold());
    a.SetSegmentCount(0);
    a.SetSegmentCount(-3);
    EXPECT_EQ(a.SegmentCount(), 5);
    a.SetSegmentCount(7);
    EXPECT_EQ(a.SegmentCount(), 7);
}

TEST(CmAxisProperties, RangeValuesLinearAndLog)
{
    TCmHorzAxis a;
    a.SetMin(1);
    a.SetMax(3);
    std::vector<double> v;
    a.RangeValues(&v, 45, 10); // n = 4
    ASSERT_EQ(v.size(), 5u);
    EXPECT_DOUBLE_EQ(v[2], 2);
    EXPECT_DOUBLE_EQ(v[4], 3);
    a.SetMax(1000);
    a.SetLog(true);
    a.RangeValues(&v, 3, 1);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1], 10, 1e-12);
    EXPECT_NEAR(v[3], 1000, 1e-9);
    a.RangeValues(&v, 0, 1);
    EXPECT_EQ(v.size(), 4u); // untouched
}

class HorzAxisDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        axis.SetVisible(true);
        axis.SetShowLabels(true);
        axis.SetMin(0);
        axis.SetMax(10);
    }
    TCmHorzAxis axis;
    RecordingCanvas c; // 10 units a character, 20 high
};

TEST_F(HorzAxisDraw, LinearTicksAndLabelsBelowTheLine)
{
    axis.SetLabelPos(lpdown);
    axis.SetMainGrid(true);
    axis.Draw(c, 100, 900, 800, 700, true);
    const QStringList expected = {"0", "2", "4", "6", "8", "10"};
    EXPECT_EQ(c.texts(), expected);
    for (int i = 0; i <= 5; ++i) {
        const int x = 100 + i * 160;
        EXPECT_TRUE(hasLine(c, {x, 915}, {x, 900})) << i;
        EXPECT_TRUE(hasLine(c, {x, 900}, {x, 200})) << i; // grid across the plot
    }
    EXPECT_EQ(c.findText("0")->points[0], QPoint(95, 920));
    EXPECT_EQ(c.findText("10")->points[0], QPoint(890, 920));
    EXPECT_EQ(c.findText("0")->font.height, -28); // Arial 8 in 0.1 mm
    EXPECT_EQ(c.findText("0")->brush.style, BrushStyle::Clear);
}

TEST_F(HorzAxisDraw, LabelsAboveAndCaptionPlacement)
{
    axis.SetCaption("Time [s]");
    axis.SetLabelsMinMaxOnly(true);
    axis.Draw(c, 100, 100, 800, 700, true);
    EXPECT_EQ(lines(c).size(), 6);
    EXPECT_TRUE(hasLine(c, {260, 85}, {260, 100}));
    EXPECT_EQ(c.texts(), (QStringList{"0", "10", "Time [s]"}));
    EXPECT_EQ(c.findText("0")->points[0], QPoint(95, 100 - 15 - 20 - 5));
    // Caption centred on 500, two text heights above the ticks.
    EXPECT_EQ(c.findText("Time [s]")->points[0], QPoint(460, 100 - 15 - 5 - 40));
    EXPECT_TRUE(c.findText("Time [s]")->font.bold);

    c.clear();
    axis.SetLabelPos(lpdown);
    axis.SetShowLabels(false);
    axis.Draw(c, 100, 100, 800, 700, true);
    EXPECT_EQ(c.texts(), QStringList{"Time [s]"});
    EXPECT_EQ(c.findText("Time [s]")->points[0], QPoint(460, 120));
}

TEST_F(HorzAxisDraw, LogarithmicDecadesAndMinorGrid)
{
    axis.SetMin(0.5);
    axis.SetMax(20);
    axis.SetLog(true);
    axis.SetMinGrid(true);
    axis.Draw(c, 0, 500, 1000, 400, true);
    EXPECT_EQ(c.texts(), (QStringList{"1", "10"}));
    int mainTicks = 0, minorTicks = 0, greyGrid = 0;
    for (const CanvasOp &op : lines(c)) {
        if (op.points[0].y() == 500 - 15 && op.points[1].y() == 500)
            ++mainTicks;
        if (op.pen.color == 0x808080)
            ++greyGrid;
        if (op.points[0].y() == 500 - 7 && op.points[1].y() == 500)
            ++minorTicks;
    }
    EXPECT_EQ(mainTicks, 2);
    EXPECT_EQ(minorTicks, 14); // 0.5..0.9, 2..9 and 20 at the very end
    EXPECT_EQ(greyGrid, 14);
    EXPECT_EQ(c.pen().color, 0x000000);
    // 1 lies log10(2) / log10(40) of the way along.
    EXPECT_TRUE(hasLine(c, {188, 485}, {188, 500}));
    EXPECT_TRUE(hasLine(c, {812, 485}, {812, 500}));
}

TEST_F(HorzAxisDraw, NothingForInvisibleOrUndrawableLogAxis)
{
    axis.SetVisible(false);
    axis.Draw(c, 0, 0, 100, 100, true);
    axis.SetVisible(true);
    axis.Draw(c, 0, 0, 0, 100, true);
    axis.SetCaption("x");
    axis.SetLog(true);
    axis.SetMin(5);
    axis.SetMax(2);
    axis.Draw(c, 0, 0, 100, 100, true);
    axis.SetMax(std::numeric_limits<double>::infinity());
    axis.Draw(c, 0, 0, 100, 100, true);
    EXPECT_TRUE(c.ops().isEmpty());
}

// An axis record with the segment count replaced.
QByteArray withSegments(const TCmAxis &axis, qint32 segments)
{
    QByteArray bytes = bytesOf(axis);
    for (int i = 0; i < 4; ++i) // after 1 + 8 + 8 + 1 + 1 bytes
        bytes[19 + i] = static_cast<char>((segments >> (8 * i)) & 0xFF);
    return bytes;
}

TEST_F(HorzAxisDraw, ZeroSegmentsFromAStreamDrawNoTicksAndDoNotThrow)
{
    axis.SetCaption("t [s]");
    axis.SetShowCaption(true);
    QByteArray bytes = withSegments(axis, 0);
    BinaryStream s(&bytes);
    axis.LoadFromStream(s);
    EXPECT_EQ(axis.SegmentCount(), 0);
    EXPECT_NO_THROW(axis.Draw(c, 0, 0, 100, 100, true));
    EXPECT_TRUE(lines(c).isEmpty());
    EXPECT_EQ(c.texts(), (QStringList{"t [s]"}));

    TCmVertAxis vert;
    vert.SetVisible(true);
    vert.SetShowLabels(true);
    QByteArray vbytes = withSegments(vert, 0);
    BinaryStream vs(&vbytes);
    vert.LoadFromStream(vs);
    RecordingCanvas vc;
    EXPECT_NO_THROW(vert.Draw(vc, 0, 0, 100, 100, false));
    EXPECT_TRUE(lines(vc).isEmpty());
}

TEST(AxisTicks, AsManyAsTheLengthCanShow)
{
    // The largest count a layout may carry on a 10 cm axis: one tick per
    // millimetre (101 with Max), labels with them, Min and Max in place.
    struct Case { int segments, length, ticks; };
    const Case cases[] = {{kMaxAxisSegments, 1000, 101}, {250, 1000, 85}, {100, 1000, 101}, {5, 1000, 6}, {7, 5, 2}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.segments);
        TCmHorzAxis a;
        a.SetVisible(true);
        a.SetShowLabels(true);
        a.SetMin(0);
        a.SetMax(k.segments);
        QByteArray bytes = withSegments(a, k.segments);
        BinaryStream s(&bytes);
        a.LoadFromStream(s);
        RecordingCanvas c;
        a.Draw(c, 0, 0, k.length, 0, true);
        const QStringList texts = c.texts();
        ASSERT_EQ(texts.size(), k.ticks);
        EXPECT_EQ(texts.front(), "0");
        EXPECT_EQ(texts.back(), QString::number(k.segments));
        EXPECT_EQ(lines(c).size(), k.ticks);
    }
}

// Labels at every n-th tick only: each keeps its tick, also where the
// ticks themselves are thinned to one per millimetre (31 segments on 25 mm
// draw every second tick, 101 on 10 mm every eleventh): the thinned ticks
// fall on the labels' step or on a multiple of it. Max keeps its tick.
TEST(AxisTicks, LabelsAtEveryNthTickKeepTheirTicks)
{
    const struct {
        int segments, length, every;
        QStringList labels;
        int ticks;
    } cases[] = {{10, 800, 2, {"0", "2", "4", "6", "8", "10"}, 11},
                 {31, 250, 5, {"0", "5", "10", "15", "20", "25", "30"}, 8},
                 {31, 250, 3, {"0", "3", "6", "9", "12", "15", "18", "21", "24", "27", "30"}, 12},
                 {101, 100, 2, {"0", "12", "24", "36", "48", "60", "72", "84", "96"}, 10}};
    for (const auto &k : cases) {
        SCOPED_TRACE(::testing::Message() << k.segments << " segments, every " << k.every);
        TCmVertAxis a;
        a.SetVisible(true);
        a.SetShowLabels(true);
        a.SetMin(0);
        a.SetMax(k.segments);
        a.SetSegmentCount(k.segments);
        a.SetLabelEvery(k.every);
        RecordingCanvas c;
        a.Draw(c, 200, 0, k.length, 0, true);
        EXPECT_EQ(c.texts(), k.labels);
        EXPECT_EQ(lines(c).size(), k.ticks);
        for (const CanvasOp &label : c.ops(CanvasOp::Text)) {
            const int y = label.points[0].y() + 10; // centred on its tick
            EXPECT_TRUE(hasLine(c, {185, y}, {200, y})) << label.text.toStdString();
        }
    }
}

TEST(VertAxisDraw, LeftInvertedWithoutLastTickAndRotatedCaption)
{
    TCmVertAxis a;
    a.SetVisible(true);
    a.SetShowLabels(true);
    a.SetMin(0);
    a.SetMax(100);
    a.SetInvert(true);
    a.SetCaption("s [m]");
    RecordingCanvas c;
    a.Draw(c, 200, 100, 500, 600, false);
    EXPECT_EQ(c.texts(), (QStringList{"0", "20", "40", "60", "80", "s [m]"}));
    // Min at the bottom: y = 2Y + Length - (Y + offset).
    EXPECT_TRUE(hasLine(c, {185, 600}, {200, 600}));
    EXPECT_TRUE(hasLine(c, {185, 200}, {200, 200}));
    EXPECT_FALSE(hasLine(c, {185, 100}, {200, 100}));
    EXPECT_EQ(c.findText("0")->points[0], QPoint(200 - 15 - 5 - 10, 590));
    EXPECT_EQ(c.findText("80")->points[0], QPoint(200 - 15 - 5 - 20, 190));
    const CanvasOp *cap = c.findText("s [m]");
    EXPECT_EQ(cap->font.escapement, 900);
    EXPECT_EQ(cap->points[0], QPoint(200 - 15 - 20 - 20 - 30, 100 + 250 + 25));
}

TEST(VertAxisDraw, RightSideWithCallbackAndMainGrid)
{
    TCmVertAxis a;
    a.SetVisible(true);
    a.SetShowLabels(true);
    a.SetLeftside(false);
    a.SetMainGrid(true);
    a.SetSegmentCount(2);
    a.SetOnGetDepthString([](const QString &mask, double v) { return mask + ":" + QString::number(v); });
    RecordingCanvas c;
    a.Draw(c, 900, 100, 400, 800, true);
    EXPECT_EQ(c.texts(), (QStringList{"0.#:0", "0.#:5", "0.#:10"}));
    EXPECT_TRUE(hasLine(c, {915, 300}, {900, 300}));
    EXPECT_TRUE(hasLine(c, {900, 300}, {100, 300}));
    EXPECT_EQ(c.findText("0.#:5")->points[0], QPoint(920, 290));
}

TEST(VertAxisDraw, LogLabelsIgnoreTheCallback)
{
    TCmVertAxis a;
    a.SetVisible(true);
    a.SetShowLabels(true);
    a.SetMin(1);
    a.SetMax(100);
    a.SetLog(true);
    a.SetOnGetDepthString([](const QString &, double) { return QString("cb"); });
    RecordingCanvas c;
    a.Draw(c, 100, 0, 200, 100, true);
    EXPECT_EQ(c.texts(), (QStringList{"1", "10", "100"}));
    EXPECT_TRUE(hasLine(c, {85, 100}, {100, 100}));
}

TEST(AxisLogLabels, InsideOneDecadeTheMinorTicksAreLabelledWhereTheyKeepClear)
{
    struct Case {
        bool vertical;
        double min, max;
        int length;
        QStringList labels;
    };
    const Case cases[] = {
        // Zoomed into one decade: every minor tick has room (labels 40 wide).
        {false, 2000, 8000, 1000, {"2000", "3000", "4000", "5000", "6000", "7000", "8000"}},
        // One decade tick inside: it keeps its label among the minor ones.
        {false, 5, 50, 1000, {"5", "6", "7", "8", "9", "10", "20", "30", "40", "50"}},
        // A short axis (labels 20 high): where the ticks crowd, every other.
        {true, 1.5, 9, 200, {"2", "3", "4", "6", "8"}},
        // Two decades inside: decades only, as always.
        {false, 0.5, 20, 1000, {"1", "10"}},
    };
    for (const Case &k : cases) {
        TCmHorzAxis h;
        TCmVertAxis v;
        TCmAxis &a = k.vertical ? static_cast<TCmAxis &>(v) : h;
        a.SetVisible(true);
        a.SetShowLabels(true);
        a.SetMin(k.min);
        a.SetMax(k.max);
        a.SetLog(true);
        RecordingCanvas c; // 10 units a character, 20 high
        a.Draw(c, 100, 100, k.length, 100, true);
        EXPECT_EQ(c.texts(), k.labels) << k.min << ".." << k.max;
    }
}

TEST(VertAxisDraw, SmallDecadesStayReadableWithShortMasks)
{
    struct Case {
        const char *mask;
        QStringList labels;
    };
    const Case cases[] = {
        {"0.#", {"0.001", "0.01", "0.1", "1", "10"}},
        {"0.00", {"0.001", "0.01", "0.10", "1.00", "10.00"}},
        {"0", {"0.001", "0.01", "0.1", "1", "10"}},
        {"0E-0", {"1E-3", "1E-2", "1E-1", "1E0", "1E1"}},
    };
    for (const Case &k : cases) {
        TCmVertAxis a;
        a.SetVisible(true);
        a.SetShowLabels(true);
        a.SetMin(0.001);
        a.SetMax(10);
        a.SetLog(true);
        a.SetLabelFormat(QString::fromLatin1(k.mask));
        RecordingCanvas c;
        a.Draw(c, 100, 0, 400, 100, true);
        EXPECT_EQ(c.texts(), k.labels) << k.mask;
    }
    // A linear axis keeps its mask as it is.
    TCmVertAxis linear;
    linear.SetVisible(true);
    linear.SetShowLabels(true);
    linear.SetMin(0);
    linear.SetMax(0.04);
    linear.SetSegmentCount(4);
    linear.SetLabelFormat(QStringLiteral("0.#"));
    RecordingCanvas c;
    linear.Draw(c, 100, 0, 400, 100, true);
    EXPECT_EQ(c.texts(), (QStringList{"0", "0", "0", "0", "0"}));
}

TEST(CmAxisStream, RoundTripIsByteForByte)
{
    TCmHorzAxis a;
    a.SetVisible(true);
    a.SetMin(0.001);
    a.SetMax(1e4);
    a.SetMinAuto(false);
    a.SetSegmentCount(8);
    a.SetTickLen(22);
    a.SetShowLabels(true);
    a.SetLog(true);
    a.SetMinGrid(true);
    a.SetCaption(QString::fromUtf8("Zeit [min] ²"));
    a.SetLabelFormat("0.00E-0");
    a.SetLabelPos(lpdown);
    a.Font().SetFontName("Verdana");
    const QByteArray first = bytesOf(a);
    // 34 bytes of scalars, two fonts, two texts and the label side.
    EXPECT_EQ(first.size(), 34 + (4 + 14 + 12) + (4 + 10 + 12) + (4 + 2 * 12) + (4 + 2 * 7) + 1);
    EXPECT_EQ(first.back(), char(1));

    TCmHorzAxis b;
    QByteArray copy = first;
    BinaryStream s(&copy);
    b.LoadFromStream(s);
    EXPECT_TRUE(s.atEnd());
    EXPECT_EQ(bytesOf(b), first);
    EXPECT_EQ(b.Caption(), a.Caption());

    TCmVertAxis v; // a vertical axis stores nothing after the label format
    EXPECT_EQ(bytesOf(v).size(), bytesOf(TCmHorzAxis()).size() - 1);
}

TEST(CmAxisStream, DamagedRecordsAreRefusedAndLeaveTheAxis)
{
    const QByteArray good = bytesOf(TCmHorzAxis());
    struct Case { const char *what; int offset; char value; int truncate; };
    const Case cases[] = {
        {"negative segment count", 22, char(0x80), -1},
        {"huge tick length", 26, char(0x7F), -1},
        {"label side 2", -1, 2, -1},
        {"truncated", 0, 0, 40},
    };
    for (const Case &k : cases) {
        QByteArray bad = good;
        if (k.offset >= 0 && k.truncate < 0)
            bad[k.offset] = k.value;
        if (k.offset < 0)
            bad[bad.size() - 1] = k.value;
        if (k.truncate >= 0)
            bad.truncate(k.truncate);
        TCmHorzAxis a;
        a.SetCaption("kept");
        a.SetSegmentCount(3);
        BinaryStream s(&bad);
        EXPECT_THROW(a.LoadFromStream(s), StreamError) << k.what;
        EXPECT_EQ(a.Caption(), "kept") << k.what;
        EXPECT_EQ(a.SegmentCount(), 3) << k.what;
    }
}

TEST(CmAxisStream, LegacyRecordIsWrittenBackInTheCurrentForm)
{
    QByteArray legacy;
    {
        BinaryStream s(&legacy);
        s.writeBool(true);
        s.writeDouble(1);
        s.writeDouble(50);
        s.writeBool(false);
        s.writeBool(true);
        s.writeI32(4);
        s.writeI32(12);
        for (int i = 0; i < 7; ++i)
            s.writeBool(i == 0); // ShowLabels only
        for (const char *face : {"Arial", "Tahoma"}) {
            s.writeU8(quint8(qstrlen(face)));
            s.writeBytes(QByteArray(face));
            s.writeI32(40); // legacy size unit: reads as 10 pt
            for (int i = 0; i < 4; ++i)
                s.writeBool(false);
            s.writeI32(0xFF);
        }
        s.writeI32(4);
        s.writeBytes(QByteArray("H\xf6he")); // Windows-1252
        s.writeI32(3);
        s.writeBytes("0.0");
        s.writeU8(1);
    }
    TCmHorzAxis a;
    BinaryStream in(&legacy);
    a.LoadLegacy(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(a.Caption(), QString::fromUtf8("Höhe"));
    EXPECT_EQ(a.CaptionFont().FontName(), "Tahoma");
    EXPECT_EQ(a.Font().Size(), 10);
    EXPECT_EQ(a.LabelPos(), lpdown);

    TCmHorzAxis expected;
    expected.SetVisible(true);
    expected.SetMin(1);
    expected.SetMax(50);
    expected.SetMinAuto(false);
    expected.SetSegmentCount(4);
    expected.SetTickLen(12);
    expected.SetShowLabels(true);
    expected.SetShowCaption(false);
    for (TStreamFont *f : {&expected.Font(), &expected.CaptionFont()}) {
        f->SetSize(10);
        f->SetBold(false);
        f->SetColor(0xFF);
    }
    expected.CaptionFont().SetFontName("Tahoma");
    expected.SetCaption(QString::fromUtf8("Höhe"));
    expected.SetLabelFormat("0.0");
    expected.SetLabelPos(lpdown);
    EXPECT_EQ(bytesOf(a), bytesOf(expected));
}
