// INI files (chart templates, logger presets, map side files). Whatever the
// file holds, reading must not throw, and after an unrelated write every
// entry must read back as it was read.
#include "fuzz/fuzz_common.h"

#include "platform/ini_file.h"

#include <QList>
#include <QStringList>

using namespace brv;

namespace {

using Snapshot = QList<std::pair<QString, QList<std::pair<QString, QString>>>>;

const QString kProbe = QStringLiteral("fuzz probe \x01");

Snapshot snapshot(const IniFile &ini)
{
    Snapshot out;
    for (const QString &section : ini.ReadSections())
        if (section.compare(kProbe, Qt::CaseInsensitive) != 0)
            out.append({section, ini.ReadSectionValues(section)});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::writeInput("input.ini", data, size);
    Snapshot before;
    {
        IniFile ini(path);
        before = snapshot(ini);
        ini.WriteString(kProbe, QStringLiteral("Key"), QStringLiteral("value"));
        try {
            ini.UpdateFile();
        } catch (const IniError &) {
            return 0; // a file that could not be read is not replaced
        }
    }
    const IniFile back(path);
    if (snapshot(back) != before || back.ReadString(kProbe, QStringLiteral("Key"), QString()) != "value")
        std::abort(); // an entry changed through a write
    return 0;
}
