// The preview's "Layout..." menu: the page header, the small layout dialogs
// of the report kinds and the custom titles of the active test's reports.
// A layout dialog stores its settings itself; the sheet is repainted
// whatever it returned. A title changes the project only when confirmed.
#include "views/reports/gui/report_preview.h"

#include "model/field_test.h"
#include "views/reports/gui/report_layout_dlg.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "views/reports/report_view.h"

#include <QMenu>
#include <QToolButton>

namespace brv {

void TReportPreview::createLayoutMenu()
{
    MenuButtonReports = new QToolButton(this);
    MenuButtonReports->setObjectName(QStringLiteral("MenuButtonReports"));
    MenuButtonReports->setText(tr("Layout..."));
    MenuButtonReports->setPopupMode(QToolButton::InstantPopup);
    MenuButtonReports->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Room for the menu arrow beside the text.
    MenuButtonReports->setMinimumWidth(MenuButtonReports->fontMetrics().horizontalAdvance(MenuButtonReports->text()) +
                                       28);
    PopupMenuReports = new QMenu(MenuButtonReports);
    PopupMenuReports->setObjectName(QStringLiteral("PopupMenuReports"));
    MenuButtonReports->setMenu(PopupMenuReports);

    // The options dialog edits the page header; until one is attached the
    // item stays disabled.
    PageHeader1 = PopupMenuReports->addAction(tr("Page Header..."));
    PageHeader1->setEnabled(false);
    PopupMenuReports->addSeparator();
    const auto layout = [this](const QString &text, bool (*edit)(QWidget *)) {
        QAction *a = PopupMenuReports->addAction(text);
        connect(a, &QAction::triggered, this, [this, edit] {
            edit(this);
            PBReport->update();
        });
        return a;
    };
    Wells1 = layout(tr("Wells..."), EditWellReportLayout);
    TrendAnalysis1 = layout(tr("Trend Analysis..."), EditTrendReportLayout);
    Barometriceffects1 = layout(tr("Barometric effects..."), EditBarometricReportLayout);
    Analyses1 = layout(tr("Analyses Results..."), EditAnalysesReportLayout);
    Analysis3 = layout(tr("Analysis..."), EditAnalysisReportLayout);
    LugeonTestsSummary1 = layout(tr("Lugeon Tests Summary..."), EditLugeonSummaryLayout);

    QMenu *titles = PopupMenuReports->addMenu(tr("Report Titles"));
    ChangeAnalysisReportTitle = titles->addAction(tr("Analysis..."));
    ChangeWLReportTitle = titles->addAction(tr("Water Level Data..."));
    ChangeDischargeReportTitle = titles->addAction(tr("Discharge Data..."));
    connect(ChangeAnalysisReportTitle, &QAction::triggered, this, &TReportPreview::ChangeAnalysisReportTitleExecute);
    connect(ChangeWLReportTitle, &QAction::triggered, this, &TReportPreview::ChangeWLReportTitleExecute);
    connect(ChangeDischargeReportTitle, &QAction::triggered, this, &TReportPreview::ChangeDischargeReportTitleExecute);
    connect(PopupMenuReports, &QMenu::aboutToShow, this, &TReportPreview::MenuButtonReportsDropDown);
}

void TReportPreview::MenuButtonReportsDropDown()
{
    TProject *P = m_view->Project();
    TTest *T = P ? P->ActiveTest() : nullptr;
    ChangeAnalysisReportTitle->setEnabled(T != nullptr);
    ChangeWLReportTitle->setEnabled(T != nullptr);
    ChangeDischargeReportTitle->setEnabled(dynamic_cast<TPumptest *>(T) != nullptr);
}

namespace {

// Runs a title editor of the project's active test (of type Test); true
// when the user confirmed it.
template <typename Test> bool editTitle(TReportView &View, bool (Test::*Edit)())
{
    TProject *P = View.Project();
    auto *T = dynamic_cast<Test *>(P ? P->ActiveTest() : nullptr);
    return T && (T->*Edit)();
}

} // namespace

void TReportPreview::titleEdited(bool Confirmed)
{
    if (!Confirmed)
        return;
    emit projectChanged();
    Refresh();
}

void TReportPreview::ChangeAnalysisReportTitleExecute()
{
    titleEdited(editTitle<TTest>(*m_view, &TTest::EditAnalysisReportTitle));
}

void TReportPreview::ChangeWLReportTitleExecute() { titleEdited(editTitle<TTest>(*m_view, &TTest::EditWLReportTitle)); }

void TReportPreview::ChangeDischargeReportTitleExecute()
{
    titleEdited(editTitle<TPumptest>(*m_view, &TPumptest::EditDischargeReportTitle));
}

} // namespace brv
