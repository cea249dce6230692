// The "Site Map" page: the test list and the map inspector, zoom, re-scale,
// background image commands, the contour dialogs, the map saved as a bitmap,
// as shapefiles or as a contour grid, and the map on the clipboard.
#include "ui/main_window/main_window.h"

#include "model/field_test.h"
#include "model/project.h"
#include "model/project_contour.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "platform/brivanto_error.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "views/reports/report_view.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/report_page.h"
#include "ui/pages/site_map_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace brv {

namespace {

// Panel of the map inspector and the tags of its items.
constexpr int MapPanel = 0;
// Each tag is given to the inspector in createSiteMapPage and comes back in EditUpdate and
// ButtonClick, where the handlers switch on it. The numbers must stay distinct within the panel,
// or an edit would reach the wrong setting of the project.
enum MapItem {
    tagScale = 1,
    tagXMin = 2,
    tagYMin = 3,
    tagShowImage = 4,
    tagFont = 5,
    tagDeleteBackground = 6,
    tagSymbolSize = 7,
    tagSymbolColor = 8,
    tagWidth = 9,
    tagHeight = 10,
    tagGeoreference = 11,
    tagContours = 12,
    tagDataSeries = 13,
    tagContourSettings = 14,
    tagXMax = 15,
    tagYMax = 16,
    tagColors = 17,
    tagAxisLabels = 18,
};

// Looks the text up under the context of the form class, so that a free function finds the same
// translations as the form's own tr(). A text without a translation comes back unchanged.
QString SiteText(const char *source) { return QCoreApplication::translate("brv::TFormMain", source); }

// Largest bitmap the map is saved or copied as: 100 million pixels.
constexpr qint64 MaxMapBitmapPixels = qint64(100) << 20;

} // namespace

