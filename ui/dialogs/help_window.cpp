/*
 * Shows the built-in help pages in a text browser and sends each clicked link either to another
 * help page or to the desktop's web browser. A page is asked for by context number: TopicUrl turns
 * the number into a page address and ShowTopic loads it, and the Contents button takes the same
 * path. The text browser keeps the history, and its signals switch the back and forward buttons.
 * Captions are set in one place, which runs at the end of construction and again when the language
 * changes.
 */
#include "ui/dialogs/help_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

// Outside the namespace, as the resource system wants it.
static void initHelpResource() { Q_INIT_RESOURCE(brivanto_help); }

namespace brv {

// Q_INIT_RESOURCE declares the resource's init function where it is expanded; expanded here it
// would be looked up in brv and not link.
void InitHelpResources() { initHelpResource(); }

THelpWindow::THelpWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    resize(820, 640);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Pages of the help open here; addresses outside go to the desktop's
    // browser, and only web addresses do.
    Browser->setOpenLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // A relative link such as "tutorial.html" is resolved against the page on show, giving
        // qrc:/help/tutorial.html from index.html. Links with another scheme, such as mailto, do
        // nothing.
        if (url.scheme() == QLatin1String("qrc") || url.isRelative())
            Browser->setSource(Browser->source().resolved(url));
        else if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            QDesktopServices::openUrl(url);
    });
    setCentralWidget(Browser);
    auto *bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("HelpToolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString(), Browser, &QTextBrowser::backward);
    BtnForward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString(), Browser, &QTextBrowser::forward);
    BtnContents =
        bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString(), this, [this] { ShowTopic(1020); });
    connect(Browser, &QTextBrowser::backwardAvailable, BtnBack, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, BtnForward, &QAction::setEnabled);
    // No page is loaded yet, so no signal has set these two; they start disabled by hand.
    BtnBack->setEnabled(false);
    BtnForward->setEnabled(false);
    connect(Browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(tr("Brivanto Help") + QStringLiteral(" - ") + Browser->documentTitle()); });
    // Has to come last, since it uses the browser and all three actions.
    retranslate();
}

QUrl THelpWindow::TopicUrl(int context)
{
    switch (context) {
    case 1020: return QUrl(QStringLiteral("qrc:/help/index.html"));
    case 1520: return QUrl(QStringLiteral("qrc:/help/tutorial.html"));
    default: return QUrl();
    }
}

bool THelpWindow::ShowTopic(int context)
{
    const QUrl url = TopicUrl(context);
    // An unknown number leaves the current page and the history as they are.
    if (url.isEmpty())
        return false;
    Browser->setSource(url);
    return true;
}

void THelpWindow::retranslate()
{
    BtnBack->setText(tr("Back"));
    BtnForward->setText(tr("Forward"));
    BtnContents->setText(tr("Contents"));
    // Before the first page is loaded the document has no title, and the dash is left out with it.
    setWindowTitle(tr("Brivanto Help") +
                   (Browser->documentTitle().isEmpty() ? QString() : QStringLiteral(" - ") + Browser->documentTitle()));
}

void THelpWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

} // namespace brv
