/*
 * Drives the site plan page of the main window from end to end: inspector edits, zoom, saving and
 * copying the map, the background image, the list of tests and the contour lines. The fixtures
 * open an example or build a project, then call the window's handlers or send it mouse and key
 * events, and the checks read the result back from the project, the widgets or the files written.
 * File choices and message answers are queued in a scripted service before the command that asks
 * for them runs. Real dialogs are worked by a callback registered before the call that opens them,
 * because that call returns only once the dialog has closed. The last test mainly produces
 * pictures to look at and is skipped unless an environment variable names the output.
 */
#include "ui/main_window/main_window_fixture.h"
#include "ui/main_window/open_project_fixture.h"

#include "views/maps/gui/contour_lines_dlg.h"
#include "views/maps/gui/georef_dlg.h"
#include "views/maps/gui/map_appearance_dlg.h"
#include "views/maps/gui/map_dialogs_qt.h"
#include "model/map_dialogs.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/well.h"
#include "views/reports/gui/report_printer.h"
#include "views/reports/report_view.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/report_page.h"
#include "ui/pages/site_map_page.h"
#include "ui/pages/wells_grid.h"

#include "support/gui/dlg_test_support.h"
#include "support/gui/tick_box.h"
#include "support/scripted_ui_service.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace brv {
namespace {

// Both paths end in a slash because the tests append bare file names to them.
const QString Examples = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/");
const QString Data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");

// Loads a background image into p, georeferenced at the corners (x, y of
// the lower left, x, y of the upper right, in metres).
void loadBackground(TProject &p, const QString &file, const std::array<const char *, 4> &corners)
{
    // Declared before the guard, so it is destroyed after it and outlives the guard's use of it.
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    ScopedMapDialogs dialogs;
    // Takes the place of the georeference dialog: it fills in the four corners as typed text and
    // returns true, which counts as OK. Capturing by reference is enough because OpenMapImage
    // calls it before this function returns.
    dialogs->geoRefDialog = [&](TGeoRefDialogState &s) {
        s.XMin = QString::fromLatin1(corners[0]);
        s.YMin = QString::fromLatin1(corners[1]);
        s.XMax = QString::fromLatin1(corners[2]);
        s.YMax = QString::fromLatin1(corners[3]);
        return true;
    };
    // A fatal assertion leaves only this helper, not the test that called it, so a caller carries
    // on after a failed load.
    ASSERT_TRUE(p.OpenMapImage(file, units::m));
}

class SiteMapPage : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the lines below already use window.
        MainWindowFixture::SetUp();
        window->resize(1100, 760);
        window->show();
        window->Open(Examples + QStringLiteral("fetter-theis.brv"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // Project without checking it again.
        ASSERT_NE(window->Project, nullptr);
        window->PageControlMain->setCurrentWidget(window->TabSheetSiteplan);
    }
    TAnalysisInspector *inspector() const { return window->SiteMapPage->InspectorBarMap; }
    // Goes straight to the handler that receives a finished inspector edit, without typing into
    // the widget. The tag picks the row; the same number is the second argument of Text() when the
    // row is read back.
    void edit(int tag, const QString &text) { window->InspectorBarMapEditStop(tag, text); }
};

TEST_F(SiteMapPage, InspectorRefusesScalesAndSizesThePlanCannotHave)
{
    TProject &p = *window->Project;
    p.SetMapScale(1000);
    // Zero, a negative number and text that is no number are all refused in the same way: the
    // model keeps 1000 and the inspector row shows 1000 again instead of the refused text.
    for (const char *bad : {"0", "-5", "abc"}) {
        edit(1, QString::fromLatin1(bad));
        EXPECT_EQ(p.MapScale(), 1000) << bad;
        EXPECT_EQ(inspector()->Text(0, 1), QStringLiteral("1000"));
    }
    edit(1, QStringLiteral("2500"));
    EXPECT_EQ(p.MapScale(), 2500);
    edit(9, QStringLiteral("180"));
    // The width is typed in millimetres but held in tenths of a millimetre, so 180 becomes 1800.
    // Typing a number also switches the automatic width off.
    EXPECT_EQ(p.MapWidth(), 1800);
    EXPECT_FALSE(p.MapWidthAuto());
    // 20000 typed would be 200000 map units. A refused width must leave the automatic flag alone
    // as well as the 1800 set before.
    for (const char *bad : {"0", "-3", "20000"}) { // 20 m of paper is more than a file holds
        edit(9, QString::fromLatin1(bad));
        EXPECT_EQ(p.MapWidth(), 1800) << bad;
        EXPECT_FALSE(p.MapWidthAuto());
    }
    edit(9, QStringLiteral("Auto"));
    EXPECT_TRUE(p.MapWidthAuto());
    EXPECT_EQ(inspector()->Text(0, 9), QStringLiteral("Auto"));
    // An empty text means the same as the word "Auto" in the row above.
    edit(10, QString());
    EXPECT_TRUE(p.MapHeightAuto());
    EXPECT_TRUE(window->IsChanged);
}

// With both sizes automatic, the size stored in the project after a refresh must equal the one the
// report page's view works out by itself; otherwise the page and the inspector would disagree
// about the paper.
TEST_F(SiteMapPage, OneAutomaticSizeForViewPageAndGrid)
{
    TProject &p = *window->Project;
    p.SetMapWidthAuto(true);
    p.SetMapHeightAuto(true);
    window->RefreshSiteMap(true);
    const QSize page = window->ReportPage->View().AutoMapSize();
    EXPECT_EQ(QSize(p.MapWidth(), p.MapHeight()), page);
}

// An example project opened through the program shows every well it puts on
// the plan, symbol and all, without the user having to re-scale it first.
class ExampleSiteMap : public MainWindowFixture {};

TEST_F(ExampleSiteMap, OpenedExampleShowsEveryWellOfItsPlanWhole)
{
    struct Case {
        const char *file;
        int wellsOnPlan; // wells with both coordinates of a test shown on the plan
    };
    const Case cases[] = {{"fetter-theis.brv", 2}, {"lincoln-county-slug.brv", 0}, {"lugeon.brv", 0}};
    // Three files at two window sizes make six runs in one window, so a later run also covers
    // opening a project over the one before.
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.file << " at " << size.width() << " x " << size.height());
            window->resize(size);
            window->show();
            window->Open(Examples + QLatin1String(c.file));
            ASSERT_NE(window->Project, nullptr);
            // The window settles (menu and tool bar come back), then the user
            // clicks the page's tab.
            QApplication::processEvents();
            QTabBar *tabs = window->PageControlMain->tabBar();
            // Clicks the tab itself instead of calling setCurrentWidget, so the page is laid out
            // and scaled through the same events as for a user.
            QTest::mouseClick(tabs, Qt::LeftButton, {},
                              tabs->tabRect(window->PageControlMain->indexOf(window->TabSheetSiteplan)).center());
            ASSERT_EQ(window->PageControlMain->currentWidget(), window->TabSheetSiteplan);
            QApplication::processEvents();
            const TProject &p = *window->Project;
            const TMapView *view = window->SiteMapPage->ScrollBoxMap;
            // The part of the plan in view, in map units (y up).
            const QPointF topLeft = view->MapDeviceToLogical(QPoint(0, 0));
            const QPointF bottomRight = view->MapDeviceToLogical(
                QPoint(view->viewport()->width(), view->viewport()->height()));
            // Map y grows upwards, so the lower right corner of the view has the smaller y. Taking
            // that y first gives the rectangle a positive height, which intersected() and
            // contains() work with; its top() is therefore the lower edge on the plan. Cutting it
            // with the paper leaves out any empty area of the view beside the plan.
            const QRectF visible = QRectF(QPointF(topLeft.x(), bottomRight.y()), QPointF(bottomRight.x(), topLeft.y()))
                                       .intersected(QRectF(0, 0, p.MapWidth(), p.MapHeight()));
            const int S = p.MapSymbolSize();
            int onPlan = 0;
            for (int i = 0; i < p.Wells->Count(); ++i) {
                const TWell *well = p.Wells->Items(i);
                // A missing coordinate is held as NaN. Such wells, and those whose tests are not
                // shown on the map, have no symbol to check.
                if (std::isnan(well->X()) || std::isnan(well->Y()) || !p.WellShownInMap(well))
                    continue;
                ++onPlan;
                // MapSymbolSize is used as half the side of the symbol. With a size of 20 and a
                // centre at (300, 400), the square runs from (280, 380) to (320, 420), and all of
                // it has to be in view.
                const QRectF symbol(p.WorldToMapX(well->X()) - S, p.WorldToMapY(well->Y()) - S, 2 * S, 2 * S);
                EXPECT_TRUE(visible.contains(symbol))
                    << well->Name().toStdString() << ": symbol at (" << symbol.x() << ", " << symbol.y()
                    << ") in map units, plan in view from (" << visible.left() << ", " << visible.top()
                    << ") to (" << visible.right() << ", " << visible.bottom() << ")";
            }
            // Without this count the loop would also pass if it skipped every well, which is
            // exactly what is expected of the two examples with 0.
            EXPECT_EQ(onPlan, c.wellsOnPlan);
            // The window is used again for the next file, which should start with no unsaved
            // changes marked.
            window->IsChanged = false;
        }
}

