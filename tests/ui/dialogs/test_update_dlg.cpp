// The update check against a small HTTP server on the loopback address that
// the test starts itself: newer, same and missing releases, damaged
// descriptions, news links, the download of a release (over a file of the
// same name, failed, too large), a server that never answers, one that
// sends a byte now and then and one that announces too much and sends
// nothing.
#include "ui/dialogs/update_dlg.h"

#include "foundation/settings/settings.h"
#include "foundation/settings/temp_settings_fixture.h"
#include "support/scripted_ui_service.h"
#include "ui/services/version_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

using namespace brv;

namespace {

// Answers every request with one fixed response, or never answers, or
// sends the response a byte at a time.
class LoopbackServer : public QObject {
public:
    // Port 0 lets the system pick a free port, so tests do not collide; base() then reports the
    // chosen one. The public fields are read when a request is complete, so a test can change the
    // answer between two requests on the same server.
    LoopbackServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in pieces; the text is gathered until the blank line
                    // that ends the headers. The buffer is shared by the connections, so requests
                    // are expected one after another.
                    m_request += s->readAll();
                    if (!m_request.contains("\r\n\r\n") || silent)
                        return;
                    // The request line reads method, path, version, so the second word is the
                    // path: "GET /files/setup.bin HTTP/1.1" gives "/files/setup.bin".
                    paths << QString::fromLatin1(m_request.split(' ').value(1));
                    m_request.clear();
                    if (announced > 0) {
                        // The headers only, and the connection held open.
                        s->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(announced) +
                                 "\r\n\r\n");
                        return;
                    }
                    // Without a length the end of the connection ends the body.
                    const QByteArray response =
                        "HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\n" +
                        (withLength ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n" : QByteArray()) +
                        "Connection: close\r\n\r\n" + body;
                    if (dripMs <= 0) {
                        s->write(response);
                        // disconnectFromHost() closes after the pending bytes have been written,
                        // so the body is not cut.
                        s->disconnectFromHost();
                        return;
                    }
                    // The timer belongs to the socket and goes with it. The lambda keeps its own
                    // position in sent, which is why it is mutable; after the last byte the ticks
                    // send nothing and the connection stays open.
                    auto *timer = new QTimer(s);
                    QObject::connect(timer, &QTimer::timeout, s, [s, response, sent = qsizetype(0)]() mutable {
                        if (sent < response.size())
                            s->write(response.mid(sent++, 1));
                    });
                    timer->start(dripMs);
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    QByteArray status = "200 OK";
    QByteArray body;
    bool silent = false;
    bool withLength = true;
    int dripMs = 0; // > 0: one byte of the response every dripMs
    qint64 announced = 0; // > 0: headers announcing this length, then nothing
    QStringList paths;

private:
    QTcpServer m_server;
    QByteArray m_request;
};

// With BRIVANTO_SHOTS=<folder> the dialog is saved there for a look.
void shot(QWidget &w, const char *name)
{
    const QByteArray folder = qgetenv("BRIVANTO_SHOTS");
    if (folder.isEmpty())
        return;
    w.show();
    QCoreApplication::processEvents();
    w.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name)));
}

QByteArray description(const QString &releases, const QString &news = QString())
{
    // A product of another name with release 6.9.9 stands first, so a reader that ignored the name
    // would offer that one instead. The two-argument arg() fills both places in one pass, so a
    // percent sign in the news is not taken for a marker.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Webinfo>%1<Products>"
                          "<Product><Name>Other</Name><Release><Mainversion>6</Mainversion><Minversion>9"
                          "</Minversion><Build>9</Build></Release></Product>%2</Products></Webinfo>")
        .arg(news, releases)
        .toUtf8();
}

QString product(int main, int minor, int build, const QString &url = QStringLiteral("dl.example/setup.bin"))
{
    // The address is filled in last, so a sequence such as %20 in it cannot be taken for a marker
    // by a later arg().
    return QStringLiteral("<Product><Name>Brivanto</Name><Release><Mainversion>%1</Mainversion><Minversion>%2"
                          "</Minversion><Build>%3</Build><DownloadURL>%4</DownloadURL><Instructions>Run it."
                          "</Instructions><Description>Fixes.</Description></Release></Product>")
        .arg(main)
        .arg(minor)
        .arg(build)
        .arg(url);
}

