// The settings store's file. Whatever it holds, access either works or is
// refused with SettingsError (a damaged file is left alone), and after an
// unrelated write the whole tree reads back as it was read.
#include "fuzz/fuzz_common.h"

#include "platform/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace brv;

namespace {

// Every key (from the root), value name, type and value, in order.
void dump(SettingsStore &s, const QString &path, QStringList &out)
{
    for (const QString &name : s.GetValueNames()) {
        QString value;
        switch (s.GetDataType(name)) {
        case SettingsType::String: value = QStringLiteral("s:") + s.ReadString(name); break;
        case SettingsType::Integer: value = QStringLiteral("i:") + QString::number(s.ReadInteger(name)); break;
        case SettingsType::Binary: value = QStringLiteral("b:") + QString::fromLatin1(s.ReadBinaryData(name).toHex()); break;
        case SettingsType::None: value = QStringLiteral("none"); break;
        }
        out << path + QLatin1Char('|') + name + QLatin1Char('=') + value;
    }
    for (const QString &key : s.GetKeyNames()) {
        const QString child = path + QLatin1Char('\\') + key;
        out << child;
        if (!s.OpenKey(child, false))
            std::abort(); // listed but cannot be opened
        dump(s, child, out);
        s.OpenKey(path.isEmpty() ? QStringLiteral("\\") : path, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir &dir = fuzz::scratch();
    const QString user = dir.filePath(QStringLiteral("user"));
    const QString machine = dir.filePath(QStringLiteral("machine"));
    SettingsStore::SetRootFolders(user, machine);
    const QString file = SettingsStore::FilePath(SettingsScope::User);
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(fuzz::bytes(data, size)) != qint64(size))
            std::abort();
    }
    SettingsStore::SetRootFolders(user, machine); // forget the copy in memory
    QStringList before;
    try {
        SettingsStore s;
        dump(s, QString(), before);
        SettingsIni ini(QStringLiteral("Fuzz\x01Probe"));
        ini.WriteInteger(QStringLiteral("Section"), QStringLiteral("Value"), 7);
        ini.UpdateFile();
    } catch (const SettingsError &) {
        return 0;
    }
    SettingsStore::SetRootFolders(user, machine);
    QStringList after;
    SettingsStore s;
    dump(s, QString(), after);
    after.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("\\Fuzz\x01Probe")); });
    if (after != before)
        std::abort(); // a key or value changed through a write
    return 0;
}