TEST_F(SiteMapPage, ZoomIsBoundedAndZoomOutStopsAtTheFit)
{
    TMapView *view = window->SiteMapPage->ScrollBoxMap;
    const double fit = view->FitZoomRatio();
    // A drag of a fraction of a map unit would ask for an enormous zoom.
    emit view->ZoomRectangle(QPointF(100, 200), QPointF(100.01, 199.99));
    // The dragged rectangle is only 0.01 map units wide. The window and the view each hold a zoom
    // ratio, so the limit is checked on both.
    EXPECT_LE(window->fZoomRatio, TMapView::MaxZoomRatio);
    EXPECT_LE(view->ZoomRatio(), TMapView::MaxZoomRatio);
    // The drawn area is the view, never a widget of the zoomed size.
    EXPECT_LE(view->viewport()->width(), window->width());
    window->repaint();
    // Setting the ratio directly gives a known start: one zoom-out halves 8 times the fit to 4
    // times.
    window->fZoomRatio = fit * 8;
    window->BtnMapZoomOutClick();
    EXPECT_DOUBLE_EQ(window->fZoomRatio, fit * 4);
    for (int i = 0; i < 5; ++i)
        window->BtnMapZoomOutClick();
    // Of the five further clicks, two go from 4 times the fit to 2 and to 1; the other three would
    // go below the fit and must leave the ratio there.
    EXPECT_DOUBLE_EQ(window->fZoomRatio, fit);
}

