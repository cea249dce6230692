/*
 * Checks the report text helpers: splitting and replacing separators, toggling squared units, and
 * drawing text with a raised part. The drawing tests use a canvas that records each operation, so
 * text pieces, positions and widths can be compared with values worked out by hand.
 */
#include "platform/canvas.h"
#include "reports/report_text.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <climits>

using namespace brv;

TEST(ReportText, SplitAndReplaceKeepEmptyPieces)
{
    // The initial "x" must survive: pieces are appended to the list, and the trailing separator
    // adds an empty one.
    QStringList list{"x"};
    SplitAtSeparator("a;b;", ";", list);
    EXPECT_EQ(list, (QStringList{"x", "a", "b", ""}));
    struct Case { const char *text, *sep, *repl, *expected; };
    const Case cases[] = {
        {"a;b;", ";", "--", "a--b--"}, {"abc", ";", "--", "abc"}, {"1E5E", "E", "", "15"},
        {"", ";", "-", ""},            {";", ";", "+", "+"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceSeparator(c.text, c.sep, c.repl), QString(c.expected)) << c.text;
}

TEST(ReportText, ToggleUnitSquare)
{
    EXPECT_EQ(ToggleUnitSquare("[m]"), QString::fromUtf8("[m²]"));
    EXPECT_EQ(ToggleUnitSquare(QString::fromUtf8("[m²]")), "[m]");
    EXPECT_EQ(ToggleUnitSquare(QString::fromUtf8("m²/s²")), "m/s");
}

TEST(ReportText, SuperscriptPartsAndWidth)
{
    RecordingCanvas c; // 10 units a character, 20 high
    c.font().height = -30;
    // The 2 is the raised length and the 3 its one-based start, so "cd" is raised, 20 units in.
    const int w = TextOutSuperscript(c, 100, 200, false, 2, 3, "abcdef");
    EXPECT_EQ(w, 60);
    const auto t = c.ops(CanvasOp::Text);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].text, "ab");
    EXPECT_EQ(t[1].text, "cd");
    EXPECT_EQ(t[1].points[0], QPoint(120, 200 - 20 / 3));
    EXPECT_EQ(t[1].font.height, -20);
    EXPECT_EQ(t[2].text, "ef");
    EXPECT_EQ(t[2].points[0], QPoint(140, 200));
    EXPECT_EQ(t[2].font.height, -30);
    c.clear();
    TextOutSuperscript(c, 0, 50, true, 1, 2, "xyz");
    EXPECT_EQ(c.ops(CanvasOp::Text)[1].points[0], QPoint(10, 60));
    c.clear();
    // The length must be cut to the remaining text without adding it to the start, which would
    // overflow an int.
    EXPECT_EQ(TextOutSuperscript(c, 0, 0, false, INT_MAX, 2, "xyz"), 30); // the rest is raised
    EXPECT_EQ(c.texts(), (QStringList{"x", "yz", ""}));
}

TEST(ReportText, ScientificNumberRaisesTheExponent)
{
    RecordingCanvas c;
    const int w = DrawScientificNumber(c, 0, 100, "0.00E-0", 0.000123);
    const QStringList expected = {QString::fromUtf8("1.23 × 10"), "-4", ""};
    EXPECT_EQ(c.texts(), expected);
    // Nine characters at the base line plus two raised make 11 x 10 units.
    EXPECT_EQ(w, 110);
    EXPECT_EQ(c.ops(CanvasOp::Text)[1].points[0], QPoint(90, 100 - 20 / 3));

    c.clear();
    DrawScientificNumber(c, 0, 0, "0.0E-0", 1.5e-123);
    EXPECT_EQ(c.texts(), (QStringList{QString::fromUtf8("1.5 × 10"), "-12", "3"}));

    c.clear();
    EXPECT_EQ(DrawScientificNumber(c, 0, 0, "0.00", 3.14159), 40);
    EXPECT_EQ(c.texts(), QStringList{"3.14"});
}
