#pragma once
// A fixture whose settings store lives in a temporary folder and whose
// in-memory settings start from the built-in defaults.
#include "foundation/settings/settings.h"
#include "platform/settings_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {

class TempSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
        InitializeSettings();
    }
    void TearDown() override
    {
        InitializeSettings();
        SettingsStore::ResetRootFolders();
    }

    QTemporaryDir dir;
};

} // namespace brv
