#include "ui/main_window/main_window_fixture.h"

#include "maps/gui/contour_lines_dlg.h"
#include "maps/gui/georef_dlg.h"
#include "maps/gui/map_appearance_dlg.h"
#include "maps/map_dialogs.h"
#include "model/analysis.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/well.h"
#include "reports/gui/report_printer.h"
#include "reports/report_view.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/report_page.h"
#include "ui/pages/site_map_page.h"

#include "support/scripted_ui_service.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brv {
namespace {

const QString Examples = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/");
const QString Data = QStringLiteral(BRIVANTO_TEST_DATA_DIR "/maps/");

class SiteMapPage : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->resize(1100, 760);
        window->show();
        window->Open(Examples + QStringLiteral("fetter-theis.brv"));
        ASSERT_NE(window->Project, nullptr);
        window->PageControlMain->setCurrentWidget(window->TabSheetSiteplan);
    }
    TAnalysisInspector *inspector() const { return window->SiteMapPage->InspectorBarMap; }
    void edit(int tag, const QString &text) { window->InspectorBarMapEditStop(tag, text); }
};

TEST_F(SiteMapPage, InspectorRefusesScalesAndSizesThePlanCannotHave)
{
    TProject &p = *window->Project;
    p.SetMapScale(1000);
    for (const char *bad : {"0", "-5", "abc"}) {
        edit(1, QString::fromLatin1(bad));
        EXPECT_EQ(p.MapScale(), 1000) << bad;
        EXPECT_EQ(inspector()->Text(0, 1), QStringLiteral("1000"));
    }
    edit(1, QStringLiteral("2500"));
    EXPECT_EQ(p.MapScale(), 2500);
    edit(9, QStringLiteral("180"));
    EXPECT_EQ(p.MapWidth(), 1800);
    EXPECT_FALSE(p.MapWidthAuto());
    for (const char *bad : {"0", "-3", "20000"}) { // 20 m of paper is more than a file holds
        edit(9, QString::fromLatin1(bad));
        EXPECT_EQ(p.MapWidth(), 1800) << bad;
        EXPECT_FALSE(p.MapWidthAuto());
    }
    edit(9, QStringLiteral("Auto"));
    EXPECT_TRUE(p.MapWidthAuto());
    EXPECT_EQ(inspector()->Text(0, 9), QStringLiteral("Auto"));
    edit(10, QString());
    EXPECT_TRUE(p.MapHeightAuto());
    EXPECT_TRUE(window->IsChanged);
}

TEST_F(SiteMapPage, OneAutomaticSizeForViewPageAndGrid)
{
    TProject &p = *window->Project;
    p.SetMapWidthAuto(true);
    p.SetMapHeightAuto(true);
    window->RefreshSiteMap(true);
    const QSize page = window->ReportPage->View().AutoMapSize();
    EXPECT_EQ(QSize(p.MapWidth(), p.MapHeight()), page);
}

TEST_F(SiteMapPage, ZoomIsBoundedAndZoomOutStopsAtTheFit)
{
    TMapView *view = window->SiteMapPage->ScrollBoxMap;
    const double fit = view->FitZoomRatio();
    // A drag of a fraction of a map unit would ask for an enormous zoom.
    emit view->ZoomRectangle(QPointF(100, 200), QPointF(100.01, 199.99));
    EXPECT_LE(window->fZoomRatio, TMapView::MaxZoomRatio);
    EXPECT_LE(view->ZoomRatio(), TMapView::MaxZoomRatio);
    // The drawn area is the view, never a widget of the zoomed size.
    EXPECT_LE(view->viewport()->width(), window->width());
    window->repaint();
    window->fZoomRatio = fit * 8;
    window->BtnMapZoomOutClick();
    EXPECT_DOUBLE_EQ(window->fZoomRatio, fit * 4);
    for (int i = 0; i < 5; ++i)
        window->BtnMapZoomOutClick();
    EXPECT_DOUBLE_EQ(window->fZoomRatio, fit);
}

TEST_F(SiteMapPage, SaveMapWritesABitmapOfTheMapSize)
{
    QTemporaryDir dir;
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    TProject &p = *window->Project;
    p.SetMapWidthAuto(false);
    p.SetMapHeightAuto(false);
    p.SetMapWidth(900);
    p.SetMapHeight(600);
    // A .bmp name wins over the contour-lines filter.
    const QString name = dir.filePath(QStringLiteral("map.BMP"));
    ui.answerFile(FileChoice{name, 3});
    window->ActionSaveMapExecute();
    const QImage saved(name);
    EXPECT_EQ(saved.size(), QSize(900, 600));
    // Without an image "Clear Image" does nothing and asks nothing.
    ui.clear();
    window->ActionDeleteMapImageExecute();
    EXPECT_TRUE(ui.requests().empty());
}

TEST_F(SiteMapPage, TestListShowsWellsAndCopyPutsTheMapOnTheClipboard)
{
    TProject &p = *window->Project;
    QListWidget *list = window->SiteMapPage->CLBTestsInMap;
    ASSERT_EQ(list->count(), p.Count());
    const bool shown = p.Items(0)->ShowInMap();
    list->item(0)->setCheckState(shown ? Qt::Unchecked : Qt::Checked);
    EXPECT_EQ(p.Items(0)->ShowInMap(), !shown);
    EXPECT_FALSE(window->SiteMapPage->BtnMapClearImage->isEnabled());
    p.SetMapWidthAuto(false);
    p.SetMapHeightAuto(false);
    p.SetMapWidth(700);
    p.SetMapHeight(500);
    QApplication::clipboard()->clear();
    window->EditCopyExecute();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(700, 500));
}

TEST_F(SiteMapPage, PictureOfThePage)
{
    const QString out = qEnvironmentVariable("BRV_SITE_MAP_PICTURE");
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
    {
        ScriptedUiService ui;
        ScopedUiService guard(ui);
        ScopedMapDialogs dialogs;
        dialogs->geoRefDialog = [](TGeoRefDialogState &s) {
            s.XMin = QStringLiteral("-10");
            s.YMin = QStringLiteral("-10");
            s.XMax = QStringLiteral("400");
            s.YMax = QStringLiteral("300");
            return true;
        };
        const QString background = qEnvironmentVariable("BRV_SITE_MAP_BACKGROUND", Data + QStringLiteral("plan.jpg"));
        ASSERT_TRUE(p.OpenMapImage(background, units::m));
    }
    QApplication::processEvents();
    window->BtnMapRescaleClick();
    window->FillMapInspector();
    window->SiteMapRefreshExecute();
    window->RefreshSiteMap(true);
    QApplication::processEvents();
    window->grab().save(out);
    // The three dialogs of the page, filled from this project.
    {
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
