// The chart templates of the Analysis page: saving the look of the active
// analysis's chart under a name, and applying a template from its menu.
#include "ui/main_window.h"

#include "charts/analysis_appearance.h"
#include "charts/gui/analysis_appearance_menu.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "platform/brivanto_error.h"
#include "platform/settings_store.h"
#include "platform/ui_service.h"
#include "ui/analysis_page.h"
#include "ui/save_settings_dlg.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace brv {

void TFormMain::createResultCommands()
{
    AnaAppearance = std::make_unique<TAnalysisAppearance>(
        QFileInfo(SettingsStore::FilePath(SettingsScope::User)).dir().filePath(QStringLiteral("AnalysisAppearance.ini")));
    AnalysisSaveSettings = new QAction(tr("Save settings"), this);
    AnalysisSaveSettings->setObjectName(QStringLiteral("AnalysisSaveSettings"));
    AnalysisSaveSettings->setStatusTip(tr("Save the settings of the graph as a template"));
    connect(AnalysisSaveSettings, &QAction::triggered, this, [this] { AnalysisSaveSettingsExecute(); });
    PopupMenuAppearance = new QMenu(this);
    PopupMenuAppearance->setObjectName(QStringLiteral("PopupMenuAppearance"));
    auto *graphSettings = new QToolButton(AnalysisPage->RzToolbar2);
    graphSettings->setObjectName(QStringLiteral("ToolBtnGraphSettings"));
    graphSettings->setText(tr("Apply Graph Settings"));
    graphSettings->setPopupMode(QToolButton::InstantPopup);
    graphSettings->setMenu(PopupMenuAppearance);
    fillAppearanceMenu();

    QToolBar *bar = AnalysisPage->RzToolbar2;
    QAction *first = bar->actions().value(1);
    bar->insertAction(first, AnalysisSaveSettings);
    bar->addSeparator();
    bar->addWidget(graphSettings);

    if (!RunSaveSettingsDlg)
        RunSaveSettingsDlg = [this](const QStringList &names, QString &name) {
            TDlgSaveSettings dlg(names, this);
            if (dlg.exec() != QDialog::Accepted)
                return false;
            name = dlg.SettingName();
            return true;
        };
}

void TFormMain::fillAppearanceMenu()
{
    PopupMenuAppearance->clear();
    PopulateMenu(*AnaAppearance, PopupMenuAppearance, [this](const QString &name) { ApplyGraphSettings(name); });
}

void TFormMain::AnalysisSaveSettingsExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    AnaAppearance->GetSettingsNames();
    const QStringList names = AnaAppearance->SettingName();
    QString name;
    if (!RunSaveSettingsDlg || !RunSaveSettingsDlg(names, name) || name.isEmpty())
        return;
    try {
        AnaAppearance->SaveSettings(name, A, &AnalysisPage->CmChartAnalysis->Chart());
    } catch (const EBrivantoError &e) {
        ui().MessageBox(e.message(), QString(), mtError, mbOK);
        return;
    }
    if (!names.contains(name, Qt::CaseInsensitive))
        AddMenuItem(name, PopupMenuAppearance, [this](const QString &n) { ApplyGraphSettings(n); });
}

bool TFormMain::ApplyGraphSettings(const QString &name)
{
    TAnalysis *A = ActiveAnalysis();
    TCmChart &C = AnalysisPage->CmChartAnalysis->Chart();
    if (!A || !AnaAppearance->ReadSettings(name, A, &C))
        return false;
    for (TCmAxis *axis : {static_cast<TCmAxis *>(C.TopAxis()), static_cast<TCmAxis *>(C.LeftAxis()),
                          static_cast<TCmAxis *>(C.QAxis())})
        axis->SetMinGrid(axis->MainGrid());
    storeChartLayout(A);
    ShowAnalysis(A, true);
    IsChanged = true;
    return true;
}

} // namespace brv
