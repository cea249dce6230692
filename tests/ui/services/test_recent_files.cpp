/*
 * Checks the list of recently opened files, the list of example projects and the search for the
 * examples folder. The tests put real files with chosen modification times into a temporary
 * folder, write list entries straight into the settings store, and then let a list read them.
 * RegPath has to be set before a list reads or writes the store, and ExamplesFolder before a read
 * that should use a given folder. Results are mostly compared as "file=project" strings in list
 * order, so one comparison covers membership, order and project names.
 */
#include "ui/services/recent_files.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "foundation/settings/temp_settings_fixture.h"
#include "platform/binary_stream.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>

using namespace brv;

namespace {

class RecentFilesTest : public TempSettingsTest {
protected:
    // An existing file with the given modification time (minutes after a
    // fixed moment).
    QString file(const QString &name, int minutes = 0)
    {
        // An existing file of the same name is overwritten, and the full path comes back for use
        // as an entry's Filename.
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // The file is closed and opened again so that the "x" is on disk before the time is set; a
        // write flushed later would replace the chosen time with the current one. setFileTime
        // needs an open file.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        // Minutes are turned into seconds: 30 gives 08:30 on the fixed day, 10 gives 08:10, so a
        // larger argument means a newer file.
        f.setFileTime(QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addSecs(60 * minutes),
                      QFileDevice::FileModificationTime);
        return path;
    }
    // Writes a subkey of the recent list directly, as another copy would.
    void writeEntry(const QString &subKey, const QString &fileName, const QString *projectName,
                    SettingsScope scope = SettingsScope::User)
    {
        if (scope == SettingsScope::Machine) {
            // The machine scope is read only for the program; tests write its file.
            machineEntries << std::make_tuple(subKey, fileName, projectName ? *projectName : QString(),
                                              projectName != nullptr);
            return;
        }
        SettingsStore store;
        ASSERT_TRUE(store.OpenKey(QStringLiteral("\\") + regPath + QStringLiteral("\\") + subKey, true));
        store.WriteString(QStringLiteral("Filename"), fileName);
        // A null pointer leaves the value out altogether, which is a different case from an empty
        // string: the list shows a placeholder name for the first and an empty name for the
        // second.
        if (projectName)
            store.WriteString(QStringLiteral("Projectname"), *projectName);
        store.Flush();
    }
    QStringList names(const TFileInfolist &list) const
    {
        // The folder is cut off so that expected values do not depend on where the temporary
        // folder lies. The order of the list is kept.
        QStringList result;
        for (int i = 0; i < list.Count(); ++i)
            result << QFileInfo(list.Items(i)->Filename).fileName() + QLatin1Char('=') + list.Items(i)->ProjectName;
        return result;
    }

    // Differs from the default RegPath of a new list, so each test assigns it to the list before
    // reading or writing.
    QString regPath = SettingsKey + QStringLiteral("\\MRU");
    QList<std::tuple<QString, QString, QString, bool>> machineEntries;
};

} // namespace

TEST_F(RecentFilesTest, AddFileMovesAKnownFileToTheEndAndDropsTheOldest)
{
    TFileInfolist list;
    // The defaults are checked first because the limit is lowered right after.
    EXPECT_EQ(list.RegPath, QStringLiteral("Software\\Castemir"));
    EXPECT_EQ(list.MaxFilesInList, 20);
    // With room for three entries, a few additions reach the limit: the list goes from a, b to b,
    // a, then b, a, A, and c pushes out b.
    list.MaxFilesInList = 3;
    list.AddFile(QStringLiteral("/p/a.brv"), QStringLiteral("A"));
    list.AddFile(QStringLiteral("/p/b.brv"), QStringLiteral("B"));
    list.AddFile(QStringLiteral("/p/a.brv"), QStringLiteral("A2")); // moves to the end with the new name
    EXPECT_EQ(names(list), (QStringList{"b.brv=B", "a.brv=A2"}));
    // "A.brv" and "a.brv" count as two files, so this adds a third entry instead of moving the
    // second one.
    list.AddFile(QStringLiteral("/p/A.brv"), QStringLiteral("other case")); // names compare exactly
    list.AddFile(QStringLiteral("/p/c.brv"), QStringLiteral("C"));
    EXPECT_EQ(names(list), (QStringList{"a.brv=A2", "A.brv=other case", "c.brv=C"}));
    // The newest entry is never the one dropped, also at the limit.
    TFileListInfo *added = list.AddFile(QStringLiteral("/p/d.brv"), QStringLiteral("D"));
    // AddFile returns the entry it added. It sits at index 2, the last of three, after a.brv was
    // dropped from the front.
    EXPECT_EQ(added, list.Items(2));
    EXPECT_EQ(names(list), (QStringList{"A.brv=other case", "c.brv=C", "d.brv=D"}));
}

