/*
 * Exercises a recent-files list that lives in a QMenu and is kept in the settings store. Files are
 * added, moved to the top, trimmed to a limit, saved and loaded again, and the menu's actions and
 * the stored values are compared with the expected order. The files are really created in the
 * temporary folder, because names without a file are left out of the list. Most tests share one
 * set-up sequence, in which the order of the calls decides which stored list ends on top.
 */
#include "ui/services/history_list.h"

#include "foundation/settings/temp_settings_fixture.h"
#include "platform/settings_store.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>

using namespace brv;

namespace {

class HistoryListTest : public TempSettingsTest {
protected:
    void SetUp() override
    {
        // This override hides the base fixture's own preparation, so it has to be called
        // explicitly.
        TempSettingsTest::SetUp();
        menu.addAction(QStringLiteral("New"));
        menu.addAction(QStringLiteral("Exit"));
    }
    // Creates an empty file and returns its full path; a name that was merely made up would not
    // enter the list.
    QString file(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // The main window's set-up: the previous version's list, then the current one.
    void setUp(THistoryList &list)
    {
        // The path is set twice on purpose: the files of the second path go above those of the
        // first. Until SetMaxItems is called the default limit of 4 holds.
        list.SetRegPath(QStringLiteral("Castemir\\Brivanto\\5.7"));
        list.SetBaseMenu(&menu);
        list.SetMaxItems(6);
        list.SetRegPath(QStringLiteral("Castemir\\Brivanto\\6.0"));
    }
    // Reads the list from the top of the menu down and keeps bare file names, so expectations need
    // not contain the temporary folder.
    QStringList entries(const THistoryList &list) const
    {
        QStringList result;
        for (int n = 0; n < list.Count(); ++n)
            result << QFileInfo(TDynamicMenuBase::EntryPath(list.GetMenuItem(n))).fileName();
        return result;
    }

    // A fixture member, so it outlives the lists, which are local to the test bodies.
    QMenu menu;
};

} // namespace

TEST_F(HistoryListTest, NewestFirstAtMostMaxItemsAndAMatchMovesToTheTop)
{
    THistoryList list;
    EXPECT_EQ(list.RegKey(), QStringLiteral("MRUList"));
    EXPECT_EQ(list.MaxItems(), 4);
    setUp(list);
    // Seven files against a limit of six: f1, the oldest, drops out.
    for (int i = 1; i <= 7; ++i)
        list.addFilename(file(QStringLiteral("f%1.brv").arg(i)), QString());
    EXPECT_EQ(entries(list), (QStringList{"f7.brv", "f6.brv", "f5.brv", "f4.brv", "f3.brv", "f2.brv"}));
    // f4 is already listed, so it moves from fourth place to the top and the count stays at six.
    list.addFilename(dir.filePath(QStringLiteral("f4.brv")), QString());
    EXPECT_EQ(entries(list), (QStringList{"f4.brv", "f7.brv", "f6.brv", "f5.brv", "f3.brv", "f2.brv"}));
    // The entries follow a separator at the end of the menu.
    EXPECT_EQ(menu.actions().size(), 2 + 1 + 6);
    EXPECT_TRUE(menu.actions().at(2)->isSeparator());
    EXPECT_EQ(list.GetMenuItem(0)->text(), QStringLiteral("f4.brv"));

    // Not existing, empty and case-different names.
    list.addFilename(dir.filePath(QStringLiteral("missing.brv")), QString());
    list.addFilename(QString(), QString());
    list.addFilename(file(QStringLiteral("F2.brv")), QString());
    EXPECT_EQ(entries(list).first(), QStringLiteral("F2.brv"));
    // Had the missing and the empty name both taken a place, the three additions would have pushed
    // f5 out of the six.
    EXPECT_TRUE(entries(list).contains(QStringLiteral("f5.brv")));
}

TEST_F(HistoryListTest, StoresNewestFirstAndDeletesValuesBeyondTheList)
{
    {
        // A longer list stored before.
        SettingsStore store;
        ASSERT_TRUE(store.OpenKey(QStringLiteral("\\Software\\Castemir\\Brivanto\\6.0\\MRUList"), true));
        // Eight pairs make 16 values; after saving a list of two only four may remain, so File2 to
        // File7 and their names have to be deleted.
        for (int n = 0; n < 8; ++n) {
            store.WriteString(QStringLiteral("File%1").arg(n), dir.filePath(QStringLiteral("gone%1.brv").arg(n)));
            store.WriteString(QStringLiteral("Name%1").arg(n), QStringLiteral("gone%1.brv").arg(n));
        }
        // Written out before the list reads the same key through its own access.
        store.Flush();
    }
    THistoryList list;
    setUp(list);
    EXPECT_EQ(list.Count(), 0); // none of the stored files exists
    list.addFilename(file(QStringLiteral("a & b.brv")), QString());
    list.addFilename(file(QStringLiteral("c.brv")), QString());
    // A single ampersand in a menu text marks a shortcut key, so it is doubled for display; the
    // stored name below keeps one.
    EXPECT_EQ(list.GetMenuItem(1)->text(), QStringLiteral("a && b.brv"));
    list.saveToRegistry();

    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(QStringLiteral("\\Software\\Castemir\\Brivanto\\6.0\\MRUList"), false));
    EXPECT_EQ(store.GetValueNames(), (QStringList{"File0", "Name0", "File1", "Name1"}));
    EXPECT_EQ(store.ReadString(QStringLiteral("File0")), dir.filePath(QStringLiteral("c.brv")));
    EXPECT_EQ(store.ReadString(QStringLiteral("Name1")), QStringLiteral("a & b.brv"));
}

