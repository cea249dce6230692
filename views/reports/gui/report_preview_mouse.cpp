// The mouse on the preview's sheet: the report user fields at places of
// their own are hovered (move cursor, dashed frame), dragged (outline) and
// dropped; the dropped place is stored in the settings at once.
#include "views/reports/gui/report_preview.h"

#include "foundation/settings/settings.h"
#include "foundation/settings/user_field.h"
#include "platform/canvas.h"
#include "platform/settings_store.h"
#include "platform/ui_service.h"
#include "views/reports/report_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace brv {

void TReportPreview::withSheetCanvas(const std::function<void(Canvas &)> &Use) const
{
    // Text is measured on an image of the sheet's resolution, so that a
    // field's rectangle is the one its painting covers.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(PBReport->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(PBReport->logicalDpiY() / 0.0254));
    QPainter painter(&image);
    QPainterCanvas canvas(&painter, DeviceCaps::fromDevice(PBReport));
    mapSheet(canvas);
    Use(canvas);
}

QPoint TReportPreview::ReportDeviceToPage(QPoint Device) const
{
    MappingCanvas mapping;
    mapSheet(mapping);
    return TReportView::ReportDeviceToPage(mapping, Device);
}

void TReportPreview::invalidatePageRect(const QRect &R)
{
    MappingCanvas mapping;
    mapSheet(mapping);
    // A little more than the rectangle: the frame's pen lies on its edges.
    PBReport->update(TReportView::ReportPageToDevice(mapping, R).adjusted(-3, -3, 3, 3));
}

void TReportPreview::PBReportMouseMove(QMouseEvent *event)
{
    if (!m_view->Project() || !m_object)
        return;
    const QPoint P = ReportDeviceToPage(event->position().toPoint());
    bool underMouse = false;
    withSheetCanvas([&](Canvas &c) { underMouse = m_view->UserFieldMouseMove(c, P); });
    if (m_view->DraggingField)
        return;
    if (underMouse)
        PBReport->setCursor(Qt::SizeAllCursor);
    else
        PBReport->unsetCursor();
}

void TReportPreview::PBReportMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_view->Project() || !m_object)
        return;
    m_view->UserFieldMouseDown(ReportDeviceToPage(event->position().toPoint()));
}

void TReportPreview::PBReportMouseUp(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_view->DraggingField)
        return;
    TUserField *moved = m_view->UserFieldMouseUp(ReportDeviceToPage(event->position().toPoint()));
    PBReport->update();
    PBReport->unsetCursor();
    if (!moved)
        return;
    try {
        SaveUserField(*moved);
    } catch (const SettingsError &e) {
        // The field stays where it was dropped for this run; nobody else
        // is told of a place that is not stored.
        ui().ShowMessage(e.message(), mtError);
        return;
    }
    emit userFieldStored();
}

} // namespace brv
