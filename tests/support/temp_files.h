#pragma once
// Writing a small input file, or a shell script standing in for a helper
// program, into a test's temporary folder.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv::test {

/// Writes bytes to a file of that name in dir and gives its path; a file
/// that cannot be written whole fails the test.
inline QString WriteTempFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << name;
    return path;
}

/// Writes a shell script of that body to a file of that name in dir, which
/// only its owner may read, write and run, and gives its path.
inline QString WriteTempScript(const QTemporaryDir &dir, const char *name, const QByteArray &body)
{
    const QString path = WriteTempFile(dir, name, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace brv::test
