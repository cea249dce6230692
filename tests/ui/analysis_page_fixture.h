#pragma once
// The main window with the Fetter example open on the Analysis page, for the
// tests of the page, its inspector and its fit command.
#include "ui/main_window.h"

#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/project.h"
#include "model/temp_settings_fixture.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"
#include "ui/instance_bus.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace brv {

class AnalysisPageTest : public TempSettingsTest {
protected:
    static void SetUpTestSuite() { InitializeModules(); }
    static void TearDownTestSuite() { FinalizeModules(); }

    void SetUp() override
    {
        TempSettingsTest::SetUp();
        const QString runDir = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runDir);
        auto *bus = new TInstanceBus(nullptr, runDir, QStringLiteral("main"));
        window = std::make_unique<TFormMain>(nullptr, bus);
        bus->setParent(window.get());
        window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/fetter-theis.brv"));
        ASSERT_TRUE(window->Project);
        window->resize(1280, 800);
        window->show();
        window->PageControlMain->setCurrentWidget(window->TabSheetAna);
        QApplication::processEvents();
        ASSERT_NE(analysis(), nullptr);
    }
    void TearDown() override
    {
        window.reset();
        TempSettingsTest::TearDown();
    }

    TAnalysis *analysis() const { return window->ActiveAnalysis(); }
    TMethodParamList &params() const { return *analysis()->ActiveList()->MethodParams(); }
    double T() const { return ParamValueIn(params(), 0, units::m2_s); }
    double S() const { return params()[1]->Value(); }
    // Start values a factor away from the least-squares ones.
    void moveStartValues()
    {
        params()[0]->SetValue(params()[0]->Value() * 3);
        params()[1]->SetValue(params()[1]->Value() / 4);
    }
    // With BRIVANTO_SHOTS=<folder> the window is saved there.
    void shot(const char *name)
    {
        const QByteArray dirName = qgetenv("BRIVANTO_SHOTS");
        if (!dirName.isEmpty())
            window->grab().save(QString::fromLocal8Bit(dirName) + QLatin1Char('/') + QLatin1String(name));
    }

    std::unique_ptr<TFormMain> window;
};

} // namespace brv
