#include "reports/gui/printer_geometry_qt.h"

#include "reports/printer_geometry.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace brv {

namespace {

int pixels(double mm, int dpi) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); }

std::optional<DeviceCaps> defaultPrinterCaps()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return std::nullopt;
    const int dpi = printer.resolution();
    if (dpi <= 0)
        return std::nullopt;
    // Sizes come from the page layout in millimetres, so that an A4 sheet is
    // 210 x 297 mm whatever the driver rounds its pixel counts to.
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    DeviceCaps c;
    c.logPixelsX = dpi;
    c.logPixelsY = dpi;
    c.physicalWidth = pixels(paper.width(), dpi);
    c.physicalHeight = pixels(paper.height(), dpi);
    c.horzRes = pixels(printable.width(), dpi);
    c.vertRes = pixels(printable.height(), dpi);
    c.horzSize = static_cast<int>(std::lround(printable.width()));
    c.vertSize = static_cast<int>(std::lround(printable.height()));
    c.physicalOffsetX = pixels(printable.left(), dpi);
    c.physicalOffsetY = pixels(printable.top(), dpi);
    return c;
}

} // namespace

void InstallPrinterQuery() { TPrintInfo::SetPrinterQuery(defaultPrinterCaps); }

} // namespace brv
