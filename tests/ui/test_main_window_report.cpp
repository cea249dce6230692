// The report page of the main window: the tree of the open project when the
// page is shown, and the PDF command printing the checked printouts into the
// file chosen, or saying why it could not.
#include "main_window_fixture.h"

#include "reports/gui/report_preview.h"
#include "reports/gui/report_tree_widget.h"
#include "ui/report_page.h"

#include "support/scripted_ui_service.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace brv {
namespace {

class MainWindowReport : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->resize(1200, 800);
        window->show();
        window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/fetter-theis.brv"));
        ASSERT_NE(window->Project, nullptr);
        window->PageControlMain->setCurrentWidget(window->TabSheetReport);
        QCoreApplication::processEvents();
    }
    static int pdfPages(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    }
    ScriptedUiService ui;
    ScopedUiService guard{ui};
};

TEST_F(MainWindowReport, TreeAndPreviewOfTheOpenProject)
{
    TReportTreeWidget *tree = window->ReportPage->ReportTree;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Site Plan"));
    // The analysis node, previewed.
    QTreeWidgetItem *analysis = tree->topLevelItem(2)->child(1)->child(0);
    tree->setCurrentItem(analysis);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ReportPage->Preview->Object(), tree->SelectedObject());
    const QByteArray dir = qgetenv("BRIVANTO_PICTURE_DIR");
    if (!dir.isEmpty())
        window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main-window-report.png"));
}

TEST_F(MainWindowReport, PdfOfTheCheckedPrintouts)
{
    Preferences().PDFEnabled = true;
    window->CreatePDF->setVisible(true);
    EXPECT_FALSE(window->CreatePDF->isEnabled()); // nothing checked yet
    window->ReportPage->ReportTree->SetAllChecked(true);
    EXPECT_TRUE(window->CreatePDF->isEnabled());
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    ui.answerFile(FileChoice{file, 1});
    window->CreatePDF->trigger();
    EXPECT_EQ(pdfPages(file), 5);
    EXPECT_TRUE(ui.requests().size() == 1); // the file dialog, no message

    // A file that cannot be written gives the reason.
    ui.clear();
    ui.answerFile(FileChoice{dir.filePath(QStringLiteral("missing/report.pdf")), 1});
    ui.answerMessage(mrOk);
    window->CreatePDF->trigger();
    ASSERT_EQ(ui.requests().size(), 2u);
    EXPECT_EQ(ui.requests()[1].kind, ScriptedUiService::Kind::Message);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/report.pdf"))));
}

} // namespace
} // namespace brv