TEST_F(SiteMapPage, SaveMapWritesABitmapOfTheMapSize)
{
    QTemporaryDir dir;
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    TProject &p = *window->Project;
    // Automatic sizing goes off before the sizes are set, so the expected picture size comes from
    // the numbers here and not from the page.
    p.SetMapWidthAuto(false);
    p.SetMapHeightAuto(false);
    p.SetMapWidth(900);
    p.SetMapHeight(600);
    // A .bmp name wins over the contour-lines filter.
    const QString name = dir.filePath(QStringLiteral("map.BMP"));
    ui.answerFile(FileChoice{name, 3});
    window->ActionSaveMapExecute();
    const QImage saved(name);
    // The bitmap has one pixel for each map unit: 900 x 600 units give 900 x 600 pixels.
    EXPECT_EQ(saved.size(), QSize(900, 600));
    // Without an image "Clear Image" does nothing and asks nothing.
    ui.clear();
    window->ActionDeleteMapImageExecute();
    EXPECT_TRUE(ui.requests().empty());
}

// Presses a button of the dialog's button box as the user does.
void press(QDialog *dlg, QDialogButtonBox::StandardButton which)
{
    // button() returns null when the box has no such standard button, hence the assertion before
    // the click.
    QPushButton *b = dlg->findChild<QDialogButtonBox *>()->button(which);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST_F(SiteMapPage, CancelInTheGeoreferenceDialogKeepsThePreviousBackground)
{
    TProject &p = *window->Project;
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    loadBackground(p, Data + QStringLiteral("plan.jpg"), {"100", "200", "140", "220"});
    window->RefreshSiteMap(true);
    window->IsChanged = false;
    // Both are kept as values, so they still hold the old picture for comparison even if the
    // import replaces what the project has.
    const QByteArray bytes = p.MapImage()->Bytes();
    const QImage bitmap = p.MapBMP();

    // Another image, georeferenced by its world file, and Cancel in the
    // real dialog.
    ScopedMapDialogs real{QtMapDialogs()};
    ui.answerFile(FileChoice{Data + QStringLiteral("georef.tif"), 1});
    bool shown = false;
    // Registered before the import is triggered, because trigger() does not return while the modal
    // dialog is open; the callback runs inside that call and closes it.
    test::WhenModal<TGeoRefDlg>([&](TGeoRefDlg *dlg) {
        shown = true;
        // 1000 can't come from the old background, whose left edge is 100, so the dialog was
        // filled for the new image before Cancel was pressed.
        EXPECT_EQ(dlg->edtllx->text(), QStringLiteral("1000"));
        press(dlg, QDialogButtonBox::Cancel);
    });
    window->FileImportMapImage->trigger();
    // If the dialog never came up, nothing would have changed and the checks below would pass
    // without testing Cancel.
    EXPECT_TRUE(shown);
    EXPECT_EQ(p.MapFileFormat(), mfJPEG);
    EXPECT_EQ(p.MapImage()->Bytes(), bytes);
    EXPECT_EQ(p.MapBMP(), bitmap);
    EXPECT_EQ(p.MapImgXMin(), 100);
    EXPECT_EQ(p.MapImgYMin(), 200);
    EXPECT_EQ(p.MapImgXMax(), 140);
    EXPECT_EQ(p.MapImgYMax(), 220);
    EXPECT_FALSE(window->IsChanged);
    EXPECT_TRUE(ui.messages().isEmpty());
    window->resize(1024, 700);
    QApplication::processEvents();
    window->grab().save(QStringLiteral("/tmp/site_map_after_georef_cancel.png"));
}

TEST_F(SiteMapPage, SaveMapFollowsATypedKindAndSaysWhyItWritesNothing)
{
    QTemporaryDir dir;
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    // The filter number is the file kind picked in the dialog, and the name may contradict it. The
    // second row also expects the upper-case extension to be written in lower case.
    const struct {
        const char *name;
        int filter;
        const char *written; // null: nothing is written and a message says why
    } cases[] = {
        {"wells.shp", 1, "wells.shp"}, // the bitmap filter, a shapefile name
        {"points.SHP", 2, "points.shp"},
        {"map.png", 1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        const QString name = dir.filePath(QString::fromLatin1(c.name));
        ui.answerFile(FileChoice{name, c.filter});
        window->ActionSaveMapExecute();
        if (c.written) {
            EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(c.written))));
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            // Looks for any extension, so a bitmap quietly saved under another name would be found
            // too.
            EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("map.*")}, QDir::Files).isEmpty());
            // Fatal, because first() on an empty list in the next line is not allowed.
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_TRUE(ui.messages().first().contains(name)) << ui.messages().first().toStdString();
        }
    }
    // The shapefile holds the wells of the project.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("wells.dbf"))));
}

