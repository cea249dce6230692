// Analyses of the pumping well itself from the discharge - water level data
// of a step test: specific capacity and well losses.
#include "ui/main_window/main_window.h"

#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/pumptest.h"
#include "model/well_capacity.h"
#include "model/well.h"
#include "platform/ui_service.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/discharge_page.h"
#include "ui/dialogs/no_data_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>

namespace brv {

namespace {

// The active test as a pumping test with exactly one pumping well, or null.
TPumptest *singleWellTest(TTest *test)
{
    auto *pt = dynamic_cast<TPumptest *>(test);
    return pt && pt->DischargeList && pt->DischargeList->Count() == 1 ? pt : nullptr;
}

} // namespace

void TFormMain::createWellAnalysisCommands()
{
    AnalysisSpecificCapacity = new QAction(tr("Create analysis for specific capacity"), this);
    AnalysisSpecificCapacity->setObjectName(QStringLiteral("AnalysisSpecificCapacity"));
    AnalysisSpecificCapacity->setStatusTip(tr("Create an analysis to determine the well performance characteristics"));
    connect(AnalysisSpecificCapacity, &QAction::triggered, this, &TFormMain::AnalysisSpecificCapacityExecute);
    AnalysisWellLosses = new QAction(tr("Well losses"), this);
    AnalysisWellLosses->setObjectName(QStringLiteral("AnalysisWellLosses"));
    AnalysisWellLosses->setStatusTip(tr("Create analysis to determine linear and non-linear well losses"));
    connect(AnalysisWellLosses, &QAction::triggered, this, &TFormMain::AnalysisWellLossesExecute);
    QMenu *menu = Analysis1->addMenu(tr("Create Pumping well analysis"));
    menu->setObjectName(QStringLiteral("CreatePumpingwellanalysis1"));
    menu->addAction(AnalysisSpecificCapacity);
    menu->addAction(AnalysisWellLosses);
    connect(Analysis1, &QMenu::aboutToShow, this, [this] {
        const bool single = singleWellTest(ActiveTest()) != nullptr;
        AnalysisSpecificCapacity->setEnabled(single);
        AnalysisWellLosses->setEnabled(single);
    });
    if (!RunNoDataDlg)
        RunNoDataDlg = [this] {
            TNoDataDlg dlg(this);
            if (dlg.exec() != QDialog::Accepted)
                return 0;
            return dlg.RBtnEnter->isChecked() ? 1 : 2;
        };
}

void TFormMain::addWellAnalysis(TPumptest *T, std::unique_ptr<TSpecCap> owned, const QString &nameFormat)
{
    if (!showAnalysisPageForNewAnalysis())
        return;
    TSpecCap *A = owned.get();
    T->AnalysisList()->Add(owned.release());
    A->SetLeftAxisText(A->DefaultLeftAxisCaption());
    A->SetTopAxisText(A->DefaultTopAxisCaption());
    // The new analysis starts with the look the chart has now.
    if (AnalysisPage)
        storeChartLayout(A);
    const TTimeDischarge *Q = T->DischargeList->Items(0);
    A->SetName(nameFormat.arg(Q->Well() ? Q->Well()->Name() : QString()));
    AddAnalysisToBar(A, true);
    AnalysisFitDataExecute();
}

void TFormMain::AnalysisSpecificCapacityExecute()
{
    if (TPumptest *T = singleWellTest(ActiveTest()))
        addWellAnalysis(T, std::make_unique<TSpecCap>(T), tr("%1 - Specific capacity"));
}

void TFormMain::AnalysisWellLossesExecute()
{
    TPumptest *T = singleWellTest(ActiveTest());
    if (!T) {
        ui().ShowMessage(tr("This analysis method is available for a single pumping well only."), mtInformation);
        return;
    }
    if (T->DischargeWaterlevel() && T->DischargeWaterlevel()->Count() >= 2) {
        addWellAnalysis(T, std::make_unique<TWellLosses>(T), tr("%1 - Well losses"));
        return;
    }
    const int choice = RunNoDataDlg();
    if (choice == 0)
        return;
    // To the discharge page, the test switched to variable discharge, the
    // list kind "Discharge - Water Level".
    QTreeWidgetItem *discharges = NavigatorTree->topLevelItem(1);
    if (discharges && discharges->childCount() > 0)
        InspectorBarPumptestItemClick(discharges->child(0));
    if (!DischargePage || PageControlMain->currentWidget() != TabSheetDischarge)
        return;
    DischargePage->RBVariableRate->click();
    DischargePage->ComboDischargeDataType->setCurrentIndex(1);
    DischargePage->ComboDischargeDataTypeClick();
    if (choice == 1)
        DischargePage->LblEditStaticDis->setFocus();
    else
        DischargePage->BtnInterpolateQWLClick();
}

} // namespace brv