TEST_F(RecentFilesTest, ReadsExistingFilesOnceSortedByTheirTimeStamp)
{
    // The times deliberately disagree with the order of the subkeys below, so a list that kept the
    // stored order would fail.
    const QString newer = file(QStringLiteral("newer.brv"), 30);
    const QString older = file(QStringLiteral("older.brv"), 10);
    const QString unnamed = file(QStringLiteral("unnamed.brv"), 20);
    const QString first = QStringLiteral("first"), later = QStringLiteral("later"), empty;
    writeEntry(QStringLiteral("File00"), newer, &first);
    // This file is never created; an entry whose file does not exist is left out of the list.
    writeEntry(QStringLiteral("File01"), QDir(dir.path()).filePath("deleted.brv"), &first);
    writeEntry(QStringLiteral("File02"), older, &empty);
    writeEntry(QStringLiteral("File03"), newer, &later); // listed twice: one entry, the later name
    writeEntry(QStringLiteral("File04"), unnamed, nullptr);

    TFileInfolist list;
    list.RegPath = regPath;
    list.CreateFromRegistry();
    // Ordered by file time, 10, 20 and 30 minutes, oldest first. Five stored entries give three:
    // one file is missing and one is listed twice.
    EXPECT_EQ(names(list), (QStringList{"older.brv=", "unnamed.brv=No project name specified", "newer.brv=later"}));
    // The date comes from the file itself, as the stored entries hold none.
    EXPECT_EQ(list.Items(2)->DateModified, QFileInfo(newer).lastModified());
}

TEST_F(RecentFilesTest, WritesTwoDigitSubkeysAndReadsThemBackWithinTheLimit)
{
    TFileInfolist list;
    list.RegPath = regPath;
    // 22 files against the limit of 20 push out f0 and f1. Each file is a minute newer than the
    // one before, so the sort by time on reading gives the same order as the additions.
    for (int i = 0; i < 22; ++i)
        list.AddFile(file(QStringLiteral("f%1.brv").arg(i), i), QStringLiteral("P%1").arg(i));
    ASSERT_EQ(list.Count(), 20);
    list.WriteToRegistry();

    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(QStringLiteral("\\") + regPath, false));
    // Numbering starts at 0, so 20 entries end at File19. The leading zero keeps the order of the
    // names equal to the order of the numbers.
    EXPECT_EQ(store.GetKeyNames().first(), QStringLiteral("File00"));
    EXPECT_EQ(store.GetKeyNames().last(), QStringLiteral("File19"));

    TFileInfolist again;
    again.RegPath = regPath;
    again.CreateFromRegistry();
    ASSERT_EQ(again.Count(), 20);
    // f2 is the oldest file that survived the limit, and P21 below belongs to the last one added.
    EXPECT_EQ(QFileInfo(again.Items(0)->Filename).fileName(), QStringLiteral("f2.brv"));
    EXPECT_EQ(again.Items(19)->ProjectName, QStringLiteral("P21"));
}