// Builds the page once and wires it; the project's values come later, from FillMapInspector, so no
// project is needed here. The lambdas ask for Project when they run, because it can be absent or
// replaced during the life of the page.
void TFormMain::createSiteMapPage()
{
    SiteMapPage = new TSiteMapPage(TabSheetSiteplan);
    TabSheetSiteplan->layout()->setContentsMargins(0, 0, 0, 0);
    TabSheetSiteplan->layout()->addWidget(SiteMapPage);
    TAnalysisInspector *ib = SiteMapPage->InspectorBarMap;
    ib->AddPanel(MapPanel, SiteText("Map properties"));
    ib->AddText(MapPanel, tagScale, SiteText("Scale 1:"));
    ib->AddText(MapPanel, tagXMin, SiteText("x-Minimum [m]"));
    ib->AddText(MapPanel, tagXMax, SiteText("x-Maximum [m]"));
    ib->AddText(MapPanel, tagYMin, SiteText("y-Minimum [m]"));
    ib->AddText(MapPanel, tagYMax, SiteText("y-Maximum [m]"));
    ib->SetItemVisible(MapPanel, tagXMax, false);
    ib->SetItemVisible(MapPanel, tagYMax, false);
    ib->AddCheck(MapPanel, tagShowImage, SiteText("Map Image"));
    ib->AddFont(MapPanel, tagFont, SiteText("Font"));
    ib->AddCheck(MapPanel, tagDeleteBackground, SiteText("Delete Background"));
    ib->AddSpin(MapPanel, tagSymbolSize, SiteText("Symbol size"), 1, 10000);
    ib->AddColor(MapPanel, tagSymbolColor, SiteText("Symbol Color"));
    ib->AddText(MapPanel, tagWidth, SiteText("Width [mm]"));
    ib->AddText(MapPanel, tagHeight, SiteText("Height [mm]"));
    ib->AddButton(MapPanel, tagGeoreference, SiteText("Georeference"));
    ib->AddCheck(MapPanel, tagContours, SiteText("Contour lines"));
    ib->AddCheck(MapPanel, tagColors, SiteText("Color shading"));
    ib->AddButton(MapPanel, tagDataSeries, SiteText("Data Series..."));
    ib->AddButton(MapPanel, tagContourSettings, SiteText("Contour settings..."));
    ib->AddCheck(MapPanel, tagAxisLabels, SiteText("Axis Labels"));
    // A check box reports its state as text, "1" for on. For the font and the colour the handler
    // ignores the text and reads the typed value back from the inspector.
    connect(ib, &TAnalysisInspector::EditUpdate, this, [this](int panel, int tag, void *, const QString &text) {
        if (panel == MapPanel)
            InspectorBarMapEditStop(tag, text);
    });
    connect(ib, &TAnalysisInspector::ButtonClick, this, [this](int panel, int tag, void *) {
        if (panel == MapPanel)
            InspectorBarMapButtonClick(tag);
    });
    // This signal also fires when code changes an item, not just on a click, which is why
    // FillMapInspector blocks it while it rebuilds the list.
    connect(SiteMapPage->CLBTestsInMap, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { CLBTestsInMapClickCheck(SiteMapPage->CLBTestsInMap->row(item)); });
    TMapView *view = SiteMapPage->ScrollBoxMap;
    // The button only switches the mode of the view; the zoom itself happens in zoomMapTo once the
    // view reports a rectangle.
    connect(SiteMapPage->BtnMapZoomIn, &QAction::toggled, this, [view](bool on) { view->ZoomMode = on; });
    connect(SiteMapPage->BtnMapZoomOut, &QAction::triggered, this, [this] { BtnMapZoomOutClick(); });
    connect(SiteMapPage->BtnMapLoadImage, &QAction::triggered, this, [this] { FileImportMapImageExecute(); });
    connect(SiteMapPage->BtnMapClearImage, &QAction::triggered, this, [this] { ActionDeleteMapImageExecute(); });
    connect(SiteMapPage->BtnMapRescale, &QAction::triggered, this, [this] { BtnMapRescaleClick(); });
    connect(SiteMapPage->BtnMapSave, &QAction::triggered, this, [this] { ActionSaveMapExecute(); });
    connect(FileImportMapImage, &QAction::triggered, this, [this] { FileImportMapImageExecute(); });
    connect(view, &TMapView::ZoomRectangle, this, [this](const QPointF &a, const QPointF &b) { zoomMapTo(a, b); });
    // The position is rounded to whole logical units because GetMapCoordinates takes a QPoint:
    // 12.6 is looked up as 13. The result is in metres and is shown in the map unit of the active
    // test, or in metres without one.
    connect(view, &TMapView::MouseMoved, this, [this](const QPointF &logical) {
        if (!Project) {
            RzStatusPane->clear();
            return;
        }
        double wx = 0, wy = 0;
        Project->GetMapCoordinates(QPoint(int(std::lround(logical.x())), int(std::lround(logical.y()))), wx, wy);
        const TTest *T = ActiveTest();
        const TConvType unit = T ? T->Unit_LMap() : units::m;
        const QString u = ConvTypeToDescription(unit);
        RzStatusPane->setText(QStringLiteral("x [%1]: %2   y [%3]: %4")
                                  .arg(u, FormatFloat(QStringLiteral("0.00"), Convert(wx, units::m, unit)), u,
                                       FormatFloat(QStringLiteral("0.00"), Convert(wy, units::m, unit))));
    });
    PopupMenuMap = new QMenu(SiteMapPage);
    PopupMenuMap->addAction(SiteText("Copy"), this, [this] { CopySiteMapToClipboard(); });
    PopupMenuMap->addAction(SiteText("Save as..."), this, [this] { ActionSaveMapExecute(); });
    PopupMenuMap->addSeparator();
    ExportGrid = PopupMenuMap->addAction(SiteText("Export Grid..."), this, [this] { ExportGridExecute(); });
    // The selection is checked before ContourAnalysisDatalist is asked, since the export entry is
    // enabled by that answer at the moment the menu opens.
    connect(view, &TMapView::ContextMenuAt, this, [this](const QPoint &at) {
        if (Project)
            Project->CheckContourSelection();
        ExportGrid->setEnabled(Project && Project->ContourAnalysisDatalist());
        PopupMenuMap->popup(at);
    });
    // The order matters: FillMapInspector gives the view its project and, for a new one, sets
    // fZoomRatio, which RefreshSiteMap then applies.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] {
        if (Project && PageControlMain->currentWidget() == TabSheetSiteplan) {
            FillMapInspector();
            RefreshSiteMap(true);
        }
    });
}

