// The File Location of the options is where every file dialog of the main
// window starts: projects, data and well imports, map images and the saved
// map.
#include "ui/main_window/open_project_fixture.h"

#include "foundation/settings/settings.h"

#include <QTabWidget>

#include <gtest/gtest.h>

using namespace brv;

namespace {

using FileDialogTest = OpenProjectFixture;

TEST_F(FileDialogTest, EveryOpenAndSaveDialogStartsInTheFileLocation)
{
    Preferences().WorkDir = dir.filePath(QStringLiteral("work"));
    w().IsChanged = false;
    const struct {
        const char *command;
        void (TFormMain::*run)();
        QWidget *TFormMain::*page;
    } commands[] = {
        {"Open", &TFormMain::FileOpenExecute, nullptr},
        {"Save as", &TFormMain::FileSaveAsExecute, nullptr},
        {"Data import", &TFormMain::FileDataImportExecute, &TFormMain::TabSheetWL},
        {"Well import", &TFormMain::ImportWellsExecute, nullptr},
        {"Map image", &TFormMain::FileImportMapImageExecute, nullptr},
        {"Save Map", &TFormMain::ActionSaveMapExecute, nullptr},
    };
    for (const auto &c : commands) {
        if (c.page)
            w().PageControlMain->setCurrentWidget(w().*c.page);
        ui.clear();
        (w().*c.run)(); // every dialog is cancelled
        ASSERT_FALSE(ui.requests().empty()) << c.command;
        EXPECT_EQ(ui.requests().back().file.initialDir, Preferences().WorkDir) << c.command;
    }
}

} // namespace
