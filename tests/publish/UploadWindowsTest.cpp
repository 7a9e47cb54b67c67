/*
 * GUI tests of the upload windows: the profile wizard, the remote server window and the sites
 * dialog, run against a local FTP test server. The fixture points XDG_CONFIG_HOME at a temporary
 * folder, so profiles saved without a file path land there and not among the user's settings.
 * MessageBox answers on its own and records each text it shows, which lets the tests check
 * messages without blocking. Clicks run their connection or upload to the end before returning, so
 * checks follow them directly. To keep a connection waiting, some tests freeze the server with
 * SIGSTOP, close the window from a timer, and resume the server afterwards.
 */
#include "FtpTestServer.h"
#include "GalleryDocument.h"
#include "GalleryFolderWriter.h"
#include "GalleryUploader.h"
#include "MessageBox.h"
#include "MySitesDialog.h"
#include "PasswordPrompt.h"
#include "RemoteServerWindow.h"
#include "ServerConnector.h"
#include "ServerProfileStore.h"
#include "ServerProfileWizard.h"
#include "Album.h"
#include "ThumbnailStrip.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// A port on 127.0.0.1 that nothing listens on.
int closedPort()
{
    // Listening on port 0 lets the system pick a free port; once the server closes it, a
    // connection there is refused. The function returns 0 if it cannot listen.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int port = probe.serverPort();
    probe.close();
    return port;
}

ServerProfile testSite(int port)
{
    // Unlike testProfile, this leaves the protocol at whatever makeNew gives.
    ServerProfile p = ServerProfile::makeNew(u"Test"_s, u"127.0.0.1"_s, u"tester"_s, u"secret"_s, {}, false, true);
    p.port = port;
    p.timeout = 20;
    return p;
}

// A saved gallery with one photo, its files in place, and its upload lists made.
struct SavedGallery
{
    TestAppFolder app;
    QTemporaryDir out;
    GalleryDocument gallery;

    // The order matters: the gallery gets its photo, is saved as myalbum.xml in out, and only then
    // are the upload lists filled from it. Any listed image not already on disk is written with
    // 2000 bytes plus its name, so each upload moves real bytes.
    SavedGallery()
    {
        gallery.resetAsNewGallery();
        gallery.thumbnailStrip()->albums().first()->addNamedImage(u"/photos/beach.jpg"_s, u"beach.jpg"_s,
                                                                   u"beach_t.jpg"_s);
        const bool saved = GalleryFolderWriter(gallery).save([this](const QString &) {
            return QString(out.path() + u"/myalbum.xml"_s);
        });
        // An EXPECT rather than an ASSERT, as gtest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(saved);
        gallery.fillUploadLists();
        for (const QString &name : gallery.uploadImageFiles()) {
            if (!QFileInfo::exists(imagePath(name)))
                writeFile(imagePath(name), QByteArray(2000, 'p') + name.toUtf8());
        }
    }
    QString imagePath(const QString &name) const { return out.path() + u"/images/"_s + name; }
};

} // namespace

class UploadWindows : public ::testing::Test
{
protected:
    // Each test starts with an empty message history and boxes that answer on their own, so no
    // dialog waits for a user.
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        MessageBox::clearHistory();
        MessageBox::setAutoAnswer(true);
    }
    void TearDown() override
    {
        // Undone in reverse, so the auto-answer and the environment variable do not carry into
        // later tests.
        MessageBox::setAutoAnswer(false);
        MessageBox::clearHistory();
        qunsetenv("XDG_CONFIG_HOME");
    }
    QTemporaryDir m_config;
};