// Takes the project away from the view, which is given a plain pointer and does not share
// ownership through it. Afterwards the view's project differs from any current one, so the next
// FillMapInspector treats that project as new and fits the whole map again.
void TFormMain::DetachSiteMap()
{
    if (SiteMapPage)
        SiteMapPage->ScrollBoxMap->SetProject(nullptr);
}

// Brings the page in line with the project: view, test list, captions and values. It computes no
// contours; the page change handler follows it with RefreshSiteMap(true) for that.
void TFormMain::FillMapInspector()
{
    if (!SiteMapPage || !Project)
        return;
    // A project shown here for the first time starts with the whole map in
    // view (the page's own size is known only once it is shown).
    const bool first = SiteMapPage->ScrollBoxMap->Project() != Project.get();
    // Must come after the comparison above, which would otherwise find the two projects equal each
    // time and never fit the zoom.
    SiteMapPage->ScrollBoxMap->SetProject(Project.get());
    if (first) {
        // The automatic size is settled before the fit ratio is taken, so that the ratio belongs
        // to the size the map will really have.
        applyAutoMapSize();
        fZoomRatio = SiteMapPage->ScrollBoxMap->FitZoomRatio();
    }
    {
        // Without the block, setFlags alone would already emit itemChanged for a still unchecked
        // item. CLBTestsInMapClickCheck would then hide the test in the map before its state is
        // read below, and mark the project as changed.
        const QSignalBlocker block(SiteMapPage->CLBTestsInMap);
        SiteMapPage->CLBTestsInMap->clear();
        // Row i stands for test i of the project; CLBTestsInMapClickCheck uses the row as the
        // test's index, so the list must not be sorted or filtered.
        for (int i = 0; i < Project->Count(); ++i) {
            auto *item = new QListWidgetItem(Project->Items(i)->Name(), SiteMapPage->CLBTestsInMap);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Project->Items(i)->ShowInMap() ? Qt::Checked : Qt::Unchecked);
        }
    }
    TAnalysisInspector *ib = SiteMapPage->InspectorBarMap;
    const TTest *T = ActiveTest();
    const TConvType unit = T ? T->Unit_LMap() : units::m;
    const QString u = ConvTypeToDescription(unit);
    ib->SetCaption(MapPanel, tagXMin, QStringLiteral("x-Minimum [%1]").arg(u));
    ib->SetCaption(MapPanel, tagYMin, QStringLiteral("y-Minimum [%1]").arg(u));
    showMapInspectorValues();
    ib->SetItemVisible(MapPanel, tagAxisLabels, false);
}

// Writes the project's values into the inspector, also to undo a rejected entry. It checks neither
// the page nor the project, so callers must have made sure of both.
void TFormMain::showMapInspectorValues()
{
    TAnalysisInspector *ib = SiteMapPage->InspectorBarMap;
    const TTest *T = ActiveTest();
    const TConvType unit = T ? T->Unit_LMap() : units::m;
    ib->SetText(MapPanel, tagScale, QString::number(Project->MapScale()));
    // The project keeps the origin in metres; only the display is in the test's map unit, and
    // InspectorBarMapEditStop converts back.
    ib->SetText(MapPanel, tagXMin, FloatToStr(Convert(Project->MapXOrigin(), units::m, unit)));
    ib->SetText(MapPanel, tagYMin, FloatToStr(Convert(Project->MapYOrigin(), units::m, unit)));
    ib->SetChecked(MapPanel, tagShowImage, Project->MapShowImage());
    ib->SetFontValue(MapPanel, tagFont, Project->MapFont());
    ib->SetChecked(MapPanel, tagDeleteBackground, Project->MapDeleteBackground());
    ib->SetText(MapPanel, tagSymbolSize, QString::number(Project->MapSymbolSize()));
    ib->SetColorValue(MapPanel, tagSymbolColor, Project->MapSymbolColor());
    // The size is kept in tenths of a millimetre and shown in whole millimetres by integer
    // division: 1505 appears as 150. An automatic size shows the word instead of its present
    // value.
    ib->SetText(MapPanel, tagWidth,
                Project->MapWidthAuto() ? QStringLiteral("Auto") : QString::number(Project->MapWidth() / 10));
    ib->SetText(MapPanel, tagHeight,
                Project->MapHeightAuto() ? QStringLiteral("Auto") : QString::number(Project->MapHeight() / 10));
    ib->SetChecked(MapPanel, tagContours, Project->ContourMap()->ShowContours);
    ib->SetChecked(MapPanel, tagColors, Project->ContourMap()->ShowColors);
}

