// The analysis inspector and curve matching with the Fetter example: method
// and assumption choices, axis and parameter edits, and the type-curve drag.
#include "ui/pages/analysis_page_fixture.h"

#include "charts/gui/cm_chart_window.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/analysis_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace brv;

namespace {

using AnalysisInspectorTest = AnalysisPageTest;

// Panel tags of the inspector.
constexpr int kDrawdownAxis = 3, kAssumptions = 5, kMethods = 8;

QTreeWidgetItem *methodItem(TAnalysisInspector *I, const TMethod *M)
{
    QTreeWidgetItem *panel = I->Panel(kMethods);
    for (int i = 0; i < panel->childCount(); ++i)
        if (I->ObjectOf(panel->child(i)) == M)
            return panel->child(i);
    return nullptr;
}

int resultPanels(TAnalysisInspector *I)
{
    int n = 0;
    for (int i = 0; i < I->topLevelItemCount(); ++i)
        n += I->PanelTag(I->topLevelItem(i)) > 20;
    return n;
}

TEST_F(AnalysisInspectorTest, MethodAndAssumptionChangesUpdateTheInspector)
{
    TAnalysisInspector *I = window->Inspector;
    ASSERT_NE(I, nullptr);
    EXPECT_EQ(I->Pressed(kMethods), methodItem(I, PumptestMethods->Items(0)));
    EXPECT_EQ(resultPanels(I), 1);
    EXPECT_EQ(I->Text(kAssumptions, 0), QStringLiteral("Confined"));
    EXPECT_FALSE(I->ItemVisible(kAssumptions, 7)); // aquitard storage is Hantush's
    shot("inspector_theis.png");

    // The Hantush button: method, pressed item, assumptions and the results
    // with the leakage parameter.
    QTreeWidgetItem *hantush = methodItem(I, PumptestMethods->Items(1));
    ASSERT_NE(hantush, nullptr);
    I->Click(hantush);
    EXPECT_EQ(analysis()->Method(), PumptestMethods->Items(1));
    EXPECT_EQ(I->Pressed(kMethods), hantush);
    EXPECT_EQ(I->Text(kAssumptions, 0), QStringLiteral("Leaky"));
    EXPECT_TRUE(I->ItemVisible(kAssumptions, 7));
    int shown = 0;
    for (int i = 0; i < params().Count(); ++i)
        shown += !I->ItemsOf(params()[i], 20).isEmpty();
    EXPECT_GE(shown, 3);

    // Back to confined through the assumption: the method follows.
    I->SetText(kAssumptions, 0, QStringLiteral("Confined"));
    I->Commit(I->Item(kAssumptions, 0));
    EXPECT_EQ(analysis()->Method(), PumptestMethods->Items(0));
    EXPECT_EQ(I->Pressed(kMethods), methodItem(I, PumptestMethods->Items(0)));
    EXPECT_TRUE(window->IsChanged);
}

TEST_F(AnalysisInspectorTest, AxisAndParameterEdits)
{
    TAnalysisInspector *I = window->Inspector;
    TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();

    // A number fixes the limit; text that is not one goes back to Auto.
    I->SetText(kDrawdownAxis, 4, QStringLiteral("20"));
    I->Commit(I->Item(kDrawdownAxis, 4));
    EXPECT_EQ(chart.LeftAxis()->Max(), 20);
    EXPECT_FALSE(chart.LeftAxis()->MaxAuto());
    I->SetText(kDrawdownAxis, 4, QStringLiteral("x"));
    I->Commit(I->Item(kDrawdownAxis, 4));
    EXPECT_TRUE(chart.LeftAxis()->MaxAuto());
    EXPECT_EQ(I->Text(kDrawdownAxis, 4), QStringLiteral("Auto"));
    EXPECT_EQ(chart.LeftAxis()->Max(), 10); // the upper decade of the largest drawdown, 3.3 m

    // Scale: linear.
    I->SetText(kDrawdownAxis, 2, QStringLiteral("Linear"));
    I->Commit(I->Item(kDrawdownAxis, 2));
    EXPECT_FALSE(chart.LeftAxis()->Log());

    // A parameter typed into its result item.
    QList<QTreeWidgetItem *> sItems = I->ItemsOf(params()[1], 20);
    ASSERT_EQ(sItems.size(), 1);
    auto *edit = qobject_cast<QLineEdit *>(I->itemWidget(sItems[0], 1));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("3E-5"));
    I->Commit(sItems[0]);
    EXPECT_DOUBLE_EQ(S(), 3e-5);
}