TEST_F(SiteMapPage, AppearanceOkWithoutEditsKeepsValuesTheSpinBoxesCannotShow)
{
    TCmColorShadedContourMap &c = *window->Project->ContourMap();
    c.LineLabelDist = 5; // half a millimetre: shown as 0, below the box's 1
    c.LineWidth = 0;
    ScopedMapDialogs real{QtMapDialogs()};
    // Opens the appearance dialog through its inspector button, lets the caller edit it and
    // presses OK. The dialog has closed by the time this returns, so the new values can be checked
    // right away and edit may be captured by reference.
    auto runAppearance = [&](const std::function<void(TDlgMapAppear *)> &edit) {
        test::WhenModal<TDlgMapAppear>([&](TDlgMapAppear *dlg) {
            edit(dlg);
            press(dlg, QDialogButtonBox::Ok);
        });
        window->InspectorBarMapButtonClick(14);
    };
    runAppearance([](TDlgMapAppear *dlg) {
        dlg->resize(dlg->sizeHint());
        dlg->grab().save(QStringLiteral("/tmp/map_appearance_dlg.png"));
    });
    // The label distance is held in tenths of a millimetre and the box in whole ones. Writing the
    // box back unasked would turn 5 into at least 10, so an untouched box must leave the stored
    // value alone.
    EXPECT_EQ(c.LineLabelDist, 5);
    EXPECT_EQ(c.LineWidth, 0);
    // A value typed in is taken.
    runAppearance([](TDlgMapAppear *dlg) {
        dlg->SpinEditLineWidth->setValue(2);
        dlg->SpinEditLblDistance->setValue(7);
    });
    // 7 in the box is stored as 70, while the line width is taken over unscaled.
    EXPECT_EQ(c.LineLabelDist, 70);
    EXPECT_EQ(c.LineWidth, 2);
}

