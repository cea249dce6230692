/*
 * Checks a server for a newer program version and downloads its installer. A click on a link
 * fetches an XML description into memory, which is parsed, searched for the running product and
 * main version, and compared with the running version. If that offers an update, a second link
 * downloads the installer to a folder the user picks. Both downloads share startDownload, receive
 * and downloadFinished as well as one set of members, so the link handlers start nothing while a
 * reply is pending. Text from the server is escaped before it reaches a rich text label.
 */
#include "ui/dialogs/update_dlg.h"

#include "foundation/settings/settings.h"
#include "platform/ui_service.h"
#include "ui/services/version_info.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

namespace {

// What the network layer holds of a reply before it waits for the program
// to take it: a fast server cannot fill the memory, whatever it sends.
constexpr qint64 kReadBufferSize = 1 << 20;

// kFailed belongs to the update check and appears in PanelInfo; kInstallerFailed belongs to the
// installer and appears beside the progress bar.
const QString kFailed = QStringLiteral("Download der Updateinformationen fehlgeschlagen.");
const QString kInstallerFailed = QStringLiteral("Download des Updates fehlgeschlagen.");

// Escaping comes first, so markup characters in the text are shown as they are and only the bold
// tags take effect.
QString bold(const QString &text) { return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>"); }

// Text that is not a whole number counts as 0: " 12 " gives 12, while "3.1" and an empty element
// give 0.
int number(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The parser gets the same size limit that receive() applies to the download of the description.
bool ParseUpdateDescription(const QByteArray &data, TXmlElement &root, QString *Error)
{
    TXmlLimits limits;
    limits.maxBytes = kMaxDescriptionSize;
    return ParseXmlTree(data, root, limits, Error);
}

// Products are looked for two levels below the root, inside group elements, and the first release
// with the wanted main version wins. If the first product of that name has releases 2 and 3,
// asking for 4 gives false even when a later product of the same name has it. The members change
// only on a match, so after false they still hold their earlier values.
bool TUpdateProgramm::FindProgram(const QString &AProduct, int AMainVersion, const TXmlElement &Doc)
{
    for (const TXmlElement &group : Doc.children) {
        for (const TXmlElement &product : group.children) {
            const TXmlElement *name = product.child(QStringLiteral("Name"));
            if (!name || name->text != AProduct)
                continue;
            // Only the first product of that name counts.
            for (const TXmlElement &release : product.children) {
                if (release.name != QLatin1String("Release") ||
                    number(release.childText(QStringLiteral("Mainversion"))) != AMainVersion)
                    continue;
                MainVersion = AMainVersion;
                MinVersion = number(release.childText(QStringLiteral("Minversion")));
                Build = number(release.childText(QStringLiteral("Build")));
                DownloadURL = release.childText(QStringLiteral("DownloadURL"));
                Instructions = release.childText(QStringLiteral("Instructions"));
                Description = release.childText(QStringLiteral("Description"));
                return true;
            }
            return false;
        }
    }
    return false;
}

bool IsUpdateAvailable(int RunningMinor, int RunningRelease, const TUpdateProgramm &P)
{
    return RunningMinor < P.MinVersion || (RunningMinor == P.MinVersion && RunningRelease < P.Build);
}

// The answer comes from the folder, not from the user's account: it must exist as a directory and
// be reported as writable. An empty argument means the folder the program runs from.
bool IsUserAdmin(const QString &installFolder)
{
    const QString folder = installFolder.isEmpty() ? QCoreApplication::applicationDirPath() : installFolder;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Turns text from the settings or the server into a web address, or into an empty QUrl when it is
// unusable, so callers need only test isEmpty(). An address without "://" is taken as HTTPS.
// Schemes other than http and https are refused, which keeps things like file addresses from being
// opened or downloaded.
QUrl WebAddress(const QString &address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return QUrl();
    const bool hasScheme = a.contains(QLatin1String("://"));
    const QUrl url(hasScheme ? a : QStringLiteral("https://") + a, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return QUrl();
    return url;
}

QUrl InstallerAddress(const QString &downloadUrl, const QUrl &descriptionUrl)
{
    QUrl url = WebAddress(downloadUrl);
    // A description that came over HTTPS raises the installer's address to HTTPS as well. An empty
    // address must be left alone: setting a scheme would make it non-empty and hide the failure
    // from the caller.
    if (!url.isEmpty() && descriptionUrl.scheme() == QLatin1String("https"))
        url.setScheme(QStringLiteral("https"));
    return url;
}

// ---- the dialog ---------------------------------------------------------------

TUpdateDialog::TUpdateDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateDialog"));
    setWindowTitle(QStringLiteral("Castemir Software Update"));
    resize(512, 503);
    QFont panelFont(QStringLiteral("Tahoma"));
    panelFont.setPointSize(9);
    setFont(panelFont);
    auto *layout = new QVBoxLayout(this);
    // Makes the text panels. Their links can be used by mouse and keyboard but only emit
    // linkActivated, so the anchors are plain command words for the handlers.
    auto panel = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        return l;
    };
    AdvPanel1 = panel("AdvPanel1");
    AdvPanel1->setText(
        QStringLiteral("Stellen Sie sicher, dass der Computer mit dem Internet verbunden ist und klicken "
                       "Sie auf nachstehenden Link:<br><br><a href=\"updateinfo\">Auf Updates "
                       "prüfen</a>"));
    connect(AdvPanel1, &QLabel::linkActivated, this, &TUpdateDialog::AdvPanel1AnchorClick);
    layout->addWidget(AdvPanel1);

    PanelInfo = panel("PanelInfo");
    connect(PanelInfo, &QLabel::linkActivated, this, &TUpdateDialog::PanelInfoAnchorClick);
    layout->addWidget(PanelInfo);

    PanelProgress = new QWidget(this);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    auto *progress = new QHBoxLayout(PanelProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    LblProgress = new QLabel(QStringLiteral("Fortschritt:"), PanelProgress);
    ProgressBar = new QProgressBar(PanelProgress);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), PanelProgress);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnCancel, &QPushButton::clicked, this, &TUpdateDialog::CancelDownload);
    progress->addWidget(LblProgress);
    progress->addWidget(ProgressBar, 1);
    progress->addWidget(BtnCancel);
    PanelProgress->hide();
    layout->addWidget(PanelProgress);

    // Makes a hidden panel with an icon beside a text and hands the text label back through the
    // reference, so the caller can fill it.
    auto picturePanel = [this](const char *name, QStyle::StandardPixmap icon, QLabel *&text) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        auto *picture = new QLabel(w);
        picture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        picture->setAlignment(Qt::AlignTop);
        text = new QLabel(w);
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(picture);
        row->addWidget(text, 1);
        w->hide();
        return w;
    };
    // This label's text never changes, so a local pointer is enough; the news label is a member
    // because ReadNews fills it after each check.
    QLabel *adminText = nullptr;
    PanelAdmin = picturePanel("PanelAdmin", QStyle::SP_MessageBoxCritical, adminText);
    adminText->setText(QStringLiteral("<b>Sie besitzen keine Administrator-Rechte zur Installation des "
                                      "Updates!</b><br>Sie können das Update trotzdem herunterladen - lassen Sie "
                                      "die Installation vom Administrator durchführen."));
    layout->addWidget(PanelAdmin);
    PanelNews = picturePanel("PanelNews", QStyle::SP_MessageBoxInformation, PanelNewsText);
    PanelNewsText->setObjectName(QStringLiteral("PanelNewsText"));
    connect(PanelNewsText, &QLabel::linkActivated, this, &TUpdateDialog::PanelNewsAnchorClick);
    layout->addWidget(PanelNews);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);

    m_network = new QNetworkAccessManager(this);
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    // The deadline ends a download the same way as the user's Cancel: mark it as failed, then
    // abort, and leave the cleaning up to downloadFinished.
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply) {
            m_failed = true;
            m_reply->abort();
        }
    });
    // The folder choice and the opening of addresses are replaceable functions. The handlers test
    // them before the call, so an empty one simply does nothing.
    ChooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, QString(),
                                                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    };
    OpenUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };

    // When the version information could not be read, CurVersion and the version panel stay empty.
    // CurVersion has four numbers, whereas versionBlock shows three.
    const TVersionInfo &v = VersionInfo();
    if (v.read) {
        CurVersion = QStringLiteral("%1 V. %2.%3.%4.%5")
                         .arg(v.ProductName())
                         .arg(v.major)
                         .arg(v.minor)
                         .arg(v.release)
                         .arg(v.build);
        PanelInfo->setText(versionBlock());
    }
}