TEST_F(UploadWindows, WizardPortFollowsTheProtocolUntilTheUserGivesAnother)
{
    ServerProfileStore profiles;
    ServerProfileWizard wizard(profiles);
    auto *protocol = wizard.findChild<QComboBox *>(u"protocol"_s);
    auto *port = wizard.findChild<QSpinBox *>(u"port"_s);
    ASSERT_TRUE(protocol && port);
    EXPECT_EQ(protocol->currentIndex(), int(ServerProfile::Ftp));
    // FTP with port 21 is the wizard's starting state.
    EXPECT_EQ(port->value(), 21);

    const struct
    {
        int protocol;
        int port;
    } cases[] = {{ServerProfile::Sftp, 22}, {ServerProfile::FtpSslImplicit, 990}, {ServerProfile::FtpSsl, 21},
                 {ServerProfile::FtpSslImplicit, 990}, {ServerProfile::FtpSslData, 21}, {ServerProfile::Ftp, 21}};
    for (const auto &c : cases) {
        protocol->setCurrentIndex(c.protocol);
        EXPECT_EQ(port->value(), c.port) << protocol->currentText().toStdString();
    }

    // Once the user types a port that is not the protocol's, later protocol changes leave it
    // alone.
    port->setValue(2121);
    protocol->setCurrentIndex(ServerProfile::Sftp);
    EXPECT_EQ(port->value(), 2121);
    protocol->setCurrentIndex(ServerProfile::FtpSslImplicit);
    EXPECT_EQ(port->value(), 2121);

    // Given back the protocol's own port, the field follows the protocol again.
    port->setValue(990);
    protocol->setCurrentIndex(ServerProfile::Sftp);
    EXPECT_EQ(port->value(), 22);

    // These remaining fields only have to reach the profile the wizard builds.
    wizard.findChild<QLineEdit *>(u"webAddress"_s)->setText(u"https://example.org/gallery/"_s);
    auto *transfers = wizard.findChild<QSpinBox *>(u"simultaneousTransfers"_s);
    EXPECT_EQ(transfers->value(), ServerProfile::DefaultTransfers);
    EXPECT_EQ(transfers->minimum(), ServerProfile::MinTransfers);
    EXPECT_EQ(transfers->maximum(), ServerProfile::MaxTransfers);
    transfers->setValue(6);
    const ServerProfile p = wizard.profile();
    EXPECT_EQ(p.protocol, int(ServerProfile::Sftp));
    EXPECT_EQ(p.port, 22);
    EXPECT_EQ(p.webAddress, u"https://example.org/gallery/"_s);
    EXPECT_EQ(p.simultaneousTransfers, 6);
}

// The test ends with the outcome in a message box: success, or the reason in the server's words.
TEST_F(UploadWindows, WizardTestsTheConnectionWithTheEnteredValues)
{
    // Each case fills the wizard from scratch and checks how the last message box starts and what
    // it contains.
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    QDir().mkpath(server.root() + u"/site"_s);
    const struct
    {
        const char *name;
        int port;
        QString password;
        QString folder;
        QString startsWith;
        QString contains;
    } cases[] = {
        {"works", server.port(), u"secret"_s, u"site"_s, u"The connection works."_s, u"/site/"_s},
        {"closed port", closedPort(), u"secret"_s, {}, ServerConnector::FailedText, u"Could not connect"_s},
        {"wrong password", server.port(), u"wrong"_s, {}, GalleryUploader::LoginErrorText, u"The server replied: 530"_s},
        // Asked, answered "no": nothing more to tell.
        {"missing folder", server.port(), u"secret"_s, u"gone"_s, u"A folder is missing on the server:"_s, u"/gone"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageBox::clearHistory();
        ServerProfileStore profiles;
        ServerProfileWizard wizard(profiles);
        wizard.show();
        wizard.findChild<QLineEdit *>(u"userName"_s)->setText(u"tester"_s);
        wizard.findChild<QLineEdit *>(u"password"_s)->setText(c.password);
        wizard.findChild<QLineEdit *>(u"host"_s)->setText(u"127.0.0.1"_s);
        wizard.findChild<QLineEdit *>(u"remotePath"_s)->setText(c.folder);
        wizard.findChild<QSpinBox *>(u"port"_s)->setValue(c.port);
        auto *testButton = wizard.findChild<QPushButton *>(u"testButton"_s);
        // Queued before each click, so the "create the missing folder?" question in the last case
        // gets No. That is why no "/gone" folder may appear on the server.
        MessageBox::setNextAnswer(QMessageBox::No);
        testButton->click();
        // After the click returns, the test is over: not testing, button usable again, and the
        // session disconnected in every case.
        EXPECT_FALSE(wizard.isTesting());
        EXPECT_TRUE(testButton->isEnabled());
        ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
        const QString shown = MessageBox::lastText();
        EXPECT_TRUE(shown.startsWith(c.startsWith)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.contains)) << shown.toStdString();
        EXPECT_FALSE(wizard.findChild<GalleryUploader *>()->session()->isConnected());
        EXPECT_FALSE(QFileInfo::exists(server.root() + u"/gone"_s));
    }
}