// Takes over the check mark of one row. A repaint is enough here, and the contours are not
// prepared again.
void TFormMain::CLBTestsInMapClickCheck(int row)
{
    if (!Project || row < 0 || row >= Project->Count())
        return;
    Project->Items(row)->SetShowInMap(SiteMapPage->CLBTestsInMap->item(row)->checkState() == Qt::Checked);
    IsChanged = true;
    SiteMapPage->ScrollBoxMap->viewport()->update();
}

// Applies one edited value to the project. A rejected scale, origin or size returns early, after
// the old value is put back, so the project is neither marked as changed nor redrawn; the cases
// that break go on to the common steps at the end.
void TFormMain::InspectorBarMapEditStop(int Tag, const QString &Text)
{
    if (!Project)
        return;
    TAnalysisInspector *ib = SiteMapPage->InspectorBarMap;
    const TTest *T = ActiveTest();
    const TConvType unit = T ? T->Unit_LMap() : units::m;
    bool ok = false;
    double v = 0;
    switch (Tag) {
    // Only a whole number above zero is taken: "abc" and "0" both beep and bring the old scale
    // back.
    case tagScale: {
        const int scale = Text.trimmed().toInt(&ok);
        if (!ok || scale <= 0) {
            QApplication::beep();
            ib->SetText(MapPanel, tagScale, QString::number(Project->MapScale()));
            return;
        }
        Project->SetMapScale(scale);
        break;
    }
    case tagXMin:
    case tagYMin:
        // The finite check keeps text that parses as infinity or not-a-number out of the origin,
        // which the map coordinates depend on.
        if (!TryStrToFloat(Text, v) || !std::isfinite(v)) {
            showMapInspectorValues();
            return;
        }
        if (Tag == tagXMin)
            Project->SetMapXOrigin(Convert(v, unit, units::m));
        else
            Project->SetMapYOrigin(Convert(v, unit, units::m));
        break;
    case tagShowImage: Project->SetMapShowImage(Text == QLatin1String("1")); break;
    // The font is copied into the project's own font object, so the project does not depend on the
    // inspector's value afterwards.
    case tagFont: Project->MapFont().Assign(ib->FontValue(MapPanel, tagFont)); break;
    case tagDeleteBackground: Project->SetMapDeleteBackground(Text == QLatin1String("1")); break;
    case tagSymbolSize: {
        const int size = Text.trimmed().toInt(&ok);
        if (ok && size >= 1 && size <= MaxMapExtent)
            Project->SetMapSymbolSize(size);
        break;
    }
    case tagSymbolColor: Project->SetMapSymbolColor(ib->ColorValue(MapPanel, tagSymbolColor)); break;
    case tagWidth:
    case tagHeight: {
        // Text that is not a whole number means automatic, be it empty, "Auto" or "12.5". A number
        // sets a fixed size: "150" stores 1500 tenths of a millimetre. A number out of range, such
        // as "0", is refused rather than read as automatic.
        const int mm = Text.trimmed().toInt(&ok);
        const bool width = Tag == tagWidth;
        if (ok && (mm < 1 || mm > MaxMapExtent / 10)) {
            // A size the project file could not hold again (or none at all).
            QApplication::beep();
            showMapInspectorValues();
            return;
        }
        if (width) {
            Project->SetMapWidthAuto(!ok);
            if (ok)
                Project->SetMapWidth(mm * 10);
        } else {
            Project->SetMapHeightAuto(!ok);
            if (ok)
                Project->SetMapHeight(mm * 10);
        }
        // Whatever was typed is replaced by the word; the size itself is worked out by
        // applyAutoMapSize during the refresh below.
        if (!ok)
            ib->SetText(MapPanel, Tag, QStringLiteral("Auto"));
        break;
    }
    case tagContours: Project->ContourMap()->ShowContours = Text == QLatin1String("1"); break;
    case tagColors: Project->ContourMap()->ShowColors = Text == QLatin1String("1"); break;
    default: return;
    }
    IsChanged = true;
    // Only values that move or resize the map, or switch the image or the contours, have the
    // contour map prepared again. The font, the symbols and the background need just a repaint.
    const bool prepare = Tag == tagScale || Tag == tagXMin || Tag == tagYMin || Tag == tagShowImage ||
                         Tag == tagWidth || Tag == tagHeight || Tag == tagContours || Tag == tagColors;
    RefreshSiteMap(prepare);
    // Asked after the refresh, because that is where the contours are prepared. Switching them off
    // stays silent.
    if ((Tag == tagContours || Tag == tagColors) && Text == QLatin1String("1"))
        reportContourProblem();
}