TUpdateDialog::~TUpdateDialog()
{
    if (m_reply) {
        // Disconnecting must come before the abort: abort() makes the reply emit finished, and
        // downloadFinished would then work on a dialog that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QUrl TUpdateDialog::DescriptionUrl()
{
    QString server = Preferences().UpdateServer.trimmed();
    // Trailing slashes are dropped so that the path appended below does not begin with a double
    // slash. An empty setting gives an empty address, which the caller reports as a failed check.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    const QUrl base = WebAddress(server);
    if (base.isEmpty())
        return QUrl();
    return QUrl(base.toString() + QStringLiteral("/webinfo/webinfo.xml"));
}

// Leaves out the build number, so that the line has the same three parts as the server's version
// shown below it.
QString TUpdateDialog::versionBlock() const
{
    const TVersionInfo &v = VersionInfo();
    return QStringLiteral("Ihre Programmversion:<br>") +
           bold(QStringLiteral("%1 %2.%3.%4").arg(v.ProductName()).arg(v.major).arg(v.minor).arg(v.release));
}

// Also serves failures before any transfer has begun, when the progress panel may still be hidden
// and there is nothing to cancel.
void TUpdateDialog::showInstallerFailure()
{
    LblProgress->setText(kInstallerFailed);
    PanelProgress->show();
    BtnCancel->hide();
}

// Replaces the whole text of the panel, so a download link from an earlier check disappears with
// it.
void TUpdateDialog::showFailure()
{
    PanelInfo->setText(QStringLiteral("Ihre Programmversion:<br>") + bold(CurVersion) + QStringLiteral("<br><br>") +
                       kFailed);
}

// Only starts the check; the outcome arrives later through downloadFinished. A missing or unusable
// server address is reported like a failed download.
void TUpdateDialog::AdvPanel1AnchorClick(const QString &anchor)
{
    if (anchor != QLatin1String("updateinfo") || Downloading())
        return;
    const QUrl url = DescriptionUrl();
    if (url.isEmpty()) {
        showFailure();
        return;
    }
    startDownload(url, QString(), true);
}

// Serves two labels: the download link in PanelInfo and, after a finished download, the folder
// link in LblProgress.
void TUpdateDialog::PanelInfoAnchorClick(const QString &anchor)
{
    if (anchor == QLatin1String("openfolder")) {
        if (OpenUrl && !m_target.isEmpty())
            OpenUrl(QUrl::fromLocalFile(QFileInfo(m_target).absolutePath()));
        return;
    }
    if (anchor != QLatin1String("downloadupdate") || Downloading())
        return;
    const QUrl url = InstallerAddress(UpdateProgram.DownloadURL, m_descriptionUrl);
    // Only the last part of the path names the file: "/files/setup.exe" gives "setup.exe", while
    // "/files/" gives nothing and is refused. A leading dot is refused too, which covers "." and
    // "..".
    const QString fileName = QFileInfo(url.path()).fileName();
    if (url.isEmpty() || fileName.isEmpty() || fileName.startsWith(QLatin1Char('.'))) {
        showInstallerFailure();
        return;
    }
    const QString folder = ChooseFolder ? ChooseFolder() : QString();
    // An empty folder means the user cancelled the choice, so nothing has been started and no
    // message is needed.
    if (folder.isEmpty())
        return;
    // The server names the file; one of that name in the folder is the
    // user's, replaced only when the user says so.
    const QString target = QDir(folder).filePath(fileName);
    if (QFileInfo::exists(target) &&
        !ui().AskYesNo(QStringLiteral("Die Datei %1 ist bereits vorhanden.\nWollen Sie sie ersetzen?")
                           .arg(QDir::toNativeSeparators(target)),
                       QStringLiteral("Castemir Software Update")))
        return;
    startDownload(url, target, false);
}

// The anchor is the position in NewsList that ReadNews wrote into the link, so "2" opens the third
// item. An item without a usable web address does nothing.
void TUpdateDialog::PanelNewsAnchorClick(const QString &anchor)
{
    bool ok = false;
    const int i = anchor.toInt(&ok);
    if (!ok || i < 0 || i >= static_cast<int>(NewsList.size()))
        return;
    const QUrl url = WebAddress(NewsList[i]->URL);
    if (!url.isEmpty() && OpenUrl)
        OpenUrl(url);
}

// Starts either kind of download; no other may be running, because the members reset here describe
// the current one. An empty target goes with a description, a file path with an installer.
void TUpdateDialog::startDownload(const QUrl &url, const QString &target, bool description)
{
    m_description = description;
    m_failed = false;
    m_received = 0;
    m_data.clear();
    m_target = target;
    if (description) {
        m_descriptionUrl = url;
    } else {
        // QSaveFile writes to a temporary file and puts it in the target's place only on commit(),
        // so an existing file survives a download that fails.
        m_file = std::make_unique<QSaveFile>(target);
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_file.reset();
            showInstallerFailure();
            return;
        }
    }
    QNetworkRequest request(url);
    // A server that accepts the connection but sends nothing is given up.
    request.setTransferTimeout(TransferTimeoutMs);
    // A redirection may not leave HTTPS for plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(kReadBufferSize);
    LblProgress->setText(QStringLiteral("Fortschritt:"));
    // An empty range makes the bar show mere activity; it gets a real range once the total size is
    // known.
    ProgressBar->setRange(0, 0);
    BtnCancel->show();
    PanelProgress->show();
    // A server that sends a byte now and then never trips the transfer
    // timeout; the check as a whole has its deadline. An installer may take
    // long and shows its progress, so only the user stops it.
    if (description)
        m_deadline->start(DescriptionDeadlineMs);
    const qint64 limit = description ? kMaxDescriptionSize : MaxInstallerSize;
    // A length beyond the limit is refused as soon as it is announced: the
    // headers may be all that ever comes, and a progress report waits for
    // data.
    const auto refuseOver = [this, limit](qint64 total) {
        if (total <= limit || !m_reply)
            return false;
        m_failed = true;
        m_reply->abort();
        return true;
    };
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this, refuseOver] {
        bool known = false;
        const qint64 total = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known) : 0;
        // A server need not announce a length; the limit is then enforced by receive(), which
        // counts the bytes that really arrive.
        if (known)
            refuseOver(total);
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this, refuseOver](qint64 received, qint64 total) {
        if (refuseOver(total))
            return;
        // The total is -1 when unknown, and the bar then keeps showing mere activity. Otherwise it
        // counts in thousandths, so sizes beyond the range of int still fit: 512 of 2048 bytes
        // gives 250.
        if (total > 0) {
            ProgressBar->setRange(0, 1000);
            ProgressBar->setValue(static_cast<int>(received * 1000 / total));
        }
    });
    connect(m_reply, &QIODevice::readyRead, this, &TUpdateDialog::receive);
    connect(m_reply, &QNetworkReply::finished, this, &TUpdateDialog::downloadFinished);
}