// A certificate trusted always during the test stays with the profile the wizard makes.
TEST_F(UploadWindows, WizardKeepsACertificateTrustedWhileTesting)
{
    // The "explicit" server is used with the FtpSsl protocol, so the test meets a certificate it
    // cannot verify.
    FtpTestServer server({u"explicit"_s});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    ServerProfileStore profiles;
    ServerProfileWizard wizard(profiles);
    wizard.show();
    wizard.findChild<QLineEdit *>(u"userName"_s)->setText(u"tester"_s);
    wizard.findChild<QLineEdit *>(u"password"_s)->setText(u"secret"_s);
    wizard.findChild<QLineEdit *>(u"host"_s)->setText(u"127.0.0.1"_s);
    wizard.findChild<QComboBox *>(u"protocol"_s)->setCurrentIndex(ServerProfile::FtpSsl);
    wizard.findChild<QSpinBox *>(u"port"_s)->setValue(server.port());

    wizard.testConnection(); // the question's default is Cancel: no message after it
    EXPECT_TRUE(MessageBox::lastText().startsWith(u"The server could not be verified."_s));
    EXPECT_EQ(wizard.findChild<QLabel *>(u"testStatus"_s)->text(), u"The test was not completed."_s);
    // With the question refused, no fingerprint is kept.
    EXPECT_TRUE(wizard.profile().trustedFingerprints.isEmpty());

    // YesToAll trusts the certificate always. The kept fingerprint must be exactly the server's,
    // and the protocol must be unchanged by the test.
    MessageBox::setNextAnswer(QMessageBox::YesToAll);
    wizard.testConnection();
    EXPECT_TRUE(MessageBox::lastText().startsWith(u"The connection works."_s)) << MessageBox::lastText().toStdString();
    EXPECT_EQ(wizard.profile().trustedFingerprints, QStringList{server.certificateFingerprint()});
    EXPECT_EQ(wizard.profile().protocol, int(ServerProfile::FtpSsl));
}

// The wizard keeps handling events while the server keeps the test waiting; closing it ends the
// test at once, without a message.
TEST_F(UploadWindows, WizardClosedDuringATestEndsTheTest)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    ::kill(pid_t(server.processId()), SIGSTOP);
    ServerProfileStore profiles;
    ServerProfileWizard wizard(profiles);
    wizard.show();
    wizard.findChild<QLineEdit *>(u"host"_s)->setText(u"127.0.0.1"_s);
    wizard.findChild<QSpinBox *>(u"port"_s)->setValue(server.port());
    auto *testButton = wizard.findChild<QPushButton *>(u"testButton"_s);
    bool sawTestRunning = false;
    // This runs 200 ms into the test, from the event loop the wizard keeps turning while it waits.
    // It records that the test was running with its button disabled, then closes the wizard.
    QTimer::singleShot(200, &wizard, [&] {
        sawTestRunning = wizard.isTesting() && !testButton->isEnabled();
        wizard.reject();
    });
    QElapsedTimer clock;
    clock.start();
    // The click returns only once the closed wizard has ended the test.
    testButton->click();
    EXPECT_TRUE(sawTestRunning);
    // Far below the profile's own time-out of two minutes.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_FALSE(wizard.isFinished());
    // Closing is not a failure to report: no message box appears.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::lastText().toStdString();
    ::kill(pid_t(server.processId()), SIGCONT);
}

