/*
 * Shows a modal window with German instructions whose two links start an outside program or close
 * the window. Execute fills a TFormInfo with the program's path and the text from InstructionText,
 * then runs it. The link names in that text come back through the label's signal to
 * AdvPanelAnchorClick, so both places must use the same words.
 */
#include "ui/services/desktop_sharing.h"

#include "platform/ui_service.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QVBoxLayout>

namespace brv {

TFormInfo::TFormInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInfo"));
    setWindowTitle(QStringLiteral("Desktop-Sharing starten"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(519, 226);
    auto *layout = new QVBoxLayout(this);
    AdvPanel = new QLabel(this);
    AdvPanel->setObjectName(QStringLiteral("AdvPanel"));
    AdvPanel->setTextFormat(Qt::RichText);
    AdvPanel->setAlignment(Qt::AlignCenter);
    AdvPanel->setWordWrap(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    AdvPanel->setFont(f);
    layout->addWidget(AdvPanel);
    connect(AdvPanel, &QLabel::linkActivated, this, &TFormInfo::AdvPanelAnchorClick);
    // The client runs as its own program, never through a shell, so that
    // nothing in its name is taken as a command.
    Launch = [](const QString &program) { return QProcess::startDetached(program, {}); };
}

void TFormInfo::AdvPanelAnchorClick(const QString &anchor)
{
    // Starting the client leaves the window open, because the user still has to read the steps
    // that follow; only the Close link accepts the dialog. An empty Launch is reported like a
    // failed start, since calling an empty std::function would throw.
    if (anchor == QLatin1String("StartApp")) {
        if (!Launch || !Launch(LauncherFileName))
            ui().ShowMessage(tr("The program %1 could not be started.").arg(LauncherFileName), mtError);
    } else if (anchor == QLatin1String("Close")) {
        accept();
    }
}

QString TDesktopSharingSession::InstructionText(const QString &phone)
{
    const QString text1 = QStringLiteral(
        "<b>Online Desktop Sharing</b><br><br>Mit dieser Funktion können Sie auf den Bildschirm der Castemir "
        "Software schauen. Sie benötigen eine Internet-Verbindung um diese Funktion zu verwenden.");
    const QString text2 = QStringLiteral("<br><br>Wählen Sie die folgende Telefonnummer:<br><b>%1</b>");
    const QString text3 = QStringLiteral("<br>um den technischen Support zu kontaktieren.<br><br>");
    const QString text4 = QStringLiteral(
        "<a href=\"StartApp\">Klicken Sie hier um die Desktop-Sharing-Software zu starten.</a><br><br>Geben Sie "
        "dann die Session-Nr. ein die Sie vom technischen Support erhalten haben.<br><br><a "
        "href=\"Close\">Fenster schließen</a>");
    // The label renders rich text, so the number is escaped: a "<" in it shows as a character
    // instead of opening a tag.
    return QStringLiteral("<div align=\"center\">") + text1 + text2.arg(phone.toHtmlEscaped()) + text3 + text4 +
           QStringLiteral("</div>");
}

void TDesktopSharingSession::Execute(QWidget *Owner)
{
    // The window lives on the stack and ends with this call, so a RunWindow replacement must not
    // keep the reference.
    TFormInfo window(Owner);
    // A bare name means the file in the current folder, not a program
    // looked up elsewhere.
    window.LauncherFileName = QFileInfo(AppPath).absoluteFilePath();
    window.AdvPanel->setText(InstructionText(PhoneNumber));
    if (RunWindow)
        RunWindow(window);
    else
        window.exec();
}

} // namespace brv