class UpdateTest : public TempSettingsTest {
protected:
    void SetUp() override
    {
        // The temporary settings must be in place before the server address goes into the
        // preferences. The installed version is fixed at 6.2.0, against which the releases below
        // are compared.
        TempSettingsTest::SetUp();
        ReadVersionInfo(QStringLiteral("6.2.0.0"));
        Preferences().UpdateServer = server.base();
    }
    void TearDown() override
    {
        // The version is shared by the whole program, so it is read anew without the fixed text
        // for the tests that follow.
        ReadVersionInfo();
        TempSettingsTest::TearDown();
    }
    // Runs the check and waits for its end.
    void check(TUpdateDialog &D)
    {
        // The spy is made before the click, because a signal sent before it existed would be
        // missed. wait() sees just the signals that come after its own call, so the count is
        // looked at first. A failed assertion here leaves this helper but not the calling test.
        QSignalSpy ended(&D, &TUpdateDialog::downloadEnded);
        D.AdvPanel1AnchorClick(QStringLiteral("updateinfo"));
        ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
    }

    LoopbackServer server;
};

TEST_F(UpdateTest, TheReleaseOnTheServerDecidesWhetherAnUpdateIsOffered)
{
    // The installed version is 6.2.0: 6.2.1 and 6.3.0 are offered, 6.2.0 and 6.1.5 need no update,
    // and 5.9.9 with another main number counts as no information. The expected text need only be
    // contained, so the last two rows give just its beginning.
    const struct {
        QString releases;
        const char *result;
    } cases[] = {
        {product(6, 2, 1), "Jetzt herunterladen"},
        {product(6, 2, 0), "Kein Update notwendig!"},
        {product(6, 3, 0), "Jetzt herunterladen"},
        {product(6, 1, 5), "Kein Update notwendig!"},
        {product(5, 9, 9), "Keine Updateinformationen zu dieser Programmversion auf dem Server vorhanden."},
        // Only the first product of the name counts.
        {product(5, 9, 9) + product(6, 3, 0), "Keine Updateinformationen zu dieser Programmversion"},
        {QString(), "Keine Updateinformationen zu dieser Programmversion"},
    };
    for (const auto &c : cases) {
        server.body = description(c.releases);
        TUpdateDialog D;
        EXPECT_TRUE(D.AdvPanel1->text().startsWith(
            QStringLiteral("Stellen Sie sicher, dass der Computer mit dem Internet verbunden ist")));
        EXPECT_TRUE(D.PanelInfo->text().contains(QStringLiteral("<b>Brivanto 6.2.0</b>")));
        check(D);
        EXPECT_TRUE(D.PanelInfo->text().contains(QLatin1String(c.result))) << D.PanelInfo->text().toStdString();
        EXPECT_FALSE(D.Downloading());
        EXPECT_TRUE(D.PanelNews->isHidden()); // no news in these descriptions
    }
    // The first request of the first round; the path is appended to the bare server address.
    EXPECT_EQ(server.paths.value(0), QStringLiteral("/webinfo/webinfo.xml"));
}

