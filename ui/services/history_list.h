#pragma once
// The list of recently opened and saved project files at the end of the
// File menu, newest first. It keeps the full path of each entry, stores the
// list in the user's settings and reports a click on an entry with its
// path. It is separate from the welcome page's recent projects and is not
// announced to other running copies.
#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace brv {

class TDynamicMenuBase : public QObject {
    Q_OBJECT
public:
    explicit TDynamicMenuBase(QObject *parent = nullptr);

    /// The path below "\Software\"; the default means "not set up": nothing
    /// is loaded or stored.
    QString RegPath() const { return FRegPath; }
    void SetRegPath(const QString &value);
    QString RegKey() const { return FRegKey; }
    void SetRegKey(const QString &value);
    QMenu *BaseMenu() const { return FBaseMenu; }
    virtual void SetBaseMenu(QMenu *menu);
    /// Number of entries.
    int Count() const { return GetCount(); }

    /// "\Software\" + RegPath + "\" + RegKey.
    QString GetRegKeyPath() const;
    /// The n-th entry (from 0), null when there is none.
    QAction *GetMenuItem(int n) const;
    /// The full path an entry stands for.
    static QString EntryPath(const QAction *entry);

    void saveToRegistry();
    void LoadFromRegistry();
    virtual void addFilename(const QString &fileName, const QString &name) = 0;

    static QString DefaultRegPath() { return QStringLiteral("Company\\Program Name"); }

signals:
    /// A click on an entry, with its full path.
    void OnClick(QObject *sender, const QString &fileName);

protected:
    virtual bool IsMaxItemsSet() const = 0;
    virtual int GetCount() const = 0;
    void RemoveItems(QMenu *menu);
    void MenuItemClick(QAction *entry);
    /// Makes entry show fileName: caption without folder, full path kept.
    static void SetEntry(QAction *entry, const QString &fileName);

    QString FRegPath = DefaultRegPath();
    QString FRegKey;
    QMenu *FBaseMenu = nullptr;
    int FFirstMenuItemIndex = -1;
    bool FSaveNames = true;
    QString FRegFiles = QStringLiteral("File");
    QString FRegNames = QStringLiteral("Name");
};

class THistoryList : public TDynamicMenuBase {
    Q_OBJECT
public:
    explicit THistoryList(QObject *parent = nullptr);

    int MaxItems() const { return FMaxItems; }
    /// Values of 0 or less are ignored; the first assignment loads the list.
    void SetMaxItems(int value);
    /// Entries are folders instead of files.
    bool Directories = false;

    void SetBaseMenu(QMenu *menu) override;
    /// Puts the file on top of the list (an existing entry moves there, a
    /// full list drops its last entry); a name that is empty, or no
    /// existing file (folder with Directories), is ignored.
    void addFilename(const QString &fileName, const QString &name) override;

    /// Caption of the disabled item of an otherwise empty menu.
    static QString PlaceholderCaption();

protected:
    bool IsMaxItemsSet() const override { return FMaxItemsSet; }
    int GetCount() const override;

private:
    bool isPlaceholder(const QAction *action) const;

    int FMaxItems = 4;
    bool FMaxItemsSet = false;
};

} // namespace brv
