#pragma once
// Settings in a temporary folder and the program's modules started once for
// the suite as the program starts them: the ground of the tests that build
// the main window or its pages.
#include "foundation/settings/temp_settings_fixture.h"
#include "ui/app/startup.h"

namespace brv {

class StartedModulesTest : public TempSettingsTest {
protected:
    static void SetUpTestSuite() { InitializeModules(); }
    static void TearDownTestSuite() { FinalizeModules(); }
};

} // namespace brv
