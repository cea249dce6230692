// The preview widget and the report tree widget on the offscreen platform:
// the sheet's proportions at every zoom, the page buttons of a multi-page
// list, and the printouts of checked nodes. BRIVANTO_PICTURE_DIR keeps the
// rendered preview as a PNG.
#include "views/reports/gui/report_preview.h"
#include "views/reports/gui/report_tree_widget.h"

#include "views/charts/analysis_chart.h"
#include "charts/cm_chart.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "foundation/settings/user_field.h"
#include "platform/canvas.h"
#include "views/reports/report_view.h"
#include "solutions/method_catalogues.h"

#include "model/project_samples.h"
#include "platform/settings_store.h"
#include "support/scripted_ui_service.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brv {
namespace {

// Opens an example project afresh for each test and connects it to a chart renderer and a report
// view, on which the tests put their own preview. The members are destroyed in reverse order, so
// the project, declared first, outlives the renderer and the view that were given a bare pointer
// to it.
class ReportPreview : public test::ProjectTest {
protected:
    void SetUp() override
    {
        test::ProjectTest::SetUp();
        InitializeMethods();
        QString error;
        p = TProject::OpenFile(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/fetter-theis.brv"), error);
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // project.
        ASSERT_NE(p, nullptr) << error.toStdString();
        renderer.SetProject(p.get());
        chart.SetChartWidthAuto(true);
        chart.SetChartHeightAuto(true);
        view.SetProject(p.get());
        view.SetAnalysisChart(&chart, &renderer);
    }
    // Does nothing unless the environment variable names a folder; the tests' results do not
    // depend on the picture.
    void save(QWidget &w, const char *name)
    {
        const QByteArray dir = qgetenv("BRIVANTO_PICTURE_DIR");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
    }
    // The test field at a place of its own, 30 mm from the left, 60 mm down.
    static void placeJobField()
    {
        TestField->SetVisible(true);
        TestField->SetDefaultPos(false);
        TestField->SetCaption(QStringLiteral("Job"));
        // Fields are placed in whole millimetres while page points count tenths: 30 and 60 here
        // put the corner at page point (300, 600).
        TestField->SetX(30);
        TestField->SetY(60);
    }
    // The pixel of the sheet that shows page point P.
    static QPoint pixel(TReportPreview &preview, TReportView &view, QPoint P)
    {
        // Sets up the sheet's mapping on a canvas of its own and takes the point from page to
        // device, the way back from ReportDeviceToPage. It reads the sheet's and the viewport's
        // present state, so call it only after the zoom and the object are set.
        MappingCanvas m;
        view.SetReportMapping(m, DeviceCaps::fromDevice(preview.PBReport), preview.ScrollBoxReport->viewport()->size(),
                              QPoint(0, 0));
        return m.lpToDp(P);
    }
    static void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // Qt reports a move with no causing button, even during a drag; the held ones are in the
        // buttons argument. For a release that argument no longer holds the released button, so
        // callers pass NoButton there.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        // sendEvent delivers before it returns, so a test can check the effect on its next line,
        // and the event may live on the stack.
        QCoreApplication::sendEvent(w, &e);
    }
    std::unique_ptr<TProject> p;
    TCmChart chart;
    TAnalysisChartRenderer renderer;
    TReportView view;
};

TEST_F(ReportPreview, SheetKeepsItsProportionsAtEveryZoom)
{
    TReportPreview preview(&view);
    preview.resize(900, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.SetObject(p->ActivePT()->AnalysisList()->Items(0));
    QCoreApplication::processEvents();
    save(preview, "report-preview.png");
    // Both sides are cut to whole numbers before the division: 2992 / 10 is 299 and 2122 / 10 is
    // 212, a ratio of about 1.410. The tolerance below leaves room for sides rounded to whole
    // pixels.
    const double paper = (2970 + 22) / 10 / double((2100 + 22) / 10);
    for (const char *zoom : {"Page", "Page width", "100%", "50%"}) {
        preview.ReportZoom->setCurrentText(QString::fromLatin1(zoom));
        QCoreApplication::processEvents();
        const QSize s = preview.PBReport->size();
        EXPECT_NEAR(double(s.height()) / s.width(), paper, 0.01) << zoom;
        // Only this zoom has to fit the height of the viewport; at the others the sheet may be
        // taller and scroll.
        if (QByteArray(zoom) == "Page")
            EXPECT_LE(s.height(), preview.ScrollBoxReport->viewport()->height()) << zoom;
    }
    // Single page: no page to go to.
    EXPECT_FALSE(preview.BtnNextPage->isEnabled());
    EXPECT_FALSE(preview.BtnPrevPage->isEnabled());
}

TEST_F(ReportPreview, PageButtonsFollowTheList)
{
    TPumptest *pt = p->ActivePT();
    TTimeWaterlevel *wl = pt->WaterlevelList->Items(1);
    // Enough extra readings to push the list past one page, which the assertion on PagesCount
    // confirms before the buttons are tried.
    for (int i = 0; i < 150; ++i)
        wl->Add(new TDatapoint(40000 + i, 4));
    wl->RefreshMTX(pt->GlobalCorrections.get(), pt->DischargeList.get(), false);
    TReportPreview preview(&view);
    preview.resize(900, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.SetObject(wl);
    // repaint() paints at once, where update() would wait for the event loop, so the page count
    // and buttons checked next belong to a list that has been drawn.
    preview.PBReport->repaint();
    ASSERT_GT(view.PagesCount, 1);
    EXPECT_TRUE(preview.BtnNextPage->isEnabled());
    EXPECT_FALSE(preview.BtnPrevPage->isEnabled());
    QTest::mouseClick(preview.BtnNextPage, Qt::LeftButton);
    preview.PBReport->repaint();
    EXPECT_EQ(view.CurrentPage, 2);
    EXPECT_TRUE(preview.BtnPrevPage->isEnabled());
    save(preview, "report-preview-page2.png");
    // Another object starts on its first page.
    preview.SetObject(p->Wells.get());
    // Checked without a repaint: SetObject itself has to go back to page 1.
    EXPECT_EQ(view.CurrentPage, 1);
    // An analysis is one page, whatever count the list left behind.
    preview.SetObject(wl);
    QTest::mouseClick(preview.BtnNextPage, Qt::LeftButton);
    preview.PBReport->repaint();
    // The analysis must be set while page 2 is showing, or the checks after it would prove nothing
    // about a leftover page.
    ASSERT_EQ(view.CurrentPage, 2);
    preview.SetObject(pt->AnalysisList()->Items(0));
    preview.PBReport->repaint();
    EXPECT_EQ(preview.LblPage->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_FALSE(preview.BtnNextPage->isEnabled());
    EXPECT_FALSE(preview.BtnPrevPage->isEnabled());
}

TEST_F(ReportPreview, FontSizeButtonsStopAt6And14AndStoreTheSetting)
{
    TReportPreview preview(&view);
    // From 13 the first click reaches 14 and the other two change nothing. Of the ten clicks down,
    // eight lead from 14 to 6 and the last two change nothing.
    Preferences().Fontsize = 13;
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(preview.BtnFontSizeIncrease, Qt::LeftButton);
    EXPECT_EQ(Preferences().Fontsize, 14);
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(preview.BtnFontSizeDecrease, Qt::LeftButton);
    EXPECT_EQ(Preferences().Fontsize, 6);
    // What was stored comes back when the settings are read again.
    Preferences().Fontsize = 9;
    // Reading the settings replaces the 9 set only in memory, so a 6 can come only from what the
    // buttons stored.
    LoadPreferences();
    EXPECT_EQ(Preferences().Fontsize, 6);
}

TEST_F(ReportPreview, TreeCheckedNodesPrintInTreeOrder)
{
    TReportTreeWidget tree;
    tree.FillReportTree(p.get());
    EXPECT_FALSE(tree.AnyChecked());
    tree.SetAllChecked(true);
    EXPECT_TRUE(tree.AnyChecked());
    TPumptest *pt = p->ActivePT();
    // Equality of vectors includes the order: the project, its wells, the first water level list,
    // then the single analysis ahead of the list that holds it.
    const std::vector<const TObject *> want{p.get(), p->Wells.get(), pt->WaterlevelList->Items(0),
                                            pt->AnalysisList()->Items(0), pt->AnalysisList()};
    EXPECT_EQ(tree.CheckedObjects(), want);
    tree.SetAllChecked(false);
    EXPECT_TRUE(tree.CheckedObjects().empty());
    // Rebuilding keeps the node shown before selected.
    tree.FillReportTree(p.get(), pt->AnalysisList()->Items(0));
    EXPECT_EQ(tree.SelectedObject(), pt->AnalysisList()->Items(0));
}

TEST_F(ReportPreview, DraggedFieldMovesAndItsPlaceIsStored)
{
    p->ActiveTest()->SetStrUser(QStringLiteral("moved by hand"));
    placeJobField();
    TReportPreview preview(&view);
    preview.resize(900, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.ReportZoom->setCurrentText(QStringLiteral("150%"));
    preview.SetObject(p->ActivePT()->AnalysisList()->Items(0));
    preview.PBReport->repaint();
    // A spy counts from its creation on, so it has to exist before the first release.
    QSignalSpy stored(&preview, &TReportPreview::userFieldStored);
    QWidget *sheet = preview.PBReport;

    // Hovering: the move cursor and the frame.
    const QPoint start = pixel(preview, view, {310, 610});
    // The page point is read back from the whole pixel instead of taken as (310, 610), since
    // rounding to pixels may shift it by a few tenths of a millimetre. The expected move is then
    // worked out from what the widget itself sees.
    const QPoint from = preview.ReportDeviceToPage(start);
    EXPECT_LE((from - QPoint(310, 610)).manhattanLength(), 4);
    // A move without a button comes first, as with a real pointer: hovering selects the field, and
    // the press then takes hold of it.
    mouse(sheet, QEvent::MouseMove, start, Qt::NoButton);
    EXPECT_TRUE(TestField->Selected());
    EXPECT_EQ(sheet->cursor().shape(), Qt::SizeAllCursor);
    mouse(sheet, QEvent::MouseButtonPress, start, Qt::LeftButton);
    const QPoint end = start + QPoint(40, 25);
    mouse(sheet, QEvent::MouseMove, end, Qt::LeftButton);
    EXPECT_TRUE(view.DraggingField);
    sheet->repaint();
    save(preview, "report-preview-drag.png");
    mouse(sheet, QEvent::MouseButtonRelease, end, Qt::NoButton);
    const QPoint to = preview.ReportDeviceToPage(end);
    // More than 10 tenths, so that the field moves by at least one whole millimetre; a shorter
    // drag would be cut to 0 and leave X as it was.
    ASSERT_GT(to.x() - from.x(), 10);
    // Integer division drops the part of a millimetre: a drag of 57 tenths to the right gives 30 -
    // (-57 / 10) = 35.
    EXPECT_EQ(TestField->X(), 30 - (from.x() - to.x()) / 10);
    EXPECT_EQ(TestField->Y(), 60 - (from.y() - to.y()) / 10);
    EXPECT_EQ(stored.size(), 1);
    EXPECT_NE(sheet->cursor().shape(), Qt::SizeAllCursor);
    const int x = TestField->X(), y = TestField->Y();
    // Clearing the place in memory makes sure that the values found after LoadPreferences were
    // read from the store.
    TestField->SetX(0);
    TestField->SetY(0);
    LoadPreferences();
    EXPECT_EQ(TestField->X(), x);
    EXPECT_EQ(TestField->Y(), y);

    // Press and release without moving: stored unchanged, still announced.
    const QPoint again = pixel(preview, view, {x * 10 + 5, y * 10 + 5});
    mouse(sheet, QEvent::MouseMove, again, Qt::NoButton);
    mouse(sheet, QEvent::MouseButtonPress, again, Qt::LeftButton);
    mouse(sheet, QEvent::MouseButtonRelease, again, Qt::NoButton);
    EXPECT_EQ(stored.size(), 2);
    EXPECT_EQ(TestField->X(), x);

    // Another page: nothing stays selected.
    mouse(sheet, QEvent::MouseMove, again, Qt::NoButton);
    // Selected again first, so that the check after SetObject shows the selection being dropped
    // and not merely absent.
    EXPECT_TRUE(TestField->Selected());
    preview.SetObject(p->Wells.get());
    EXPECT_FALSE(TestField->Selected());
}

TEST_F(ReportPreview, SettingsThatCannotBeStoredAreReportedAndNotAnnounced)
{
    placeJobField();
    TReportPreview preview(&view);
    preview.resize(900, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.SetObject(p->ActivePT()->AnalysisList()->Items(0));
    QSignalSpy stored(&preview, &TReportPreview::userFieldStored);
    // The settings folder would have to be made inside a file.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    // Opening for writing creates the file. A folder cannot be made below a plain file, so storing
    // under blocker/user fails whatever rights the test runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore::SetRootFolders(blocker.fileName() + QStringLiteral("/user"), dir.filePath("machine"));
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    // One answer for each failure to come: the field's place, then the font size.
    ui.answerMessage(mrOk);
    ui.answerMessage(mrOk);

    const QPoint at = pixel(preview, view, {305, 605});
    for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        mouse(preview.PBReport, t, at, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton);
    // The signal is held back when storing fails, so whoever listens does not take the new place
    // for a stored one.
    EXPECT_EQ(stored.size(), 0);
    Preferences().Fontsize = 9;
    QTest::mouseClick(preview.BtnFontSizeIncrease, Qt::LeftButton);
    EXPECT_EQ(Preferences().Fontsize, 10); // holds for this run
    ASSERT_EQ(ui.requests().size(), 2u);
    for (const auto &r : ui.requests())
        EXPECT_EQ(r.kind, ScriptedUiService::Kind::Message);
    // The root folders are set by a static call and not per preview, so they go back to the usual
    // ones before the test ends.
    SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
}

TEST_F(ReportPreview, DischargeTitleOnlyForAPumpingTest)
{
    TReportPreview preview(&view);
    // Called directly, without opening the menu: this handler brings the entries in line with the
    // view's project, so it has to run again after the project changes.
    preview.MenuButtonReportsDropDown();
    EXPECT_TRUE(preview.ChangeDischargeReportTitle->isEnabled());
    EXPECT_TRUE(preview.ChangeAnalysisReportTitle->isEnabled());
    EXPECT_FALSE(preview.PageHeader1->isEnabled());
    QString error;
    auto slug =
        TProject::OpenFile(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/lincoln-county-slug.brv"), error);
    ASSERT_NE(slug, nullptr) << error.toStdString();
    view.SetProject(slug.get());
    preview.MenuButtonReportsDropDown();
    EXPECT_FALSE(preview.ChangeDischargeReportTitle->isEnabled());
    EXPECT_TRUE(preview.ChangeWLReportTitle->isEnabled());
    // The slug project is a local declared after the preview and is destroyed before it, so the
    // view gets the fixture's project back first.
    view.SetProject(p.get());
}

} // namespace
} // namespace brv
