// The report page of the main window: the tree of the open project when the
// page is shown, the PDF command printing the checked printouts into the
// file chosen, or saying why it could not, the title and layout commands of
// the preview, and the user fields dragged in one copy and shown in another.
#include "ui/main_window/main_window_fixture.h"

#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/datalist.h"
#include "views/reports/gui/report_layout_dlg.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/user_field.h"
#include "platform/canvas.h"
#include "views/reports/gui/report_preview.h"
#include "reports/printer_geometry.h"
#include "views/reports/gui/report_tree_widget.h"
#include "views/reports/report_view.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/discharge_page.h"
#include "ui/pages/report_page.h"
#include "ui/pages/waterlevel_page.h"

#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brv {
namespace {

// Each test starts with the fetter-theis example open in a shown 1200 x 800 window with the report
// page in front. Expected node positions and page counts below depend on that example. The helpers
// choose the first analysis, count paintings of the sheet, or run the PDF command with a scripted
// file answer and count the pages it wrote.
class MainWindowReport : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use the window.
        MainWindowFixture::SetUp();
        window->resize(1200, 800);
        window->show();
        window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/fetter-theis.brv"));
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // the project without checking it again.
        ASSERT_NE(window->Project, nullptr);
        window->PageControlMain->setCurrentWidget(window->TabSheetReport);
        QCoreApplication::processEvents();
    }
    // Counts page objects by searching the raw bytes of the PDF, and gives -1 if the file cannot
    // be opened. It works as long as the page dictionaries stand uncompressed in the file.
    static int pdfPages(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // Latin-1 maps each byte to one character, so binary streams pass through unharmed. The
        // lookahead leaves out "/Type /Pages", the node of the page tree: a file with one such
        // node and two "/Type /Page" objects gives 2.
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    }
    // Shows the page of the first analysis.
    void showAnalysis()
    {
        TReportTreeWidget *tree = window->ReportPage->ReportTree;
        // Third top-level node, its second group ("Analysis Graphs"), first entry. A project
        // without that branch would give a null pointer on the way, so this holds only for
        // projects shaped like the example.
        tree->setCurrentItem(tree->topLevelItem(2)->child(1)->child(0));
        QCoreApplication::processEvents();
    }
    // The directory through which a second TInstanceBus in a test meets the window's own bus. With
    // another path the two would not hear each other.
    QString runDir() const { return dir.filePath(QStringLiteral("run")); }
    // Counts the paintings of the preview's sheet.
    struct PaintCounter : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++n;
            // False passes the event on, so the sheet is still painted while it is being counted.
            return false;
        }
    };
    // The PDF command into file; the number of pages written (-1 for no
    // file).
    int printPdf(const QString &name)
    {
        const QString file = dir.filePath(name);
        // A file left by an earlier print would otherwise be counted as the result of this one.
        QFile::remove(file);
        // Old requests and answers are dropped, so ui.requests() afterwards tells what this print
        // alone asked. The file answer has to be queued before the trigger, as the command asks
        // for it while it runs.
        ui.clear();
        ui.answerFile(FileChoice{file, 1});
        window->CreatePDF->trigger();
        const QByteArray keep = qgetenv("BRIVANTO_PICTURE_DIR");
        if (!keep.isEmpty() && QFile::exists(file)) {
            const QString copy = QString::fromLocal8Bit(keep) + QLatin1Char('/') + name;
            // QFile::copy does not overwrite, so a picture kept from an earlier run is removed
            // first.
            QFile::remove(copy);
            QFile::copy(file, copy);
        }
        return QFile::exists(file) ? pdfPages(file) : -1;
    }
    ScriptedUiService ui;
    // Declared after ui, so it is built after the service it refers to and destroyed before it.
    // Both are members and thus exist before SetUp runs.
    ScopedUiService guard{ui};
};