// Takes what the reply has buffered and so makes room for more, as the read buffer is limited.
// Called for each readyRead and once more by downloadFinished.
void TUpdateDialog::receive()
{
    if (!m_reply || m_failed)
        return;
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    const qint64 limit = m_description ? kMaxDescriptionSize : MaxInstallerSize;
    // The installer goes to its file as it arrives; only the description
    // is held in memory.
    bool kept = m_received <= limit;
    if (kept && m_description)
        m_data += chunk;
    else if (kept)
        kept = m_file && m_file->write(chunk) == chunk.size();
    if (!kept) {
        m_failed = true;
        m_reply->abort();
    }
}

// The reply pointer itself is the state: set by startDownload and cleared by downloadFinished,
// whatever the outcome.
bool TUpdateDialog::Downloading() const { return !m_reply.isNull(); }

// Takes the same way out as a failure, so the user sees the failure message and an installer's
// temporary file is discarded.
void TUpdateDialog::CancelDownload()
{
    if (!m_reply)
        return;
    m_failed = true;
    m_reply->abort();
}

// The single end of each started download, whether it succeeded, failed, timed out or was
// cancelled.
void TUpdateDialog::downloadFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_deadline->stop();
    // Bytes may still be waiting in the reply. They must be fetched before ok is worked out, since
    // receive() can still set m_failed, and before m_reply is cleared, since receive() reads from
    // it.
    if (reply->error() == QNetworkReply::NoError)
        receive();
    const bool ok = reply->error() == QNetworkReply::NoError && !m_failed;
    // Cleared before the results are shown, so that Downloading() is false by the time new links
    // appear and downloadEnded is emitted. The reply is in the middle of its own signal here,
    // hence deleteLater.
    m_reply = nullptr;
    reply->deleteLater();
    BtnCancel->hide();
    if (m_description) {
        PanelProgress->hide();
        if (ok)
            showCheckResult(m_data);
        else
            showFailure();
    } else {
        // The file takes its final name only after a complete download, and commit() can itself
        // fail, which leads to the failure text.
        if (ok && m_file && m_file->commit()) {
            LblProgress->setText(QStringLiteral("Download abgeschlossen - <a href=\"openfolder\">Ordner öffnen</a>"));
            LblProgress->setTextFormat(Qt::RichText);
            // This line is reached after each successful installer download; without
            // UniqueConnection a second one would make a single click open the folder twice.
            connect(LblProgress, &QLabel::linkActivated, this, &TUpdateDialog::PanelInfoAnchorClick,
                    Qt::UniqueConnection);
        } else {
            if (m_file)
                m_file->cancelWriting();
            LblProgress->setText(kInstallerFailed);
        }
        m_file.reset();
        ProgressBar->setRange(0, 1000);
        ProgressBar->setValue(ok ? 1000 : 0);
    }
    // Comes last and for both kinds of download, so a receiver finds the panels and members
    // already up to date.
    emit downloadEnded();
}

