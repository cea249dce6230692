/*
 * Draws a list of report objects on a paged device and sums the outcome up in a result record. Two
 * entry points set the device up, one a PDF writer and the other a printer, and hand it to the
 * common job. That job opens one painter, maps it to the paper and lets the report view draw,
 * while a callback asks the device for further sheets. The error text decides the outcome: ok
 * follows from its being empty, and the entry points then add checks on the file or on the
 * printer's state.
 */
#include "views/reports/gui/report_printer.h"

#include "platform/canvas.h"
#include "views/reports/report_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace brv {

TPrintJobResult PrintReportObjects(TReportView &View, const std::vector<const TObject *> &Objects,
                                   QPagedPaintDevice &Device)
{
    TPrintJobResult result;
    if (Objects.empty()) {
        result.error = QCoreApplication::translate("Report", "There is nothing to print.");
        return result;
    }
    QPainter painter;
    if (!painter.begin(&Device)) {
        result.error = QCoreApplication::translate("Report", "The printer could not start the print job.");
        return result;
    }
    QPainterCanvas canvas(&painter);
    // The device's origin is the corner of the paper (full-page devices).
    View.SetPrinterMapping(canvas, DeviceCaps::fromDevice(&Device), QPoint(0, 0));
    // Captured by reference: the page callback below leaves newPage's answer here, so a refused
    // sheet is still known after PrintObjects has returned.
    bool started = true;
    const bool ok = View.PrintObjects(
        Objects, canvas,
        [&] {
            started = Device.newPage();
            return started;
        },
        &result.objects);
    // The last page is closed by end(), so it has to run before the result is judged. A refused
    // page is reported ahead of a failed end, and a job that drew nothing comes last.
    const bool ended = painter.end();
    if (!ok || !started)
        result.error = QCoreApplication::translate("Report", "The printer could not start a new page.");
    else if (!ended)
        result.error = QCoreApplication::translate("Report", "The print job could not be completed.");
    else if (result.objects == 0)
        result.error = QCoreApplication::translate("Report", "None of the pages could be drawn.");
    result.ok = result.error.isEmpty();
    return result;
}

TPrintJobResult PrintReportToPdf(TReportView &View, const std::vector<const TObject *> &Objects,
                                 const QString &FileName, const QString &Title)
{
    TPrintJobResult result;
    const QFileInfo info(FileName);
    if (FileName.isEmpty() || !info.absoluteDir().exists()) {
        result.error = QCoreApplication::translate("Report", "The PDF file \"%1\" cannot be written.").arg(FileName);
        return result;
    }
    {
        // The writer lives in a block of its own: its destructor releases the file before the code
        // below removes it or asks for its size.
        QPdfWriter writer(FileName);
        writer.setTitle(Title);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        result = PrintReportObjects(View, Objects, writer);
    }
    if (!result.ok) {
        // No half-written file is left where the user asked for a report.
        QFile::remove(FileName);
        if (result.error.isEmpty())
            result.error = QCoreApplication::translate("Report", "The PDF file \"%1\" cannot be written.").arg(FileName);
        return result;
    }
    if (!QFileInfo(FileName).exists() || QFileInfo(FileName).size() == 0) {
        result.ok = false;
        result.error = QCoreApplication::translate("Report", "The PDF file \"%1\" cannot be written.").arg(FileName);
    }
    return result;
}

TPrintJobResult PrintReportToPrinter(TReportView &View, const std::vector<const TObject *> &Objects,
                                     QPrinter &Printer)
{
    // Must precede the painter's begin: the mapping takes the device's origin as the paper's
    // corner, which holds only in full-page mode.
    Printer.setFullPage(true);
    TPrintJobResult result = PrintReportObjects(View, Objects, Printer);
    if (result.ok && Printer.printerState() == QPrinter::Error) {
        result.ok = false;
        result.error = QCoreApplication::translate("Report", "The printer reported an error.");
    }
    return result;
}

} // namespace brv