TEST_F(UpdateTest, AnOfferedReleaseShowsBothVersionsAndIsDownloadedIntoTheChosenFolder)
{
    QTemporaryDir folder;
    server.body = description(product(6, 2, 3, server.base() + QStringLiteral("/files/setup.bin")));
    TUpdateDialog D;
    check(D);
    const QString text = D.PanelInfo->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Version auf dem Server:<br><b>Brivanto 6.2.3</b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Installationsanweisung:<br>Run it.")));
    // The dialog is not shown, so isVisible() would be false in both cases; isVisibleTo() tells
    // whether the panel would appear with it.
    EXPECT_EQ(D.PanelAdmin->isVisibleTo(&D), !IsUserAdmin());

    // The server answers any path with the same body, so the description must have been read
    // before the installer takes its place.
    server.body = "installer bytes";
    D.ChooseFolder = [&] { return folder.path(); };
    QSignalSpy ended(&D, &TUpdateDialog::downloadEnded);
    D.PanelInfoAnchorClick(QStringLiteral("downloadupdate"));
    ASSERT_TRUE(ended.wait(10000));
    QFile f(QDir(folder.path()).filePath(QStringLiteral("setup.bin")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("installer bytes"));
    EXPECT_TRUE(D.LblProgress->text().contains(QStringLiteral("abgeschlossen")));
    shot(D, "update-downloaded.png");
}

TEST_F(UpdateTest, DamagedOrMissingDescriptionsGiveTheDownloadFailedText)
{
    const QByteArray bodies[] = {
        "<Webinfo><Products><Product>",                              // cut off
        "not xml at all",                                            // no document
        "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><Webinfo>&a;</Webinfo>", // entities are refused
        QByteArray(kMaxDescriptionSize + 10, ' '),                   // too large
    };
    for (const QByteArray &body : bodies) {
        server.body = body;
        TUpdateDialog D;
        check(D);
        EXPECT_TRUE(D.PanelInfo->text().endsWith(QStringLiteral("Download der Updateinformationen fehlgeschlagen.")))
            << body.left(40).toStdString();
    }
    // The body is a good description offering 6.3.0, so only the status can make this check fail.
    server.status = "404 Not Found";
    server.body = description(product(6, 3, 0));
    TUpdateDialog D;
    check(D);
    EXPECT_TRUE(D.PanelInfo->text().contains(QStringLiteral("<b>Brivanto V. 6.2.0.0</b><br><br>Download der")));
}

TEST_F(UpdateTest, ANewsLinkOpensOnlyAWebAddress)
{
    server.body = description(product(6, 2, 0), QStringLiteral("<News><Message>First</Message><FurtherInfoURL>"
                                                               "www.castemir.example/news1</FurtherInfoURL></News>"
                                                               "<News><Message>Second</Message><FurtherInfoURL>"
                                                               "javascript:alert(1)</FurtherInfoURL></News>"));
    TUpdateDialog D;
    QList<QUrl> opened;
    D.OpenUrl = [&](const QUrl &u) { opened << u; };
    check(D);
    ASSERT_EQ(D.NewsList.size(), 2u);
    EXPECT_TRUE(D.PanelNews->isVisibleTo(&D));
    EXPECT_TRUE(D.PanelNewsText->text().contains(
        QStringLiteral("<b>Allgemeine Informationen</b><br>First <a href=\"0\">Mehr...</a>")));
    // Entry 1 exists but has a javascript address, x is not a number, and -1 and 2 lie outside the
    // two entries 0 and 1.
    for (const char *anchor : {"1", "x", "-1", "2"})
        D.PanelNewsAnchorClick(QString::fromLatin1(anchor));
    EXPECT_TRUE(opened.isEmpty());
    D.PanelNewsAnchorClick(QStringLiteral("0"));
    ASSERT_EQ(opened.size(), 1);
    // The address came without a scheme and is opened with https.
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.castemir.example/news1")));
}

TEST_F(UpdateTest, AServerThatNeverAnswersLeavesTheDialogUsableAndCancellable)
{
    server.silent = true;
    TUpdateDialog D;
    D.show();
    QSignalSpy ended(&D, &TUpdateDialog::downloadEnded);
    D.AdvPanel1AnchorClick(QStringLiteral("updateinfo"));
    QTest::qWait(300);
    EXPECT_TRUE(D.Downloading());
    EXPECT_TRUE(D.BtnCancel->isVisible());
    EXPECT_TRUE(D.BtnClose->isEnabled());
    EXPECT_TRUE(D.ProgressBar->isVisible());
    QTest::mouseClick(D.BtnCancel, Qt::LeftButton);
    ASSERT_TRUE(ended.count() > 0 || ended.wait(5000));
    EXPECT_FALSE(D.Downloading());
    EXPECT_TRUE(D.PanelInfo->text().endsWith(QStringLiteral("Download der Updateinformationen fehlgeschlagen.")));
}

TEST_F(UpdateTest, AFileOfTheSameNameIsReplacedOnlyWhenTheUserAgrees)
{
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath(QStringLiteral("setup.bin"));
    {
        // The inner block closes the file, so its text is on disk before the dialog looks at the
        // folder.
        QFile mine(target);
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own file");
    }
    server.body = description(product(6, 2, 3, server.base() + QStringLiteral("/files/setup.bin")));
    TUpdateDialog D;
    check(D);
    D.ChooseFolder = [&] { return folder.path(); };
    server.body = "installer bytes";
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    // A file that cannot be opened gives a text of its own, so a missing file is told apart from
    // an empty one.
    auto contents = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };

    ui.answerMessage(mrNo);
    D.PanelInfoAnchorClick(QStringLiteral("downloadupdate"));
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].type, mtConfirmation);
    EXPECT_TRUE(ui.requests()[0].text.contains(QDir::toNativeSeparators(target)));
    // The question comes before any request: after No nothing is running, and the server has seen
    // one path, that of the description.
    EXPECT_FALSE(D.Downloading());
    EXPECT_EQ(server.paths.size(), 1); // the description only
    EXPECT_EQ(contents(), QByteArray("the user's own file"));

    ui.answerMessage(mrYes);
    QSignalSpy ended(&D, &TUpdateDialog::downloadEnded);
    D.PanelInfoAnchorClick(QStringLiteral("downloadupdate"));
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(contents(), QByteArray("installer bytes"));
}

