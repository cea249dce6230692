#pragma once
// Printing report pages on the system's printer or into a PDF file through
// Qt's PDF writer. Every page is drawn at true size with the paper's corner
// as page point (0, 0). A job that fails says why; it never passes for a
// printed one.
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPrinter;

namespace brv {

class TObject;
class TReportView;

/// The result of a print job: pages started on the device and the reason
/// of a failure (empty when the job went through).
struct TPrintJobResult {
    bool ok = false;
    int objects = 0;
    QString error;
};

/// Prints Objects on an open-able paged device (a QPdfWriter or QPrinter
/// set up by the caller).
TPrintJobResult PrintReportObjects(TReportView &View, const std::vector<const TObject *> &Objects,
                                   QPagedPaintDevice &Device);
/// A4 PDF at 300 dpi, written to FileName.
TPrintJobResult PrintReportToPdf(TReportView &View, const std::vector<const TObject *> &Objects,
                                 const QString &FileName, const QString &Title);
/// The system's printer as Printer is set up, full page.
TPrintJobResult PrintReportToPrinter(TReportView &View, const std::vector<const TObject *> &Objects,
                                     QPrinter &Printer);

} // namespace brv
