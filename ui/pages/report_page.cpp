#include "ui/pages/report_page.h"

#include "views/charts/analysis_chart.h"
#include "charts/cm_chart.h"
#include "model/project.h"
#include "views/reports/gui/report_preview.h"
#include "views/reports/gui/report_printer.h"
#include "views/reports/gui/report_tree_widget.h"
#include "views/reports/report_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPrinter>
#include <QSplitter>

namespace brv {

TReportPage::TReportPage(QWidget *parent)
    : QWidget(parent), m_chart(std::make_unique<TCmChart>()), m_renderer(std::make_unique<TAnalysisChartRenderer>()),
      m_view(std::make_unique<TReportView>())
{
    setObjectName(QStringLiteral("ReportPage"));
    // The report's analysis chart follows the page: automatic size.
    m_chart->SetChartWidthAuto(true);
    m_chart->SetChartHeightAuto(true);
    m_view->SetAnalysisChart(m_chart.get(), m_renderer.get());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(this);
    ReportTree = new TReportTreeWidget(splitter);
    Preview = new TReportPreview(m_view.get(), splitter);
    splitter->addWidget(ReportTree);
    splitter->addWidget(Preview);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 700});
    layout->addWidget(splitter);
    connect(ReportTree, &TReportTreeWidget::objectSelected, this,
            [this](const TObject *obj) { Preview->SetObject(obj); });
    // A click on a node's check box ticks it without making it current (the
    // view leaves the press to the box); the page ticked is shown all the
    // same, as a click on its name would show it.
    connect(ReportTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item && item != ReportTree->currentItem())
            ReportTree->setCurrentItem(item);
    });
}

TReportPage::~TReportPage() = default;

void TReportPage::SetProject(TProject *AProject)
{
    m_project = AProject;
    m_view->SetProject(AProject);
    m_view->MarginFromSettings();
    m_renderer->SetProject(AProject);
    Preview->SetObject(nullptr);
    FillReportTree();
}

void TReportPage::FillReportTree()
{
    const TObject *shown = m_view->LastItemDisplayed;
    ReportTree->FillReportTree(m_project, shown);
    // A page whose object is gone (an analysis deleted meanwhile) is
    // forgotten rather than left pointing at freed memory.
    if (ReportTree->SelectedObject() != shown)
        m_view->LastItemDisplayed = nullptr;
    Preview->SetObject(ReportTree->SelectedObject());
}

void TReportPage::changeEvent(QEvent *event)
{
    // The tree names its nodes in the language, whichever page is shown:
    // it is built again from the project, keeping the printouts checked
    // and the node shown.
    if (event->type() == QEvent::LanguageChange && m_project)
        FillReportTree();
    QWidget::changeEvent(event);
}

void TReportPage::ApplySettings()
{
    m_view->MarginFromSettings();
    Preview->Refresh();
}

std::vector<const TObject *> TReportPage::CheckedObjects() const { return ReportTree->CheckedObjects(); }

TPrintJobResult TReportPage::PrintPdf(const std::vector<const TObject *> &Objects, const QString &FileName)
{
    const TPrintJobResult r = PrintReportToPdf(*m_view, Objects, FileName,
                                               QCoreApplication::applicationName() + QStringLiteral(" report"));
    Preview->Refresh();
    return r;
}

TPrintJobResult TReportPage::Print(const std::vector<const TObject *> &Objects, QPrinter &Printer)
{
    Printer.setDocName(QCoreApplication::applicationName() + QStringLiteral(" report"));
    const TPrintJobResult r = PrintReportToPrinter(*m_view, Objects, Printer);
    Preview->Refresh();
    return r;
}

} // namespace brv