TEST_F(UpdateTest, AFailedOrOversizedDownloadSaysSoAndLeavesNoFile)
{
    const struct {
        QByteArray status;
        bool withLength;
        qsizetype size;
    } cases[] = {
        {"404 Not Found", true, 10},
        {"200 OK", true, 300000},  // announced larger than allowed
        {"200 OK", false, 300000}, // larger than allowed, without a length
    };
    for (const auto &c : cases) {
        QTemporaryDir folder;
        // The previous round left its failing answer set, so status and length are put back for
        // the description before the case's own values apply to the installer.
        server.status = "200 OK";
        server.withLength = true;
        server.body = description(product(6, 2, 3, server.base() + QStringLiteral("/files/setup.bin")));
        TUpdateDialog D;
        check(D);
        // The first case sends 10 bytes, far below this limit, so its status alone must fail it;
        // the other two send 300000, three times the limit. Without a length the excess shows only
        // once the bytes have been read.
        D.MaxInstallerSize = 100000;
        D.ChooseFolder = [&] { return folder.path(); };
        server.status = c.status;
        server.withLength = c.withLength;
        server.body = QByteArray(c.size, 'x');
        QSignalSpy ended(&D, &TUpdateDialog::downloadEnded);
        D.PanelInfoAnchorClick(QStringLiteral("downloadupdate"));
        ASSERT_TRUE(ended.wait(10000));
        EXPECT_EQ(D.LblProgress->text(), QStringLiteral("Download des Updates fehlgeschlagen.")) << c.status.data();
        // An empty folder also rules out a partly written file.
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << c.size;
        shot(D, "update-download-failed.png");
    }
}

TEST_F(UpdateTest, ALengthOverTheLimitIsRefusedAsSoonAsItIsAnnounced)
{
    // The server announces more than may be read and then sends nothing.
    // With no timeout and no deadline left, only the announced length can
    // end the download.
    QTemporaryDir folder;
    server.body = description(product(6, 2, 3, server.base() + QStringLiteral("/files/setup.bin")));
    TUpdateDialog D;
    check(D);
    D.TransferTimeoutMs = 0;
    D.DescriptionDeadlineMs = std::numeric_limits<int>::max();
    D.MaxInstallerSize = 100000;
    D.ChooseFolder = [&] { return folder.path(); };

    // One byte over the limit, and set after the check, whose description needed a normal answer.
    server.announced = 100001;
    QSignalSpy ended(&D, &TUpdateDialog::downloadEnded);
    D.PanelInfoAnchorClick(QStringLiteral("downloadupdate"));
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(D.Downloading());
    EXPECT_EQ(D.LblProgress->text(), QStringLiteral("Download des Updates fehlgeschlagen."));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    shot(D, "update-announced-too-large.png");

    // The description is bounded the same way.
    server.announced = kMaxDescriptionSize + 1;
    ended.clear();
    D.AdvPanel1AnchorClick(QStringLiteral("updateinfo"));
    ASSERT_TRUE(ended.wait(10000));
    // The failure of a check appears in the information panel, not in the progress label as for an
    // installer.
    EXPECT_TRUE(D.PanelInfo->text().endsWith(QStringLiteral("Download der Updateinformationen fehlgeschlagen.")));
}

