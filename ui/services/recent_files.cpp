/*
 * Fills the two project lists from settings subkeys and, for the examples, from a folder scan as
 * well. In m_items the front is the first to be dropped and the back is the newest place: AddFile
 * appends there, trimToMaximum erases from the front, and WriteToRegistry numbers the subkeys in
 * the same order. Both CreateFromRegistry methods start with readEntries, which clears the list,
 * so additions not yet written are lost on a reload. The recent list is then sorted by date, while
 * the example list keeps its order and gets its extra titles from ReadProjectNameFromFile.
 */
#include "ui/services/recent_files.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace brv {

namespace {

// The context is a fixed string that translations are looked up under, so it must stay the same as
// in the translation files.
QString tr(const char *text) { return QCoreApplication::translate("TFileInfolist", text); }

} // namespace

// Kept without a leading backslash, because readEntries and WriteToRegistry put one in front.
TFileInfolist::TFileInfolist() : RegPath(QStringLiteral("Software\\Castemir")) {}

TFileInfolist::~TFileInfolist() = default;

TFileListInfo *TFileInfolist::AddFile(const QString &fileName, const QString &projectName)
{
    auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto &item) { return item->Filename == fileName; });
    TFileListInfo *entry = nullptr;
    if (found != m_items.end()) {
        // Ownership is taken out before the erase, so the entry object survives the move and
        // pointers to it stay valid. Its DateModified is kept too; AddFile never sets that field,
        // which is left to the caller.
        std::unique_ptr<TFileListInfo> moved = std::move(*found);
        m_items.erase(found);
        entry = moved.get();
        m_items.push_back(std::move(moved));
    } else {
        m_items.push_back(std::make_unique<TFileListInfo>());
        entry = m_items.back().get();
    }
    entry->Filename = fileName;
    entry->ProjectName = projectName;
    trimToMaximum();
    // The entry itself is the newest and never the one dropped.
    return entry;
}

void TFileInfolist::trimToMaximum()
{
    // A negative maximum counts as 0. With 22 entries and a maximum of 20, the first two go.
    while (Count() > std::max(MaxFilesInList, 0) && !m_items.empty())
        m_items.erase(m_items.begin());
}

void TFileInfolist::SortByDateModified()
{
    // Stable, so files with equal times keep the order in which they were read.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto &a, const auto &b) { return a->DateModified < b->DateModified; });
}

void TFileInfolist::readEntries(bool machineScope)
{
    Clear();
    try {
        SettingsStore store(machineScope ? SettingsScope::Machine : SettingsScope::User);
        if (!store.OpenKey(QStringLiteral("\\") + RegPath, false))
            return;
        const QStringList subKeys = store.GetKeyNames();
        for (const QString &subKey : subKeys) {
            // A second store opens the subkey, which leaves the outer one on the list's own key.
            SettingsStore entry(store.Scope());
            if (!entry.OpenKey(QStringLiteral("\\") + RegPath + QStringLiteral("\\") + subKey, false))
                continue;
            QString fileName;
            QString projectName = tr("No project name specified");
            try {
                if (entry.ValueExists(QStringLiteral("Filename")))
                    fileName = entry.ReadString(QStringLiteral("Filename"));
                if (entry.ValueExists(QStringLiteral("Projectname")))
                    projectName = entry.ReadString(QStringLiteral("Projectname"));
            } catch (const SettingsError &) {
                continue; // a value of the wrong type: the entry is unusable
            }
            const QFileInfo info(fileName);
            if (fileName.isEmpty() || !info.isFile())
                continue;
            // A file named by two subkeys ends up as one entry, since AddFile moves the existing
            // one to the back and overwrites its project name.
            AddFile(fileName, projectName)->DateModified = info.lastModified();
        }
    } catch (const SettingsError &) {
        // An unreadable settings file gives the entries read so far.
    }
    trimToMaximum();
}

void TFileInfolist::CreateFromRegistry()
{
    readEntries(false);
    SortByDateModified();
}

