#include "ui/app/program.h"

#include "charts/gui/scatter_plot_window.h"
#include "model/gui/skin_dlg.h"
#include "foundation/settings/settings.h"
#include "platform/gui/ui_service_qt.h"
#include "solutions/fit/gui/fit_progress_window.h"
#include "model/gui/no_fit_dlg.h"
#include "model/gui/form_analysis_params.h"
#include "ui/main_window/main_window.h"
#include "ui/app/startup.h"

#include <QApplication>

namespace brv {

void CreateRunWindows(TFormMain &main)
{
    main.FormScatterPlot = new TFormScatterPlot(&main);
    main.FormScatterPlot->setWindowFlag(Qt::Tool);
    main.FormScatterPlot->resize(Preferences().ScatterFormWidth, Preferences().ScatterFormHeight);
    main.FormScatterPlot->hide();
    SkinDlg(&main);
    main.FormFitData = new TFormFitData(&main);
    main.DlgNoFit = new TDlgNoFit(&main);
    main.FormAnalysisParams = AnalysisParamsWindow(&main);
    main.FormAnalysisParams->hide();
}

int RunProgram(const QStringList &arguments)
{
    TFormMain window;
    InstallQtUiService(&window);
    InstallDialogRunners();
    CreateRunWindows(window);
    window.show();
    window.HandleCommandLine(arguments);
    const int rc = QApplication::exec();
    InstallQtUiService(nullptr);
    return rc;
}

} // namespace brv
