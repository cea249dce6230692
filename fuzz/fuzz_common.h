#pragma once
// Shared by the fuzz drivers: a Qt application for the readers that need
// one, and the input written to a file for the readers that take a file name.
#include <QByteArray>
#include <QGuiApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace brv::fuzz {

inline QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// One application (offscreen: readers may measure text) and one scratch
// folder for the whole run.
inline QTemporaryDir &scratch()
{
    static int argc = 1;
    static char name[] = "brivanto-fuzz";
    static char *argv[] = {name, nullptr};
    static const bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)platform;
    static QGuiApplication app(argc, argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir;
}

// The input as the file fileName in the scratch folder; its path.
inline QString writeInput(const char *fileName, const std::uint8_t *data, std::size_t size)
{
    const QString path = scratch().filePath(QString::fromLatin1(fileName));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes(data, size)) != qint64(size))
        std::abort();
    return path;
}

// Leaves freed blocks of every size class up to twice bytes filled with
// fill, for the next allocations to take. Blocks above a megabyte come
// fresh from the system, zeroed, whatever was freed before.
inline void dirtyFreedMemory(qint64 bytes, unsigned char fill)
{
    std::vector<void *> blocks;
    const qint64 largest = std::min<qint64>(2 * bytes, qint64(1) << 20);
    for (qint64 size = 16; size <= largest; size += std::max<qint64>(16, size / 8))
        if (void *p = std::malloc(size_t(size))) {
            std::memset(p, fill, size_t(size));
            blocks.push_back(p);
        }
    for (void *p : blocks)
        std::free(p);
}

} // namespace brv::fuzz