void TFileInfolist::WriteToRegistry()
{
    try {
        SettingsStore store(SettingsScope::User);
        for (int i = 0; i < Count(); ++i) {
            // The number is padded to two digits, so index 7 gives File07. An entry whose key
            // cannot be opened is skipped without renumbering the rest.
            const QString key = QStringLiteral("\\%1\\File%2").arg(RegPath).arg(i, 2, 10, QLatin1Char('0'));
            if (!store.OpenKey(key, true))
                continue;
            store.WriteString(QStringLiteral("Filename"), Items(i)->Filename);
            store.WriteString(QStringLiteral("Projectname"), Items(i)->ProjectName);
        }
        store.Flush();
    } catch (const SettingsError &) {
        // The list stays in memory; the next write tries again.
    }
}

TExampleFilelist::TExampleFilelist() : ExamplesFolder(FindExamplesFolder()) {}

void TExampleFilelist::CreateFromRegistry()
{
    readEntries(true);
    if (ExamplesFolder.isEmpty())
        return;
    const QDir dir(ExamplesFolder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.brv"), QStringLiteral("*.BRV")}, QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : files) {
        // Stopping here protects the machine's entries: AddFile on a full list would drop them
        // from the front to make room.
        if (Count() >= MaxFilesInList)
            break;
        const QString path = info.absoluteFilePath();
        // Without this check AddFile would move the listed entry to the back and replace the
        // project name from the settings.
        const bool listed =
            std::any_of(m_items.begin(), m_items.end(), [&](const auto &item) { return item->Filename == path; });
        if (listed)
            continue;
        QString name = ReadProjectNameFromFile(path);
        if (name.isEmpty())
            name = info.completeBaseName();
        // For a file without a readable name, such as pump.v2.brv, the title is pump.v2.
        AddFile(path, name)->DateModified = info.lastModified();
    }
}

QString FindExamplesFolder(const QString &programFolder, const QString &buildFolder, const QString &sourceExamples)
{
    // A folder that exists but holds no project file is passed over, so the search goes on to the
    // next candidate.
    auto holdsProjects = [](const QDir &dir) {
        return dir.exists() &&
               !dir.entryList({QStringLiteral("*.brv"), QStringLiteral("*.BRV")}, QDir::Files).isEmpty();
    };
    const QDir program(programFolder);
    // Run from the build, the examples are the sources' ones, wherever the
    // build folder is; an installed copy has them under its prefix.
    if (!buildFolder.isEmpty() && !sourceExamples.isEmpty() &&
        QFileInfo(program.absolutePath()).canonicalFilePath() == QFileInfo(buildFolder).canonicalFilePath() &&
        holdsProjects(QDir(sourceExamples)))
        return QDir::cleanPath(QDir(sourceExamples).absolutePath());
    for (const char *relative : {"../share/brivanto/examples", "examples"}) {
        // From /opt/app/bin the first candidate becomes /opt/app/share/brivanto/examples once
        // cleaned.
        const QDir candidate(program.filePath(QString::fromLatin1(relative)));
        if (holdsProjects(candidate))
            return QDir::cleanPath(candidate.absolutePath());
    }
    return QString();
}

QString FindExamplesFolder()
{
#if defined(BRIVANTO_BUILD_BIN_DIR) && defined(BRIVANTO_SOURCE_EXAMPLES_DIR)
    const QString build = QStringLiteral(BRIVANTO_BUILD_BIN_DIR);
    const QString source = QStringLiteral(BRIVANTO_SOURCE_EXAMPLES_DIR);
#else
    // Empty strings switch off the build folder test, leaving only the folders relative to the
    // program.
    const QString build, source;
#endif
    return FindExamplesFolder(QCoreApplication::applicationDirPath(), build, source);
}

QString ReadProjectNameFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    try {
        BinaryStream s(&file);
        // Each signature is tried from the start of the file with fresh version numbers, so a
        // rejected first try cannot affect the second.
        for (const QByteArray &signature : {FileSignature, ExpressFileSignature}) {
            s.seek(0);
            int major = CurrentFileVersionMajor;
            int minor = CurrentFileVersionMinor;
            if (!ReadFileHeader(s, signature, major, minor).Accepted)
                continue;
            // Must stay alive until the name has been read, so that the file's version is in force
            // for that read.
            TFileVersionScope version(major, minor);
            return ReadStreamString(s);
        }
    } catch (const std::exception &) {
        // A damaged file has no name to show.
    }
    return QString();
}

} // namespace brv