TEST_F(UploadWindows, RemoteServerWindowShowsWhyAConnectionFailed)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    RemoteServerWindow ftp;
    ftp.show();
    auto *status = ftp.findChild<QLabel *>(u"status"_s);
    auto *uploadButton = ftp.findChild<QPushButton *>(u"uploadButton"_s);
    auto *folderList = ftp.findChild<QListWidget *>(u"folderList"_s);
    QDir().mkpath(server.root() + u"/site"_s);
    ServerProfile good = testSite(server.port());
    // A first good connection fills the folder list, so the failed connection below is seen to
    // clear it.
    ASSERT_TRUE(ftp.connectProfile(good));
    QTRY_VERIFY_WITH_TIMEOUT(folderList->count() > 0, 10000);
    MessageBox::clearHistory();

    ServerProfile closed = testSite(closedPort());
    EXPECT_FALSE(ftp.connectProfile(closed));
    // A failed connection also resets the path label and the status, and leaves upload
    // unavailable.
    EXPECT_EQ(folderList->count(), 0); // the other server's folders are not this one's
    EXPECT_EQ(ftp.findChild<QLabel *>(u"remotePath"_s)->text(), u"Remote Path:"_s);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().startsWith(ServerConnector::FailedText)) << MessageBox::lastText().toStdString();
    // The message names the host and gives the reason after the connector's own heading.
    EXPECT_TRUE(MessageBox::lastText().contains(u"Host: 127.0.0.1"_s));
    EXPECT_TRUE(MessageBox::lastText().contains(u"Could not connect to the server: "_s));
    EXPECT_EQ(status->text(), u"Error Connecting"_s);
    EXPECT_FALSE(uploadButton->isEnabled());

    // One message for a refused login, with the server's words.
    MessageBox::clearHistory();
    ServerProfile wrong = testSite(server.port());
    wrong.password = u"wrong"_s;
    EXPECT_FALSE(ftp.connectProfile(wrong));
    // Exactly one box: the refused login is not reported a second time as a connection failure.
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().startsWith(GalleryUploader::LoginErrorText));
    EXPECT_TRUE(MessageBox::lastText().contains(u"The server replied: 530 "_s)) << MessageBox::lastText().toStdString();
    EXPECT_FALSE(uploadButton->isEnabled());

    // A host name is the user's, a reply the server's: neither makes the message rich text.
    MessageBox::clearHistory();
    ServerProfile odd = testSite(closedPort());
    // Markup in the host name must come out as plain text in the message.
    odd.hostName = u"<b>odd</b>.invalid"_s;
    EXPECT_FALSE(ftp.connectProfile(odd));
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_FALSE(Qt::mightBeRichText(MessageBox::lastText())) << MessageBox::lastText().toStdString();
}

// Closing the window while the server keeps the connection waiting ends it, without a message.
// "Save Password" off: the window asks for the password instead of logging in without one, and
// a cancelled prompt connects nowhere and says nothing more.
TEST_F(UploadWindows, RemoteServerWindowAsksForAPasswordThatIsNotStored)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    QDir().mkpath(server.root() + u"/site"_s);
    RemoteServerWindow ftp;
    ftp.show();
    PasswordPrompt::clearHistory();
    ServerProfile site = testSite(server.port());
    // No stored password and saving off: connecting has to prompt.
    site.savePassword = false;
    site.password.clear();

    // std::nullopt answers the prompt as cancelled.
    PasswordPrompt::setNextAnswer(std::nullopt);
    ServerProfile cancelled = site;
    EXPECT_FALSE(ftp.connectProfile(cancelled));
    // The cancelled prompt still counts as asked once, and shows no message after it.
    EXPECT_EQ(PasswordPrompt::askedCount(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::lastText().toStdString();

    PasswordPrompt::setNextAnswer(u"secret"_s);
    ServerProfile answered = site;
    EXPECT_TRUE(ftp.connectProfile(answered));
    // The answered prompt is the second ask, and its password logs in.
    EXPECT_EQ(PasswordPrompt::askedCount(), 2);
    // Closed so the next profile starts a new connection.
    ftp.closeConnection();

    // A stored password, or an anonymous login, is not asked for.
    ServerProfile stored = testSite(server.port());
    EXPECT_TRUE(ftp.connectProfile(stored));
    // The count stays at 2: a stored password is used without asking.
    EXPECT_EQ(PasswordPrompt::askedCount(), 2);
    PasswordPrompt::clearHistory();
}

TEST_F(UploadWindows, RemoteServerWindowClosedWhileConnectingSaysNothing)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    ::kill(pid_t(server.processId()), SIGSTOP);
    RemoteServerWindow ftp;
    ftp.show();
    auto *uploadButton = ftp.findChild<QPushButton *>(u"uploadButton"_s);
    bool uploadOffered = true;
    QTimer::singleShot(200, &ftp, [&] {
        // Taken while connecting, so a button enabled before the session opened would be caught.
        uploadOffered = uploadButton->isEnabled();
        ftp.findChild<QPushButton *>(u"closeButton"_s)->click();
    });
    ServerProfile site = testSite(server.port());
    // Closing the window makes the pending connection fail quietly: false, hidden, no upload, no
    // message.
    EXPECT_FALSE(ftp.connectProfile(site));
    EXPECT_FALSE(uploadOffered); // connecting is not connected
    EXPECT_FALSE(ftp.isVisible());
    EXPECT_FALSE(uploadButton->isEnabled());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::lastText().toStdString();
    ::kill(pid_t(server.processId()), SIGCONT);
}

