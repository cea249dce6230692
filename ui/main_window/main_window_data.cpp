// The main window's data pages (discharge and water levels), the commands
// that act on whatever the shown page offers (copy, paste, delete, delete
// all, data import) and the Refresh command.
#include "ui/main_window/main_window.h"

#include "views/charts/analysis_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "model/analysis.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "platform/ui_service.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/discharge_page.h"
#include "ui/pages/lugeon_page.h"
#include "ui/pages/page_chart.h"
#include "ui/pages/ref_system.h"
#include "ui/pages/test_page.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/wells_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace brv {

// Creates the discharge and water-level pages in their tabs, connects the commands shared by the
// window's grids and charts, and carries those commands out. One action serves several places, so
// the handlers decide at run time: copy looks at the tab in front and then at the focus, paste and
// delete mainly at the focus, import and refresh at the tab. Imports pass the file to the shown
// list and then call the page's own click handler. The actions, tabs and wells grid must exist
// before this runs, and the copy, paste and delete handlers use the two pages without testing for
// null.
void TFormMain::createDataPages()
{
    DischargePage = new TDischargePage(*this, TabSheetDischarge);
    TabSheetDischarge->layout()->addWidget(DischargePage);
    WaterlevelPage = new TWaterlevelPage(*this, TabSheetWL);
    // The navigator marks the shown list; the correction and filter
    // commands follow the water levels' one.
    connect(DischargePage, &TDischargePage::listShown, this, &TFormMain::SelectNavigatorItem);
    connect(WaterlevelPage, &TWaterlevelPage::listShown, this, &TFormMain::SelectNavigatorItem);
    // Runs after the navigator's slot, as direct connections are called in the order they were
    // made. A newly shown list can have another filter, so the filter commands must be set anew.
    connect(WaterlevelPage, &TWaterlevelPage::listShown, this, &TFormMain::UpdateCorrectionControls);
    TabSheetWL->layout()->addWidget(WaterlevelPage);
    // The water-level page's tool bar starts with the import commands.
    WaterlevelPage->RzToolbar1->insertActions(WaterlevelPage->PlaceOfCorrections,
                                              {FileDataImport, FileDataLoggerImport});

    // The pop-up menu of the data grids.
    auto *deleteAll = new QAction(tr("Delete All"), this);
    deleteAll->setObjectName(QStringLiteral("DeleteAll1"));
    connect(deleteAll, &QAction::triggered, this, &TFormMain::DeleteAll1Click);
    // Both grids share one deleteAll action, so DeleteAll1Click has to find the grid by the focus.
    for (TDataGrid *grid : {DischargePage->GridDischarge, WaterlevelPage->GridWaterlevels}) {
        // With this policy Qt builds the pop-up menu from the grid's own action list, in the order
        // of adding. The order of the addActions calls is therefore the menu's order.
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addActions({EditCopy, EditPaste, EditDelete, deleteAll});
        auto *separator = new QAction(grid);
        separator->setSeparator(true);
        grid->addAction(separator);
        grid->addActions({FileDataImport, FileDataLoggerImport});
    }
    GridWells->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridWells->addActions({EditCopy, EditDelete, ImportWells});

    EditCopy->setStatusTip(tr("Copy|Copy selection to clipboard"));
    EditPaste->setStatusTip(tr("Paste|Paste data from the clipboard"));
    EditDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    FileDataImport->setText(tr("Import data..."));
    FileDataImport->setStatusTip(tr("Import an Excel or Text file"));
    FileDataLoggerImport->setText(tr("Import Data Logger file..."));
    FileDataLoggerImport->setStatusTip(tr("Import data from a logger file"));
    connect(EditCopy, &QAction::triggered, this, &TFormMain::EditCopyExecute);
    connect(EditPaste, &QAction::triggered, this, &TFormMain::EditPasteExecute);
    connect(EditDelete, &QAction::triggered, this, &TFormMain::EditDeleteExecute);
    connect(FileDataImport, &QAction::triggered, this, &TFormMain::FileDataImportExecute);
    connect(FileDataLoggerImport, &QAction::triggered, this, &TFormMain::FileDataLoggerImportExecute);
    connect(BtnRefresh, &QAction::triggered, this, &TFormMain::BtnRefreshClick);

    // The data pages are built anew whenever they are shown.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] {
        if (!Project)
            return;
        QWidget *page = PageControlMain->currentWidget();
        if (page == TabSheetDischarge)
            RefreshDischargePage();
        else if (page == TabSheetWL)
            RefreshWaterlevelPage();
    });
}

void TFormMain::RefreshDischargePage()
{
    if (DischargePage)
        DischargePage->RefreshDischargePage();
}

void TFormMain::RefreshWaterlevelPage()
{
    if (WaterlevelPage)
        WaterlevelPage->RefreshWaterlevelPage();
}

