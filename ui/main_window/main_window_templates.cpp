// Chart templates of the analysis chart (saved, applied and deleted by name)
// and the user type curves drawn on it.
#include "ui/main_window/main_window.h"

#include "views/charts/analysis_appearance.h"
#include "views/charts/gui/analysis_appearance_menu.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/field_test.h"
#include "model/gui/save_settings_dlg.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "platform/brivanto_error.h"
#include "platform/ui_service.h"
#include "solutions/typecurve.h"
#include "ui/dialogs/delete_dlg.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/analysis_property_panel.h"

#include <QAction>
#include <QMenu>

namespace brv {

// Saves the look of the analysis chart under template names, puts a stored look back on the chart,
// and adds, shows or deletes type curves. createTemplateCommands has to run before the other
// methods, because they use the template store, the dialog hooks and the menu it makes. A saved
// name becomes a menu entry, and choosing that entry leads through AppearanceMenuClick to
// ApplyGraphSettings. To delete a curve, the right click leaves its target in ItemToDelete and
// Delete4Click picks it up from there.
void TFormMain::createTemplateCommands()
{
    AnaAppearance = std::make_unique<TAnalysisAppearance>(SharedDataFolder()
                                                          + QStringLiteral("AnalysisAppearance.ini"));
    // A hook that is already set stays, so a caller can put its own answer in place of the modal
    // dialog before this runs.
    if (!RunSaveSettingsDlg)
        RunSaveSettingsDlg = [this](const QStringList &names, QString &name) {
            TDlgSaveSettings dlg(names, this);
            if (dlg.exec() != QDialog::Accepted)
                return false;
            name = dlg.SettingName();
            return true;
        };
    if (!RunDeleteTemplateDlg)
        RunDeleteTemplateDlg = [this](const QStringList &names) {
            return RunDeleteDlg(tr("Delete Graph Template"), names, this);
        };

    AnalysisSaveSettings = new QAction(tr("Save settings"), this);
    AnalysisSaveSettings->setObjectName(QStringLiteral("AnalysisSaveSettings"));
    AnalysisSaveSettings->setStatusTip(tr("Save the graph settings as a template"));
    AnalysisSaveSettings->setToolTip(AnalysisSaveSettings->statusTip());
    connect(AnalysisSaveSettings, &QAction::triggered, this, &TFormMain::AnalysisSaveSettingsExecute);

    PopupMenuAppearance = new QMenu(this);
    PopupMenuAppearance->setObjectName(QStringLiteral("PopupMenuAppearance"));
    ToolBtnGraphSettings = new QAction(tr("Apply Graph Settings"), this);
    ToolBtnGraphSettings->setObjectName(QStringLiteral("ToolBtnGraphSettings"));
    ToolBtnGraphSettings->setMenu(PopupMenuAppearance);
    ToolBtnGraphSettings->setIconText(tr("Graph Settings"));
    fillAppearanceMenu();

    Charttemplate1 = new QAction(tr("Chart template..."), this);
    Charttemplate1->setObjectName(QStringLiteral("Charttemplate1"));
    connect(Charttemplate1, &QAction::triggered, this, &TFormMain::Charttemplate1Click);
    // Edit > Delete Object (the test commands make it).
    if (!DeleteObject1) {
        DeleteObject1 = Edit1->addMenu(tr("Delete Object"));
        DeleteObject1->setObjectName(QStringLiteral("DeleteObject1"));
    }
    DeleteObject1->addAction(Charttemplate1);

    AnalysisAddTypecurve = new QAction(tr("Add type curve..."), this);
    AnalysisAddTypecurve->setObjectName(QStringLiteral("AnalysisAddTypecurve"));
    connect(AnalysisAddTypecurve, &QAction::triggered, this, &TFormMain::AnalysisAddTypecurveExecute);
    // This action exists already and gets only its texts and its handler here. It is bound to
    // triggered, which setChecked does not emit, so the handler can correct the check mark without
    // being called again.
    AnalysisShowTypecurves->setText(tr("Display Standard Typecurves"));
    AnalysisShowTypecurves->setIconText(tr("Type Curves")); // the page's tool bar is narrow
    AnalysisShowTypecurves->setStatusTip(tr("Show or hide a set of standard type curves"));
    AnalysisShowTypecurves->setToolTip(AnalysisShowTypecurves->statusTip());
    connect(AnalysisShowTypecurves, &QAction::triggered, this, &TFormMain::AnalysisShowTypecurvesExecute);
    Delete4 = new QAction(tr("Delete"), this);
    Delete4->setObjectName(QStringLiteral("Delete4"));
    connect(Delete4, &QAction::triggered, this, &TFormMain::Delete4Click);
    PopupMenuAnalysisBar = new QMenu(this);
    PopupMenuAnalysisBar->setObjectName(QStringLiteral("PopupMenuAnalysisBar"));
    PopupMenuAnalysisBar->addAction(Delete4);
    createInspectorMenus();

    Analysis1->addSeparator();
    Analysis1->addAction(AnalysisSaveSettings);
    Analysis1->addAction(ToolBtnGraphSettings);
    Analysis1->addAction(AnalysisAddTypecurve);
}

void TFormMain::fillAppearanceMenu()
{
    PopupMenuAppearance->clear();
    PopulateMenu(*AnaAppearance, PopupMenuAppearance, [this](const QString &name) { AppearanceMenuClick(name); });
}

void TFormMain::AnalysisSaveSettingsExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || !AnalysisPage)
        return;
    // A copy taken before the save, to tell a new name from an overwritten one. With Plot on
    // offer, saving under plot adds no second menu entry.
    const QStringList offered = AnaAppearance->SettingName();
    QString name;
    if (!RunSaveSettingsDlg(offered, name) || name.isEmpty())
        return;
    try {
        AnaAppearance->SaveSettings(name, A, &AnalysisPage->CmChartAnalysis->Chart());
    } catch (const EBrivantoError &e) {
        ui().ShowMessage(e.message(), mtError);
        return;
    }
    // Template names are INI sections, which ignore case.
    if (!offered.contains(name, Qt::CaseInsensitive))
        AddMenuItem(name, PopupMenuAppearance, [this](const QString &n) { AppearanceMenuClick(n); });
    // The store now knows the new name, so that the next save offers it.
    AnaAppearance->GetSettingsNames();
}

