#pragma once
// The update check: downloads the update description "webinfo.xml" from
// the maker's server (HTTPS unless the server setting names plain HTTP),
// compares the release offered for this product and major version with the
// running one, offers the download of a newer release into a folder of the
// user's choice, warns when the installation folder cannot be written, and
// shows the description's news with their links. Downloads show their
// progress and can be cancelled; the description is read with a size limit
// and a deadline, the installer goes to disk as it arrives (never over a
// less safe connection than the description's, and over an existing file
// only when the user agrees). The dialog's texts are fixed German texts.
#include "platform/xml_tree.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QSaveFile;
class QTimer;

namespace brv {

/// The largest description read (bytes).
inline constexpr qint64 kMaxDescriptionSize = 1 << 20;
/// The largest installer downloaded (bytes).
inline constexpr qint64 kMaxInstallerSize = qint64(2) << 30;
/// How long the check may take in all before it is given up (ms).
inline constexpr int kDescriptionDeadlineMs = 60000;
/// How long a server may send nothing before a download is given up (ms).
inline constexpr int kTransferTimeoutMs = 30000;

/// Reads an update description within kMaxDescriptionSize; false (and
/// Error set) when it is not well-formed XML or passes a limit.
bool ParseUpdateDescription(const QByteArray &data, TXmlElement &root, QString *Error = nullptr);

class TUpdateProgramm {
public:
    QString ProductName;
    int Build = 0;
    int MainVersion = 0;
    int MinVersion = 0;
    QString Instructions;
    QString Description;
    QString DownloadURL;

    /// The first product below the document element's children whose
    /// "Name" is AProduct, and its first "Release" whose "Mainversion" is
    /// AMainVersion.
    bool FindProgram(const QString &AProduct, int AMainVersion, const TXmlElement &Doc);
};

class TNews {
public:
    TNews(const QString &AText, const QString &AURL) : Text(AText), URL(AURL) {}
    QString Text;
    QString URL;
};

/// True when the running minor version is below the release's, or equal
/// with a running release number below the release's build.
bool IsUpdateAvailable(int RunningMinor, int RunningRelease, const TUpdateProgramm &P);

/// Whether this user may install an update: the program's installation
/// folder is writable.
bool IsUserAdmin(const QString &installFolder = QString());

/// An address from the description as a web address: one without a scheme
/// gets "https://"; anything but http and https gives an empty URL.
QUrl WebAddress(const QString &address);

/// The address an offered release is downloaded from: its WebAddress, taken
/// over HTTPS when the description came over HTTPS, so that the installer
/// is never fetched less safely than the description that names it.
QUrl InstallerAddress(const QString &downloadUrl, const QUrl &descriptionUrl);

class TUpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TUpdateDialog(QWidget *parent = nullptr);
    ~TUpdateDialog() override;

    /// Where the description comes from: the server setting (HTTPS by
    /// default) and "/webinfo/webinfo.xml"; empty for a server setting
    /// that is no http(s) address.
    static QUrl DescriptionUrl();

    QString CurVersion;
    QString Dir; // the folder the description is kept in
    TUpdateProgramm UpdateProgram;
    std::vector<std::unique_ptr<TNews>> NewsList;

    virtual void ReadNews(const TXmlElement &Doc);

    void AdvPanel1AnchorClick(const QString &anchor);
    void PanelInfoAnchorClick(const QString &anchor);
    void PanelNewsAnchorClick(const QString &anchor);
    /// Stops a running download.
    void CancelDownload();
    bool Downloading() const;

    /// The folder the update goes to; empty for Cancel. Tests replace it.
    std::function<QString()> ChooseFolder;
    /// Opens a web or folder address; tests replace it.
    std::function<void(const QUrl &)> OpenUrl;
    /// Limits of a check and of a download; tests change them (a transfer
    /// timeout of 0 waits for ever).
    int DescriptionDeadlineMs = kDescriptionDeadlineMs;
    int TransferTimeoutMs = kTransferTimeoutMs;
    qint64 MaxInstallerSize = kMaxInstallerSize;

    QLabel *AdvPanel1 = nullptr;
    QLabel *PanelInfo = nullptr;
    QWidget *PanelAdmin = nullptr;
    QWidget *PanelNews = nullptr;
    QLabel *PanelNewsText = nullptr;
    QWidget *PanelProgress = nullptr;
    QLabel *LblProgress = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnClose = nullptr;

signals:
    /// A download ended (finished, failed or cancelled).
    void downloadEnded();

private:
    void startDownload(const QUrl &url, const QString &target, bool description);
    void downloadFinished();
    void showCheckResult(const QByteArray &data);
    QString versionBlock() const;
    void showFailure();
    void showInstallerFailure();
    void receive();

    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_deadline = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_data;
    QUrl m_descriptionUrl; // where the last description came from
    qint64 m_received = 0;
    bool m_description = false;
    bool m_failed = false; // cancelled, too large, too slow or not written
    QString m_target;
};

} // namespace brv