// "Upload Files Here" is there only while a session is open and no upload runs; the upload shows
// its progress over every file and ends with a summary and a link to the page.
TEST_F(UploadWindows, RemoteServerWindowUploadsWithProgressSummaryAndLink)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    QDir().mkpath(server.root() + u"/www/trips"_s);
    SavedGallery saved;
    // The upload covers both the gallery's page files and its images. At least two images are
    // needed for the skip count checked later.
    const int fileCount = int(saved.gallery.uploadFiles().size() + saved.gallery.uploadImageFiles().size());
    ASSERT_GE(saved.gallery.uploadImageFiles().size(), 2);

    RemoteServerWindow ftp;
    ftp.setGallery(&saved.gallery);
    ftp.show();
    auto *uploadButton = ftp.findChild<QPushButton *>(u"uploadButton"_s);
    auto *progressText = ftp.findChild<QLabel *>(u"progressText"_s);
    auto *summary = ftp.findChild<QLabel *>(u"summary"_s);
    EXPECT_FALSE(uploadButton->isEnabled());

    ServerProfile site = testSite(server.port());
    // The server home is "/www", and the web address stands for it, so the page under "trips/"
    // gets a link below "/pictures".
    site.hostDirName = u"www"_s;
    site.webAddress = u"https://example.org/pictures"_s;
    ASSERT_TRUE(ftp.connectProfile(site)) << MessageBox::lastText().toStdString();
    EXPECT_TRUE(uploadButton->isEnabled());

    QList<bool> enabledWhileUploading;
    QStringList progressShown;
    // At each progress signal, records whether the button is offered and what the progress label
    // shows.
    QObject::connect(ftp.uploader(), &GalleryUploader::uploadProgress, &ftp, [&] {
        enabledWhileUploading << uploadButton->isEnabled();
        progressShown << progressText->text();
    });
    ftp.uploader()->session()->openFolder(u"trips/"_s);
    // openFolder finishes asynchronously; this waits until the session reports the folder.
    QTRY_VERIFY_WITH_TIMEOUT(ftp.uploader()->session()->remotePath() == u"/www/trips/"_s, 10000);
    ASSERT_EQ(ftp.uploader()->session()->remotePath(), u"/www/trips/"_s);
    uploadButton->click();
    // At the start, after every file and as bytes move: never offered while it runs.
    EXPECT_GE(enabledWhileUploading.size(), fileCount + 1);
    EXPECT_FALSE(enabledWhileUploading.contains(true));
    ASSERT_FALSE(progressShown.isEmpty());
    EXPECT_TRUE(progressShown.first().startsWith(u"0 of %1 files, 0 of "_s.arg(fileCount)))
        << progressShown.first().toStdString();
    EXPECT_TRUE(progressShown.last().startsWith(u"%1 of %1 files, "_s.arg(fileCount))) << progressShown.last().toStdString();
    EXPECT_TRUE(uploadButton->isEnabled());
    // The page on the server matches the saved one byte for byte.
    EXPECT_EQ(readFile(server.root() + u"/www/trips/myalbum.html"_s), readFile(saved.out.path() + u"/myalbum.html"_s));

    const QString sentAll = u"%1 sent, 0 skipped, 0 failed"_s.arg(fileCount);
    EXPECT_EQ(ftp.findChild<QLabel *>(u"status"_s)->text(), u"Done: "_s + sentAll + u'.');
    EXPECT_TRUE(summary->isVisible());
    EXPECT_TRUE(summary->text().contains(sentAll)) << summary->text().toStdString();
    // The link joins the web address, the folder below the home ("trips/") and the page name.
    EXPECT_TRUE(summary->text().contains(u"<a href=\"https://example.org/pictures/trips/myalbum.html\">"_s))
        << summary->text().toStdString();
    EXPECT_TRUE(summary->openExternalLinks());

    // Again, with the photos already there and the page missing on this side.
    const int images = int(saved.gallery.uploadImageFiles().size());
    ASSERT_TRUE(QFile::remove(saved.out.path() + u"/myalbum.html"_s));
    uploadButton->click();
    const UploadSummary again = ftp.uploader()->lastSummary();
    EXPECT_EQ(again.skipped, images);
    EXPECT_EQ(again.failed, 1);
    EXPECT_EQ(again.failedFiles, QStringList{u"myalbum.html"_s});
    EXPECT_EQ(again.sent, fileCount - images - 1);
    EXPECT_TRUE(summary->text().contains(u"%1 sent, %2 skipped, 1 failed"_s.arg(again.sent).arg(images)))
        << summary->text().toStdString();
    EXPECT_FALSE(summary->text().contains(u"href"_s)); // the page did not arrive

    ftp.closeConnection();
    // Without a session the button is withdrawn.
    EXPECT_FALSE(uploadButton->isEnabled());
}