// Reads the named template into the active analysis and its chart together, then shows the result.
// False means that there was no analysis or page, or that ReadSettings refused the name; the
// project is then not marked as changed here.
bool TFormMain::ApplyGraphSettings(const QString &Name)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || !AnalysisPage)
        return false;
    TCmChart &chart = AnalysisPage->CmChartAnalysis->Chart();
    if (!AnaAppearance->ReadSettings(Name, A, &chart))
        return false;
    // A template stores only the main grid lines; the minor ones follow them.
    chart.TopAxis()->SetMinGrid(chart.TopAxis()->MainGrid());
    chart.LeftAxis()->SetMinGrid(chart.LeftAxis()->MainGrid());
    chart.QAxis()->SetMinGrid(chart.QAxis()->MainGrid());
    storeChartLayout(A);
    ShowAnalysis(A, true);
    IsChanged = true;
    return true;
}

void TFormMain::AppearanceMenuClick(const QString &Name)
{
    ApplyGraphSettings(Name);
}

void TFormMain::Charttemplate1Click()
{
    AnaAppearance->GetSettingsNames();
    // The copy keeps the chosen positions valid while the store shrinks. With three names and 0
    // and 2 chosen, the first and the third go, whatever the store's own list looks like after the
    // first deletion.
    const QStringList names = AnaAppearance->SettingName();
    const QList<int> chosen = RunDeleteTemplateDlg(names);
    for (int i : chosen)
        if (i >= 0 && i < names.size())
            AnaAppearance->DeleteSetting(names[i]);
    fillAppearanceMenu();
}

void TFormMain::AnalysisAddTypecurveExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || !A->TypecurveList)
        return;
    A->TypecurveList->SetOnAddTypecurve([this](TObject *Sender) { TypeCurveUpdateAdd(Sender); });
    // A test that is not a pumping test counts as slug here, and so does no active test, since the
    // cast of null gives null.
    const bool slug = !dynamic_cast<TPumptest *>(ActiveTest());
    A->TypecurveList->AddTypecurve(slug, [this](TObject *Sender) { TypeCurveUpdateAdd(Sender); });
}

void TFormMain::TypeCurveUpdateAdd(TObject *Sender)
{
    showTypecurveItem(dynamic_cast<TTypecurve *>(Sender));
    AnalysisChartRefresh();
}

// The analysis holds the state. The check mark is set from it last, so the two agree whatever the
// click did to the mark.
void TFormMain::AnalysisShowTypecurvesExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    A->SetShowDefaultTypecurves(!A->ShowDefaultTypecurves());
    AnalysisChartRefresh();
    AnalysisShowTypecurves->setChecked(A->ShowDefaultTypecurves());
}

// Membership in the active analysis's curve list decides whether the item is a curve, since
// ObjectOf gives back a bare pointer without a type.
void TFormMain::IBarAnalysisItemRightClick(QTreeWidgetItem *Item)
{
    TAnalysis *A = ActiveAnalysis();
    void *object = Item && Inspector ? Inspector->ObjectOf(Item) : nullptr;
    const bool curve = A && A->TypecurveList && object
                       && A->TypecurveList->IndexOf(static_cast<TTypecurve *>(object)) >= 0;
    // A right click on anything else clears the target, so that Delete cannot hit the curve of an
    // earlier click.
    ItemToDelete = curve ? object : nullptr;
    Delete4->setEnabled(curve);
}

// Looks the curve up again before deleting, because the active analysis or its curves may have
// changed since the right click.
void TFormMain::Delete4Click()
{
    TAnalysis *A = ActiveAnalysis();
    auto *curve = static_cast<TTypecurve *>(ItemToDelete);
    if (!A || !curve || !A->TypecurveList || A->TypecurveList->IndexOf(curve) < 0)
        return;
    IsChanged = true;
    // Cleared before the curve is freed, so that no pointer to it remains here.
    ItemToDelete = nullptr;
    A->TypecurveList->FreeObject(curve);
    ShowAnalysis(A, true);
}

} // namespace brv