TEST_F(HistoryListTest, LoadsThePreviousVersionFirstAndTheCurrentListOnTop)
{
    // Writes one version's list, with File0 as the newest, and creates each file it names.
    auto store = [this](const QString &version, const QStringList &files) {
        SettingsStore s;
        ASSERT_TRUE(s.OpenKey(QStringLiteral("\\Software\\Castemir\\Brivanto\\%1\\MRUList").arg(version), true));
        for (int n = 0; n < files.size(); ++n) {
            s.WriteString(QStringLiteral("File%1").arg(n), file(files.at(n)));
            s.WriteString(QStringLiteral("Name%1").arg(n), files.at(n));
        }
        s.Flush();
    };
    store(QStringLiteral("5.7"), {"old1.brv", "shared.brv"});
    store(QStringLiteral("6.0"), {"new1.brv", "shared.brv", "new2.brv"});
    QFile::remove(dir.filePath(QStringLiteral("new2.brv"))); // deleted since: not shown

    THistoryList list;
    QSignalSpy clicks(&list, &TDynamicMenuBase::OnClick);
    setUp(list);
    // The older list gives old1, shared. The current one then puts new1, shared on top, new2 being
    // gone, and shared appears once, at its newer place.
    EXPECT_EQ(entries(list), (QStringList{"new1.brv", "shared.brv", "old1.brv"}));

    list.GetMenuItem(2)->trigger();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().at(1).toString(), dir.filePath(QStringLiteral("old1.brv")));
}

TEST_F(HistoryListTest, AnEmptyMenuShowsThePlaceholderUntilTheFirstEntry)
{
    // Declared before the list so that it is destroyed after it.
    QMenu empty;
    THistoryList list;
    list.SetMaxItems(6);
    list.SetBaseMenu(&empty);
    ASSERT_EQ(empty.actions().size(), 1);
    EXPECT_EQ(empty.actions().first()->text(), QStringLiteral("(none)"));
    EXPECT_FALSE(empty.actions().first()->isEnabled());
    EXPECT_EQ(list.Count(), 0);
    list.addFilename(file(QStringLiteral("x.brv")), QString());
    // Still one action: the entry has replaced the placeholder, and with no other items in the
    // menu there is no separator.
    ASSERT_EQ(empty.actions().size(), 1);
    EXPECT_EQ(list.Count(), 1);
    // Without a set-up path nothing is stored.
    list.saveToRegistry();
    EXPECT_FALSE(SettingsStore().KeyExists(QStringLiteral("\\Software\\Company\\Program Name\\MRUList")));
}