TEST_F(RecentFilesTest, ExamplesComeFromTheExamplesFolderWithTheirProjectNames)
{
    QDir(dir.path()).mkdir(QStringLiteral("examples"));
    const QString folder = dir.filePath(QStringLiteral("examples"));
    {
        QFile f(QDir(folder).filePath(QStringLiteral("b-named.brv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        BinaryStream s(&f);
        // A header followed by one string is enough here: the list takes the project name from
        // directly behind the header and needs no complete project.
        WriteFileHeader(s, FileSignature);
        WriteStreamString(s, QStringLiteral("Well field north"));
    }
    {
        QFile f(QDir(folder).filePath(QStringLiteral("a-damaged.brv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Has no valid header, so no project name can be read; the file is still listed, under its
        // name without the extension.
        f.write("not a project");
    }
    // Creates an empty file that must not be listed, because its extension is not that of a
    // project. The temporary QFile closes it at the end of the statement.
    QFile(QDir(folder).filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);

    TExampleFilelist examples;
    examples.RegPath = SettingsKey + QStringLiteral("\\Examples");
    examples.ExamplesFolder = folder;
    examples.CreateFromRegistry();
    EXPECT_EQ(names(examples), (QStringList{"a-damaged.brv=a-damaged", "b-named.brv=Well field north"}));
}

TEST_F(RecentFilesTest, TheExamplesAreFoundFromABuildFolderAnywhereAndFromAnInstalledProgram)
{
    QDir root(dir.path());
    for (const char *folder : {"src/examples", "elsewhere/build/bin", "elsewhere/build/examples", "prefix/bin",
                               "prefix/share/brivanto/examples", "copy/bin"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
    // Only the source and the installed folder get a project file. elsewhere/build/examples exists
    // but stays empty, which the last case relies on.
    QFile(root.filePath(QStringLiteral("src/examples/theis.brv"))).open(QIODevice::WriteOnly);
    QFile(root.filePath(QStringLiteral("prefix/share/brivanto/examples/theis.brv"))).open(QIODevice::WriteOnly);
    const QString source = root.filePath(QStringLiteral("src/examples"));
    const QString build = root.filePath(QStringLiteral("elsewhere/build/bin"));
    const QString installed = root.filePath(QStringLiteral("prefix/share/brivanto/examples"));
    // Each case gives the folder the program runs from, the build's bin folder, the sources'
    // examples folder and the expected result. The sources' folder is taken only when the first
    // two are the same folder, while share/brivanto/examples beside the program's bin folder is
    // found whatever the build was.
    const struct {
        QString program, build, source, found;
    } cases[] = {
        // A build outside the sources, run from its bin folder.
        {build, build, source, source},
        {root.filePath(QStringLiteral("elsewhere/build/bin/.")), build, source, source},
        // Installed under a prefix, whatever build it came from.
        {root.filePath(QStringLiteral("prefix/bin")), build, source, installed},
        {root.filePath(QStringLiteral("prefix/bin")), QString(), QString(), installed},
        // A copy of the program elsewhere does not take the sources' examples.
        {root.filePath(QStringLiteral("copy/bin")), build, source, QString()},
        // Sources without example projects: none.
        {build, build, root.filePath(QStringLiteral("elsewhere/build/examples")), QString()},
    };
    // An empty expected path stays empty through cleanPath, so the cases without a result compare
    // with an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(FindExamplesFolder(c.program, c.build, c.source), QDir::cleanPath(c.found))
            << c.program.toStdString();
}

namespace {

TEST_F(RecentFilesTest, RunFromTheBuildTheExamplesAreTheRepositorysOnes)
{
    // The test programs live beside the program in the build's bin folder.
    const QDir repository(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples"));
    // Called without arguments, the search uses the running test program's own location and build.
    EXPECT_EQ(FindExamplesFolder(), QDir::cleanPath(repository.absolutePath()));
    TExampleFilelist examples;
    examples.RegPath = SettingsKey + QStringLiteral("\\Examples");
    examples.CreateFromRegistry();
    QStringList files;
    for (int i = 0; i < examples.Count(); ++i)
        files << QFileInfo(examples.Items(i)->Filename).fileName();
    // The list is exact and ordered, so an example project added to or removed from the repository
    // has to be changed here too.
    EXPECT_EQ(files, (QStringList{"fetter-theis.brv", "lincoln-county-slug.brv", "lugeon.brv"}));
}

} // namespace
