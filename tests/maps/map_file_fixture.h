#pragma once
// Shared by the map-file tests: a scratch folder, a settings root of its own
// (the layer side files live under it) and DXF text written from lines.
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {

class MapFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SettingsStore::SetRootFolders(dir.filePath("config"), dir.filePath("machine"));
    }
    void TearDown() override { SettingsStore::ResetRootFolders(); }

    // A file of the given lines (LF line ends) in the scratch folder.
    QString write(const QString &name, const QStringList &lines)
    {
        return writeBytes(name, lines.join('\n').toLatin1() + '\n');
    }
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    static QString fixture(const char *name)
    {
        return QStringLiteral(BRIVANTO_TEST_DATA_DIR "/dxf/") + QString::fromLatin1(name);
    }

    QTemporaryDir dir;
};

} // namespace brv