// The order of the tests matters: on the two data tabs a focused grid gives its cells and any
// other focus gives the chart. The focused wells grid comes ahead of the analysis and site-plan
// tabs, and the Lugeon grid is asked last.
void TFormMain::EditCopyExecute()
{
    QWidget *page = PageControlMain->currentWidget();
    QWidget *focus = focusWidget();
    if (page == TabSheetDischarge) {
        if (focus == DischargePage->GridDischarge)
            DischargePage->GridDischarge->CopyToClipboard();
        else
            CopyChartToClipboard(DischargePage->CmChartDischarge->Chart(), [this](TCmChart &chart, Canvas &canvas) {
                DischargePage->DrawDischargeData(chart, canvas);
            });
    } else if (page == TabSheetWL) {
        if (focus == WaterlevelPage->GridWaterlevels)
            WaterlevelPage->GridWaterlevels->CopyToClipboard();
        else
            CopyChartToClipboard(WaterlevelPage->CmChartWaterlevel->Chart(), [this](TCmChart &chart, Canvas &canvas) {
                WaterlevelPage->DrawWaterlevelData(chart, canvas, false);
            });
    } else if (focus == GridWells && GridWells->isVisible()) {
        GridWells->CopyToClipboard();
    } else if (page == TabSheetAna) {
        CopyAnalysisChart();
    } else if (page == TabSheetSiteplan) {
        CopySiteMapToClipboard();
    } else if (LugeonPage && focus == LugeonPage->GridData) {
        LugeonPage->CopySelection();
    }
}

void TFormMain::EditPasteExecute()
{
    QWidget *focus = focusWidget();
    // The braced list needs a single element type, which the casts to the common base provide.
    // Only the focus counts here, not the tab in front.
    for (TDataGrid *grid : {static_cast<TDataGrid *>(DischargePage->GridDischarge),
                            static_cast<TDataGrid *>(WaterlevelPage->GridWaterlevels),
                            static_cast<TDataGrid *>(GridWells)})
        if (focus == grid) {
            grid->PasteFromClipboard();
            return;
        }
    if (LugeonPage && focus == LugeonPage->GridData)
        LugeonPage->PasteText(QApplication::clipboard()->text());
}

void TFormMain::EditDeleteExecute()
{
    if (!Project)
        return;
    QWidget *focus = focusWidget();
    // On a correction's column Delete removes that correction (after asking).
    if (focus == WaterlevelPage->GridWaterlevels && currentCorrectionColumn()) {
        // Leaves before IsChanged is set below, because the user can still refuse the deletion.
        DeleteCorrectionExecute();
        return;
    }
    IsChanged = true;
    if (focus == GridWells) {
        GridWells->DeleteSelectedWells();
    } else if (LugeonPage && focus == LugeonPage->GridData) {
        LugeonPage->ClearSelectedCells();
    } else if (focus == WaterlevelPage->GridWaterlevels || focus == DischargePage->GridDischarge) {
        // The cleared cells go back into the list; the other rows keep the
        // values of their points.
        auto *grid = static_cast<TDataGrid *>(focus);
        grid->ClearSelectedCells();
    } else if (PageControlMain->currentWidget() == TabSheetAna) {
        deleteActiveAnalysis();
    }
}

void TFormMain::deleteActiveAnalysis()
{
    TTest *test = ActiveTest();
    TAnalysis *analysis = ActiveAnalysis();
    if (!test || !analysis || !ui().AskYesNo(tr("Do you want to delete this analysis?")))
        return;
    TAnalysisList *list = test->AnalysisList();
    // Taken before freeAnalysis, after which the pointer must not be used or looked up.
    const int position = list->IndexOf(analysis);
    freeAnalysis(analysis);
    if (list->Count() > 0) {
        // The neighbour that moved into the gap becomes active. Of three analyses, deleting index
        // 0 gives 0, the former second; deleting index 2 leaves two, and min(2, 1) gives 1, the
        // new last. An analysis not found in the list (-1) leads to the first.
        const int next = position < 0 ? 0 : std::min(position, list->Count() - 1);
        test->SetActivAnalysis(list->Items(next));
        PageControlMainChange();
    } else {
        CreateAnalysis->trigger();
    }
}

void TFormMain::DeleteAll1Click()
{
    // The pop-up action does not say which grid it was chosen on; the focus does. With the focus
    // elsewhere nothing is deleted.
    QWidget *focus = focusWidget();
    if (focus == WaterlevelPage->GridWaterlevels)
        WaterlevelPage->DeleteAll();
    else if (focus == DischargePage->GridDischarge)
        DischargePage->DeleteAll();
    else if (LugeonPage && focus == LugeonPage->GridData) {
        IsChanged = true;
        LugeonPage->DeleteAll();
    }
}

void TFormMain::FileDataImportExecute()
{
    QWidget *page = PageControlMain->currentWidget();
    if (page != TabSheetDischarge && page != TabSheetWL)
        return;
    FileDialogOptions options;
    options.filter = tr("All supported files|*.TXT;*.ASC;*.CSV;*.XLS;*.XLSX|Text File|*.TXT;*.ASC;*.CSV|Excel File|"
                        "*.XLS;*.XLSX");
    options.initialDir = Preferences().WorkDir;
    const std::optional<FileChoice> choice = ui().OpenFileName(options);
    if (choice)
        ImportDataFile(choice->path);
}