// Runs the dialog behind a button. Each command decides for itself whether the project counts as
// changed: georeferencing marks it here, the contour dialogs through DoDrawMap.
void TFormMain::InspectorBarMapButtonClick(int Tag)
{
    if (!Project)
        return;
    const TTest *T = ActiveTest();
    const TConvType unit = T ? T->Unit_LMap() : units::m;
    switch (Tag) {
    case tagGeoreference:
        // Without an image there is nothing to georeference, so the user is offered the import
        // instead. This press ends there whatever the answer, and GeoRefMapImage is not called.
        if (!Project->MapImage()) {
            if (ui().MessageBox(SiteText("No Map image loaded yet. Do you want to open a Map image file now?"),
                                QString(), mtInformation, mbYesNoCancel) == mrYes)
                FileImportMapImageExecute();
            return;
        }
        if (Project->GeoRefMapImage(unit)) {
            IsChanged = true;
            RefreshSiteMap(true);
        }
        break;
    case tagDataSeries: {
        // The callback is set before the dialog runs, so that the project can have the map redrawn
        // through this window.
        Project->SetDoDrawMap([this] { DoDrawMap(); });
        TContourLinesDialogState state;
        // An error raised by the dialog or while its choice is applied ends as a message here and
        // does not escape into the event loop.
        try {
            if (Project->ExecContourLineDlg(&state))
                Project->OnClickApplyInMap(state);
        } catch (const EBrivantoError &e) {
            ui().ShowMessage(e.message(), mtError);
        }
        break;
    }
    case tagContourSettings:
        Project->SetDoDrawMap([this] { DoDrawMap(); });
        if (Project->EditMapAppearance() == mrOk)
            Project->OnClickApplyInMapAppearance();
        break;
    default: break;
    }
}

// The redraw the project calls back for. The inspector is refilled because the dialogs may have
// changed values it shows, and the problem is reported last, once RefreshSiteMap has prepared the
// contours.
void TFormMain::DoDrawMap()
{
    if (!Project)
        return;
    IsChanged = true;
    showMapInspectorValues();
    RefreshSiteMap(true);
    reportContourProblem();
}

void TFormMain::reportContourProblem()
{
    if (Project && !Project->ContourProblem().isEmpty())
        ui().ShowMessage(Project->ContourProblem(), mtWarning);
}

// Gives the automatic sides of the map the size the report page works out, and tells whether any
// side changed. Sides with a fixed size are left alone, as is a side for which the page gives no
// positive size. With an automatic width of 1600 and a page size of 1700, the width becomes 1700
// and the result is true. The project is not marked as changed for it.
bool TFormMain::applyAutoMapSize()
{
    if (!Project || !ReportPage)
        return false;
    const QSize size = ReportPage->View().AutoMapSize();
    bool changed = false;
    if (Project->MapWidthAuto() && size.width() > 0 && Project->MapWidth() != size.width()) {
        Project->SetMapWidth(size.width());
        changed = true;
    }
    if (Project->MapHeightAuto() && size.height() > 0 && Project->MapHeight() != size.height()) {
        Project->SetMapHeight(size.height());
        changed = true;
    }
    return changed;
}

// The common last step of the map commands. applyAutoMapSize stands first in the condition below
// on purpose: behind a true prepare it would be skipped, and the contours would be laid over the
// old size. With prepare false they are still prepared if the size has changed.
void TFormMain::RefreshSiteMap(bool prepare)
{
    if (!Project || !SiteMapPage)
        return;
    SiteMapPage->ScrollBoxMap->SetProject(Project.get());
    // The automatic size is the one the printed page gives the map; the
    // contour grid is laid over that same size.
    if (applyAutoMapSize() || prepare)
        Project->PrepareContourMap();
    // fZoomRatio is the form's record of the zoom; a command that changes it and then refreshes
    // relies on this line to bring it to the view.
    SiteMapPage->ScrollBoxMap->SetZoomRatio(fZoomRatio);
    SiteMapPage->ScrollBoxMap->viewport()->update();
    updateSiteMapCommands();
}

