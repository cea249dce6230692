// The inspector's type-curve, discharge-axis, font and colour items, the
// parameter menu of the result panels and the parameter window's link to
// the inspector, with the Fetter example.
#include "ui/pages/analysis_page_fixture.h"

#include "charts/gui/cm_chart_window.h"
#include "model/analysis_dialogs.h"
#include "model/datalist.h"
#include "model/field_test.h"
#include "model/gui/model_dialogs_qt.h"
#include "model/model_dialogs.h"
#include "model/well.h"
#include "platform/format.h"
#include "model/gui/form_analysis_params.h"
#include "solutions/gui/frame_param.h"
#include "solutions/solution_dialogs.h"
#include "solutions/typecurve.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/analysis_page.h"
#include "ui/app/program.h"

#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>
#include <QMenu>
#include <QScrollBar>

using namespace brv;

namespace {

// Panel tags of the inspector.
constexpr int kDiagram = 1, kTimeAxis = 2, kDrawdownAxis = 3, kDisplay = 4, kAssumptions = 5, kTypecurves = 6, kMethods = 8,
              kDischargeAxis = 9;

class InspectorPanelsTest : public AnalysisPageTest {
protected:
    void SetUp() override
    {
        AnalysisPageTest::SetUp();
        I = window->Inspector;
        ASSERT_NE(I, nullptr);
    }
    TCmChart &chart() const { return window->AnalysisPage->CmChartAnalysis->Chart(); }
    // The inspector alone at the height of all its rows, saved with
    // BRIVANTO_SHOTS=<folder>.
    void inspectorShot(const char *name)
    {
        const QByteArray dirName = qgetenv("BRIVANTO_SHOTS");
        if (dirName.isEmpty())
            return;
        const QSize size = I->size();
        int rows = 0;
        for (QTreeWidgetItemIterator it(I); *it; ++it)
            rows += !(*it)->isHidden() && (!(*it)->parent() || (*it)->parent()->isExpanded());
        I->resize(size.width(), rows * I->sizeHintForRow(0) + 8);
        QApplication::processEvents();
        I->grab().save(QString::fromLocal8Bit(dirName) + QLatin1Char('/') + QLatin1String(name));
        I->resize(size);
    }
    // The window of the run, opened through the tool bar command.
    TFormAnalysisParams *openParameterWindow()
    {
        CreateRunWindows(*window);
        window->ViewParameters->trigger();
        return window->FormAnalysisParams;
    }
    QTreeWidgetItem *methodItem(const TMethod *M) const
    {
        QTreeWidgetItem *panel = I->Panel(kMethods);
        for (int i = 0; i < panel->childCount(); ++i)
            if (I->ObjectOf(panel->child(i)) == M)
                return panel->child(i);
        return nullptr;
    }
    QList<QTreeWidgetItem *> curveItems() const
    {
        QList<QTreeWidgetItem *> items;
        QTreeWidgetItem *panel = I->Panel(kTypecurves);
        for (int i = 1; panel && i < panel->childCount(); ++i)
            items << panel->child(i);
        return items;
    }
    void commit(int panel, int tag, const QString &text)
    {
        I->SetText(panel, tag, text);
        I->Commit(I->Item(panel, tag));
    }
    // The time-drawdown view with the discharge diagram under it.
    void showDischarge()
    {
        I->Click(I->Item(kMethods, 17));
        ASSERT_TRUE(analysis()->TimeDrawdown());
        I->SetChecked(kDisplay, 5, true);
        I->Commit(I->Item(kDisplay, 5));
        ASSERT_TRUE(analysis()->ViewDischarge());
    }

