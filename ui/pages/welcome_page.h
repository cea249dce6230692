#pragma once
// The page the main window shows while no project is open: buttons for a
// new project, another file and the product's web page, the recent projects
// and the example projects. The page only shows; the main window fills the
// lists and answers the buttons.
#include <QWidget>

class QCommandLinkButton;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace brv {

class TWelcomePage : public QWidget {
    Q_OBJECT
public:
    explicit TWelcomePage(QWidget *parent = nullptr);

    QLabel *LblWelcome = nullptr;
    QLabel *LblVersion = nullptr;
    QCommandLinkButton *BtnCreateNewProject = nullptr;
    QCommandLinkButton *BtnOpenOtherProject = nullptr;
    QCommandLinkButton *BtnVisitWebsite = nullptr;
    QListWidget *FilesPolyList = nullptr;    // header item, then the recent projects
    QListWidget *ExamplesPolyList = nullptr; // header item, then the example projects
    QLabel *LblExampleslist = nullptr;       // "Hide/Show example projects"

    /// Removes every item of the list but its header.
    static void ClearItems(QListWidget *list);
    /// Adds an item showing caption and, below it, the path shortened to the
    /// list's width; a double-click reports the path.
    static QListWidgetItem *AddItem(QListWidget *list, const QString &caption, const QString &fileName);
    /// Path of an item (empty for the header).
    static QString ItemFile(const QListWidgetItem *item);

    /// Shows or hides the example list, gives the recent list the free
    /// height and sets the show/hide label's text.
    void ArrangeWelcomePanel(bool examplesVisible);

    /// Sets the texts again in the interface language.
    void Retranslate();

signals:
    void FileItemDblClick(const QString &fileName);
    void ExamplesToggleClicked();

private:
    QListWidget *makeList();
    bool m_examplesVisible = true;
};

} // namespace brv