TEST_F(UpdateTest, ADescriptionThatTricklesInIsGivenUpAtTheCheckDeadline)
{
    server.body = description(product(6, 3, 0));
    // At one byte every 100 ms about eight bytes arrive within the 800 ms deadline. The whole
    // response has several hundred and would need far longer than the 10 seconds check() waits, so
    // the deadline must end it.
    server.dripMs = 100;
    TUpdateDialog D;
    D.DescriptionDeadlineMs = 800;
    check(D);
    EXPECT_FALSE(D.Downloading());
    EXPECT_TRUE(D.PanelInfo->text().endsWith(QStringLiteral("Download der Updateinformationen fehlgeschlagen.")));
}

TEST(UpdateAddress, TheInstallerIsNeverFetchedLessSafelyThanTheDescription)
{
    const QUrl secure(QStringLiteral("https://update.castemir.example/webinfo/webinfo.xml"));
    const QUrl plain(QStringLiteral("http://10.0.0.1/webinfo/webinfo.xml"));
    // A missing scheme, or http, becomes https when the description came by https; plain http is
    // kept where the description itself came that way; ftp gives an empty address. The rows refer
    // to the two addresses above, which outlive them.
    const struct {
        const char *download;
        const QUrl &description;
        const char *url;
    } cases[] = {
        {"http://dl.castemir.example/setup.bin", secure, "https://dl.castemir.example/setup.bin"},
        {"dl.castemir.example/setup.bin", secure, "https://dl.castemir.example/setup.bin"},
        {"https://dl.castemir.example/setup.bin", secure, "https://dl.castemir.example/setup.bin"},
        {"http://10.0.0.1/setup.bin", plain, "http://10.0.0.1/setup.bin"},
        {"ftp://dl.castemir.example/setup.bin", secure, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InstallerAddress(QString::fromLatin1(c.download), c.description).toString(),
                  QString::fromLatin1(c.url))
            << c.download;
}

TEST(UpdateAddress, HttpsUnlessTheSettingNamesPlainHttp)
{
    // A server without a scheme gets https, a closing slash is not doubled, and a port is kept.
    // The ftp and file schemes and an empty setting give an empty address, so there is nothing to
    // fetch.
    const struct {
        const char *server;
        const char *url;
    } cases[] = {
        {"https://update.castemir.example", "https://update.castemir.example/webinfo/webinfo.xml"},
        {"update.castemir.example/", "https://update.castemir.example/webinfo/webinfo.xml"},
        {"http://10.0.0.1:8080", "http://10.0.0.1:8080/webinfo/webinfo.xml"},
        {"ftp://update.castemir.example", ""},
        {"file:///etc", ""},
        {"", ""},
    };
    // No settings fixture stands behind this test, so the changed preference is put back by hand
    // at the end.
    const QString saved = Preferences().UpdateServer;
    EXPECT_TRUE(TPreferences{}.UpdateServer.startsWith(QLatin1String("https://")));
    for (const auto &c : cases) {
        Preferences().UpdateServer = QString::fromLatin1(c.server);
        EXPECT_EQ(TUpdateDialog::DescriptionUrl().toString(), QString::fromLatin1(c.url)) << c.server;
    }
    Preferences().UpdateServer = saved;
}

TEST(UpdateAdmin, TheInstallationFolderMustBeWritable)
{
    QTemporaryDir dir;
    EXPECT_TRUE(IsUserAdmin(dir.path()));
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(IsUserAdmin(dir.filePath(QStringLiteral("missing"))));
}

} // namespace
