#pragma once
// A main window of its own for each test: settings in a temporary folder, a
// message bus in a folder of the test's, and a status list installed as the
// program's one.
#include "foundation/persist/status.h"
#include "ui/services/instance_bus.h"
#include "ui/app/startup_fixture.h"
#include "ui/main_window/main_window.h"

#include <QDir>

#include <memory>

namespace brv {

class MainWindowFixture : public StartedModulesTest {
protected:
    void SetUp() override
    {
        TempSettingsTest::SetUp();
        const QString runDir = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runDir);
        auto *bus = new TInstanceBus(nullptr, runDir, QStringLiteral("main"));
        window = std::make_unique<TFormMain>(nullptr, bus);
        bus->setParent(window.get());
    }
    void TearDown() override
    {
        SetStatusList(nullptr);
        window.reset();
        TempSettingsTest::TearDown();
    }
    // Makes status the program's status list.
    void installStatus()
    {
        status.Clear();
        SetStatusList(&status);
    }

    TStatus status;
    std::unique_ptr<TFormMain> window;
};

} // namespace brv
