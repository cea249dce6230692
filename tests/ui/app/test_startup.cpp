#include "ui/app/startup.h"

#include "model/model_dialogs.h"
#include "foundation/persist/class_registry.h"
#include "foundation/settings/settings.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"
#include "solutions/solution_dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brv;

// A project file can only be read when every class it may hold is known to
// the registry, so start-up must register them all before anything is opened.
TEST(Startup, RegistersTheStoredClassesAndBuildsTheCatalogues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));

    InitializeModules();
    for (const char *name : {"TWell", "TTimeWaterlevel", "TTimeDischarge", "TDataFilter", "TAnalysis", "TPumptest",
                             "TAnalysisDatalist", "TMethodParam", "TTypecurve"})
        EXPECT_NE(FindStreamClass(QString::fromLatin1(name)), nullptr) << name;
    ASSERT_NE(PumptestMethods, nullptr);
    ASSERT_NE(SlugtestMethods, nullptr);
    EXPECT_EQ(PumptestMethods->Count(), 11);
    EXPECT_EQ(SlugtestMethods->Count(), 4);

    FinalizeModules();
    EXPECT_EQ(PumptestMethods, nullptr);
    SettingsStore::ResetRootFolders();
}

// Core reaches the dialogs only through the registries, so start-up must fill
// them with the Qt dialogs.
TEST(Startup, InstallsTheQtDialogsBehindTheRegistries)
{
    ScopedModelDialogs model;
    ScopedSolutionDialogs solutions;
    InstallDialogRunners();
    const SolutionDialogs &d = solutionDialogs();
    EXPECT_TRUE(d.paramRangeDialog && d.valueFormatDialog && d.typecurveDialog && d.fitSettingsDialog);
}
