// Looking at a project leaves it unmodified: clicking through the pages,
// opening and cancelling the dialogs and switching the language change no
// data, so closing asks nothing and the file stays as it was.
#include "ui/main_window/main_window_fixture.h"

#include "charts/cm_chart.h"
#include "charts/gui/chart_dialogs_qt.h"
#include "charts/gui/cm_chart_window.h"
#include "views/maps/gui/map_dialogs_qt.h"
#include "model/analysis.h"
#include "model/gui/model_dialogs_qt.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "solutions/gui/solution_dialogs_qt.h"
#include "support/scripted_ui_service.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/site_map_page.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString Examples = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/");

// Cancels every dialog that opens while it lives, as the user would.
class CancelEveryDialog {
public:
    CancelEveryDialog()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++cancelled;
                dlg->reject();
            }
        });
        m_timer.start(5);
    }
    int cancelled = 0;

private:
    QTimer m_timer;
};

class LookingAtAProject : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        file = dir.filePath(QStringLiteral("looked-at.brv"));
        ASSERT_TRUE(QFile::copy(Examples + QStringLiteral("fetter-theis.brv"), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        window->resize(1024, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // An analysis never styled: its chart has the default layout.
        window->Open(file);
        ASSERT_NE(window->Project, nullptr);
        for (int i = 0; i < window->Project->Count(); ++i)
            for (int k = 0; k < window->Project->Items(i)->AnalysisList()->Count(); ++k)
                window->Project->Items(i)->AnalysisList()->Items(k)->ChartStream().clear();
        window->FileSaveExecute();
        window->FileCloseExecute();
        window->Open(file);
        ASSERT_FALSE(window->IsChanged);
        saved = contents();
    }
    QByteArray contents() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void TearDown() override
    {
        window->SelectLanguage(QStringLiteral("en"));
        MainWindowFixture::TearDown();
    }
    void clickPage(int index)
    {
        QTabBar *bar = window->PageControlMain->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }

    ScriptedUiService ui;
    ScopedUiService uiGuard{ui};
    ScopedModelDialogs modelDialogs{QtModelDialogs()};
    ScopedSolutionDialogs solutionDialogs{QtSolutionDialogs()};
    ScopedChartDialogs chartDialogs{QtChartDialogs()};
    ScopedMapDialogs mapDialogs{QtMapDialogs()};
    QString file;
    QByteArray saved;
};

TEST_F(LookingAtAProject, PagesDialogsAndTheLanguageLeaveItUnmodified)
{
    TAnalysis *A = window->Project->ActivePT()->AnalysisList()->Items(0);
    ASSERT_NE(A, nullptr);
    const QString storedCaption = A->LeftAxisText();
    QTabWidget *pages = window->PageControlMain;
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        clickPage(i);
        EXPECT_FALSE(window->IsChanged) << pages->tabText(i).toStdString();
    }

    // Every dialog of the pages, cancelled.
    const struct {
        QWidget *page;
        QAction *command;
        bool fileDialog = false; // asked through the scripted service
    } commands[] = {
        {window->TabSheetWL, window->AddDataCorrection},
        {window->TabSheetWL, window->AddTrendCorrection},
        {window->TabSheetWL, window->AddBarometricCorrection},
        {window->TabSheetWL, window->DataWLEditfilter},
        {window->TabSheetAna, window->AnalysisTimeRange},
        {window->TabSheetAna, window->AnalysisExcludeData},
        {window->TabSheetAna, window->AnalysisEditComment},
        {window->TabSheetAna, window->AnalysisDerivative},
        {window->TabSheetAna, window->AnalysisFitExtended},
        {window->TabSheetSiteplan, window->FileImportMapImage, true},
        {window->TabSheetPT, window->ImportWells, true},
        {window->TabSheetPT, window->ToolsOptions},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.command->objectName().toStdString());
        clickPage(pages->indexOf(c.page));
        CancelEveryDialog cancel;
        c.command->trigger();
        EXPECT_EQ(cancel.cancelled, c.fileDialog ? 0 : 1);
        EXPECT_FALSE(window->IsChanged);
    }
    // The site map's contour and appearance dialogs.
    clickPage(pages->indexOf(window->TabSheetSiteplan));
    for (int tag : {13, 14}) {
        CancelEveryDialog cancel;
        window->InspectorBarMapButtonClick(tag);
        EXPECT_EQ(cancel.cancelled, 1) << tag;
        EXPECT_FALSE(window->IsChanged) << tag;
    }

    // The language of the moment names the default caption; the analysis
    // keeps the text it was stored with.
    clickPage(pages->indexOf(window->TabSheetAna));
    window->SelectLanguage(QStringLiteral("de"));
    EXPECT_EQ(A->LeftAxisText(), storedCaption);
    window->SelectLanguage(QStringLiteral("en"));
    EXPECT_EQ(A->LeftAxisText(), storedCaption);
    EXPECT_FALSE(window->IsChanged);

    // So closing asks nothing and the file is the one saved.
    ui.clear();
    window->FileCloseExecute();
    EXPECT_EQ(window->Project, nullptr);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contents(), saved);
}

// Styled, the chart keeps the caption it showed, in the language it showed
// it in; a file still holds the caption it was stored with.
TEST_F(LookingAtAProject, StylingTheChartTakesTheDefaultCaptionIntoTheAnalysis)
{
    clickPage(window->PageControlMain->indexOf(window->TabSheetAna));
    TAnalysis *A = window->ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    A->SetLeftAxisText(QString()); // a file of a version before the captions
    window->ShowAnalysis(A, true);
    ASSERT_TRUE(A->ChartStream().isEmpty());
    window->SelectLanguage(QStringLiteral("de"));
    EXPECT_TRUE(A->LeftAxisText().isEmpty());
    EXPECT_TRUE(
        window->AnalysisPage->CmChartAnalysis->Chart().LeftAxis()->Caption().startsWith(QStringLiteral("Absenkung")));
    window->AnalysisApplyPanZoomExecute();
    EXPECT_FALSE(A->ChartStream().isEmpty());
    EXPECT_EQ(A->LeftAxisText(), QStringLiteral("Absenkung"));
    window->SelectLanguage(QStringLiteral("en"));
    EXPECT_EQ(A->LeftAxisText(), QStringLiteral("Absenkung"));
    EXPECT_TRUE(window->IsChanged);
}

} // namespace
