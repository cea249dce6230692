// Analyses of the pumping well from the main window: specific capacity and
// well losses created on the Fetter example's single pumping well, named
// after it and fitted at once; the no-data dialog's way to the discharge
// page; the refusal for a test with more than one pumping well.
#include "ui/main_window/main_window.h"

#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/project.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "model/well_capacity.h"
#include "model/well.h"
#include "model/gui/dialog_test_tools.h"
#include "support/recording_canvas.h"
#include "support/scripted_ui_service.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/discharge_page.h"
#include "ui/dialogs/no_data_dlg.h"
#include "ui/main_window/main_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

using namespace brv;

namespace {

class WellAnalysesTest : public MainWindowFixture {
protected:
    TPumptest *openFetter()
    {
        const QDir examples(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
        window->HandleCommandLine({examples.filePath(QStringLiteral("fetter-theis.brv"))});
        window->resize(1100, 750);
        window->show();
        return window->Project ? dynamic_cast<TPumptest *>(window->ActiveTest()) : nullptr;
    }
    void steps(TPumptest *T, const std::vector<std::pair<double, double>> &rows)
    {
        TDischargeWaterlevel *series = T->DischargeWaterlevel();
        series->FreeAll();
        series->SetStaticWaterlevel(0);
        for (const auto &[q, s] : rows)
            series->AddDatapoint(q, s);
    }
    QString wellName(TPumptest *T) const { return T->DischargeList->Items(0)->Well()->Name(); }

    ScriptedUiService ui;
    ScopedUiService guard{ui};
};

TEST_F(WellAnalysesTest, SpecificCapacityIsCreatedNamedAndFittedEvenWithoutSteps)
{
    TPumptest *T = openFetter();
    ASSERT_NE(T, nullptr);
    ASSERT_EQ(T->DischargeList->Count(), 1);
    steps(T, {{0.5, 0.4}});
    const int before = T->AnalysisList()->Count();
    window->AnalysisSpecificCapacity->trigger();
    ASSERT_EQ(T->AnalysisList()->Count(), before + 1);
    auto *A = dynamic_cast<TSpecCap *>(T->AnalysisList()->Items(before));
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(window->ActiveAnalysis(), A);
    EXPECT_EQ(A->Name(), wellName(T) + QStringLiteral(" - Specific capacity"));
    EXPECT_EQ(A->LeftAxisText(), A->DefaultLeftAxisCaption());
    EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabSheetAna);
    EXPECT_TRUE(window->Status()->Lines().contains(QStringLiteral("[Error] - not enough data points to fit")));
    EXPECT_FALSE(window->FitRunning);
}

TEST_F(WellAnalysesTest, WellLossesAreFittedThroughTheSteps)
{
    TPumptest *T = openFetter();
    ASSERT_NE(T, nullptr);
    steps(T, {{1, 0.5}, {2, 1.1}, {3, 1.8}});
    int dialogs = 0;
    window->RunNoDataDlg = [&] { return ++dialogs, 0; };
    window->AnalysisWellLosses->trigger();
    EXPECT_EQ(dialogs, 0);
    auto *A = dynamic_cast<TWellLosses *>(window->ActiveAnalysis());
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->Name(), wellName(T) + QStringLiteral(" - Well losses"));
    // s/Q = B + C Q through (1, 0.5), (2, 0.55), (3, 0.6).
    EXPECT_NEAR(A->AX(), 0.05, 1e-9);
    EXPECT_NEAR(A->BX(), 0.45, 1e-9);
    window->AnalysisPage->CmChartAnalysis->grab().save(QStringLiteral("/tmp/well_losses_chart.png"));
    window->grab().save(QStringLiteral("/tmp/well_losses_page.png"));
}

TEST_F(WellAnalysesTest, DischargeLabelsOfSmallRatesReadAsTheirTicks)
{
    // Rates in m³/s: the discharge axis runs 0 .. 0.02, whose ticks the
    // chart's default label format would all write as "0".
    TPumptest *T = openFetter();
    ASSERT_NE(T, nullptr);
    steps(T, {{0.005, 0.3}, {0.01, 0.7}, {0.015, 1.2}});
    ASSERT_GT(T->AnalysisList()->Count(), 0);
    TAnalysis *theis = T->AnalysisList()->Items(0);
    struct Case {
        const char *name;
        QAction *command;
    };
    for (const Case &c : {Case{"specific capacity", window->AnalysisSpecificCapacity},
                          Case{"well losses", window->AnalysisWellLosses}}) {
        SCOPED_TRACE(c.name);
        // Each starts from the Theis chart with the default label format,
        // whose look the new analysis takes.
        window->SetGUIAnalysis(theis);
        window->AnalysisPage->CmChartAnalysis->Chart().TopAxis()->SetLabelFormat(QStringLiteral("0.#"));
        c.command->trigger();
        ASSERT_TRUE(dynamic_cast<TSpecCap *>(window->ActiveAnalysis()));
        TCmHorzAxis &q = *window->AnalysisPage->CmChartAnalysis->Chart().TopAxis();
        ASSERT_FALSE(q.Log());
        ASSERT_DOUBLE_EQ(q.Max(), 0.02);
        RecordingCanvas canvas;
        q.Draw(canvas, 0, 0, 1000, 500, true);
        QStringList labels = canvas.texts();
        labels.removeAll(q.Caption());
        EXPECT_EQ(labels, QStringList({"0", "0.004", "0.008", "0.012", "0.016", "0.02"}));
        // The inspector's value format is the one the labels are written in.
        EXPECT_EQ(window->Inspector->Text(2, 7), q.LabelFormat());
    }
}