// The tab in front decides which list receives the file; on other tabs the call does nothing. An
// exception from either import ends as an error message, and the page's click handler is then not
// reached.
void TFormMain::ImportDataFile(const QString &fileName)
{
    if (!Project)
        return;
    QWidget *page = PageControlMain->currentWidget();
    try {
        if (page == TabSheetDischarge) {
            if (TTimeDischarge *list = DischargePage->ActiveDischargeList())
                list->ImportFile(fileName);
            DischargePage->ComboDischargeDataTypeClick();
            IsChanged = true;
        } else if (page == TabSheetWL) {
            // Set ahead of the import, so the project counts as changed even when the import
            // throws halfway.
            IsChanged = true;
            TTimeWaterlevel *list = WaterlevelPage->ActiveWaterlevelList();
            TTest *test = ActiveTest();
            // The import runs inside the condition: its success is needed before elevations are
            // converted, and without a list or a test it is not started.
            if (list && test && list->ImportFile(fileName)) {
                const TTestCoordinateSystem s = test->CoordinateSystem();
                if (s == TTestCoordinateSystem::csSealevel || s == TTestCoordinateSystem::csBenchmark) {
                    // The file holds elevations; stored are depths below the casing top.
                    const double E = TopOfCasing(*test, list->Well(), s);
                    // With the casing top at 100 and a read elevation of 97.5, 100 - 97.5 stores a
                    // depth of 2.5. This must run just once per import: a second pass would turn
                    // 2.5 back into 97.5.
                    for (int i = 0; i < list->Count(); ++i)
                        list->Items(i)->SetY(E - list->Items(i)->Y());
                }
            }
            WaterlevelPage->LBWaterlevelsClick();
        }
    } catch (const std::exception &e) {
        ui().ShowMessage(QString::fromUtf8(e.what()), mtError);
    }
}

void TFormMain::FileDataLoggerImportExecute()
{
    if (!Project || PageControlMain->currentWidget() != TabSheetWL)
        return;
    TTimeWaterlevel *list = WaterlevelPage->ActiveWaterlevelList();
    TTest *test = ActiveTest();
    if (!list || !test)
        return;
    // This start value ends as csDefault below unless ImportLogger puts another system into cs.
    TCoordinateSystem cs = csTopOfCasing;
    try {
        if (!list->ImportLogger(test->Unit_T(), test->Unit_L(), cs))
            return;
    } catch (const std::exception &e) {
        ui().ShowMessage(QString::fromUtf8(e.what()), mtError);
        return;
    }
    IsChanged = true;
    // Two of the logger's systems have a counterpart in the test; any other value, top of casing
    // included, becomes csDefault. It is set before the combo box, which reads the system back
    // from the test.
    test->SetCoordinateSystem(cs == csSeaLevel    ? TTestCoordinateSystem::csSealevel
                              : cs == csBenchmark ? TTestCoordinateSystem::csBenchmark
                                                  : TTestCoordinateSystem::csDefault);
    WaterlevelPage->ComboAltSystem->setCurrentIndex(IndexOfRefSystem(test->CoordinateSystem()));
    WaterlevelPage->LBWaterlevelsClick();
    // Needs the filled grid, since the width is taken from the cell contents.
    WaterlevelPage->GridWaterlevels->resizeColumnToContents(0);
}

void TFormMain::OnRedrawFilterData()
{
    IsChanged = true;
    WaterlevelPage->FillWaterlevelGrid();
    // update() only queues a repaint, so several calls in a row can end in one.
    WaterlevelPage->CmChartWaterlevel->PaintBox()->update();
}

void TFormMain::BtnRefreshClick()
{
    QWidget *page = PageControlMain->currentWidget();
    if (page == TabSheetWL) {
        WaterlevelPage->LBWaterlevelsClick();
    } else if (page == TabSheetDischarge) {
        DischargePage->CmChartDischarge->AutoSizeChart();
        DischargePage->CmChartDischarge->PaintBox()->update();
    } else if (page == TabSheetWDTest && LugeonPage) {
        LugeonPage->FitGridColumns();
    } else if (page == TabSheetSiteplan) {
        SiteMapRefreshExecute();
    } else if (page == TabSheetAna && AnalysisPage) {
        TAnalysisPage *pg = AnalysisPage;
        // The analysis tab holds two charts, and only the one in front is fitted and repainted.
        const bool analysisGraph = pg->PageControlAnalysis->currentWidget() == pg->TabSheetAnalysis;
        TCmChartWindow *w = analysisGraph ? pg->CmChartAnalysis : pg->CmChartDiagnostic;
        w->AutoSizeChart();
        // The diagnostic chart is also scaled from the analysis, after AutoSizeChart and before
        // the repaint; with no active analysis it keeps the automatic size.
        if (!analysisGraph && ActiveAnalysis())
            m_analysisRenderer->ScaleDiagnosticChart(ActiveAnalysis(), w->Chart());
        w->PaintBox()->update();
    }
}

} // namespace brv
