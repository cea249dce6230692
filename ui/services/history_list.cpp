/*
 * Keeps a most-recent-first list of files or folders at the end of a menu and stores it as
 * numbered values in the user's settings. The menu's own actions are the list: entries run from
 * FFirstMenuItemIndex to the last action, and each carries its full path as a property. The
 * setters for path, key, menu and maximum each try to load, and loading does nothing until the
 * needed parts are there, so they may come in differing order. Loading goes through addFilename,
 * which also moves an entry to the top.
 */
#include "ui/services/history_list.h"

#include "platform/settings_store.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

#include <utility>
#include <vector>

namespace brv {

namespace {

// The full path is kept apart from the visible text, which holds only the file name with doubled
// ampersands; comparing, saving and clicking all use this property.
const char *const kPathProperty = "historyPath";
const char *const kPlaceholderProperty = "historyPlaceholder";

// A menu shows "&" as a mnemonic marker; file names keep theirs.
QString menuText(const QString &caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TDynamicMenuBase::TDynamicMenuBase(QObject *parent) : QObject(parent) {}

void TDynamicMenuBase::SetRegPath(const QString &value)
{
    FRegPath = value;
    LoadFromRegistry();
}

void TDynamicMenuBase::SetRegKey(const QString &value)
{
    FRegKey = value;
    LoadFromRegistry();
}

void TDynamicMenuBase::SetBaseMenu(QMenu *menu)
{
    if (FBaseMenu) {
        // The old entries must go before the index is reset, since RemoveItems finds them by it.
        // The old menu must therefore still exist here.
        RemoveItems(FBaseMenu);
        FFirstMenuItemIndex = -1;
    }
    FBaseMenu = menu;
    LoadFromRegistry();
}

QString TDynamicMenuBase::GetRegKeyPath() const
{
    return QStringLiteral("\\Software\\") + FRegPath + QStringLiteral("\\") + FRegKey;
}

QAction *TDynamicMenuBase::GetMenuItem(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    return FBaseMenu->actions().at(FFirstMenuItemIndex + n);
}

QString TDynamicMenuBase::EntryPath(const QAction *entry)
{
    return entry ? entry->property(kPathProperty).toString() : QString();
}

void TDynamicMenuBase::SetEntry(QAction *entry, const QString &fileName)
{
    const QString caption = QFileInfo(fileName).fileName();
    entry->setText(menuText(caption));
    entry->setProperty(kPathProperty, fileName);
    entry->setStatusTip(fileName);
}

void TDynamicMenuBase::RemoveItems(QMenu *menu)
{
    if (FFirstMenuItemIndex < 0 || !menu)
        return;
    const QList<QAction *> actions = menu->actions();
    // The separator before the first entry goes with the entries.
    const int first = FFirstMenuItemIndex == 0 ? 0 : FFirstMenuItemIndex - 1;
    // Everything from here to the end of the menu is taken out. With three commands, a separator
    // at 3 and entries from 4, removal runs down to 3. Actions owned by others are removed from
    // the menu but not deleted.
    for (int i = static_cast<int>(actions.size()) - 1; i >= first; --i) {
        menu->removeAction(actions.at(i));
        if (actions.at(i)->parent() == this || actions.at(i)->isSeparator())
            delete actions.at(i);
    }
}

void TDynamicMenuBase::MenuItemClick(QAction *entry) { emit OnClick(this, EntryPath(entry)); }

void TDynamicMenuBase::saveToRegistry()
{
    // An empty list returns early, so values stored before stay as they are.
    if (GetCount() <= 0 || !FBaseMenu || FRegPath == DefaultRegPath())
        return;
    try {
        SettingsStore store(SettingsScope::User);
        if (!store.OpenKey(GetRegKeyPath(), true))
            return;
        const int count = GetCount();
        for (int n = 0; n < count; ++n) {
            const QAction *entry = GetMenuItem(n);
            store.WriteString(FRegFiles + QString::number(n), EntryPath(entry));
            if (FSaveNames)
                store.WriteString(FRegNames + QString::number(n), QFileInfo(EntryPath(entry)).fileName());
        }
        // Clears leftovers of a longer list: with 3 entries now and values 0 to 4 stored, 3 and 4
        // are deleted and the failing delete of 5 ends the loop.
        for (int n = count;; ++n) {
            if (!store.DeleteValue(FRegFiles + QString::number(n)))
                break;
            store.DeleteValue(FRegNames + QString::number(n));
        }
        store.Flush();
    } catch (const SettingsError &) {
        // Keys that cannot be written are skipped silently.
    }
}

void TDynamicMenuBase::LoadFromRegistry()
{
    if (!IsMaxItemsSet() || !FBaseMenu || FRegPath.isEmpty() || FRegPath == DefaultRegPath())
        return;
    std::vector<std::pair<QString, QString>> stored;
    try {
        SettingsStore store(SettingsScope::User);
        if (!store.OpenKey(GetRegKeyPath(), false))
            return;
        // Numbering must have no gaps, because the first missing value ends the list. When names
        // are saved, a missing name ends it too.
        for (int n = 0;; ++n) {
            const QString fileValue = FRegFiles + QString::number(n);
            const QString nameValue = FRegNames + QString::number(n);
            if (store.GetDataType(fileValue) != SettingsType::String)
                break;
            if (FSaveNames && store.GetDataType(nameValue) != SettingsType::String)
                break;
            stored.emplace_back(store.ReadString(fileValue), FSaveNames ? store.ReadString(nameValue) : QString());
        }
    } catch (const SettingsError &) {
        // A failing read ends the loading with what was read so far.
    }
    // Added from the oldest, so that the stored order stays.
    for (auto it = stored.rbegin(); it != stored.rend(); ++it)
        addFilename(it->first, it->second);
}

// The key is assigned directly, not through SetRegKey, so no load is attempted during
// construction.
THistoryList::THistoryList(QObject *parent) : TDynamicMenuBase(parent) { FRegKey = QStringLiteral("MRUList"); }

QString THistoryList::PlaceholderCaption() { return QCoreApplication::translate("THistoryList", "(none)"); }

bool THistoryList::isPlaceholder(const QAction *action) const
{
    return action && action->property(kPlaceholderProperty).toBool();
}

int THistoryList::GetCount() const
{
    if (!FBaseMenu || FFirstMenuItemIndex < 0)
        return 0;
    const QList<QAction *> actions = FBaseMenu->actions();
    if (actions.size() == 1 && isPlaceholder(actions.first()))
        return 0;
    // Every action from the first entry on counts, so nothing else may be appended to the menu
    // behind the entries.
    return std::max(0, static_cast<int>(actions.size()) - FFirstMenuItemIndex);
}

void THistoryList::SetMaxItems(int value)
{
    if (value <= 0)
        return;
    while (GetCount() > value) {
        QAction *last = FBaseMenu->actions().last();
        FBaseMenu->removeAction(last);
        delete last;
    }
    FMaxItems = value;
    // Only the first valid maximum triggers a load; later calls just trim the oldest entries.
    if (!FMaxItemsSet) {
        FMaxItemsSet = true;
        LoadFromRegistry();
    }
}

void THistoryList::SetBaseMenu(QMenu *menu)
{
    if (!FBaseMenu && menu && menu->actions().isEmpty()) {
        QAction *placeholder = new QAction(PlaceholderCaption(), this);
        placeholder->setEnabled(false);
        placeholder->setProperty(kPlaceholderProperty, true);
        menu->addAction(placeholder);
    }
    TDynamicMenuBase::SetBaseMenu(menu);
}

void THistoryList::addFilename(const QString &fileName, const QString & /*name*/)
{
    if (fileName.isEmpty() || !FBaseMenu)
        return;
    const QFileInfo info(fileName);
    // Paths that no longer exist are dropped here, which also filters stored entries while
    // loading.
    if (Directories ? !info.isDir() : !info.isFile())
        return;

    if (GetCount() == 0) {
        QList<QAction *> actions = FBaseMenu->actions();
        if (actions.size() == 1 && isPlaceholder(actions.first())) {
            FBaseMenu->removeAction(actions.first());
            delete actions.first();
            actions.clear();
        }
        if (!actions.isEmpty())
            FBaseMenu->addSeparator();
        // With three commands in the menu the separator takes index 3 and the first entry gets 4;
        // in an empty menu there is no separator and the index is 0.
        FFirstMenuItemIndex = static_cast<int>(FBaseMenu->actions().size());
    }

    int position = -1;
    for (int n = 0; n < GetCount(); ++n) {
        if (EntryPath(GetMenuItem(n)) == fileName) {
            position = n;
            break;
        }
    }
    if (position < 0) {
        if (GetCount() < FMaxItems) {
            QAction *entry = new QAction(this);
            // The path is read at the click, so the connection stays right when entries are
            // refilled with other paths.
            connect(entry, &QAction::triggered, this, [this, entry] { MenuItemClick(entry); });
            FBaseMenu->addAction(entry);
        }
        // Either the blank action just appended or, in a full list, the oldest entry, which is
        // overwritten.
        position = GetCount() - 1;
    }
    // Paths shift down one place from the end, so none is overwritten before it is copied. With A,
    // B, C, reopening C gives C, A, B; a new D in a full list of three gives D, A, B.
    for (int n = position; n >= 1; --n)
        SetEntry(GetMenuItem(n), EntryPath(GetMenuItem(n - 1)));
    SetEntry(GetMenuItem(0), fileName);
}

} // namespace brv
