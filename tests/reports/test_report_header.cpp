#include "foundation/settings/settings.h"
#include "tests/reports/report_canvas_probe.h"
#include "foundation/settings/user_field.h"
#include "platform/canvas.h"
#include "reports/report_header.h"
#include "support/recording_canvas.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace brv;

namespace {

using ReportHeaderTest = ReportCanvasTest;

TEST_F(ReportHeaderTest, BaseBlockDefaultsAndFontSize)
{
    Preferences().Fontsize = 11;
    TAbstractHeader block;
    // The order is visible, top, height, left, width. Tests that leave these alone rely on the
    // 1800 width and the 250 height.
    EXPECT_EQ(std::tuple(block.Visible(), block.Top(), block.Height(), block.Left(), block.Width()),
              std::tuple(true, 0, 250, 0, 1800));
    EXPECT_EQ(std::tuple(block.tx, block.ty), std::tuple(15, 10));
    EXPECT_EQ(block.DefaultFont().Size(), 11);
    // The base block draws nothing and returns 0 although its height is 250; the title, data,
    // analysis and map blocks return their height.
    EXPECT_EQ(block.Draw(canvas), 0);
    EXPECT_TRUE(canvas.ops().isEmpty());

    // A changed setting reaches a block made earlier at its next Draw.
    TMapHeader map;
    // The map block already exists when the size changes, so the 7 can only come from Draw reading
    // the preference again.
    Preferences().Fontsize = 7;
    map.Draw(canvas);
    EXPECT_EQ(map.DefaultFont().Size(), 7);
}

TEST_F(ReportHeaderTest, TitleBlockGeometry)
{
    TPageHeader h;
    h.SetLeft(100);
    h.SetTop(50);
    h.Title = "Report";
    h.Project = "Dam";
    h.ProjectNo = "42";
    h.Client = "City";
    h.Enclosure = "Encl. 3";
    h.PageText = "Page 1";
    EXPECT_EQ(h.Draw(canvas), 250);

    const auto frames = canvas.ops(CanvasOp::Rectangle);
    ASSERT_EQ(frames.size(), 1);
    // Left 100 plus width 1800 gives 1900, and top 50 plus height 250 gives 300.
    EXPECT_EQ(frames[0].points, (QVector<QPoint>{{100, 50}, {1900, 300}}));
    EXPECT_EQ(frames[0].pen.width, 4);
    // The right half starts at 100 + 900 = 1000 and holds four rows of 62.5. The row edges 112.5
    // and 237.5 are expected as 112 and 238, so a change of rounding shows up here.
    EXPECT_EQ(lines(), (QVector<Line>{{1000, 50, 1000, 300}, {1000, 112, 1900, 112}, {1000, 175, 1900, 175},
                                      {1000, 238, 1900, 238}}));
    EXPECT_EQ(canvas.ops(CanvasOp::Line)[0].pen.width, 2);

    // Row offsets: round((62.5 - 20) / 2) = 21; labels 80 wide ("Project:").
    struct Case { const char *text; int x, y; };
    // Row texts sit 21 below the rounded row line, as in 112 + 21 = 133. The enclosure and page
    // text is right-aligned: 14 characters take 140, and 1900 - 15 - 140 = 1745. Values share one
    // column at 1015 + 80 + 10 = 1105, even beside the shorter "Number:".
    const Case cases[] = {
        {"Report", 1015, 71},         {"Encl. 3 Page 1", 1745, 71}, {"Project:", 1015, 133}, {"Dam", 1105, 133},
        {"Number:", 1015, 196},       {"42", 1105, 196},            {"Client:", 1015, 259},  {"City", 1105, 259},
        {"Castemir Hydrosoftware", 115, 60}, {"Limited Company", 115, 80}, {"www.castemir.example", 115, 120},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textPos(c.text), QPoint(c.x, c.y)) << c.text;
    EXPECT_TRUE(canvas.findText("Report")->font.bold);
    EXPECT_FALSE(canvas.findText("Dam")->font.bold);
}

TEST_F(ReportHeaderTest, TitleBlockOtherLayoutDrawsNothing)
{
    TPageHeader h;
    h.Layout = hlCastemir;
    h.SetHeight(300);
    // The block still reports its full height, although this layout puts nothing on the canvas.
    EXPECT_EQ(h.Draw(canvas), 300);
    EXPECT_TRUE(canvas.ops().isEmpty());
}

TEST_F(ReportHeaderTest, LogoBoxesKeepTheAspectRatio)
{
    // A picture twice as wide as high is limited by the width of the square box but by the height
    // of the wide one, so both ways of fitting are covered.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QTemporaryDir dir;
    const QString file = dir.filePath("logo.png");
    ASSERT_TRUE(wide.save(file));

    struct Case { bool useLogo, smallLogo, loaded; QVector<QPoint> image; int companyX; };
    // The company text moves right by the block height of 250 for a small logo, and a large logo
    // replaces it, giving -1. Both hold even when the file could not be loaded. With UseLogo off,
    // a loaded logo is ignored and the text stays at 15.
    const Case cases[] = {
        // 245 x 245 target: 245 wide, 123 high, 61 off the top and the bottom.
        {true, true, true, {{2, 2 + 61}, {247, 247 - 61}}, 15 + 250},
        // 895 x 245 target: 490 wide picture, equal strips of 202 left and right.
        {true, false, true, {{204, 2}, {695, 247}}, -1},
        {true, true, false, {}, 15 + 250},
        {true, false, false, {}, -1},
        {false, true, true, {}, 15},
    };
    for (const Case &c : cases) {
        TPageHeader h;
        h.UseLogo = c.useLogo;
        h.SmallLogo = c.smallLogo;
        h.SetLogoFilename(c.loaded ? file : dir.filePath("missing.png"));
        EXPECT_EQ(h.Logo().isNull(), !c.loaded);
        canvas.clear();
        h.Draw(canvas);
        const auto images = canvas.ops(CanvasOp::Image);
        // An empty list stands for no picture drawn, which lets one comparison cover all the
        // cases.
        EXPECT_EQ(images.isEmpty() ? QVector<QPoint>() : images[0].points, c.image) << c.useLogo << c.smallLogo;
        EXPECT_EQ(textPos("Castemir Hydrosoftware").x(), c.companyX) << c.useLogo << c.smallLogo << c.loaded;
    }
}

TEST_F(ReportHeaderTest, DataHeaderRowsAndGrid)
{
    TDataHeader h;
    h.SetHeight(300);
    h.Location = "Here";
    h.Testname = "T1";
    h.PumpwellName = "PW";
    h.PerformedBy = "Ann";
    h.Date = "1/2/2020";
    h.Discharge = "Q";
    h.WellName = "OW";
    h.StaticWaterlevel = "SWL";
    h.DistancePW = "r";
    EXPECT_EQ(h.Draw(canvas), 300);
    // Draw sets ty from the row height, replacing the default of 10.
    EXPECT_EQ(h.ty, 40); // (100 - 20) / 2
    struct Case { const char *text; int x, y; };
    const Case cases[] = {
        {"Location: Here", 15, 40}, {"T1", 615, 40}, {"PW", 1215, 40},
        {"Test Conducted by: Ann", 15, 140}, {"Test Date: 1/2/2020", 615, 140}, {"Q", 1215, 140},
        {"OW", 15, 240}, {"SWL", 615, 240}, {"r", 1215, 240},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textPos(c.text), QPoint(c.x, c.y)) << c.text;
    // Both lists are sorted, so the test fixes which lines exist but not the order in which they
    // are drawn.
    QVector<Line> got = lines();
    std::sort(got.begin(), got.end());
    // Three rows of 100 and columns of 600. The middle row is divided only at 1200, and the line
    // at 300 closes the block, which has no frame of its own.
    QVector<Line> want{{0, 100, 1800, 100}, {0, 200, 1800, 200}, {0, 300, 1800, 300}, {600, 0, 600, 100},
                       {1200, 0, 1200, 100}, {1200, 100, 1200, 200}, {600, 200, 600, 300}, {1200, 200, 1200, 300}};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_TRUE(canvas.ops(CanvasOp::Rectangle).isEmpty());
}

TEST_F(ReportHeaderTest, DataHeaderUserRowPlacement)
{
    TestField->SetCaption("Borehole");
    WaterlevelField->SetCaption("Gauge");
    DischargeField->SetCaption("Meter");
    // The visible fields share the row equally and close up to the left: two get 900 each, three
    // get 600 each. A hidden field is expected at (-1, -1), the answer for a text that was not
    // drawn.
    struct Case { bool test, waterlevel, discharge; QVector<QPoint> at; QVector<Line> dividers; };
    // Four rows of 75: the user row's text at 225 + 27.
    const Case cases[] = {
        {true, false, false, {{15, 252}, {-1, -1}, {-1, -1}}, {}},
        {true, false, true, {{15, 252}, {-1, -1}, {900, 252}}, {{900, 225, 900, 300}}},
        {false, true, true, {{-1, -1}, {15, 252}, {900, 252}}, {{900, 225, 900, 300}}},
        {true, true, true, {{15, 252}, {615, 252}, {1215, 252}}, {{600, 225, 600, 300}, {1200, 225, 1200, 300}}},
    };
    for (const Case &c : cases) {
        TestField->SetVisible(c.test);
        WaterlevelField->SetVisible(c.waterlevel);
        DischargeField->SetVisible(c.discharge);
        TDataHeader h;
        h.SetHeight(300);
        h.UserStrTest = "B7";
        h.UserStrWaterlevel = "G2";
        h.UserStrDischarge = "M1";
        canvas.clear();
        h.Draw(canvas);
        EXPECT_EQ((QVector<QPoint>{textPos("Borehole: B7"), textPos("Gauge: G2"), textPos("Meter: M1")}), c.at);
        // Keeps only the lines running from 225 down to 300, the dividers of the user row.
        // Horizontal lines have equal y values and drop out.
        QVector<Line> userRow;
        for (const Line &l : lines())
            if (std::get<1>(l) == 225 && std::get<3>(l) == 300)
                userRow.append(l);
        EXPECT_EQ(userRow, c.dividers);
        EXPECT_TRUE(lines().contains(Line{0, 300, 1800, 300}));
    }
}

TEST_F(ReportHeaderTest, DataHeaderTTestRows)
{
    // 420 high: six rows of 70 (t-text at 210 + 12) or, with a user row, seven of 60 (240 + 10).
    for (const bool userRow : {false, true}) {
        // One visible field is enough to add the user row, which pushes the t-test text down from
        // the fourth row to the fifth.
        TestField->SetVisible(userRow);
        TDataHeader h;
        h.SetHeight(420);
        h.SetWidth(300);
        h.ShowTTest = true;
        h.TTestText = "the trend is not significant";
        canvas.clear();
        h.Draw(canvas);
        const int y = userRow ? 250 : 222;
        // Wrapped to 270 units: 27 characters fit on a line.
        EXPECT_EQ(textPos("the trend is not"), QPoint(15, y)) << userRow;
        EXPECT_EQ(textPos("significant"), QPoint(15, y + 20)) << userRow;
        EXPECT_TRUE(lines().contains(Line{0, 420, 300, 420}));
    }
}

TEST_F(ReportHeaderTest, AnalysisHeaderRows)
{
    struct Case { bool lithology; const char *thickness, *expected; };
    // An empty thickness leaves out the unit too, although LengthStr is set. With ShowLithology
    // the lithology takes the place of the thickness in the same cell.
    const Case cases[] = {
        {false, "", "Aquifer Thickness:"},
        {false, "12.5", "Aquifer Thickness: 12.5 m"},
        {true, "12.5", "Lithology: Sand"},
    };
    for (const Case &c : cases) {
        TAnalysisHeader h;
        h.SetHeight(410); // four rows of 102, the last line at the bottom edge
        h.ShowLithology = c.lithology;
        h.Thickness = c.thickness;
        h.LengthStr = "m";
        h.Lithology = "Sand";
        h.Date = "d";
        h.AnalysisCreatedBy = "Bo";
        h.AnalysisDate = "e";
        h.AnalysisName = "Theis";
        canvas.clear();
        EXPECT_EQ(h.Draw(canvas), 410);
        EXPECT_EQ(textPos(c.expected), QPoint(15, 306 + 41)) << c.expected;
        EXPECT_EQ(textPos("Test Date: d"), QPoint(1215, 102 + 41));
        EXPECT_EQ(textPos("Analysis Performed by: Bo"), QPoint(15, 204 + 41));
        EXPECT_EQ(textPos("Theis"), QPoint(615, 204 + 41));
        EXPECT_EQ(textPos("Analysis Date: e"), QPoint(1215, 204 + 41));
        QVector<Line> got = lines();
        std::sort(got.begin(), got.end());
        // 410 / 4 is cut to 102, so the last row runs from 306 to 410 and takes up the remainder.
        // It has no divider here because no discharge is set.
        QVector<Line> want{{0, 102, 1800, 102}, {0, 204, 1800, 204}, {0, 306, 1800, 306}, {0, 410, 1800, 410},
                           {600, 0, 600, 102},  {600, 204, 600, 306}, {1200, 0, 1200, 102}, {1200, 102, 1200, 204},
                           {1200, 204, 1200, 306}};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(ReportHeaderTest, AnalysisHeaderDischargeAndUserRow)
{
    AnalysisField->SetVisible(true);
    AnalysisField->SetCaption("Run");
    TAnalysisHeader h;
    // The visible analysis field adds a fifth row. The discharge shares the fourth with the
    // thickness, which brings in the divider at 600, and the user text follows at 400 + 40.
    h.SetHeight(500); // five rows of 100
    h.Discharge = "Q = 2 l/s";
    h.UserStrAnalysis = "7";
    h.Draw(canvas);
    EXPECT_EQ(textPos("Q = 2 l/s"), QPoint(615, 340));
    EXPECT_EQ(textPos("Run: 7"), QPoint(15, 440));
    EXPECT_TRUE(lines().contains(Line{600, 300, 600, 400}));
    EXPECT_TRUE(lines().contains(Line{0, 400, 1800, 400}));
}

TEST_F(ReportHeaderTest, AnalysisSumHeaderUserFields)
{
    TestField->SetCaption("B");
    DischargeField->SetCaption("M");
    struct Case { bool test, discharge; int rows; QPoint dischargeAt; bool divider; };
    // A lone discharge field moves to the left cell. With two fields the second starts at 600, not
    // at half the width as in the data header.
    const Case cases[] = {
        {false, false, 3, {-1, -1}, false},
        {false, true, 4, {15, 300 + 40}, false},
        {true, true, 4, {615, 300 + 40}, true},
    };
    for (const Case &c : cases) {
        TestField->SetVisible(c.test);
        DischargeField->SetVisible(c.discharge);
        TAnalysisSumHeader h;
        // The height grows with the row count, so rows stay 100 high and the fixed rows keep their
        // places in each case.
        h.SetHeight(c.rows * 100);
        h.Thickness = "";
        h.Discharge = "Q";
        canvas.clear();
        h.Draw(canvas);
        EXPECT_EQ(textPos("Aquifer Thickness:"), QPoint(15, 240));
        EXPECT_EQ(textPos("Q"), QPoint(615, 240));
        // No user string is set, so the drawn text is the caption with a colon and a space; the
        // search needs that exact text.
        EXPECT_EQ(textPos("M: "), c.dischargeAt);
        EXPECT_EQ(lines().contains(Line{600, 300, 600, 400}), c.divider);
        EXPECT_TRUE(lines().contains(Line{600, 200, 600, 300})); // the thickness row with a discharge
        EXPECT_TRUE(lines().contains(Line{0, c.rows * 100, 1800, c.rows * 100}));
    }
}

// Texts longer than their cells keep inside them (here, with the recording
// canvas's fixed character width, by an ellipsis) and leave the font as it
// was: the right-hand cells of every row end at the frame, the map header's
// location at the scale.
TEST_F(ReportHeaderTest, LongTextsKeepToTheirCells)
{
    const QString longText(70, QLatin1Char('x')); // 700 units
    TDataHeader h;
    h.SetHeight(300);
    h.Location = longText;
    h.Discharge = longText;
    h.DistancePW = longText;
    h.StaticWaterlevel = QStringLiteral("SWL");
    h.Draw(canvas);
    TMapHeader m;
    // Placed below the data header, which ends at 300, so that texts of the two blocks on one
    // canvas can be told apart by position.
    m.SetTop(400);
    m.SetHeight(50);
    m.Location = longText;
    m.Scale = QStringLiteral("500");
    m.Draw(canvas);
    struct Cell { int left, top, right; };
    // Left and top are where the text starts, right is the edge of its cell. For the map header
    // the top is 400 + (50 - 20) / 2 = 415.
    const Cell cells[] = {{15, 40, 600}, {1215, 140, 1800}, {1215, 240, 1800}, {15, 415, 600}};
    // The list is kept: a pointer into the temporary that ops() returns
    // would dangle once the loop ends.
    const QVector<CanvasOp> texts = canvas.ops(CanvasOp::Text);
    for (const Cell &cell : cells) {
        const CanvasOp *op = nullptr;
        for (const CanvasOp &t : texts)
            if (t.points[0] == QPoint(cell.left, cell.top))
                op = &t;
        ASSERT_NE(op, nullptr) << cell.left << "," << cell.top;
        EXPECT_TRUE(op->text.endsWith(QChar(0x2026))) << op->text.toStdString();
        // The text must also keep the margin of 15 on the right. In the cell from 15 to 600 that
        // leaves 570 units, or 57 characters with the ellipsis.
        EXPECT_LE(cell.left + 10 * op->text.size(), cell.right - 15) << cell.left << "," << cell.top;
    }
    // A text that fits is drawn as it is, in the header's font.
    EXPECT_EQ(textPos("SWL"), QPoint(615, 240));
    // A header without long texts supplies the normal font height. If shortening a neighbour had
    // changed the font for later texts, the two heights would differ.
    TDataHeader plain;
    plain.SetHeight(300);
    plain.StaticWaterlevel = QStringLiteral("SWL");
    RecordingCanvas reference;
    plain.Draw(reference);
    const CanvasOp *fits = canvas.findText(QStringLiteral("SWL"));
    const CanvasOp *want = reference.findText(QStringLiteral("SWL"));
    ASSERT_TRUE(fits && want);
    EXPECT_EQ(fits->font.height, want->font.height);
}

TEST_F(ReportHeaderTest, MapHeader)
{
    TMapHeader h;
    h.SetLeft(200);
    h.SetTop(100);
    h.SetHeight(50);
    h.Location = "Valley";
    h.Scale = "500";
    h.LengthMapStr = "m";
    h.X1 = "100";
    h.Y1 = "200";
    EXPECT_EQ(h.Draw(canvas), 50);
    EXPECT_EQ(textPos("Location: Valley"), QPoint(215, 115));
    EXPECT_EQ(textPos("Scale 1:500"), QPoint(815, 115));
    EXPECT_EQ(textPos("Map Origin [m] X: 100   Y: 200"), QPoint(1415, 115));
    // Thirds of the width counted from the left edge: 200 + 600 and 200 + 1200.
    EXPECT_EQ(lines(), (QVector<Line>{{800, 100, 800, 150}, {1400, 100, 1400, 150}}));
    const auto frames = canvas.ops(CanvasOp::Rectangle);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames[0].points, (QVector<QPoint>{{200, 100}, {2000, 150}}));
    // A clear brush means the frame only outlines the block and does not paint over what lies
    // beneath it.
    EXPECT_EQ(frames[0].brush.style, BrushStyle::Clear);
}

TEST_F(ReportHeaderTest, MapHeaderWellPictureOnlyWithLocationOnly)
{
    // The picture needs both the location-only mode and the WellImage preference; the last two
    // cases each switch one of them off.
    struct Case { bool locationOnly, wellImage, picture; };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        Preferences().WellImage = c.wellImage;
        TMapHeader h;
        h.DrawLocationOnly = c.locationOnly;
        canvas.clear();
        h.Draw(canvas);
        EXPECT_EQ(canvas.texts().size(), c.locationOnly ? 1 : 3);
        // Everything but the frame belongs to the picture and lies in its box.
        int inBox = 0;
        for (const CanvasOp &op : canvas.ops()) {
            // The block stays at its default position, so its frame is the rectangle that starts
            // at (0, 0). Texts are counted above.
            if (op.kind == CanvasOp::Text || (op.kind == CanvasOp::Rectangle && op.points[0] == QPoint(0, 0)))
                continue;
            // In location-only mode lines are not skipped, so a stray divider would fail the box
            // check below.
            if (op.kind == CanvasOp::Line && !c.locationOnly)
                continue; // the dividers
            for (const QPoint &p : op.points) {
                EXPECT_TRUE(p.x() >= 200 && p.x() <= 200 + WellImageWidth && p.y() >= 100 &&
                            p.y() <= 100 + WellImageHeight);
            }
            // Counts the operations left after the skips; whether they lie in the box is checked
            // point by point above.
            ++inBox;
        }
        EXPECT_EQ(inBox > 0, c.picture);
    }
}

TEST(ReportWrappedText, BreaksAtSpacesAndMeasures)
{
    RecordingCanvas canvas;
    // The last argument turns drawing off and leaves the measuring. "alpha beta" fills the 100
    // units exactly and still fits, so two lines of 20 give 40.
    EXPECT_EQ(DrawWrappedText(canvas, "alpha beta gamma", 0, 0, 100, false, false), 40);
    EXPECT_TRUE(canvas.ops().isEmpty());
    // The newline forces a break, and a word wider than the box gets a line of its own: three
    // lines, 60 high.
    EXPECT_EQ(DrawWrappedText(canvas, "alpha beta gamma\nlonglonglongword", 10, 5, 110, true), 60);
    EXPECT_EQ(canvas.texts(), (QStringList{"alpha beta", "gamma", "longlonglongword"}));
    const auto t = canvas.ops(CanvasOp::Text);
    EXPECT_EQ(t[0].points[0], QPoint(10, 5));
    // The centring offsets correspond to lines one character wider than the printed text: (110 -
    // 60) / 2 = 25 here and (110 - 170) / 2 = -30 for the long word.
    EXPECT_EQ(t[1].points[0], QPoint(10 + 25, 25));
    EXPECT_EQ(t[2].points[0], QPoint(10 - 30, 45)); // wider than the box: centred, not clipped
    // Empty text takes no height at all, not one blank line.
    EXPECT_EQ(DrawWrappedText(canvas, "", 0, 0, 100, false), 0);
}

} // namespace
