// The report user fields on the preview, on the recording canvas (every
// character 10 page units wide, every line 20 high): which field the mouse
// is over, how a drag moves a field in whole millimetres, and which
// selection frames each page kind draws.
#include "views/reports/report_view.h"

#include "views/charts/analysis_chart.h"
#include "charts/cm_chart.h"
#include "model/analysis.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "foundation/settings/user_field.h"
#include "platform/color.h"
#include "solutions/method_catalogues.h"

#include "model/project_samples.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

class ReportViewFields : public test::ProjectTest {
protected:
    void SetUp() override
    {
        test::ProjectTest::SetUp();
        InitializeMethods();
        open("fetter-theis.brv");
        view.OnInvalidateReportRect = [this](const QRect &r) { invalidated.push_back(r); };
    }

    void open(const char *name)
    {
        QString error;
        p = TProject::OpenFile(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/") + QLatin1String(name), error);
        ASSERT_NE(p, nullptr) << error.toStdString();
        renderer.SetProject(p.get());
        chart.SetChartWidthAuto(true);
        chart.SetChartHeightAuto(true);
        view.SetProject(p.get());
        view.SetAnalysisChart(&chart, &renderer);
    }

    // A visible field at its own place (in mm) with a caption.
    static void place(TUserField *f, int x, int y, const QString &caption)
    {
        f->SetVisible(true);
        f->SetDefaultPos(false);
        f->SetX(x);
        f->SetY(y);
        f->SetCaption(caption);
    }

    // The dashed blue frames drawn on c.
    static QVector<QRect> frames(const RecordingCanvas &c)
    {
        QVector<QRect> out;
        for (const CanvasOp &op : c.ops(CanvasOp::Rectangle))
            if (op.pen.style == PenStyle::Dash && op.pen.color == static_cast<CanvasColor>(clBlue))
                out.push_back(QRect(op.points[0], op.points[1]));
        return out;
    }

    std::unique_ptr<TProject> p;
    TCmChart chart;
    TAnalysisChartRenderer renderer;
    TReportView view;
    RecordingCanvas canvas;
    std::vector<QRect> invalidated;
};

TEST_F(ReportViewFields, HitTestFindsOnlyVisibleFieldsAtPlacesOfTheirOwn)
{
    p->ActiveTest()->SetStrUser(QStringLiteral("abc"));
    view.LastItemDisplayed = p->ActivePT()->AnalysisList()->Items(0);
    place(TestField, 25, 40, QStringLiteral("Job")); // "Job: abc" = 80 x 20 at (250, 400)
    EXPECT_EQ(view.UserFieldRect(canvas, TestField), QRect(250, 400, 80, 20));

    struct Case {
        const char *what;
        bool visible, defaultPos;
        QPoint at;
        bool hit;
    };
    const Case cases[] = {
        {"inside", true, false, {255, 405}, true},       {"top-left corner", true, false, {250, 400}, true},
        {"right of it", true, false, {330, 405}, false}, {"below it", true, false, {255, 420}, false},
        {"invisible", false, false, {255, 405}, false},  {"at the default position", true, true, {255, 405}, false},
    };
    for (const Case &c : cases) {
        TestField->SetVisible(c.visible);
        TestField->SetDefaultPos(c.defaultPos);
        view.UnselectUserFields();
        invalidated.clear();
        TUserField *hit = view.HitTestUserFields(canvas, c.at);
        EXPECT_EQ(hit, c.hit ? TestField : nullptr) << c.what;
        EXPECT_EQ(TestField->Selected(), c.hit) << c.what;
        EXPECT_EQ(invalidated.size(), c.hit ? 1u : 0u) << c.what;
    }
    // Hovering on the selected field repaints nothing more.
    TestField->SetVisible(true);
    TestField->SetDefaultPos(false);
    view.HitTestUserFields(canvas, {255, 405});
    invalidated.clear();
    EXPECT_EQ(view.HitTestUserFields(canvas, {260, 410}), TestField);
    EXPECT_TRUE(invalidated.empty());
    EXPECT_EQ(view.DraggingSourceRect, QRect(250, 400, 80, 20));

    // Of two fields under the mouse the later one in the list is found,
    // and both are marked.
    view.UnselectUserFields();
    place(AnalysisField, 26, 40, QStringLiteral("Ana"));
    EXPECT_EQ(view.HitTestUserFields(canvas, {265, 405}), AnalysisField);
    EXPECT_TRUE(TestField->Selected());
    EXPECT_TRUE(AnalysisField->Selected());
    EXPECT_EQ(view.GetSelectedUserField(), TestField);
}

TEST_F(ReportViewFields, MovingOffTheSelectedFieldUnselectsIt)
{
    view.LastItemDisplayed = p->ActivePT()->AnalysisList()->Items(0);
    place(TestField, 25, 40, QStringLiteral("Job"));
    EXPECT_TRUE(view.UserFieldMouseMove(canvas, {255, 405}));
    EXPECT_EQ(view.DraggedUserField, TestField);
    invalidated.clear();
    EXPECT_FALSE(view.UserFieldMouseMove(canvas, {600, 600}));
    EXPECT_FALSE(TestField->Selected());
    EXPECT_EQ(view.DraggedUserField, nullptr);
    EXPECT_EQ(invalidated, std::vector<QRect>{QRect(250, 400, 50, 20)}); // "Job: " without a user text
    // No field under the mouse: pressing and releasing drags nothing.
    EXPECT_FALSE(view.UserFieldMouseDown({600, 600}));
    EXPECT_EQ(view.UserFieldMouseUp({700, 700}), nullptr);
    EXPECT_EQ(TestField->X(), 25);
}

TEST_F(ReportViewFields, DragMovesTheFieldByWholeMillimetres)
{
    view.LastItemDisplayed = p->ActivePT()->AnalysisList()->Items(0);
    struct Case {
        QPoint by;  // page units
        int dx, dy; // mm
    };
    const Case cases[] = {
        {{25, 0}, 2, 0}, {{9, 0}, 0, 0}, {{0, 0}, 0, 0}, {{-25, -19}, -2, -1}, {{10, 31}, 1, 3},
    };
    for (const Case &c : cases) {
        place(TestField, 25, 40, QStringLiteral("Job"));
        const QPoint start(255, 405);
        ASSERT_TRUE(view.UserFieldMouseMove(canvas, start));
        ASSERT_TRUE(view.UserFieldMouseDown(start));
        EXPECT_TRUE(view.DraggingField);
        EXPECT_EQ(view.DraggingRect, QRect(250, 400, 50, 20));
        view.UserFieldMouseMove(canvas, start + c.by);
        EXPECT_EQ(view.DraggingRect, QRect(250, 400, 50, 20).translated(c.by));

        // The outline follows the mouse, solid blue, 0.2 mm.
        RecordingCanvas outline;
        view.DrawDraggingOutline(outline);
        const QVector<CanvasOp> rects = outline.ops(CanvasOp::Rectangle);
        ASSERT_EQ(rects.size(), 1);
        EXPECT_EQ(rects[0].points[0], QPoint(250, 400) + c.by);
        EXPECT_EQ(rects[0].pen.color, static_cast<CanvasColor>(clBlue));
        EXPECT_EQ(rects[0].pen.width, 2);
        EXPECT_EQ(rects[0].brush.style, BrushStyle::Clear);

        EXPECT_EQ(view.UserFieldMouseUp(start + c.by), TestField);
        EXPECT_FALSE(view.DraggingField);
        EXPECT_EQ(TestField->X(), 25 + c.dx) << c.by.x();
        EXPECT_EQ(TestField->Y(), 40 + c.dy) << c.by.y();
        RecordingCanvas after;
        view.DrawDraggingOutline(after);
        EXPECT_TRUE(after.ops().isEmpty());
    }
}

TEST_F(ReportViewFields, SlugTestDischargeFieldIsHitOnlyThroughItsCaption)
{
    open("lincoln-county-slug.brv");
    ASSERT_NE(p->ActiveST(), nullptr);
    view.LastItemDisplayed = p->ActiveST()->AnalysisList()->Items(0);
    place(DischargeField, 20, 30, QStringLiteral("Rate"));
    EXPECT_TRUE(view.GetUserFieldText(DischargeField).isEmpty());
    EXPECT_EQ(view.UserFieldRect(canvas, DischargeField), QRect(200, 300, 60, 20)); // "Rate: "
    EXPECT_EQ(view.HitTestUserFields(canvas, {255, 305}), DischargeField);
    view.UnselectUserFields();
    EXPECT_EQ(view.HitTestUserFields(canvas, {265, 305}), nullptr);
}

TEST_F(ReportViewFields, EachPageFramesTheSelectedFieldsItShows)
{
    TPumptest *pt = p->ActivePT();
    pt->SetStrUser(QStringLiteral("t"));
    place(TestField, 10, 10, QStringLiteral("T"));
    place(DischargeField, 10, 20, QStringLiteral("D"));
    place(WaterlevelField, 10, 30, QStringLiteral("W"));
    place(AnalysisField, 10, 40, QStringLiteral("A"));
    for (TUserField *f : {TestField, DischargeField, WaterlevelField, AnalysisField})
        f->SetSelected(true);
    TAnalysis *a = pt->AnalysisList()->Items(0);
    a->SetStrUser(QStringLiteral("aa"));
    struct Case {
        const char *what;
        const TObject *obj;
        QVector<int> tops; // of the frames, page units
    };
    const Case cases[] = {
        {"analysis", a, {100, 200, 400}},
        {"water levels", pt->WaterlevelList->Items(1), {100, 200, 300}},
        {"analyses summary", pt->AnalysisList(), {100, 200}},
        {"wells", p->Wells.get(), {}},
        {"site plan", p.get(), {}},
    };
    for (const Case &c : cases) {
        RecordingCanvas page;
        view.DrawPage(c.obj, page, false);
        QVector<int> tops;
        for (const QRect &r : frames(page))
            tops.push_back(r.top());
        EXPECT_EQ(tops, c.tops) << c.what;
        // Printing draws no frame.
        RecordingCanvas printed;
        view.DrawPage(c.obj, printed, true);
        EXPECT_TRUE(frames(printed).isEmpty()) << c.what;
    }
    // The frame covers caption, ": " and the user text.
    RecordingCanvas page;
    view.DrawPage(a, page, false);
    EXPECT_EQ(frames(page).back(), QRect(QPoint(100, 400), QPoint(150, 420))); // "A: aa"
    // An unselected field has no frame.
    AnalysisField->SetSelected(false);
    page.clear();
    view.DrawPage(a, page, false);
    EXPECT_EQ(frames(page).size(), 2);
}

TEST_F(ReportViewFields, AFieldMovedOntoThePageContentIsWrittenLast)
{
    // Dropped where the chart, the results or a data table are: nothing
    // of the page may be drawn over it, printed or on the preview.
    TPumptest *pt = p->ActivePT();
    TAnalysis *a = pt->AnalysisList()->Items(0);
    a->SetStrUser(QStringLiteral("aa"));
    pt->WaterlevelList->Items(1)->SetStrUser(QStringLiteral("ww"));
    place(AnalysisField, 60, 150, QStringLiteral("A"));
    place(WaterlevelField, 60, 150, QStringLiteral("W"));
    struct Case {
        const char *what;
        const TObject *obj;
        QString text;
    };
    const Case cases[] = {{"analysis", a, QStringLiteral("A: aa")},
                          {"water levels", pt->WaterlevelList->Items(1), QStringLiteral("W: ww")}};
    for (const Case &c : cases)
        for (const bool printing : {true, false}) {
            RecordingCanvas page;
            ASSERT_TRUE(view.DrawPage(c.obj, page, printing));
            const QVector<CanvasOp> &ops = page.ops();
            ASSERT_FALSE(ops.isEmpty());
            EXPECT_EQ(page.texts().count(c.text), 1) << c.what;
            EXPECT_EQ(ops.back().kind, CanvasOp::Text) << c.what << printing;
            EXPECT_EQ(ops.back().text, c.text) << c.what << printing;
            EXPECT_EQ(ops.back().points[0], QPoint(600, 1500)) << c.what;
            EXPECT_EQ(ops.back().brush.style, BrushStyle::Clear) << c.what;
        }
    // At its place in the header it is written with the header, once.
    AnalysisField->SetDefaultPos(true);
    RecordingCanvas page;
    view.DrawPage(a, page, true);
    const CanvasOp *field = page.findText(QStringLiteral("A: aa"));
    ASSERT_NE(field, nullptr);
    EXPECT_LT(field->points[0].y(), view.fAnalysisHeader.Top() + view.fAnalysisHeader.Height());
    EXPECT_EQ(page.texts().count(QStringLiteral("A: aa")), 1);
}

TEST_F(ReportViewFields, SheetPixelsAndPagePointsConvertBothWays)
{
    // 4 pixels a millimetre at 100 %: a pixel is 2.5 page units.
    view.ZoomMode = TReportZoom::Percent;
    view.Ratio = 100;
    MappingCanvas m;
    view.SetReportMapping(m, canvas.caps(), QSize(800, 600), QPoint(0, 0));
    EXPECT_EQ(TReportView::ReportDeviceToPage(m, QPoint(100, 40)), QPoint(250, 100));
    EXPECT_EQ(TReportView::ReportPageToDevice(m, QRect(250, 100, 80, 20)), QRect(QPoint(100, 40), QPoint(132, 48)));
    view.Ratio = 200;
    view.SetReportMapping(m, canvas.caps(), QSize(800, 600), QPoint(0, 0));
    EXPECT_EQ(TReportView::ReportDeviceToPage(m, QPoint(100, 40)), QPoint(125, 50));
    // Nothing is repainted for an empty rectangle.
    view.InvalidateReportRect(QRect(0, 0, 0, 0));
    EXPECT_TRUE(invalidated.empty());
}

} // namespace
} // namespace brv