// Brings the whole map back into view, dropping the zoom the user had chosen.
void TFormMain::SiteMapRefreshExecute()
{
    if (!Project || !SiteMapPage)
        return;
    applyAutoMapSize();
    fZoomRatio = SiteMapPage->ScrollBoxMap->FitZoomRatio();
    RefreshSiteMap(false);
}

// Zooms to a dragged rectangle given in logical coordinates, whose y grows upwards; hence the
// upper edge is the larger y of the two corners.
void TFormMain::zoomMapTo(const QPointF &from, const QPointF &to)
{
    if (!Project)
        return;
    TMapView *view = SiteMapPage->ScrollBoxMap;
    const double w = std::abs(to.x() - from.x());
    const double h = std::abs(to.y() - from.y());
    // A plain click gives a rectangle without width or height, which would divide by zero below.
    // Written this way, the test also turns away not-a-number.
    if (!(w > 0) || !(h > 0))
        return;
    const QSize client = view->viewport()->size();
    // The smaller ratio wins so that the whole rectangle fits: a view of 800 x 600 and a rectangle
    // 200 wide and 100 high give 4 and 6, so 4 is taken, if the maximum allows it. It is stored in
    // the form too, or the next refresh would restore the old zoom.
    fZoomRatio = std::min({client.height() / h, client.width() / w, TMapView::MaxZoomRatio});
    view->SetZoomRatio(fZoomRatio);
    // The rectangle's upper-left corner comes to the view's upper-left,
    // whichever way it was dragged.
    view->ScrollToLogical(QPointF(std::min(from.x(), to.x()), std::max(from.y(), to.y())));
}

void TFormMain::BtnMapZoomOutClick()
{
    // Unchecking fires toggled, which ends the zoom mode of the view; this happens even without a
    // project.
    SiteMapPage->BtnMapZoomIn->setChecked(false);
    if (!Project)
        return;
    // Halves the zoom but stops where the whole map fits: from 3 with a fit of 2, the result is 2
    // and not 1.5.
    fZoomRatio = std::max(fZoomRatio / 2, SiteMapPage->ScrollBoxMap->FitZoomRatio());
    RefreshSiteMap(false);
}

// AutoscaleMap changes values the inspector shows, so they are written back before the redraw.
void TFormMain::BtnMapRescaleClick()
{
    if (!Project)
        return;
    Project->AutoscaleMap();
    IsChanged = true;
    showMapInspectorValues();
    RefreshSiteMap(true);
}

// Loads a background image; reached from the menu, the page's button and the georeference
// question. Only a successful load marks the project as changed.
void TFormMain::FileImportMapImageExecute()
{
    if (!Project)
        return;
    FileDialogOptions o;
    o.caption = SiteText("Map Image");
    o.filter = QStringLiteral("All supported file formats (*.bmp;*.wmf;*emf;*.jpg;*.dxf;*.tif;*.tiff)|"
                              "*.bmp;*.wmf;*emf;*.jpg;*.dxf;*.tif;*.tiff");
    o.initialDir = Preferences().WorkDir;
    const auto choice = ui().OpenFileName(o);
    if (!choice)
        return;
    const TTest *T = ActiveTest();
    // A file that cannot be loaded leaves the project as it was.
    if (!Project->OpenMapImage(choice->path, T ? T->Unit_LMap() : units::m))
        return;
    IsChanged = true;
    RefreshSiteMap(true);
}

void TFormMain::ActionDeleteMapImageExecute()
{
    // A format of zero or less means there is no image. updateSiteMapCommands enables the button
    // by the same test, so the two must agree.
    if (!Project || Project->MapFileFormat() <= 0)
        return;
    if (ui().MessageBox(SiteText("Delete the map graphic?"), QString(), mtConfirmation, mbYesNo) != mrYes)
        return;
    Project->ClearMapImage();
    IsChanged = true;
    RefreshSiteMap(true);
}

// Runs at the end of each RefreshSiteMap, so loading or deleting an image updates the button
// without a call of its own.
void TFormMain::updateSiteMapCommands()
{
    if (SiteMapPage)
        SiteMapPage->BtnMapClearImage->setEnabled(Project && Project->MapFileFormat() > 0);
}