// A discharge axis set by hand in the inspector, typed as the user types:
// every label reads its tick's value, Min + i (Max - Min) / segments, however
// the axis was set and after it was set before (once 15 in 4 segments read
// "3.8", "7.5", "11.3", as the labels were fitted to automatic ranges only).
TEST_F(WellAnalysesTest, LabelsOfAnAxisSetByHandReadAsTheirTicks)
{
    TPumptest *T = openFetter();
    ASSERT_NE(T, nullptr);
    steps(T, {{2, 0.3}, {6, 0.7}, {9, 1.2}});
    window->AnalysisSpecificCapacity->trigger();
    ASSERT_TRUE(dynamic_cast<TSpecCap *>(window->ActiveAnalysis()));
    TAnalysisInspector &I = *window->Inspector;
    TCmHorzAxis &q = *window->AnalysisPage->CmChartAnalysis->Chart().TopAxis();
    ASSERT_FALSE(q.Log());
    constexpr int kAxisPanel = 2, kMinimum = 3, kMaximum = 4, kMajorUnit = 8;
    auto typeInto = [&](int tag, const QString &text) {
        QTreeWidgetItem *item = I.Item(kAxisPanel, tag);
        ASSERT_NE(item, nullptr);
        I.scrollToItem(item);
        QWidget *field = I.itemWidget(item, 1);
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
    const struct {
        const char *min, *max, *segments;
        QStringList labels;
    } cases[] = {
        {nullptr, "15", "4", {"0", "3.75", "7.5", "11.25", "15"}},
        {nullptr, nullptr, "8", {"0", "1.875", "3.75", "5.625", "7.5", "9.375", "11.25", "13.125", "15"}},
        {nullptr, "16", "4", {"0", "4", "8", "12", "16"}},
        {"2.5", "15", "5", {"2.5", "5", "7.5", "10", "12.5", "15"}},
        {"0.05", "0.2", "3", {"0.05", "0.1", "0.15", "0.2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.min ? c.min : "auto") << " .. " << (c.max ? c.max : "as before") << " in " << c.segments);
        if (c.min)
            typeInto(kMinimum, QString::fromLatin1(c.min));
        if (c.max)
            typeInto(kMaximum, QString::fromLatin1(c.max));
        typeInto(kMajorUnit, QString::fromLatin1(c.segments));
        ASSERT_EQ(q.SegmentCount(), QString::fromLatin1(c.segments).toInt());
        RecordingCanvas canvas;
        q.Draw(canvas, 0, 0, 1000, 500, true);
        QStringList labels = canvas.texts();
        labels.removeAll(q.Caption());
        EXPECT_EQ(labels.join(QStringLiteral(" / ")).toStdString(), c.labels.join(QStringLiteral(" / ")).toStdString());
        // The inspector's value format is the one the labels are written in.
        EXPECT_EQ(I.Text(kAxisPanel, 7), q.LabelFormat());
    }
    window->resize(1024, 700);
    typeInto(kMinimum, QStringLiteral("Auto"));
    typeInto(kMaximum, QStringLiteral("15"));
    typeInto(kMajorUnit, QStringLiteral("4"));
    QApplication::processEvents();
    test::SaveShot(window.get(), QStringLiteral("well_capacity_axis_by_hand"));
}

TEST_F(WellAnalysesTest, WithOneStepTheNoDataDialogLeadsToTheDischargePage)
{
    TPumptest *T = openFetter();
    ASSERT_NE(T, nullptr);
    steps(T, {{1, 0.5}});
    const int before = T->AnalysisList()->Count();
    {
        TNoDataDlg dlg;
        EXPECT_TRUE(dlg.RBtnEnter->isChecked());
        dlg.show();
        dlg.grab().save(QStringLiteral("/tmp/no_data_dlg.png"));
    }
    window->RunNoDataDlg = [] { return 0; }; // Cancel
    window->AnalysisWellLosses->trigger();
    EXPECT_EQ(T->AnalysisList()->Count(), before);
    window->RunNoDataDlg = [] { return 1; }; // enter the data
    window->AnalysisWellLosses->trigger();
    EXPECT_EQ(T->AnalysisList()->Count(), before);
    EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabSheetDischarge);
    EXPECT_TRUE(window->DischargePage->RBVariableRate->isChecked());
    EXPECT_EQ(window->DischargePage->ComboDischargeDataType->currentIndex(), 1);
}

TEST_F(WellAnalysesTest, WellLossesNeedASinglePumpingWell)
{
    TPumptest *T = openFetter();
    ASSERT_NE(T, nullptr);
    T->DischargeList->Add(new TTimeDischarge()); // a second pumping well's discharges
    const int before = T->AnalysisList()->Count();
    window->AnalysisWellLosses->trigger();
    window->AnalysisSpecificCapacity->trigger(); // silent
    EXPECT_EQ(T->AnalysisList()->Count(), before);
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("This analysis method is available for a single pumping well only."));
}

} // namespace
