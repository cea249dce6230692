#include "ui/app/startup.h"

#include "model/model_dialogs.h"
#include "foundation/persist/class_registry.h"
#include "foundation/settings/settings.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"
#include "solutions/solution_dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A write beyond a limit on the size of a file fails (and the save says
// why) rather than ending the program with the session's unsaved work: in a
// child of the started program, a file is written past such a limit.
TEST(Startup, AFileSizeLimitFailsAWriteRatherThanEndingTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
    InitializeModules();
    const QByteArray name = QFile::encodeName(dir.filePath("written"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls that are safe in the child of a process with threads.
        rlimit limit{4096, 4096};
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        static char bytes[8192];
        if (fd < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0 || ::write(fd, bytes, sizeof bytes) != 4096)
            _exit(2);
        _exit(::write(fd, bytes, sizeof bytes) < 0 && errno == EFBIG ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    FinalizeModules();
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