// Gives the map as an image for saving and copying, or a null image if there is no project or the
// size is refused. The refusal is reported here, so callers just skip a null image.
QImage TFormMain::SiteMapBitmap()
{
    if (!Project)
        return QImage();
    // The size in tenths of a millimetre serves directly as pixels. The product needs 64 bits:
    // 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds, and an overflow could slip
    // under the limit.
    const qint64 w = Project->MapWidth();
    const qint64 h = Project->MapHeight();
    if (w <= 0 || h <= 0 || w * h > MaxMapBitmapPixels) {
        ui().ShowMessage(SiteText("The map of %1 x %2 pixels is too large for a bitmap.").arg(w).arg(h), mtError);
        return QImage();
    }
    return Project->MapToBitmap();
}

// A null image leaves the clipboard as it was.
void TFormMain::CopySiteMapToClipboard()
{
    const QImage map = SiteMapBitmap();
    if (!map.isNull())
        QApplication::clipboard()->setImage(map);
}

// Saves the map in one of three kinds: 1 is the bitmap, 2 the well locations, 3 the contour lines,
// numbered as the filters of the dialog.
void TFormMain::ActionSaveMapExecute()
{
    if (!Project)
        return;
    FileDialogOptions o;
    o.caption = SiteText("Save Map");
    o.filter =
        QStringLiteral("Bitmap (*:BMP)|*.bmp|Well locations Shape (*.SHP)|*.shp|Contour lines Shape (*.SHP)|*.shp");
    o.defaultExt = QStringLiteral("bmp");
    o.initialDir = Preferences().WorkDir;
    const auto choice = ui().SaveFileName(o);
    if (!choice)
        return;
    const QString name = choice->path;
    const QString suffix = QFileInfo(name).suffix();
    // Compares without regard to case, so "PLAN.BMP" counts as a bitmap.
    const auto is = [&suffix](const char *s) { return suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    // A typed extension that names a kind wins over the filter; under the
    // bitmap filter a shapefile name means the wells, the shapefile every
    // site plan has.
    const int filter = choice->filterIndex == 2 || choice->filterIndex == 3 ? choice->filterIndex : 1;
    // "plan.bmp" gives 1 under every filter. "plan.shp" gives 2 under the bitmap filter and 3
    // under the contour filter. Any other extension follows the filter, so "plan.png" under the
    // bitmap filter gives 1 and is refused below.
    const int kind = is("bmp") ? 1 : is("shp") && filter == 1 ? 2 : filter;
    try {
        // Refused so that no bitmap is written under the extension of another format.
        if (kind == 1 && !is("bmp")) {
            ui().ShowMessage(SiteText("\"%1\" was not saved: the map is saved as a bitmap (*.bmp) or as a "
                                      "shapefile (*.shp).")
                                 .arg(name),
                             mtError);
        } else if (kind == 1) {
            const QImage map = SiteMapBitmap();
            // A null map was already reported by SiteMapBitmap; only a failed write needs a
            // message here.
            if (!map.isNull() && !map.save(name, "BMP"))
                ui().ShowMessage(SiteText("The map could not be saved as \"%1\".").arg(name), mtError);
        } else if (kind == 2) {
            Project->ExportSHP(name);
        } else if (kind == 3) {
            Project->ExportContourSHP(name);
        }
    } catch (const EBrivantoError &e) {
        ui().ShowMessage(e.message(), mtError);
    }
}

// Tests the selection again although the menu entry is disabled without one, because the menu
// updates that state only when it opens.
void TFormMain::ExportGridExecute()
{
    if (!Project || !Project->ContourAnalysisDatalist())
        return;
    FileDialogOptions o;
    o.caption = SiteText("Export Grid");
    o.filter = QStringLiteral("Text file|*.TXT");
    o.defaultExt = QStringLiteral("TXT");
    const auto choice = ui().SaveFileName(o);
    if (!choice)
        return;
    try {
        // The grid is computed for the current selection, whether or not
        // the map shows it.
        Project->SaveContourGrid(choice->path);
    } catch (const EBrivantoError &e) {
        ui().ShowMessage(e.message(), mtError);
    }
}

} // namespace brv