// Takes the News elements directly below the root and replaces the earlier list; without any, the
// panel is hidden.
void TUpdateDialog::ReadNews(const TXmlElement &Doc)
{
    NewsList.clear();
    for (const TXmlElement &c : Doc.children)
        if (c.name == QLatin1String("News"))
            NewsList.push_back(std::make_unique<TNews>(c.childText(QStringLiteral("Message")),
                                                       c.childText(QStringLiteral("FurtherInfoURL"))));
    if (NewsList.empty()) {
        PanelNews->hide();
        return;
    }
    QString text = bold(QStringLiteral("Allgemeine Informationen"));
    // The link carries only the item's index, not the server's address, which is checked when the
    // link is clicked. The arg() call applies to the link text alone, so a "%1" inside a message
    // stays untouched.
    for (std::size_t i = 0; i < NewsList.size(); ++i)
        text += QStringLiteral("<br>") + NewsList[i]->Text.toHtmlEscaped() +
                QStringLiteral(" <a href=\"%1\">Mehr...</a>").arg(i);
    PanelNewsText->setText(text);
    PanelNews->show();
}

// The news is read before the product is looked up, so it appears even when the server knows
// nothing about this program version.
void TUpdateDialog::showCheckResult(const QByteArray &data)
{
    TXmlElement doc;
    if (!ParseUpdateDescription(data, doc)) {
        // A damaged description tells nothing: the same as none at all.
        showFailure();
        return;
    }
    ReadNews(doc);
    const TVersionInfo &v = VersionInfo();
    // On a miss the panel gets a text without a download link, so values left from an earlier
    // check cannot be used from here.
    if (!UpdateProgram.FindProgram(v.ProductName(), v.major, doc)) {
        PanelInfo->setText(QStringLiteral("Ihre Programmversion:<br>") + bold(CurVersion) +
                           QStringLiteral("<br><br>Keine Updateinformationen zu dieser Programmversion auf dem Server "
                                          "vorhanden."));
        return;
    }
    const QString server =
        QStringLiteral("<br><br>Version auf dem Server:<br>") + bold(QStringLiteral("%1 %2.%3.%4")
                                                                         .arg(v.ProductName())
                                                                         .arg(UpdateProgram.MainVersion)
                                                                         .arg(UpdateProgram.MinVersion)
                                                                         .arg(UpdateProgram.Build));
    // The description and the instructions come from the server and are escaped; the download link
    // between them is the program's own.
    if (IsUpdateAvailable(v.minor, v.release, UpdateProgram)) {
        PanelInfo->setText(versionBlock() + server + QStringLiteral("<br>") +
                           UpdateProgram.Description.toHtmlEscaped() +
                           QStringLiteral("<br><a href=\"downloadupdate\">Jetzt herunterladen</a><br><br>"
                                          "Installationsanweisung:<br>") +
                           UpdateProgram.Instructions.toHtmlEscaped());
        // The notice about missing rights goes with an offered update only, and it does not block
        // the download.
        PanelAdmin->setVisible(!IsUserAdmin());
    } else {
        PanelInfo->setText(versionBlock() + server + QStringLiteral("<br><br>Kein Update notwendig!"));
    }
}

} // namespace brv