TEST_F(SiteMapPage, TestListShowsWellsAndCopyPutsTheMapOnTheClipboard)
{
    TProject &p = *window->Project;
    QListWidget *list = window->SiteMapPage->CLBTestsInMap;
    ASSERT_EQ(list->count(), p.Count());
    const bool shown = p.Items(0)->ShowInMap();
    // The click has to land on the tick box of the first row, not just on the row, to switch the
    // test's place on the map.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, TickBoxCentre(*list, list->model()->index(0, 0)));
    EXPECT_EQ(p.Items(0)->ShowInMap(), !shown);
    EXPECT_FALSE(window->SiteMapPage->BtnMapClearImage->isEnabled());
    p.SetMapWidthAuto(false);
    p.SetMapHeightAuto(false);
    p.SetMapWidth(700);
    p.SetMapHeight(500);
    // Emptied first, so that an image found afterwards can only come from the copy command.
    QApplication::clipboard()->clear();
    window->EditCopyExecute();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(700, 500));
}

TEST_F(SiteMapPage, TheTestsTickWithAClickAndWithSpace)
{
    TProject &p = *window->Project;
    window->CreateTestExecute(1);
    window->PageControlMain->setCurrentWidget(window->TabSheetSiteplan);
    QApplication::processEvents();
    QListWidget &list = *window->SiteMapPage->CLBTestsInMap;
    ASSERT_EQ(list.count(), 2);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(p.Items(i)->ShowInMap());
    // The steps build on each other, starting with both tests shown: clicking row 1 gives true,
    // false; space on row 0 gives false, false; space on row 1 gives false, true; clicking row 0
    // gives true, true. Reordering them changes the expected values.
    const struct {
        int row;
        TickGesture how;
        bool first, second;
    } steps[] = {{1, TickGesture::click, true, false},
                 {0, TickGesture::space, false, false},
                 {1, TickGesture::space, false, true},
                 {0, TickGesture::click, true, true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(::testing::Message()
                     << "row " << step.row << (step.how == TickGesture::click ? " clicked" : " spaced"));
        // Cleared before each step, so that every single tick has to mark the project as changed.
        window->IsChanged = false;
        WorkTickBox(list, list.model()->index(step.row, 0), step.how);
        EXPECT_EQ(p.Items(0)->ShowInMap(), step.first);
        EXPECT_EQ(p.Items(1)->ShowInMap(), step.second);
        EXPECT_EQ(list.item(step.row)->checkState() == Qt::Checked, p.Items(step.row)->ShowInMap());
        EXPECT_TRUE(window->IsChanged);
    }
}

// A new project whose observation well's list is the contour data list,
// with contour lines on.
class ContourWellGoes : public OpenProjectFixture {
protected:
    void SetUp() override
    {
        OpenProjectFixture::SetUp();
        prepare();
    }
    // Kept apart from SetUp because a test that resets the project has to build it again. It
    // expects a new project that already holds its pumping well, so that CreateWell adds the
    // second one.
    void prepare()
    {
        TProject &p = *w().Project;
        w().GridWells->CreateWell();
        ASSERT_EQ(p.Wells->Count(), 2);
        p.Wells->Items(0)->SetScreenRadius(0.1);
        p.Wells->Items(0)->SetX(0);
        p.Wells->Items(0)->SetY(0);
        pt().DischargeList->Items(0)->SetConstant(true);
        pt().DischargeList->Items(0)->SetConstantRate(0.01);
        // With the pumping well at the origin, (30, 40) puts the observation well at a distance of
        // 50.
        p.Wells->Items(1)->SetX(30);
        p.Wells->Items(1)->SetY(40);
        ASSERT_EQ(pt().GetWellType(p.Wells->Items(1)), wtObsWell);
        TAnalysis *a = pt().AnalysisList()->Items(0);
        a->AddData(pt().WaterlevelList->Items(1));
        ASSERT_EQ(a->Count(), 1);
        // The contour source is chosen from the outside in: the pumping test, the analysis in it,
        // then the data list of that analysis.
        p.SetContourPumptest(&pt());
        p.SetContourAnalysis(a);
        p.SetContourAnalysisDatalist(a->Items(0));
        p.ContourMap()->ShowContours = true;
        w().ShowActiveTestData();
    }
    TWellsGrid &wells() { return *w().GridWells; }
    enum Way { Deleted, NotUsed };
    // Takes the observation well away as the user does in the wells grid.
    void removeContourWell(Way way)
    {
        // The answer is queued first, since the Delete key leads to a question that is asked while
        // the key event is handled.
        if (way == Deleted) {
            ui.answerMessage(mrYes);
            wells().setFocus();
            // The second well, index 1 in the project, is in row 2 of the grid.
            wells().setCurrentCell(2, TWellsGrid::colX);
            wells().selectRow(2);
            QTest::keyClick(&wells(), Qt::Key_Delete);
            ASSERT_EQ(w().Project->Wells->Count(), 1);
        } else {
            QTableWidgetItem *kind = wells().item(2, TWellsGrid::colType);
            ASSERT_NE(kind, nullptr);
            // Changing the cell's text is enough to change the well's type in the test. Unlike
            // deletion, the well itself stays in the project.
            kind->setText(QStringLiteral("Not Used"));
            ASSERT_EQ(pt().GetWellType(w().Project->Wells->Items(1)), wtNotUsed);
        }
    }
};

TEST_F(ContourWellGoes, SitePlanAndItsPrintOutAfterTheContourWellIsGone)
{
    // Each way the contour data list can go, then the "Site Map" page
    // opened or the site plan printed: the selection is cleared and the
    // map says what is missing.
    for (bool print : {false, true})
        for (Way way : {Deleted, NotUsed}) {
            SCOPED_TRACE(::testing::Message() << (way == Deleted ? "well deleted" : "well not used")
                                              << (print ? ", printed" : ", page opened"));
            w().ResetToNewProject();
            prepare();
            // The map with its contours first, then back to the wells.
            w().PageControlMain->setCurrentWidget(w().TabSheetSiteplan);
            // Lines must exist before the well goes; otherwise finding none later would prove
            // nothing.
            ASSERT_FALSE(w().Project->ContourMap()->TheLines.empty()) << w().Project->ContourProblem().toStdString();
            w().PageControlMain->setCurrentWidget(w().TabSheetPT);
            removeContourWell(way);
            TProject &p = *w().Project;
            QTemporaryDir dir;
            // The printing case never goes back to the site plan page after the well has gone, so
            // the print-out has to notice the missing list by itself.
            if (print) {
                w().ReportPage->SetProject(&p);
                EXPECT_TRUE(w().ReportPage->PrintPdf({&p}, dir.filePath(QStringLiteral("plan.pdf"))).ok);
            } else {
                w().PageControlMain->setCurrentWidget(w().TabSheetSiteplan);
                // grab() makes the view paint, so the drawing code runs on the changed project
                // too.
                w().SiteMapPage->ScrollBoxMap->grab();
            }
            // Only the data list is deselected; the analysis it belonged to still exists and stays
            // chosen.
            EXPECT_EQ(p.ContourAnalysisDatalist(), nullptr);
            EXPECT_EQ(p.ContourAnalysis(), pt().AnalysisList()->Items(0));
            EXPECT_TRUE(p.ContourMap()->TheLines.empty()); // none of the list that has gone
            EXPECT_TRUE(p.ContourProblem().contains(QStringLiteral("No data series")))
                << p.ContourProblem().toStdString();
        }
}

TEST_F(ContourWellGoes, ContoursThatCannotBeComputedAreSaidAndNotExported)
{
    // The pumping well has no x: switching contours on says so, and the
    // grid export writes nothing but the same message.
    TProject &p = *w().Project;
    p.Wells->Items(0)->SetName(QStringLiteral("PW 1"));
    // NaN is how an empty coordinate is held. The well gets a name first, so that the messages can
    // be checked for it.
    p.Wells->Items(0)->SetX(std::numeric_limits<double>::quiet_NaN());
    p.ContourMap()->ShowContours = false;
    w().PageControlMain->setCurrentWidget(w().TabSheetSiteplan);
    ui.clear();
    w().InspectorBarMapEditStop(12, QStringLiteral("1"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Enter the x coordinate of the pumping well PW 1 in the wells table."));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.txt"));
    ui.clear();
    // The file is chosen before the contours are found to be impossible, so the test has to check
    // that no file of that name is left behind.
    ui.answerFile(FileChoice{name, 1});
    w().ExportGridExecute();
    EXPECT_FALSE(QFile::exists(name));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("PW 1")));
    ui.clear();
    ui.answerFile(FileChoice{dir.filePath(QStringLiteral("lines.shp")), 3});
    w().ActionSaveMapExecute();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lines.shp"))));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("PW 1")));
}

