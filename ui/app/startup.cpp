#include "ui/app/startup.h"

#include "charts/gui/chart_dialogs_qt.h"
#include "views/maps/gui/map_dialogs_qt.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/gui/model_dialogs_qt.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/well.h"
#include "reports/gui/report_dialogs_qt.h"
#include "solutions/gui/solution_dialogs_qt.h"
#include "solutions/method_catalogues.h"
#include "solutions/neuman_table.h"
#include "solutions/stehfest.h"
#include "ui/dialogs/help_window.h"
#include "ui/services/translation.h"
#include "ui/services/version_info.h"

#include <csignal>

namespace brv {

void InitializeModules()
{
    // At a limit on the size of a file, the system ends the program by a
    // signal, and with it the session's unsaved work; ignored, the write
    // fails instead ("File too large") and the save says so. The helper
    // programs the program starts inherit this, as ignored signals are
    // kept across a program's start.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);

    ComputeStehfestCoefficients();
    // The table takes longer than the rest of start-up together; it is
    // built beside it, and a Neuman computation that comes first waits.
    StartNeumanTable();
    InitializeMethods();

    InitializeSettings();
    RegisterWellClasses();
    RegisterDatalistClasses();
    RegisterAnalysisDatalistClasses();
    RegisterAnalysisClasses();
    RegisterPumptestClasses();
    RegisterProjectClasses();

    LoadPreferences();
    TLugeonTest::ReadUnitsFromReg();
    ReadVersionInfo();
    InitHelpResources();
    // The language chosen last.
    SwitchLanguage(Preferences().Language);
}

void InstallDialogRunners()
{
    InstallDialogs(QtModelDialogs());
    InstallDialogs(QtSolutionDialogs());
    InstallDialogs(QtChartDialogs());
    InstallDialogs(QtReportDialogs());
    InstallDialogs(QtMapDialogs());
}

void FinalizeModules()
{
    WaitForNeumanTable();
    FinalizeSettings();
    FinalizeMethods();
}

} // namespace brv
