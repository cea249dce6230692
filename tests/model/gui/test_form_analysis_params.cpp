// The analysis-parameter window: its views of an analysis, and a change by
// hand reaching the analysis at once.
#include "model/gui/form_analysis_params.h"

#include "model/gui/model_dialogs_qt.h"
#include "solutions/gui/frame_param.h"

#include "model/gui/dialog_test_tools.h"
#include "model/pumptest_analysis_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace brv {
namespace {

class ParamsWindow : public test::PumptestAnalysisFixture {
protected:
    void SetUp() override
    {
        PumptestAnalysisFixture::SetUp();
        analysis->SetOnRedrawChart([this](TObject *) { ++redraws; });
        window.SetAnalysis(analysis);
    }
    QStringList tabs() const
    {
        QStringList texts;
        for (int i = 0; i < window.TabControl1->count(); ++i)
            texts << window.TabControl1->tabText(i);
        return texts;
    }
    QStringList captions() const
    {
        QStringList texts;
        for (TFrameParam *f : window.Frames())
            texts << f->RzGroupBox->title();
        return texts;
    }
    TFormAnalysisParams window;
    int redraws = 0;
};

TEST_F(ParamsWindow, ByWellsOneTabPerListAndAFramePerParameter)
{
    param(0, 0)->SetValue(2e-3);
    param(1, 0)->SetValue(5e-3);
    window.BuildForm();
    test::SaveShot(&window, QStringLiteral("params_window_by_wells"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Parameter"));
    EXPECT_EQ(tabs(), QStringList({"OW1", "OW2"}));
    ASSERT_EQ(window.Frames().size(), 2u);
    EXPECT_EQ(captions(), QStringList({"T [m²/s]", "S"}));
    EXPECT_EQ(window.Frames()[0]->objectName(), QStringLiteral("Param0"));
    EXPECT_EQ(window.Frames()[1]->objectName(), QStringLiteral("Param1"));
    EXPECT_EQ(window.Frames()[1]->x(), window.Frames()[0]->width());
    EXPECT_EQ(window.width(), 2 * window.Frames()[0]->width() + 20);
    EXPECT_TRUE(window.Frames()[0]->BtnLock->isEnabled());
    EXPECT_EQ(window.Frames()[0]->Item(), param(0, 0));
    EXPECT_EQ(window.Frames()[0]->NumValue(), 2e-3);

    // The second tab shows the second list; the frames stay.
    TFrameParam *first = window.Frames()[0];
    window.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(window.Frames()[0], first);
    EXPECT_EQ(first->Item(), param(1, 0));
    EXPECT_EQ(first->NumValue(), 5e-3);

    // Moving a track bar reaches the parameter at once, clamped to its limits.
    first->TrackBar->setValue(1000);
    EXPECT_EQ(param(1, 0)->Value(), 10);
    EXPECT_EQ(redraws, 1);
    QTest::mouseClick(window.Frames()[1]->BtnLock, Qt::LeftButton);
    EXPECT_TRUE(param(1, 1)->Locked());
    EXPECT_EQ(param(0, 0)->Value(), 2e-3);

    // A new well name changes the tab, not the frames.
    well(2)->SetName(QStringLiteral("B-12"));
    window.UpdateWellName(well(2));
    EXPECT_EQ(tabs(), QStringList({"OW1", "B-12"}));
    EXPECT_EQ(window.Frames()[0], first);
}

TEST_F(ParamsWindow, ASingleParameterCannotBeLocked)
{
    analysis->RemoveData(analysis->Items(1)->Datalist());
    param(0, 1)->SetVisible(false);
    window.BuildForm();
    ASSERT_EQ(window.Frames().size(), 1u);
    EXPECT_FALSE(window.Frames()[0]->BtnLock->isEnabled());
}

TEST_F(ParamsWindow, ByParameterOneTabPerParameterAndAFramePerList)
{
    param(0, 1)->SetValue(1e-4);
    param(1, 1)->SetValue(3e-4);
    window.SetViewStyle(vsByParams);
    window.BuildForm();
    test::SaveShot(&window, QStringLiteral("params_window_by_parameter"));
    EXPECT_EQ(tabs(), QStringList({"T [m²/s]", "S"}));
    EXPECT_EQ(captions(), QStringList({"OW1", "OW2"}));
    EXPECT_EQ(window.Frames()[1]->objectName(), QStringLiteral("ParamWell1"));
    window.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(window.Frames()[0]->Item(), param(0, 1));
    EXPECT_EQ(window.Frames()[1]->NumValue(), 3e-4);
    window.Frames()[1]->NumericEdit->selectAll();
    QTest::keyClicks(window.Frames()[1]->NumericEdit, QStringLiteral("2E-4"));
    EXPECT_EQ(param(1, 1)->Value(), 2e-4);
    EXPECT_GT(redraws, 0);

    well(1)->SetName(QStringLiteral("North"));
    window.UpdateWellName(well(1));
    EXPECT_EQ(captions(), QStringList({"North", "OW2"}));

    // After a fit the frame of a parameter shows its new value.
    param(1, 1)->SetValue(4e-4);
    window.ValueChanged(param(1, 1));
    EXPECT_EQ(window.Frames()[1]->NumValue(), 4e-4);
}

TEST_F(ParamsWindow, TableViewEditsTheParameter)
{
    window.SetViewStyle(vsAsTable);
    window.BuildForm();
    EXPECT_FALSE(window.TabControl1->isVisible());
    ASSERT_EQ(window.AdvStringGrid->rowCount(), 2);
    ASSERT_EQ(window.AdvStringGrid->columnCount(), 3);
    EXPECT_EQ(window.AdvStringGrid->item(1, 0)->text(), QStringLiteral("OW2"));
    TMethodParam *changed = nullptr;
    window.ParamChanged = [&](TFrameParam *frame, TMethodParam *p) {
        EXPECT_EQ(frame, nullptr);
        changed = p;
    };
    window.AdvStringGrid->item(1, 1)->setText(QStringLiteral("0.004"));
    EXPECT_EQ(changed, param(1, 0));
    EXPECT_EQ(param(1, 0)->Value(), 0.004);
    changed = nullptr;
    window.AdvStringGrid->item(1, 1)->setText(QStringLiteral("abc")); // ignored
    EXPECT_EQ(changed, nullptr);
}

TEST_F(ParamsWindow, TheAnalysisShowsAndHidesTheWindowOfTheRun)
{
    ScopedModelDialogs dialogs{QtModelDialogs()};
    analysis->ShowParams();
    TFormAnalysisParams *run = AnalysisParamsWindow();
    EXPECT_TRUE(run->isVisible());
    EXPECT_EQ(run->Analysis(), analysis);
    EXPECT_EQ(run->Frames().size(), 2u);
    EXPECT_TRUE(run->windowFlags() & Qt::WindowStaysOnTopHint);
    test->ConvertTransmissivity(units::m2_d); // the analysis refreshes the window
    EXPECT_EQ(run->Frames()[0]->RzGroupBox->title(), QStringLiteral("T [m²/d]"));
    EXPECT_DOUBLE_EQ(run->Frames()[0]->NumValue(), param(0, 0)->Value());
    EXPECT_DOUBLE_EQ(run->Frames()[0]->Max(), param(0, 0)->MaxValue());
    EXPECT_EQ(run->Frames()[0]->TrackScale()->Max(), param(0, 0)->MaxValue());
    analysis->HideParams();
    EXPECT_FALSE(run->isVisible());
    run->SetAnalysis(nullptr);
    run->BuildForm();
}

} // namespace
} // namespace brv