TEST_F(SiteMapPage, PictureOfThePage)
{
    const QString out = qEnvironmentVariable("BRV_SITE_MAP_PICTURE");
    // The pictures are for looking at, so an ordinary test run skips this and needs no output
    // path.
    if (out.isEmpty())
        GTEST_SKIP() << "set BRV_SITE_MAP_PICTURE to a PNG path to look at the page";
    TProject &p = *window->Project;
    TPumptest *pt = p.ActivePT();
    ASSERT_NE(pt, nullptr);
    for (int i = 0; i < p.Count(); ++i)
        p.Items(i)->SetShowInMap(true);
    TAnalysis *a = pt->AnalysisList()->Items(0);
    p.SetContourPumptest(pt);
    p.SetContourAnalysis(a);
    p.SetContourAnalysisDatalist(a->Items(0));
    p.SetContourTime(28800);
    p.ContourMap()->ShowContours = true;
    p.ContourMap()->ShowColors = qEnvironmentVariableIsSet("BRV_SITE_MAP_COLORS");
    p.ContourMap()->AxisLabels = true;
    loadBackground(p, qEnvironmentVariable("BRV_SITE_MAP_BACKGROUND", Data + QStringLiteral("plan.jpg")),
                   {"-10", "-10", "400", "300"});
    // BRV_SITE_MAP_SIZE=1024x700 sizes the window, BRV_SITE_MAP_LANG=de
    // switches the language, BRV_SITE_MAP_CENTRE puts the pumping well in
    // the middle of the plan (labels all round it), BRV_SITE_MAP_PROBLEM
    // takes its x away (the plan says why it has no contours).
    const QStringList size = qEnvironmentVariable("BRV_SITE_MAP_SIZE").split(QLatin1Char('x'));
    // An unset variable splits into one empty part, which leaves the window at its size;
    // "1024x700" gives the two numbers.
    if (size.size() == 2)
        window->resize(size[0].toInt(), size[1].toInt());
    if (qEnvironmentVariableIsSet("BRV_SITE_MAP_LANG"))
        window->SelectLanguage(qEnvironmentVariable("BRV_SITE_MAP_LANG"));
    QApplication::processEvents();
    window->BtnMapRescaleClick();
    if (qEnvironmentVariableIsSet("BRV_SITE_MAP_CENTRE")) {
        // An origin of minus half the extent puts world point (0, 0) in the middle: an extent of
        // 400 gives -200, so the plan runs from -200 to 200. The extent is read after the
        // rescaling above.
        p.SetMapXOrigin(-p.GetMapExtentX() / 2);
        p.SetMapYOrigin(-p.GetMapExtentY() / 2);
    }
    if (qEnvironmentVariableIsSet("BRV_SITE_MAP_PROBLEM"))
        pt->DischargeList->Items(0)->Well()->SetX(std::numeric_limits<double>::quiet_NaN());
    // The settings above went straight into the project, so the inspector and the map are brought
    // up to date before the picture is taken.
    window->FillMapInspector();
    window->SiteMapRefreshExecute();
    window->RefreshSiteMap(true);
    QApplication::processEvents();
    window->grab().save(out);
    p.MapToBitmap().save(out + QStringLiteral(".bitmap.png"));
    // The three dialogs of the page, filled from this project.
    {
        // These dialogs are opened with show() and not run modally, so nothing has to close them;
        // they go at the end of the block.
        TGeoRefDlg geo;
        TGeoRefDialogState g;
        g.Image = p.MapBMP();
        g.ImageSize = p.MapBMP().size();
        g.UnitText = QStringLiteral("m");
        g.XMin = g.YMin = QStringLiteral("-10");
        g.XMax = QStringLiteral("400");
        g.YMax = QStringLiteral("300");
        geo.Fill(g);
        geo.show();
        geo.grab().save(out + QStringLiteral(".georef.png"));
        TDlgContourLines lines;
        lines.Fill(p.ContourLinesDialogState());
        lines.show();
        lines.grab().save(out + QStringLiteral(".contour.png"));
        ScopedMapDialogs dialogs;
        TMapAppearanceDialogState a;
        // Copies the state that EditMapAppearance prepares and returns false, as Cancel would.
        // This gets a filled state for the picture without applying any edits.
        dialogs->mapAppearanceDialog = [&](TMapAppearanceDialogState &s) { return a = s, false; };
        p.EditMapAppearance();
        TDlgMapAppear appear;
        appear.Fill(a);
        appear.show();
        appear.grab().save(out + QStringLiteral(".appear1.png"));
        appear.Pages->setCurrentIndex(1);
        appear.grab().save(out + QStringLiteral(".appear2.png"));
    }
    const QString pdf = qEnvironmentVariable("BRV_SITE_MAP_PDF");
    if (!pdf.isEmpty()) {
        window->ReportPage->SetProject(&p);
        EXPECT_TRUE(window->ReportPage->PrintPdf({&p}, pdf).ok);
    }
}

} // namespace
} // namespace brv