TEST_F(AnalysisInspectorTest, TypeCurveDragChangesTAndSByTheMouseRatios)
{
    analysis()->SetDimless(true);
    window->ShowAnalysis(analysis(), true);
    QApplication::processEvents();
    shot("analysis_dimless.png");
    TCmChartWindow *w = window->AnalysisPage->CmChartAnalysis;
    TCmChart &chart = w->Chart();
    const QPoint from(w->PaintBox()->width() / 2, w->PaintBox()->height() / 2);
    const QPoint to = from + QPoint(60, -40);
    TDblPoint a, b;
    ASSERT_TRUE(chart.MapMousePosReal(from.x(), from.y(), *chart.TopAxis(), *chart.LeftAxis(), a));
    ASSERT_TRUE(chart.MapMousePosReal(to.x(), to.y(), *chart.TopAxis(), *chart.LeftAxis(), b));
    const double t0 = params()[0]->Value(), s0 = S();

    QTest::mousePress(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w->PaintBox(), from + QPoint(20, -10));
    QTest::mouseMove(w->PaintBox(), to);
    QTest::mouseRelease(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, to);

    // Drawdown grows with T, time with T / S.
    EXPECT_NEAR(params()[0]->Value() / t0, b.y / a.y, 1e-9);
    EXPECT_NEAR(S() / s0, (b.y / a.y) / (b.x / a.x), 1e-9);
    EXPECT_FALSE(window->Dragging);

    // Zoom mode: no drag.
    const double t1 = params()[0]->Value();
    window->SetAnalysisMouseMode(csZooming);
    QTest::mousePress(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w->PaintBox(), to);
    QTest::mouseRelease(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(params()[0]->Value(), t1);
}

TEST_F(AnalysisInspectorTest, DragThroughValuesAtOrBelowZeroLeavesTheParameters)
{
    analysis()->SetDimless(true);
    window->ShowAnalysis(analysis(), true);
    TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();
    chart.LeftAxis()->SetLog(false);
    chart.LeftAxis()->SetMin(-10);
    chart.LeftAxis()->SetMinAuto(false);
    chart.LeftAxis()->SetMax(10);
    chart.LeftAxis()->SetMaxAuto(false);
    chart.LeftAxis()->SetInvert(false);
    TCmChartWindow *w = window->AnalysisPage->CmChartAnalysis;
    w->PaintBox()->update();
    const double t0 = params()[0]->Value(), s0 = S();
    // The minimum at the top: from the lower part (positive drawdowns) to
    // the upper part (negative ones).
    const QPoint from(w->PaintBox()->width() / 2, w->PaintBox()->height() * 2 / 3);
    const QPoint to(from.x() + 30, w->PaintBox()->height() / 3);
    TDblPoint b;
    ASSERT_TRUE(chart.MapMousePosReal(to.x(), to.y(), *chart.TopAxis(), *chart.LeftAxis(), b));
    ASSERT_LT(b.y, 0);
    QTest::mousePress(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w->PaintBox(), to);
    QTest::mouseRelease(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(params()[0]->Value(), t0);
    EXPECT_EQ(S(), s0);
    EXPECT_FALSE(std::isnan(params()[0]->Value()));
}

TEST_F(AnalysisInspectorTest, SlugTestDragMovesItsTransmissivityOnly)
{
    window->IsChanged = false;
    window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/lincoln-county-slug.brv"));
    window->PageControlMain->setCurrentWidget(window->TabSheetAna);
    window->SetGUIAnalysis(window->ActiveTest()->AnalysisList()->Items(0));
    ASSERT_NE(analysis(), nullptr);
    ASSERT_NE(analysis()->ActiveList(), nullptr);
    // A slug-test analysis starts as the time-drawdown view: the method
    // button of Cooper-Bredehoeft-Papadopulos makes it a type-curve one.
    QTreeWidgetItem *cbp = methodItem(window->Inspector, SlugtestMethods->Items(0));
    ASSERT_NE(cbp, nullptr);
    const double fitted = params()[0]->Value();
    window->Inspector->Click(cbp);
    EXPECT_FALSE(analysis()->TimeDrawdown());
    EXPECT_EQ(params()[0]->Value(), fitted); // the same method keeps its fit
    analysis()->SetDimless(true);
    window->ShowAnalysis(analysis(), true);
    QApplication::processEvents();
    shot("analysis_slug_dimless.png");
    TCmChartWindow *w = window->AnalysisPage->CmChartAnalysis;
    TCmChart &chart = w->Chart();
    const QPoint from(w->PaintBox()->width() / 2, w->PaintBox()->height() / 2);
    const QPoint to = from + QPoint(50, -30);
    TDblPoint a, b;
    ASSERT_TRUE(chart.MapMousePosReal(from.x(), from.y(), *chart.TopAxis(), *chart.LeftAxis(), a));
    ASSERT_TRUE(chart.MapMousePosReal(to.x(), to.y(), *chart.TopAxis(), *chart.LeftAxis(), b));
    const double t0 = params()[0]->Value(), s0 = params()[1]->Value();
    QTest::mousePress(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w->PaintBox(), to);
    QTest::mouseRelease(w->PaintBox(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_NEAR(params()[0]->Value() / t0, b.x / a.x, 1e-9);
    EXPECT_EQ(params()[1]->Value(), s0);
}

// A check item shows its value by its box alone: a value given as text
// ticks or clears the box, and nothing of that text is painted in the cell
// beside the indicator, whichever way the box was ticked before.
TEST(AnalysisInspectorCheck, TextValueTicksTheBoxAndLeavesTheCellEmpty)
{
    TAnalysisInspector I;
    I.resize(320, 200);
    I.AddPanel(0, QStringLiteral("Map properties"));
    QTreeWidgetItem *item = I.AddCheck(0, 17, QStringLiteral("Color shading"));
    I.show();
    auto *box = qobject_cast<QCheckBox *>(I.itemWidget(item, 1));
    ASSERT_NE(box, nullptr);
    const struct {
        const char *text;
        bool ticked;
    } cases[] = {{"True", true}, {"false", false}, {"1", true}, {"0", false}, {"true", true}, {"", false}};
    // Pixels right of the indicator that are not the colour of the view.
    const auto marks = [&] {
        QApplication::processEvents();
        const QImage shot = I.viewport()->grab().toImage();
        const QRect cell = I.visualItemRect(item).intersected(box->geometry());
        const int from = box->geometry().left() + I.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 3;
        const QRgb base = I.palette().color(QPalette::Base).rgb();
        int marked = 0;
        for (int x = from; x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                marked += shot.pixel(x, y) != base;
        return marked;
    };
    int commits = 0;
    QObject::connect(&I, &TAnalysisInspector::EditUpdate, [&] { ++commits; });
    for (bool clickedFirst : {false, true}) {
        if (clickedFirst)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        for (const auto &c : cases) {
            I.SetText(item, QString::fromLatin1(c.text));
            EXPECT_EQ(I.Checked(0, 17), c.ticked) << c.text;
            EXPECT_EQ(marks(), 0) << c.text << (clickedFirst ? " after a click" : "");
        }
    }
    // Nor is a text that the item itself holds painted under its box.
    item->setText(1, QStringLiteral("True"));
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(commits, 1); // the click; a value shown is no commit
    // A text that names no state leaves the box as it is.
    I.SetText(item, QStringLiteral("1"));
    I.SetText(item, QStringLiteral("perhaps"));
    EXPECT_TRUE(I.Checked(0, 17));
}

} // namespace