TEST_F(UploadWindows, PageAddressFollowsTheFolderBelowTheWebAddress)
{
    const struct
    {
        const char *webAddress;
        const char *home;
        const char *folder;
        const char *expected;
    } cases[] = {
        {"https://example.org/gallery/", "/www/", "/www/", "https://example.org/gallery/myalbum.html"},
        {"https://example.org/gallery", "/www/", "/www/", "https://example.org/gallery/myalbum.html"},
        {"http://example.org", "/", "/", "http://example.org/myalbum.html"},
        {"example.org/g/", "/www/", "/www/", "http://example.org/g/myalbum.html"},
        {"https://example.org/g/", "/www/", "/www/a b/", "https://example.org/g/a%20b/myalbum.html"},
        {"https://example.org/g/?x=1#top", "/www/", "/www/", "https://example.org/g/myalbum.html"},
        {"https://example.org/g/", "/www/", "/other/", ""},
        {"https://example.org/g/", "/www/", "/wwwroot/", ""},
        {"", "/www/", "/www/", ""},
        {"javascript:alert(1)", "/", "/", ""},
        {"file:///etc/", "/", "/", ""},
    };
    for (const auto &c : cases) {
        const QUrl address = RemoteServerWindow::pageAddress(QString::fromUtf8(c.webAddress), QString::fromUtf8(c.home),
                                                             QString::fromUtf8(c.folder), u"myalbum.html"_s);
        EXPECT_EQ(address.toString(QUrl::FullyEncoded), QString::fromUtf8(c.expected)) << c.webAddress << " " << c.folder;
    }
}

TEST_F(UploadWindows, SitesWindowEditsTheWebAddressAndTransfers)
{
    {
        ServerProfileStore profiles;
        ServerProfile home = testSite(21);
        home.itemName = u"Home"_s;
        home.webAddress = u"https://example.org/"_s;
        home.simultaneousTransfers = 2;
        profiles.addProfile(home);
        ASSERT_TRUE(profiles.saveProfiles());
    }
    MySitesDialog servers;
    auto *tree = servers.findChild<QTreeWidget *>(u"profileTree"_s);
    // Selecting the profile fills the edit fields from it.
    tree->setCurrentItem(tree->topLevelItem(0));
    auto *webAddress = servers.findChild<QLineEdit *>(u"webAddress"_s);
    auto *transfers = servers.findChild<QSpinBox *>(u"simultaneousTransfers"_s);
    ASSERT_TRUE(webAddress && transfers);
    EXPECT_EQ(webAddress->text(), u"https://example.org/"_s);
    EXPECT_EQ(transfers->value(), 2);
    webAddress->setText(u"https://example.org/photos/"_s);
    transfers->setValue(8);
    // The spin box keeps a value above its maximum out, so 8 is what gets stored.
    transfers->setValue(9); // beyond the range
    // Emitting activated stands for the user choosing the protocol. Here the port is a line edit,
    // and it takes the implicit-SSL default of 990.
    emit servers.findChild<QComboBox *>(u"protocol"_s)->activated(ServerProfile::FtpSslImplicit);
    EXPECT_EQ(servers.findChild<QLineEdit *>(u"port"_s)->text(), u"990"_s);
    servers.saveAndClose();

    // A fresh store reads back what saveAndClose wrote.
    ServerProfileStore stored;
    stored.loadProfiles();
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.items().at(0).webAddress, u"https://example.org/photos/"_s);
    EXPECT_EQ(stored.items().at(0).simultaneousTransfers, 8);
    EXPECT_EQ(stored.items().at(0).port, 990);
}
