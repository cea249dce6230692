#pragma once
// The help window: the program's help pages, shipped inside the program,
// shown at the context numbers the menus ask for (1020 the contents, 1520
// the tutorial), with back, forward and contents buttons.
#include <QMainWindow>
#include <QUrl>

class QTextBrowser;
class QToolBar;
class QAction;

namespace brv {

class THelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent = nullptr);

    /// The page behind a context number; empty for a number without one.
    static QUrl TopicUrl(int context);
    /// Shows the page of the context number; false when it has none.
    bool ShowTopic(int context);

    QTextBrowser *Browser = nullptr;
    QAction *BtnBack = nullptr;
    QAction *BtnForward = nullptr;
    QAction *BtnContents = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
};

/// Makes the help pages and pictures built into the program reachable
/// (":/help/..."); start-up calls it once.
void InitHelpResources();

} // namespace brv
