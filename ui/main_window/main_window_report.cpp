// The report page of the main window and the print and PDF commands: on the
// report page they print the checked printouts, on the other pages the
// object the page shows.
#include "ui/main_window/main_window.h"

#include "model/analysis.h"
#include "model/datalist.h"
#include "model/field_test.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "platform/ui_service.h"
#include "views/reports/gui/report_preview.h"
#include "views/reports/gui/report_printer.h"
#include "views/reports/gui/report_tree_widget.h"
#include "views/reports/report_view.h"
#include "ui/services/instance_bus.h"
#include "ui/pages/discharge_page.h"
#include "ui/pages/report_page.h"
#include "ui/pages/waterlevel_page.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// The hourglass and "Printing..." in the status pane for the time of a job,
// both given back however the job ends.
class PrintingState {
public:
    explicit PrintingState(QLabel *Pane) : m_pane(Pane)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_pane)
            m_pane->setText(TFormMain::tr("Printing..."));
    }
    ~PrintingState()
    {
        if (m_pane)
            m_pane->clear();
        QApplication::restoreOverrideCursor();
    }
    PrintingState(const PrintingState &) = delete;
    PrintingState &operator=(const PrintingState &) = delete;

private:
    QLabel *m_pane;
};

} // namespace

void TFormMain::createReportPage()
{
    ReportPage = new TReportPage(TabSheetReport);
    TabSheetReport->layout()->addWidget(ReportPage);
    // The report draws an analysis on a chart of its own, laid out as the
    // analysis page lays out its chart; the analysis page's chart (its fit
    // line, its size on the screen) is never touched by a print.
    ReportPage->View().ShowAnalysis = [this](TAnalysis *A) { LayoutAnalysisChart(A, ReportPage->AnalysisChart()); };
    connect(FilePrint, &QAction::triggered, this, [this] { FilePrintExecute(); });
    connect(CreatePDF, &QAction::triggered, this, [this] { CreatePDFExecute(); });
    // Each time the report page is shown its tree is rebuilt from the project;
    // for the project it showed before, the page shown and the checks stay.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] {
        if (PageControlMain->currentWidget() == TabSheetReport) {
            if (ReportPage->View().Project() == Project.get())
                ReportPage->FillReportTree();
            else
                ReportPage->SetProject(Project.get());
        }
        FilePrintUpdate();
    });
    connect(ReportPage->ReportTree, &QTreeWidget::itemChanged, this, [this] { FilePrintUpdate(); });
    connect(ReportPage->Preview, &TReportPreview::projectChanged, this, [this] { IsChanged = true; });
    // A user field dragged to a new place: the other running copies re-read.
    connect(ReportPage->Preview, &TReportPreview::userFieldStored, this,
            [this] { m_bus->Broadcast(TInstanceBus::Message::SettingsChanged); });
}

void TFormMain::FilePrintUpdate()
{
    // On the report page printing needs a checked node; elsewhere the page
    // itself says what prints.
    const bool enabled = Project && (PageControlMain->currentWidget() != TabSheetReport ||
                                     ReportPage->ReportTree->AnyChecked());
    FilePrint->setEnabled(enabled);
    CreatePDF->setEnabled(enabled);
}

std::vector<const TObject *> TFormMain::printObjects() const
{
    if (!Project)
        return {};
    QWidget *shown = PageControlMain->currentWidget();
    if (shown == TabSheetReport)
        return ReportPage->CheckedObjects();
    if (shown == TabSheetAna) {
        TTest *T = ActiveTest();
        if (T && T->ActivAnalysis())
            return {T->ActivAnalysis()};
        return {};
    }
    if (shown == TabSheetDischarge) {
        if (const TDatalist *L = DischargePage ? DischargePage->ActiveDischargeList() : nullptr)
            return {L};
        return {};
    }
    if (shown == TabSheetWL) {
        if (const TDatalist *L = WaterlevelPage ? WaterlevelPage->ActiveWaterlevelList() : nullptr)
            return {L};
        return {};
    }
    if (shown == TabSheetPT)
        return {Project->Wells.get()};
    if (shown == TabSheetSiteplan)
        return {Project.get()};
    return {};
}

void TFormMain::FilePrintExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    printJob(printer);
}

void TFormMain::printJob(QPrinter &Printer)
{
    const std::vector<const TObject *> objs = printObjects();
    if (objs.empty())
        return;
    if (ReportPage->View().Project() != Project.get())
        ReportPage->SetProject(Project.get());
    TPrintJobResult r;
    {
        const PrintingState printing(RzStatusPane);
        r = ReportPage->Print(objs, Printer);
    }
    if (!r.ok)
        ui().ShowMessage(r.error, mtError);
}

void TFormMain::CreatePDFExecute()
{
    // A printer installed under the name of the PDF driver setting prints
    // the job; without one the job goes through Qt's PDF writer into a file
    // the user names.
    const QString driver = Preferences().PDFDriver;
    if (!driver.isEmpty() && QPrinterInfo::availablePrinterNames().contains(driver)) {
        QPrinter printer(QPrinterInfo::printerInfo(driver), QPrinter::HighResolution);
        printJob(printer);
        return;
    }
    const std::vector<const TObject *> objs = printObjects();
    if (objs.empty())
        return;
    FileDialogOptions options;
    options.caption = tr("PDF");
    options.filter = tr("PDF files") + QStringLiteral("|*.pdf");
    options.defaultExt = QStringLiteral("pdf");
    options.fileName = Project->Name() + QStringLiteral(".pdf");
    const auto choice = ui().SaveFileName(options);
    if (!choice)
        return;
    if (ReportPage->View().Project() != Project.get())
        ReportPage->SetProject(Project.get());
    TPrintJobResult r;
    {
        const PrintingState printing(RzStatusPane);
        r = ReportPage->PrintPdf(objs, choice->path);
    }
    if (!r.ok)
        ui().ShowMessage(r.error, mtError);
}

void TFormMain::FilePrintSetupAccept()
{
    // Another printer or paper: the pages are laid out on its sheet.
    ReportPage->View().PrintInfo().GetInfo();
    ReportPage->Preview->Refresh();
    if (PageControlMain->currentWidget() == TabSheetSiteplan)
        TabSheetSiteplan->update();
}

} // namespace brv