TEST_F(MainWindowReport, TreeAndPreviewOfTheOpenProject)
{
    TReportTreeWidget *tree = window->ReportPage->ReportTree;
    // Fatal on purpose: the lines below index into the tree and would follow null pointers if a
    // node were missing.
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

// Ticking a node's box previews its page at once, as selecting it does: the
// site plan on a page just opened, then the others, each in its turn.
TEST_F(MainWindowReport, TickedPageIsPreviewedAtOnce)
{
    TReportTreeWidget *tree = window->ReportPage->ReportTree;
    TReportPreview *preview = window->ReportPage->Preview;
    // The starting state the test depends on: with a node already current or previewed, the first
    // click would not show that ticking alone brings up the page.
    ASSERT_EQ(tree->currentItem(), nullptr);
    ASSERT_EQ(preview->Object(), nullptr);
    const QByteArray pictures = qgetenv("BRIVANTO_PICTURE_DIR");
    const struct {
        QTreeWidgetItem *item;
        const char *picture;
    } cases[] = {{tree->topLevelItem(0), "report-ticked-site-plan.png"},
                 {tree->topLevelItem(1), "report-ticked-wells.png"},
                 {tree->topLevelItem(2)->child(1)->child(0), "report-ticked-analysis.png"}};
    for (const auto &c : cases) {
        // The rectangle begins after the item's indentation, so the same offset of 8 pixels meets
        // the box at any depth. For an item under a collapsed parent it is empty, and the click
        // would miss, so the analysis node has to be expanded here.
        const QRect row = tree->visualItemRect(c.item);
        // The box stands at the left of the node's row.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
        QCoreApplication::processEvents();
        EXPECT_EQ(c.item->checkState(0), Qt::Checked) << c.picture;
        EXPECT_EQ(tree->currentItem(), c.item) << c.picture;
        EXPECT_EQ(preview->Object(), tree->SelectedObject()) << c.picture;
        // grab() renders the sheet synchronously, so LastItemDisplayed is read after a painting
        // and not while one is still pending.
        const QImage sheet = preview->PBReport->grab().toImage();
        EXPECT_EQ(window->ReportPage->View().LastItemDisplayed, tree->SelectedObject()) << c.picture;
        if (!pictures.isEmpty())
            sheet.save(QString::fromLocal8Bit(pictures) + QLatin1Char('/') + QLatin1String(c.picture));
    }
    // Printing takes every page ticked.
    EXPECT_EQ(window->ReportPage->CheckedObjects().size(), 3u);
}

TEST_F(MainWindowReport, ReportPageFitsASmallScreen)
{
    // A 1024 x 768 laptop: the page must not push the window beyond
    // 1000 x 700, whatever it shows; the sheet scrolls instead.
    window->resize(1000, 700);
    showAnalysis();
    for (const char *zoom : {"Page", "200%"}) {
        window->ReportPage->Preview->ReportZoom->setCurrentText(QString::fromLatin1(zoom));
        QCoreApplication::processEvents();
        // Takes the larger of the layout's hint and any explicit minimum, separately for width and
        // height: a hint of 900 x 720 with a minimum of 950 x 600 gives 950 x 720, which would
        // fail on the height.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), 1000) << zoom;
        EXPECT_LE(least.height(), 700) << zoom;
        // A top-level window grows when its layout needs more room, so an unchanged size shows
        // that the page did not push it.
        EXPECT_EQ(window->size(), QSize(1000, 700)) << zoom;
    }
    // The loop ends on "200%", so this is measured with the enlarged sheet. A maximum above 0
    // means that part of the sheet lies outside the viewport and can be scrolled to.
    EXPECT_GT(window->ReportPage->Preview->ScrollBoxReport->verticalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowReport, ChecksAndShownPageSurviveAVisitElsewhere)
{
    TReportTreeWidget *tree = window->ReportPage->ReportTree;
    TTest *test = window->Project->ActiveTest();
    TAnalysis *theis = test->AnalysisList()->Items(0);
    // DuplicateAnalysis takes no argument, so the analysis to be copied is made the active one
    // first.
    test->SetActivAnalysis(theis);
    TAnalysis *copy = test->DuplicateAnalysis();
    ASSERT_NE(copy, nullptr);
    // Setting the tab that is already current does nothing in Qt, so the visit has to go by way of
    // another tab for the report page to be shown anew.
    auto revisit = [&] {
        window->PageControlMain->setCurrentWidget(window->TabSheetPT);
        window->PageControlMain->setCurrentWidget(window->TabSheetReport);
        QCoreApplication::processEvents();
    };
    // The analyses' nodes, in list order under "Analysis Graphs".
    auto nodeOf = [&](const TAnalysis *A) {
        return tree->topLevelItem(2)->child(1)->child(test->AnalysisList()->IndexOf(A));
    };
    revisit(); // the copy made meanwhile is in the tree
    ASSERT_EQ(tree->topLevelItem(2)->child(1)->childCount(), 2);
    tree->topLevelItem(1)->setCheckState(0, Qt::Checked); // "Wells"
    nodeOf(theis)->setCheckState(0, Qt::Checked);
    nodeOf(copy)->setCheckState(0, Qt::Checked);
    tree->setCurrentItem(nodeOf(theis));
    QCoreApplication::processEvents();

    revisit();
    // The vector comparison covers the order as well as the contents: the wells first, then the
    // analyses as they stand in the list.
    EXPECT_EQ(tree->CheckedObjects(), (std::vector<const TObject *>{window->Project->Wells.get(), theis, copy}));
    EXPECT_EQ(tree->SelectedObject(), theis);
    EXPECT_EQ(window->ReportPage->Preview->Object(), theis);
    EXPECT_EQ(nodeOf(theis)->parent()->checkState(0), Qt::Checked); // "Analysis Graphs" follows its children

    // The shown page's object deleted elsewhere: its check and the shown
    // page go, the others stay.
    tree->setCurrentItem(nodeOf(copy));
    QCoreApplication::processEvents();
    // Makes sure the active analysis is not the one about to be freed. After the next line copy is
    // a dangling pointer and must not be passed to nodeOf or dereferenced.
    test->SetActivAnalysis(theis);
    test->AnalysisList()->FreeObject(copy);
    revisit();
    EXPECT_EQ(tree->CheckedObjects(), (std::vector<const TObject *>{window->Project->Wells.get(), theis}));
    EXPECT_EQ(tree->SelectedObject(), nullptr);
    EXPECT_EQ(window->ReportPage->View().LastItemDisplayed, nullptr);
}

TEST_F(MainWindowReport, PdfOfTheCheckedPrintouts)
{
    Preferences().PDFEnabled = true;
    window->CreatePDF->setVisible(true);
    // The command follows the checks in the tree: disabled with none, enabled as soon as
    // SetAllChecked has ticked the nodes.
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
    // The folder "missing" is never created, so the file cannot be opened for writing. The message
    // answer is queued beforehand, because the command reports the failure before trigger()
    // returns.
    ui.answerFile(FileChoice{dir.filePath(QStringLiteral("missing/report.pdf")), 1});
    ui.answerMessage(mrOk);
    window->CreatePDF->trigger();
    // Request 0 is the file dialog and request 1 the message. The assertion is fatal because the
    // next line indexes the second one.
    ASSERT_EQ(ui.requests().size(), 2u);
    EXPECT_EQ(ui.requests()[1].kind, ScriptedUiService::Kind::Message);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/report.pdf"))));
}

TEST_F(MainWindowReport, DroppedFieldIsAnnouncedToTheOtherCopies)
{
    // Stands for a second running copy: its own name on the same run directory. The spy is
    // attached before the drag so that the announcement cannot be missed.
    TInstanceBus other(nullptr, runDir(), QStringLiteral("other"));
    QSignalSpy heard(&other, &TInstanceBus::SettingsChanged);
    TestField->SetVisible(true);
    TestField->SetDefaultPos(false);
    TestField->SetCaption(QStringLiteral("Job"));
    TestField->SetX(40);
    TestField->SetY(80);
    showAnalysis();
    TReportPreview *preview = window->ReportPage->Preview;
    MappingCanvas m;
    // The same mapping as the preview's is built from its device and viewport size, so a point on
    // the paper can be turned into the pixel of the sheet where the mouse has to go.
    window->ReportPage->View().SetReportMapping(m, DeviceCaps::fromDevice(preview->PBReport),
                                                preview->ScrollBoxReport->viewport()->size(), QPoint(0, 0));
    // The field's place is in millimetres and the mapping's unit is a tenth of one: X 40 and Y 80
    // give 400 and 800. Adding 5 puts the pointer half a millimetre inside the field's corner.
    const QPointF at(m.lpToDp(QPoint(405, 805)));
    const QPointF global = preview->PBReport->mapToGlobal(at);
    // Released where it was pressed: the unchanged place is stored and
    // still announced.
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    for (QMouseEvent *e : {&move, &press, &release})
        QCoreApplication::sendEvent(preview->PBReport, e);
    // The message reaches the other bus through the event loop, which qWaitFor keeps running until
    // the condition holds or 5 seconds have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 5000));
    EXPECT_EQ(TestField->X(), 40);
    EXPECT_FALSE(window->IsChanged); // a setting, not the project
}

TEST_F(MainWindowReport, AnotherCopysMovedFieldIsShownAfterItsMessage)
{
    showAnalysis();
    PaintCounter painted;
    window->ReportPage->Preview->PBReport->installEventFilter(&painted);
    // The other copy stored the field at a new place and says so.
    TUserField stored(QStringLiteral("TestField"));
    stored.SetVisible(true);
    stored.SetDefaultPos(false);
    stored.SetX(77);
    stored.SetY(33);
    // Saved before the broadcast: the message carries just its kind, so the receiver has to read
    // the new place from the stored settings.
    SaveUserField(stored);
    TInstanceBus other(nullptr, runDir(), QStringLiteral("other"));
    other.Broadcast(TInstanceBus::Message::SettingsChanged);
    // Waits for both the new value and a painting, as the value alone would not show that the
    // sheet was drawn again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TestField->X() == 77 && painted.n > 0; }, 5000));
    EXPECT_EQ(TestField->Y(), 33);
    EXPECT_FALSE(TestField->DefaultPos());
}

TEST_F(MainWindowReport, TitleCommandsChangeTheProjectOnlyWhenConfirmed)
{
    showAnalysis();
    TReportPreview *preview = window->ReportPage->Preview;
    TPumptest *pt = window->Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    // Pairs each command with a way to read the title it should change, so a command wired to the
    // wrong title fails in its own round.
    struct Case {
        QAction *command;
        std::function<QString()> title;
    };
    const Case cases[] = {
        {preview->ChangeAnalysisReportTitle, [pt] { return pt->CustomAnalysisReportTitle(); }},
        {preview->ChangeWLReportTitle, [pt] { return pt->CustomWLReportTitle(); }},
        {preview->ChangeDischargeReportTitle, [pt] { return pt->CustomDischargeReportTitle(); }},
    };
    PaintCounter painted;
    preview->PBReport->installEventFilter(&painted);
    for (const Case &c : cases) {
        // Reset in each round, because the confirmed input of the round before left it true.
        window->IsChanged = false;
        // An empty optional plays the cancelled input box; neither the title nor the changed flag
        // may move.
        ui.answerInput(std::nullopt);
        c.command->trigger();
        EXPECT_FALSE(window->IsChanged) << c.command->text().toStdString();
        EXPECT_TRUE(c.title().isEmpty());
        // Cleared after the cancelled attempt, so that the wait below looks for a painting that
        // follows the confirmed one.
        painted.n = 0;
        ui.answerInput(QStringLiteral("My own title"));
        c.command->trigger();
        EXPECT_TRUE(window->IsChanged) << c.command->text().toStdString();
        EXPECT_EQ(c.title(), QStringLiteral("My own title"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return painted.n > 0; }, 2000));
    }
}

TEST_F(MainWindowReport, LayoutCommandsChangeSettingsOnlyOnOkAndRepaint)
{
    showAnalysis();
    TReportPreview *preview = window->ReportPage->Preview;
    PaintCounter painted;
    preview->PBReport->installEventFilter(&painted);
    const int columns = Preferences().WellColumns;
    // Cancel comes first: the setting must then still hold its old value, which the OK round takes
    // as its starting point.
    for (const bool confirm : {false, true}) {
        painted.n = 0;
        // Set up before the trigger, since the dialog runs modally inside trigger() and nothing
        // after that line is reached until it closes. The first column is flipped in both rounds,
        // so Cancel has a real change to discard.
        test::WhenModal<TColumnsReportLayoutDlg>([confirm](TColumnsReportLayoutDlg *d) {
            QListWidgetItem *first = d->Columns->item(0);
            first->setCheckState(first->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            d->Buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        preview->Wells1->trigger();
        // The first list entry is the lowest bit of the column set, so flipping it is an exclusive
        // or with 1: 7 becomes 6, and 6 becomes 7.
        EXPECT_EQ(Preferences().WellColumns, confirm ? columns ^ 1 : columns) << confirm;
        EXPECT_TRUE(QTest::qWaitFor([&] { return painted.n > 0; }, 2000)) << confirm;
    }
    EXPECT_FALSE(window->IsChanged);

    // The menu as it drops down over a page with a selected field, pictured.
    const QByteArray pictures = qgetenv("BRIVANTO_PICTURE_DIR");
    if (!pictures.isEmpty()) {
        TestField->SetVisible(true);
        TestField->SetDefaultPos(false);
        TestField->SetCaption(QStringLiteral("Job"));
        TestField->SetX(120);
        TestField->SetY(170);
        TestField->SetSelected(true);
        window->Project->ActivePT()->SetStrUser(QStringLiteral("A-17"));
        preview->PBReport->repaint();
        // The button's menu runs its own loop: the picture is taken in it.
        QTimer::singleShot(50, [&] {
            QMenu *menu = preview->PopupMenuReports;
            QPixmap shot = window->grab();
            QPainter painter(&shot);
            // The menu is a window of its own and is missing from the window's grab. Its position
            // is in screen coordinates, so it is mapped into the window before being drawn over
            // the picture.
            painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            shot.save(QString::fromLocal8Bit(pictures) + QStringLiteral("/report-layout-menu.png"));
            // Ends the menu's loop; without it showMenu() would wait for a user and the test would
            // hang.
            menu->close();
        });
        preview->MenuButtonReports->showMenu();
    }
}

TEST_F(MainWindowReport, DischargeAndWaterLevelTabsPrintTheirSelectedLists)
{
    Preferences().PDFEnabled = true;
    TPumptest *pt = window->Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    ASSERT_EQ(pt->DischargeList->Count(), 1);
    TTimeDischarge *Q = pt->DischargeList->Items(0);
    TTimeWaterlevel *wl = nullptr;
    // Takes the first list that is a TTimeWaterlevel; the cast gives null for other kinds and the
    // search goes on.
    for (int i = 0; i < pt->WLDataLists()->Count() && !wl; ++i)
        wl = dynamic_cast<TTimeWaterlevel *>(pt->WLDataLists()->Items(i));
    ASSERT_NE(wl, nullptr);
    // A water-level list of three sheets and a discharge list of two.
    for (int i = 0; i < 150; ++i)
        wl->AddDatapoint(1000.0 + i, 1.0 + 0.01 * i);
    Q->SetConstant(false);
    // Fills up to 60 rows from whatever count the list has: the time is the old count plus one, so
    // the last row added, at a count of 59, gets time 60.
    while (Q->Count() < 60)
        Q->AddDatapoint(Q->Count() + 1.0, 0.005);

    window->PageControlMain->setCurrentWidget(window->TabSheetWL);
    QCoreApplication::processEvents();
    window->WaterlevelPage->SelectList(wl);
    ASSERT_EQ(window->WaterlevelPage->ActiveWaterlevelList(), wl);
    EXPECT_TRUE(window->FilePrint->isEnabled());
    // The selected list is printed although nothing is checked in the report tree.
    EXPECT_EQ(printPdf(QStringLiteral("waterlevels.pdf")), 3);

    window->PageControlMain->setCurrentWidget(window->TabSheetDischarge);
    QCoreApplication::processEvents();
    window->DischargePage->SelectList(Q);
    ASSERT_EQ(window->DischargePage->ActiveDischargeList(), Q);
    EXPECT_EQ(printPdf(QStringLiteral("discharge.pdf")), 2);
    // What the preview showed before stays its page.
    EXPECT_EQ(window->ReportPage->View().LastItemDisplayed, nullptr);
}

// The report draws an analysis with the axes the analysis page gives it and
// leaves the analysis page's own chart as the screen shows it.
TEST_F(MainWindowReport, AnalysisPrintsWithTheAxesOfTheAnalysisPage)
{
    Preferences().PDFEnabled = true;
    TPumptest *pt = window->Project->ActivePT();
    ASSERT_TRUE(pt && pt->AnalysisList()->Count() > 0);
    TAnalysis *A = pt->AnalysisList()->Items(0);
    window->PageControlMain->setCurrentWidget(window->TabSheetAna);
    window->SetGUIAnalysis(A);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->ActiveAnalysis(), A);
    TCmChart &screen = window->AnalysisPage->CmChartAnalysis->Chart();
    // The screen chart's state is noted before printing, to be compared at the end. The report has
    // a chart of its own, and changes for the paper must not reach this one.
    const bool fitLine = screen.FitLine()->Visible();
    const int width = screen.ChartWidth(), height = screen.ChartHeight();
    // One page for the active analysis and one request, the file dialog, so no message came up.
    EXPECT_EQ(printPdf(QStringLiteral("analysis.pdf")), 1);
    EXPECT_EQ(ui.requests().size(), 1u);

    TCmChart &report = window->ReportPage->AnalysisChart();
    EXPECT_EQ(report.TopAxis()->Log(), screen.TopAxis()->Log());
    EXPECT_EQ(report.LeftAxis()->Log(), screen.LeftAxis()->Log());
    EXPECT_EQ(report.LeftAxis()->Invert(), screen.LeftAxis()->Invert());
    EXPECT_DOUBLE_EQ(report.TopAxis()->Min(), screen.TopAxis()->Min());
    EXPECT_DOUBLE_EQ(report.TopAxis()->Max(), screen.TopAxis()->Max());
    EXPECT_DOUBLE_EQ(report.LeftAxis()->Min(), screen.LeftAxis()->Min());
    EXPECT_DOUBLE_EQ(report.LeftAxis()->Max(), screen.LeftAxis()->Max());
    EXPECT_EQ(report.LeftAxis()->Caption(), screen.LeftAxis()->Caption());
    EXPECT_EQ(report.TopAxis()->Caption(), screen.TopAxis()->Caption());
    // On the page: as wide as the title block, 100 mm high, no fit line.
    EXPECT_EQ(report.ChartHeight(), 1000);
    EXPECT_FALSE(report.FitLine()->Visible());
    // The analysis page's chart as it was.
    EXPECT_EQ(screen.FitLine()->Visible(), fitLine);
    EXPECT_EQ(screen.ChartWidth(), width);
    EXPECT_EQ(screen.ChartHeight(), height);
}

// Another project empties the report: nothing of the old one is shown,
// checked or selected again.
TEST_F(MainWindowReport, AnotherProjectLeavesNothingOfTheOldOneInTheReport)
{
    TReportTreeWidget *tree = window->ReportPage->ReportTree;
    tree->setCurrentItem(tree->topLevelItem(2)->child(1)->child(0));
    QCoreApplication::processEvents();
    // Something has to be on show first, or the null checks after opening the other project would
    // prove nothing.
    ASSERT_NE(window->ReportPage->View().LastItemDisplayed, nullptr);
    window->IsChanged = false;
    window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/lugeon.brv"));
    // Checked straight after Open, without running the event loop, so the old project's objects
    // must be let go during Open itself.
    EXPECT_EQ(window->ReportPage->View().LastItemDisplayed, nullptr);
    EXPECT_EQ(window->ReportPage->Preview->Object(), nullptr);
    EXPECT_TRUE(window->ReportPage->CheckedObjects().empty());
    window->PageControlMain->setCurrentWidget(window->TabSheetReport);
    EXPECT_EQ(window->ReportPage->View().Project(), window->Project.get());
}

// OK in the printer setup: the report is laid out on the new printer's sheet.
TEST_F(MainWindowReport, PrinterSetupTakesThePrintersSheet)
{
    // A made-up Letter printer at 300 dots per inch: 2550 / 300 is 8.5 in and 3300 / 300 is 11 in.
    // The printable area is the sheet less 50 dots on each side, 2450 x 3200, which is about 207 x
    // 271 mm.
    const auto letter = [] {
        DeviceCaps c;
        c.logPixelsX = c.logPixelsY = 300;
        c.physicalWidth = 2550; // 8.5 x 11 in
        c.physicalHeight = 3300;
        c.horzRes = 2450;
        c.vertRes = 3200;
        c.horzSize = 207;
        c.vertSize = 271;
        c.physicalOffsetX = c.physicalOffsetY = 50;
        return std::optional<DeviceCaps>(c);
    };
    TPrintInfo::SetPrinterQuery(letter);
    // The query is set through a static function and would outlast the test. The destructor takes
    // it back however the test body is left.
    struct Restore {
        ~Restore() { TPrintInfo::SetPrinterQuery(nullptr); }
    } restore;
    TReportPreview *preview = window->ReportPage->Preview;
    const QSize a4 = preview->PBReport->size();
    // Called directly in place of going through the setup dialog, so it takes its sheet from the
    // query set above.
    window->FilePrintSetupAccept();
    TReportView &view = window->ReportPage->View();
    // In tenths of a millimetre: 8.5 in x 254 = 2159 and 11 in x 254 = 2794.
    EXPECT_EQ(view.PageWidth(), 2159);
    EXPECT_EQ(view.PageHeight(), 2794);
    const QSize sheet = preview->PBReport->size();
    EXPECT_NE(sheet, a4);
    // Pixel rounding is allowed for, yet the two formats stay apart: Letter has a ratio of about
    // 0.773 and A4 about 0.707, a gap well above 0.02.
    EXPECT_NEAR(double(sheet.width()) / sheet.height(), 2159.0 / 2794, 0.02);
}

} // namespace
} // namespace brv