    TAnalysisInspector *I = nullptr;
    ScopedSolutionDialogs dialogs;
};

// The type-curve dialog as a script: the model it picks and the button.
struct CurveDialog {
    TMethod *pick = nullptr;
    bool ok = true;
    int runs = 0;
    TMethod *shownMethod = nullptr;
    bool operator()(TTypecurveDialogState &state, const std::function<void(const TTypecurveDialogState &)> &)
    {
        ++runs;
        shownMethod = state.Method;
        if (pick)
            state.Method = pick;
        state.ParamTexts.clear();
        for (int i = 0; state.Method && i < state.Method->DimLessParams.Count(); ++i)
            state.ParamTexts << QStringLiteral("0.5");
        return ok;
    }
};

QString shownName(const TMethod *M) { return QString(M->Name()).replace(QStringLiteral("&&"), QStringLiteral("&")); }

TEST_F(InspectorPanelsTest, TypeCurvesAreAddedEditedAndDeletedThroughTheInspector)
{
    TAnalysis *A = analysis();
    ASSERT_TRUE(I->ItemVisible(kTypecurves, 1));
    EXPECT_EQ(I->Item(kTypecurves, 1)->text(0), window->AnalysisAddTypecurve->text());
    EXPECT_TRUE(curveItems().isEmpty());

    // Cancel adds nothing.
    CurveDialog dialog;
    dialog.ok = false;
    dialogs->typecurveDialog = std::ref(dialog);
    I->Click(I->Item(kTypecurves, 1));
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(A->TypecurveList->Count(), 0);
    EXPECT_TRUE(curveItems().isEmpty());

    // OK: the curve is the analysis's and listed under its method's name.
    TMethod *hantush = PumptestMethods->Items(1);
    dialog = CurveDialog{hantush, true};
    window->IsChanged = false;
    I->Click(I->Item(kTypecurves, 1));
    ASSERT_EQ(A->TypecurveList->Count(), 1);
    TTypecurve *curve = A->TypecurveList->Items(0);
    ASSERT_EQ(curveItems().size(), 1);
    EXPECT_EQ(I->ObjectOf(curveItems()[0]), curve);
    EXPECT_EQ(curveItems()[0]->text(0), shownName(hantush));
    EXPECT_TRUE(window->IsChanged);

    // A second one, then a redraw of the page lists both once.
    dialog = CurveDialog{PumptestMethods->Items(0), true};
    I->Click(I->Item(kTypecurves, 1));
    window->ShowAnalysis(A, true);
    ASSERT_EQ(curveItems().size(), 2);
    EXPECT_EQ(I->ObjectOf(curveItems()[1]), A->TypecurveList->Items(1));
    QApplication::processEvents();
    inspectorShot("inspector_typecurves.png");

    // A click on a curve edits it: the dialog opens on its model, and the
    // item follows the new one.
    TMethod *other = PumptestMethods->Items(3);
    dialog = CurveDialog{other, true};
    I->Click(curveItems()[0]);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(dialog.shownMethod, hantush);
    EXPECT_EQ(curve->Method, other);
    EXPECT_EQ(curveItems()[0]->text(0), shownName(other));
    EXPECT_EQ(A->TypecurveList->Count(), 2);

    // The context menu deletes a curve only from a curve's item.
    EXPECT_EQ(window->IBarAnalysisMouseDown(I->Item(kDiagram, 0)), window->PopupMenuAnalysisBar);
    EXPECT_FALSE(window->Delete4->isEnabled());
    window->Delete4->trigger();
    EXPECT_EQ(A->TypecurveList->Count(), 2);
    EXPECT_EQ(window->IBarAnalysisMouseDown(curveItems()[0]), window->PopupMenuAnalysisBar);
    EXPECT_TRUE(window->Delete4->isEnabled());
    window->IsChanged = false;
    window->Delete4->trigger();
    ASSERT_EQ(A->TypecurveList->Count(), 1);
    EXPECT_NE(A->TypecurveList->Items(0), curve);
    ASSERT_EQ(curveItems().size(), 1);
    EXPECT_EQ(I->ObjectOf(curveItems()[0]), A->TypecurveList->Items(0));
    EXPECT_TRUE(window->IsChanged);

    // The time-drawdown view has no type curves.
    I->Click(I->Item(kMethods, 17));
    EXPECT_TRUE(I->Panel(kTypecurves)->isHidden());
}

TEST_F(InspectorPanelsTest, FontAndColourItemsCommitWhatTheDialogsReturn)
{
    TStreamFont chosen;
    chosen.SetFontName(QStringLiteral("Courier New"));
    chosen.SetSize(14);
    chosen.SetBold(true);
    bool cancel = false;
    int asked = 0;
    I->FontDialog = [&](const TStreamFont &) -> std::optional<TStreamFont> {
        ++asked;
        if (cancel)
            return std::nullopt;
        return chosen;
    };
    struct Case {
        int panel, tag;
        std::function<const TStreamFont &()> font;
    };
    const Case cases[] = {
        {kDrawdownAxis, 1, [&]() -> const TStreamFont & { return chart().LeftAxis()->CaptionFont(); }},
        {kDrawdownAxis, 6, [&]() -> const TStreamFont & { return chart().LeftAxis()->Font(); }},
        {kTimeAxis, 1, [&]() -> const TStreamFont & { return chart().TopAxis()->CaptionFont(); }},
        {kTimeAxis, 6, [&]() -> const TStreamFont & { return chart().TopAxis()->Font(); }},
        {kDiagram, 7, [&]() -> const TStreamFont & { return chart().LegendFont(); }},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(I->ItemVisible(c.panel, c.tag)) << c.panel << '/' << c.tag;
        // Cancel changes nothing.
        cancel = true;
        const QString before = c.font().FontName();
        I->ChooseValue(I->Item(c.panel, c.tag));
        EXPECT_EQ(c.font().FontName(), before);
        cancel = false;
        I->ChooseValue(I->Item(c.panel, c.tag));
        EXPECT_EQ(c.font().FontName(), QStringLiteral("Courier New")) << c.panel << '/' << c.tag;
        EXPECT_EQ(c.font().Size(), 14);
        EXPECT_TRUE(c.font().Bold());
        EXPECT_TRUE(I->Text(c.panel, c.tag).startsWith(QStringLiteral("Courier New, 14 pt")));
    }
    EXPECT_EQ(asked, 10);

    // The fonts are part of the analysis's chart layout: a redraw keeps them.
    window->ShowAnalysis(analysis(), true);
    EXPECT_EQ(chart().LeftAxis()->CaptionFont().FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(chart().LegendFont().Size(), 14);
    EXPECT_TRUE(I->Text(kDiagram, 7).startsWith(QStringLiteral("Courier New, 14 pt")));

    // The fill colour of the discharge diagram.
    showDischarge();
    I->ColorDialog = [](TColor) -> std::optional<TColor> { return clRed; };
    I->ChooseValue(I->Item(kDischargeAxis, 12));
    EXPECT_EQ(analysis()->FillQColor(), clRed);
    EXPECT_EQ(I->ColorValue(kDischargeAxis, 12), clRed);
    I->ColorDialog = [](TColor) -> std::optional<TColor> { return std::nullopt; };
    I->ChooseValue(I->Item(kDischargeAxis, 12));
    EXPECT_EQ(analysis()->FillQColor(), clRed);
}

TEST_F(InspectorPanelsTest, DiagramValuesStayWithinTheRangesOfTheirItems)
{
    // Sizes are typed as text; far too large a number once wrapped round
    // to a negative chart width in 0.1 mm.
    struct Case {
        int tag;
        const char *typed;
        int shown; // mm, or the analysis's own value
    } cases[] = {
        {0, "300000000", 2000},
        {1, "300000000", 2000},
        {0, "3", 10},
        {0, "150", 150},
        {1, "120", 120},
        {2, "300000000", 500},
        {3, "-20", 0},
        {4, "25", 25},
        {5, "501", 500},
        {8, "1000", 100},
        {8, "0", 1},
        {9, "2147483647", 100},
        {9, "3", 3},
    };
    for (const Case &c : cases) {
        // A spin item shows only what its range allows, so the typed text
        // is handed over as the editor would commit it.
        emit I->EditUpdate(kDiagram, c.tag, nullptr, QString::fromLatin1(c.typed));
        const int stored = c.tag == 0   ? chart().ChartWidth() / 10
                           : c.tag == 1 ? chart().ChartHeight() / 10
                           : c.tag == 2 ? chart().MarginLeft() / 10
                           : c.tag == 3 ? chart().MarginTop() / 10
                           : c.tag == 4 ? chart().MarginRight() / 10
                           : c.tag == 5 ? chart().MarginBottom() / 10
                           : c.tag == 8 ? analysis()->MarkerSize()
                                        : analysis()->LineWidth();
        EXPECT_EQ(stored, c.shown) << c.tag << " " << c.typed;
        EXPECT_EQ(I->Text(kDiagram, c.tag), QString::number(c.shown)) << c.tag << " " << c.typed;
    }
    EXPECT_FALSE(chart().ChartWidthAuto());
}

TEST_F(InspectorPanelsTest, DischargeAxisPanel)
{
    // Only under the drawdowns of a time-drawdown view.
    EXPECT_TRUE(I->Panel(kDischargeAxis)->isHidden());
    I->Click(I->Item(kMethods, 17));
    EXPECT_TRUE(I->Panel(kDischargeAxis)->isHidden());
    I->SetChecked(kDisplay, 5, true);
    I->Commit(I->Item(kDisplay, 5));
    ASSERT_TRUE(analysis()->ViewDischarge());
    EXPECT_FALSE(I->Panel(kDischargeAxis)->isHidden());
    EXPECT_EQ(I->Text(kDischargeAxis, 10), QStringLiteral("30")); // split ratio 0.7
    QApplication::processEvents();
    inspectorShot("inspector_discharge.png");
    shot("analysis_discharge.png");

    // The share of the height: 0 < p < 100 only; other text is ignored.
    commit(kDischargeAxis, 10, QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(chart().SplitRatio(), 0.6);
    for (const char *bad : {"0", "100", "-5", "abc"}) {
        commit(kDischargeAxis, 10, QString::fromLatin1(bad));
        EXPECT_DOUBLE_EQ(chart().SplitRatio(), 0.6) << bad;
        EXPECT_EQ(I->Text(kDischargeAxis, 10), QStringLiteral("40")) << bad;
    }

    // Title, limits and fill reach the analysis and its Q axis.
    commit(kDischargeAxis, 0, QStringLiteral("Pumping rate"));
    EXPECT_EQ(analysis()->QAxisText(), QStringLiteral("Pumping rate"));
    EXPECT_EQ(chart().QAxis()->Caption(), QStringLiteral("Pumping rate") + analysis()->QAxisUnitText());
    commit(kDischargeAxis, 4, QStringLiteral("0.01"));
    EXPECT_DOUBLE_EQ(chart().QAxis()->Max(), 0.01);
    EXPECT_FALSE(chart().QAxis()->MaxAuto());
    commit(kDischargeAxis, 4, QStringLiteral("x"));
    EXPECT_TRUE(chart().QAxis()->MaxAuto());
    EXPECT_EQ(I->Text(kDischargeAxis, 4), QStringLiteral("Auto"));
    I->SetChecked(kDischargeAxis, 11, !analysis()->FillQ());
    const bool fill = !analysis()->FillQ();
    I->Commit(I->Item(kDischargeAxis, 11));
    EXPECT_EQ(analysis()->FillQ(), fill);
    I->SetChecked(kDischargeAxis, 9, true);
    I->Commit(I->Item(kDischargeAxis, 9));
    EXPECT_TRUE(chart().QAxis()->MainGrid());
    EXPECT_TRUE(chart().QAxis()->MinGrid());

    // The layout is stored with the analysis: a redraw keeps the share.
    window->ShowAnalysis(analysis(), true);
    EXPECT_DOUBLE_EQ(chart().SplitRatio(), 0.6);
    EXPECT_EQ(I->Text(kDischargeAxis, 0), QStringLiteral("Pumping rate"));
}

TEST_F(InspectorPanelsTest, DischargeAxisLabelsShowTheRateInCubicMetresPerSecond)
{
    // Fetter's 0.013888 m³/s: the axis runs 0..0.02 in steps of 0.004, which
    // the chart's default format would all write as "0".
    showDischarge();
    TCmVertAxis *q = chart().QAxis();
    ASSERT_DOUBLE_EQ(q->Max(), 0.02);
    QStringList labels;
    for (int i = 0; i <= q->SegmentCount(); ++i)
        labels << FormatFloat(q->LabelFormat(), q->Min() + i * (q->Max() - q->Min()) / q->SegmentCount());
    EXPECT_EQ(labels, QStringList({"0", "0.004", "0.008", "0.012", "0.016", "0.02"}));
    EXPECT_EQ(I->Text(kDischargeAxis, 7), q->LabelFormat());
    // A format the user gives stays.
    commit(kDischargeAxis, 7, QStringLiteral("0.00E+0"));
    window->ShowAnalysis(analysis(), true);
    EXPECT_EQ(q->LabelFormat(), QStringLiteral("0.00E+0"));
}

TEST_F(InspectorPanelsTest, ParameterMenuEditsRangeAndDisplayFormat)
{
    TMethodParam *s = params()[1];
    QList<QTreeWidgetItem *> items = I->ItemsOf(s, 20);
    ASSERT_EQ(items.size(), 1);
    QTreeWidgetItem *sItem = items[0];

    // Only a parameter's item enables the entries.
    EXPECT_EQ(window->IBarAnalysisMouseDown(sItem->parent()), window->PopupMenuParams);
    EXPECT_FALSE(window->Range1->isEnabled());
    EXPECT_EQ(window->IBarAnalysisMouseDown(sItem), window->PopupMenuParams);
    EXPECT_TRUE(window->Range1->isEnabled());
    EXPECT_TRUE(window->Displayformat2->isEnabled());
    EXPECT_EQ(window->TheMethParam, s);

    // Range: stored on OK; nothing else happens.
    int rangeRuns = 0;
    dialogs->paramRangeDialog = [&](TParamRangeDialogState &state) {
        ++rangeRuns;
        state.MinText = QStringLiteral("1E-7");
        state.MaxText = QStringLiteral("0.5");
        return true;
    };
    window->IsChanged = false;
    window->Range1->trigger();
    EXPECT_EQ(rangeRuns, 1);
    EXPECT_DOUBLE_EQ(s->MinValue(), 1e-7);
    EXPECT_DOUBLE_EQ(s->MaxValue(), 0.5);
    EXPECT_FALSE(window->IsChanged);

    // Display format: the item shows the value in the new mask; Cancel
    // leaves both.
    dialogs->valueFormatDialog = [](TValueFormatDialogState &state) {
        state.Mask = QStringLiteral("0.0000E+00");
        return true;
    };
    window->Displayformat2->trigger();
    EXPECT_EQ(s->DisplayMask(), QStringLiteral("0.0000E+00"));
    EXPECT_EQ(I->Text(I->PanelTag(sItem->parent()), I->TagOf(sItem)), s->ValueAsFormattedString());
    EXPECT_EQ(I->Text(I->PanelTag(sItem->parent()), I->TagOf(sItem)).size(), QStringLiteral("2.1155E-05").size());
    dialogs->valueFormatDialog = [](TValueFormatDialogState &state) {
        state.Mask = QStringLiteral("0");
        return false;
    };
    window->Displayformat2->trigger();
    EXPECT_EQ(s->DisplayMask(), QStringLiteral("0.0000E+00"));

    // A right click elsewhere forgets the parameter.
    EXPECT_EQ(window->IBarAnalysisMouseDown(I->Item(kDrawdownAxis, 0)), window->PopupMenuAnalysisBar);
    EXPECT_EQ(window->TheMethParam, nullptr);
    rangeRuns = 0;
    window->Range1->trigger();
    EXPECT_EQ(rangeRuns, 0);
}

TEST_F(InspectorPanelsTest, ParameterWindowAndInspectorFollowEachOther)
{
    ScopedModelDialogs modelDialogs{QtModelDialogs()};
    TFormAnalysisParams *form = openParameterWindow();
    ASSERT_TRUE(form->isVisible());
    ASSERT_FALSE(form->Frames().empty());
    TFrameParam *frame = form->Frames()[0];
    TMethodParam *p = frame->Item();
    ASSERT_NE(p, nullptr);
    QList<QTreeWidgetItem *> items = I->ItemsOf(p, 20);
    ASSERT_EQ(items.size(), 1);
    const int panel = I->PanelTag(items[0]->parent()), tag = I->TagOf(items[0]);

    // A step in the window: the parameter, its inspector item, the stored
    // layout and the modified flag.
    const double before = p->Value();
    analysis()->ChartStream().clear();
    window->IsChanged = false;
    frame->SpinUp();
    EXPECT_NE(p->Value(), before);
    EXPECT_DOUBLE_EQ(p->Value(), frame->NumValue());
    EXPECT_EQ(I->Text(panel, tag), p->ValueAsFormattedString());
    EXPECT_FALSE(analysis()->ChartStream().isEmpty());
    EXPECT_TRUE(window->IsChanged);

    // A value typed into the inspector shows in the window's frame.
    const double typed = p->Value() * 2;
    I->SetText(items[0], QString::number(typed, 'g', 12));
    I->Commit(items[0]);
    EXPECT_NEAR(p->Value() / typed, 1, 1e-9);
    EXPECT_DOUBLE_EQ(frame->NumValue(), p->Value());
}

TEST_F(InspectorPanelsTest, ParameterWindowIsRebuiltForANewMethodOrAssumption)
{
    // Opened on Theis, the window follows every change of the parameter
    // list: its frames are the new parameters (names and count), and a step
    // on a frame changes the parameter the frame names.
    ScopedModelDialogs modelDialogs{QtModelDialogs()};
    TFormAnalysisParams *form = openParameterWindow();
    ASSERT_TRUE(form->isVisible());
    const auto checkFrames = [&](const char *when) {
        std::vector<TMethodParam *> visible;
        for (int i = 0; i < params().Count(); ++i)
            if (params()[i]->Visible())
                visible.push_back(params()[i]);
        ASSERT_EQ(form->Frames().size(), visible.size()) << when;
        for (std::size_t k = 0; k < visible.size(); ++k) {
            TFrameParam *frame = form->Frames()[k];
            ASSERT_EQ(frame->Item(), visible[k]) << when << k;
            EXPECT_TRUE(frame->RzGroupBox->title().startsWith(visible[k]->ShortName())) << when << k;
            const double before = visible[k]->Value();
            frame->SpinUp();
            EXPECT_NE(visible[k]->Value(), before) << when << k;
            EXPECT_DOUBLE_EQ(visible[k]->Value(), frame->NumValue()) << when << k;
        }
    };
    ASSERT_EQ(form->Frames().size(), 2u);
    I->Click(methodItem(PumptestMethods->Items(3)));
    ASSERT_EQ(analysis()->Method(), PumptestMethods->Items(3));
    EXPECT_GT(form->Frames().size(), 2u); // Neuman's own parameters are offered
    checkFrames("Neuman");
    const int neumanWidth = form->width();
    I->Click(methodItem(PumptestMethods->Items(4)));
    checkFrames("Papadopulos & Cooper");
    EXPECT_LT(form->width(), neumanWidth); // fewer frames, a narrower window
    // An assumption change swaps the method and its parameters as well.
    I->SetText(kAssumptions, 0, QStringLiteral("Leaky"));
    I->Commit(I->Item(kAssumptions, 0));
    ASSERT_EQ(analysis()->Method(), PumptestMethods->Items(1));
    checkFrames("Hantush");
}

TEST_F(InspectorPanelsTest, StraightLineEvaluationsAreOfferedWithTheMethods)
{
    // The four evaluations follow the pumping-test methods; choosing one
    // makes the analysis that evaluation and presses its item.
    for (int tag = 650; tag <= 653; ++tag) {
        QTreeWidgetItem *item = I->Item(kMethods, tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_FALSE(item->isHidden());
        I->Click(item);
        EXPECT_EQ(analysis()->LegayMethodID(), tag);
        EXPECT_TRUE(analysis()->IsLegacy());
        EXPECT_FALSE(analysis()->Dimless());
        EXPECT_EQ(I->Pressed(kMethods), item);
        EXPECT_TRUE(I->Panel(kTypecurves)->isHidden());
        if (tag == 650) {
            QApplication::processEvents();
            shot("analysis_cooper_jacob_1.png");
        }
    }
    EXPECT_EQ(I->Item(kMethods, 650)->text(0), QStringLiteral("Cooper & Jacob I"));
    EXPECT_EQ(I->Item(kMethods, 651)->toolTip(0), QStringLiteral("Distance-Drawdown"));
    // Back to Theis.
    QTreeWidgetItem *theis = nullptr;
    QTreeWidgetItem *methods = I->Panel(kMethods);
    for (int i = 0; i < methods->childCount(); ++i)
        if (I->ObjectOf(methods->child(i)) == PumptestMethods->Items(0))
            theis = methods->child(i);
    ASSERT_NE(theis, nullptr);
    I->Click(theis);
    EXPECT_FALSE(analysis()->IsLegacy());
    EXPECT_EQ(I->Pressed(kMethods), theis);
}

} // namespace

namespace {

TEST_F(InspectorPanelsTest, ButlerHighKResultsChooseTheAquiferOfTheConductivity)
{
    window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/lincoln-county-slug.brv"));
    window->PageControlMain->setCurrentWidget(window->TabSheetAna);
    window->SetGUIAnalysis(window->ActiveTest()->AnalysisList()->Items(0));
    ASSERT_NE(analysis(), nullptr);
    // The conductivity needs the screen length, which the example lacks.
    TDatalist *head = window->ActiveTest()->SingleWaterlevel();
    ASSERT_TRUE(head && head->Well());
    head->Well()->SetScreenLength(1.5);
    TMethod *highK = SlugtestMethods->Items(3);
    QTreeWidgetItem *button = nullptr;
    QTreeWidgetItem *methods = I->Panel(kMethods);
    for (int i = 0; i < methods->childCount(); ++i)
        if (I->ObjectOf(methods->child(i)) == highK)
            button = methods->child(i);
    ASSERT_NE(button, nullptr);
    I->Click(button);
    ASSERT_EQ(analysis()->Method(), highK);
    EXPECT_TRUE(I->Panel(kTypecurves)->isHidden());

    const QList<QTreeWidgetItem *> items = I->ItemsOf(analysis(), 20);
    ASSERT_EQ(items.size(), 1);
    QTreeWidgetItem *item = items[0];
    const int panel = I->PanelTag(item->parent()), tag = I->TagOf(item);
    EXPECT_EQ(item->text(0), analysis()->GetHighK());
    EXPECT_TRUE(item->text(0).startsWith(QStringLiteral("K [")));
    EXPECT_EQ(I->Text(panel, tag), QStringLiteral("Confined"));
    EXPECT_EQ(analysis()->MethAssumption()->AquiferType(), atConfined);
    EXPECT_GE(I->CaptionWidth(panel), I->fontMetrics().horizontalAdvance(item->text(0)) + 6);

    const QString confined = item->text(0);
    I->SetText(panel, tag, QStringLiteral("Unconfined"));
    I->Commit(item);
    EXPECT_EQ(analysis()->MethAssumption()->AquiferType(), atUnconfined);
    EXPECT_EQ(item->text(0), analysis()->GetHighK());
    EXPECT_NE(item->text(0), confined);
    I->SetText(panel, tag, QStringLiteral("Confined"));
    I->Commit(item);
    EXPECT_EQ(analysis()->MethAssumption()->AquiferType(), atConfined);
    EXPECT_EQ(item->text(0), confined);
    QApplication::processEvents();
    shot("analysis_high_k.png");
}

} // namespace

namespace {

TEST_F(InspectorPanelsTest, SkinFactorButtonOfPapadopulosAndCooper)
{
    TMethod *papadopulos = PumptestMethods->Items(4);
    QTreeWidgetItem *methods = I->Panel(kMethods);
    for (int i = 0; i < methods->childCount(); ++i)
        if (I->ObjectOf(methods->child(i)) == papadopulos)
            I->Click(methods->child(i));
    ASSERT_EQ(analysis()->Method(), papadopulos);
    const QList<QTreeWidgetItem *> items = I->ItemsOf(analysis(), 20);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(0), QStringLiteral("Skin factor"));

    ScopedModelDialogs modelDialogs;
    bool ok = false;
    int runs = 0;
    modelDialogs->skinDialog = [&](TSkinDialogState &state) {
        ++runs;
        state.SFText = QStringLiteral("2.5");
        return ok;
    };
    window->IsChanged = false;
    I->Click(items[0]);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window->IsChanged);
    EXPECT_NE(analysis()->PapaSF(), 2.5);
    ok = true;
    I->Click(items[0]);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(window->IsChanged);
    EXPECT_EQ(analysis()->PapaSF(), 2.5);
}

} // namespace

namespace {

TEST_F(InspectorPanelsTest, ParameterTextIsReadInTheFormatItIsShownIn)
{
    // The items show values in the program's number format, whatever the
    // desktop's language; a value typed the same way is taken.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QList<QTreeWidgetItem *> items = I->ItemsOf(params()[1], 20);
    ASSERT_EQ(items.size(), 1);
    I->SetText(items[0], QStringLiteral("3.5E-5"));
    I->Commit(items[0]);
    QLocale::setDefault(saved);
    EXPECT_DOUBLE_EQ(S(), 3.5e-5);
    EXPECT_EQ(I->Text(I->PanelTag(items[0]->parent()), I->TagOf(items[0])), params()[1]->ValueAsFormattedString());
}

} // namespace

namespace {

TEST_F(InspectorPanelsTest, ResultPanelsAreDrawnAsAGridOfTheirOwn)
{
    QApplication::processEvents();
    QList<QTreeWidgetItem *> items = I->ItemsOf(params()[0], 20);
    ASSERT_EQ(items.size(), 1);
    QTreeWidgetItem *result = items[0];
    const int panel = I->PanelTag(result->parent());
    EXPECT_EQ(I->CaptionWidth(panel), TAnalysisInspector::kResultCaptionWidth);
    EXPECT_EQ(I->CaptionWidth(kAssumptions), 0);

    // The result row: its own height, the value field beside the narrow
    // caption column, inside black lines.
    const QRect row = I->visualItemRect(result);
    EXPECT_EQ(row.height(), TAnalysisInspector::kResultItemHeight);
    const QRect caption = I->visualRect(I->indexFromItem(result, 0));
    const int valueLeft = I->ValueLeft(result);
    EXPECT_EQ(valueLeft, caption.left() + TAnalysisInspector::kResultCaptionWidth);
    QWidget *field = I->itemWidget(result, 1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->geometry().left(), valueLeft);
    EXPECT_LT(field->geometry().bottom(), row.bottom());
    const QImage image = I->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(valueLeft - 1, row.center().y()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(caption.left() + 30, row.bottom()), QColor(Qt::black));

    // A row of another panel keeps the shared columns and draws no grid.
    QTreeWidgetItem *plain = I->Item(kAssumptions, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(I->ValueLeft(plain), -1);
    EXPECT_EQ(I->itemWidget(plain, 1)->geometry().left(), I->header()->sectionPosition(1));
    EXPECT_NE(image.pixelColor(I->visualItemRect(plain).left() + 30, I->visualItemRect(plain).bottom()),
              QColor(Qt::black));
    EXPECT_EQ(I->horizontalScrollBar()->maximum(), 0);
}

} // namespace
