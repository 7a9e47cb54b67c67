#include "FtpTestServer.h"
#include "UploadTestSupport.h"
#include "GalleryUploader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

struct ModeCase
{
    const char *name;
    const char *tls;
    int protocol;
    bool noMlsd;
    bool passive;
};

class FtpUploadModes : public ::testing::TestWithParam<ModeCase>
{
};

// A first upload puts everything where the gallery expects it, images first and the page last; a
// second one skips every image already there and sends the top-level files again.
TEST_P(FtpUploadModes, UploadsGalleryThenSkipsExistingImages)
{
    const ModeCase mode = GetParam();
    FtpTestServer server({QString::fromLatin1(mode.tls), false, mode.noMlsd});
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    QDir().mkpath(server.root() + u"/site"_s);
    GalleryFolder gallery;

    ServerProfile profile = testProfile(server.port(), mode.protocol);
    profile.hostDirName = u"site"_s;
    profile.passiveMode = mode.passive;
    // pyftpdlib now and then leaves a connection unanswered while it opens an active data
    // connection for another one (lftp's parallel mirror meets the same): one connection here.
    if (!mode.passive)
        profile.simultaneousTransfers = 1;
    profile.trustedFingerprints = {server.certificateFingerprint()};
    GalleryUploader uploader;
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(profile)) << rec.log.join(u'\n').toStdString();
    EXPECT_EQ(uploader.session()->remotePath(), u"/site/"_s);
    EXPECT_EQ(rec.lastStatus(), u"Connected"_s);

    EXPECT_TRUE(uploader.upload(gallery.path(), gallery.files, gallery.images).isEmpty())
        << rec.log.join(u'\n').toStdString();
    EXPECT_EQ(rec.lastStatus(), u"Done."_s);
    for (const QString &f : gallery.files)
        EXPECT_EQ(readFile(server.root() + u"/site/"_s + f), GalleryFolder::fileContent(f)) << f.toStdString();
    for (const QString &f : gallery.images)
        EXPECT_EQ(readFile(server.root() + u"/site/images/"_s + f), GalleryFolder::imageContent(f));
    QStringList expectedOrder;
    for (const QString &f : gallery.images)
        expectedOrder << u"images/"_s + f;
    expectedOrder << u"myalbum.swf"_s << u"back.jpg"_s << u"default.mp3"_s << u"myalbum.xml"_s << u"myalbum.html"_s;
    EXPECT_EQ(rec.matching(u"UPLOADING: "_s), expectedOrder) << rec.log.join(u'\n').toStdString();
    EXPECT_TRUE(rec.log.contains(u"PASS ****"_s));
    EXPECT_FALSE(rec.log.join(u'\n').contains(u"secret"_s));
    const int total = int(gallery.files.size() + gallery.images.size());
    EXPECT_EQ(uploader.lastSummary().sent, total);
    EXPECT_EQ(uploader.lastSummary().skipped + uploader.lastSummary().failed, 0);
    EXPECT_TRUE(rec.progressAdvancedToTheEnd());

    rec.log.clear();
    rec.progress.clear();
    EXPECT_TRUE(uploader.upload(gallery.path(), gallery.files, gallery.images).isEmpty());
    EXPECT_EQ(rec.matching(u"NOT UPLOADING FILE EXISTS:  images/"_s), gallery.images);
    EXPECT_EQ(sorted(rec.matching(u"UPLOADING: "_s)), sorted(gallery.files));
    EXPECT_EQ(rec.lastStatus(), u"Done."_s);
    EXPECT_EQ(uploader.lastSummary().sent, gallery.files.size());
    EXPECT_EQ(uploader.lastSummary().skipped, gallery.images.size());
    EXPECT_TRUE(rec.progressAdvancedToTheEnd());
    uploader.disconnectFromServer();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FtpUploadModes,
    ::testing::Values(ModeCase{"FtpMlsd", "none", ServerProfile::Ftp, false, true},
                      ModeCase{"FtpList", "none", ServerProfile::Ftp, true, true},
                      ModeCase{"FtpActive", "none", ServerProfile::Ftp, false, false},
                      ModeCase{"FtpsControl", "explicit", ServerProfile::FtpSsl, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FtpUpload, AnonymousProfileLogsInAsAnonymousWhateverItsUserName)
{
    FtpTestServer server({u"none"_s, true, false});
    ASSERT_TRUE(server.isRunning());
    ServerProfile profile = testProfile(server.port());
    profile.anonymous = true;
    profile.username = u"someone"_s;
    profile.password = u"wrong"_s;
    GalleryUploader uploader;
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(profile)) << rec.log.join(u'\n').toStdString();
    EXPECT_TRUE(rec.log.contains(u"USER anonymous"_s));
    EXPECT_EQ(rec.loginFailed, 0);
}

TEST(FtpUpload, WrongPasswordBringsTheLoginMessage)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    ServerProfile profile = testProfile(server.port());
    profile.password = u"not the password"_s;
    GalleryUploader uploader;
    Recorder rec(uploader);
    EXPECT_FALSE(uploader.connectProfile(profile));
    EXPECT_EQ(rec.loginFailed, 1);
    EXPECT_EQ(rec.siteNotFound, 0);
    EXPECT_EQ(rec.lastStatus(), u"Error Connecting"_s);
}

TEST(FtpUpload, UnknownHostBringsTheSiteNotFoundMessage)
{
    ServerProfile profile = testProfile(21);
    profile.hostName = u"  no-such-host.invalid "_s;
    GalleryUploader uploader;
    Recorder rec(uploader);
    EXPECT_FALSE(uploader.connectProfile(profile));
    EXPECT_EQ(rec.siteNotFound, 1);
    EXPECT_TRUE(rec.log.contains(u"Host not found."_s));
    EXPECT_EQ(rec.lastStatus(), u"Error Connecting"_s);
    EXPECT_FALSE(uploader.session()->isConnected());
}

// A server that goes away in the middle of an upload: the files after that point are reported,
// one by one, and the upload does not claim to be done.
TEST(FtpUpload, ServerStoppedMidwayEndsWithTheFailureCount)
{
    auto server = std::make_unique<FtpTestServer>();
    ASSERT_TRUE(server->isRunning());
    GalleryFolder gallery;
    ServerProfile profile = testProfile(server->port());
    profile.timeout = 5;
    GalleryUploader uploader;
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(profile));
    int uploads = 0;
    QObject::connect(&uploader, &GalleryUploader::logLine, [&](const QString &line) {
        if (line.startsWith(u"UPLOADING: "_s) && ++uploads == 3)
            server->stop();
    });
    const QStringList failed = uploader.upload(gallery.path(), gallery.files, gallery.images);
    ASSERT_FALSE(failed.isEmpty());
    EXPECT_EQ(rec.lastStatus(), u"Done, %1 files could not be uploaded."_s.arg(failed.size()));
    EXPECT_EQ(rec.matching(u"COULD NOT UPLOAD: "_s), failed);
    EXPECT_TRUE(failed.contains(u"myalbum.html"_s));
    EXPECT_FALSE(rec.status.contains(u"Done."_s));
    const UploadSummary &summary = uploader.lastSummary();
    EXPECT_EQ(summary.failedFiles, failed);
    EXPECT_EQ(summary.failed, failed.size());
    EXPECT_EQ(summary.sent + summary.skipped + summary.failed, gallery.files.size() + gallery.images.size());
    EXPECT_TRUE(rec.progressAdvancedToTheEnd());
}

TEST(FtpUpload, UploadWhileNotConnectedUploadsNothingAndSaysSo)
{
    GalleryFolder gallery;
    GalleryUploader uploader;
    Recorder rec(uploader);
    EXPECT_EQ(uploader.upload(gallery.path(), gallery.files, gallery.images).size(),
              gallery.files.size() + gallery.images.size());
    EXPECT_TRUE(rec.matching(u"UPLOADING: "_s).isEmpty());
    EXPECT_FALSE(rec.status.contains(u"Done."_s));
    EXPECT_TRUE(rec.lastStatus().startsWith(u"Not connected"_s)) << rec.lastStatus().toStdString();
    EXPECT_EQ(uploader.lastSummary().failed, gallery.files.size() + gallery.images.size());
    EXPECT_EQ(uploader.lastSummary().sent, 0);
}

// A remote image is left alone only when it has the local size: another gallery's picture of the
// same name, or one a broken upload left half-written, is replaced. Both ways of asking the server.
TEST(FtpUpload, RemoteImageOfAnotherSizeIsSentAgain)
{
    for (const bool noMlsd : {false, true}) {
        SCOPED_TRACE(noMlsd ? "LIST" : "MLSD");
        FtpTestServer server({u"none"_s, false, noMlsd});
        ASSERT_TRUE(server.isRunning());
        GalleryFolder gallery;
        const QString remoteImages = server.root() + u"/site/images/"_s;
        const QByteArray cover = GalleryFolder::imageContent(u"cover.jpg"_s);
        writeFile(remoteImages + u"cover.jpg"_s, cover.left(cover.size() / 2)); // half-written
        writeFile(remoteImages + u"b.jpg"_s, "another gallery's picture");
        writeFile(remoteImages + u"b_t.jpg"_s, GalleryFolder::imageContent(u"b_t.jpg"_s)); // the same

        ServerProfile profile = testProfile(server.port());
        profile.hostDirName = u"site"_s;
        GalleryUploader uploader;
        Recorder rec(uploader);
        ASSERT_TRUE(uploader.connectProfile(profile));
        EXPECT_TRUE(uploader.upload(gallery.path(), gallery.files, gallery.images).isEmpty());
        EXPECT_EQ(rec.matching(u"NOT UPLOADING FILE EXISTS:  images/"_s), QStringList{u"b_t.jpg"_s});
        for (const QString &f : gallery.images)
            EXPECT_EQ(readFile(remoteImages + f), GalleryFolder::imageContent(f)) << f.toStdString();
    }
}

// A backslash is a folder separator to some servers; such a name is refused, the rest goes.
TEST(FtpUpload, NameWithABackslashIsNotSent)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    GalleryFolder gallery;
    const QString odd = u"a\\b.jpg"_s;
    writeFile(gallery.path() + u"/images/"_s + odd, "odd");
    gallery.images.append(odd);
    GalleryUploader uploader;
    Recorder rec(uploader);
    ServerProfile profile = testProfile(server.port());
    ASSERT_TRUE(uploader.connectProfile(profile));
    EXPECT_EQ(uploader.upload(gallery.path(), gallery.files, gallery.images), QStringList{u"images/"_s + odd});
    EXPECT_FALSE(QFileInfo::exists(server.root() + u"/images/"_s + odd));
    EXPECT_TRUE(QFileInfo::exists(server.root() + u"/myalbum.html"_s));
}

// A server that stops answering in the middle: the upload ends after the one timeout instead of
// waiting as long again for every file left. One connection, so that the files sent are known.
TEST(FtpUpload, HungServerEndsTheUploadAfterOneTimeout)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    GalleryFolder gallery;
    ServerProfile profile = testProfile(server.port());
    profile.timeout = 1;
    profile.simultaneousTransfers = 1;
    GalleryUploader uploader;
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(profile));
    QObject::connect(&uploader, &GalleryUploader::logLine, [&](const QString &line) {
        if (line.startsWith(u"UPLOADING: "_s) && rec.matching(u"UPLOADING: "_s).size() == 2)
            ::kill(pid_t(server.processId()), SIGSTOP);
    });
    const QStringList failed = uploader.upload(gallery.path(), gallery.files, gallery.images);
    ::kill(pid_t(server.processId()), SIGCONT);
    EXPECT_EQ(rec.matching(u"UPLOADING: "_s).size(), 2);
    EXPECT_EQ(failed.size(), gallery.files.size() + gallery.images.size() - 1);
    EXPECT_FALSE(rec.status.contains(u"Done."_s));
}

// The profile's folder is not on the server: nothing may land in the login folder instead.
TEST(FtpUpload, MissingInitialFolderEndsTheConnectUnlessCreated)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    ServerProfile profile = testProfile(server.port());
    profile.hostDirName = u"does/not/exist"_s;
    {
        GalleryUploader uploader;
        Recorder rec(uploader);
        EXPECT_FALSE(uploader.connectProfile(profile));
        EXPECT_FALSE(uploader.session()->isConnected());
        EXPECT_FALSE(rec.matching(u"The remote folder /does/not/exist"_s).isEmpty()) << rec.log.join(u'\n').toStdString();
    }
    {
        GalleryUploader uploader;
        QString asked;
        uploader.setCreateFolderQuestion([&asked](const QString &folder) {
            asked = folder;
            return true;
        });
        ASSERT_TRUE(uploader.connectProfile(profile));
        EXPECT_EQ(asked, u"/does/not/exist"_s);
        EXPECT_EQ(uploader.session()->remotePath(), u"/does/not/exist/"_s);
        EXPECT_TRUE(QFileInfo(server.root() + u"/does/not/exist"_s).isDir());
    }
}

struct LoginCase
{
    const char *name;
    const char *user;
    const char *password;
};

class FtpLogin : public ::testing::TestWithParam<LoginCase>
{
};

// After a connection with one profile, another profile without a stored user name or password
// logs in with what it has, never with the previous profile's login.
TEST_P(FtpLogin, NextProfileNeverGetsThePreviousLogin)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    GalleryUploader uploader;
    Recorder rec(uploader);
    ServerProfile first = testProfile(server.port());
    ASSERT_TRUE(uploader.connectProfile(first));
    ServerProfile next = testProfile(server.port());
    next.itemName = u"Other Site"_s;
    next.username = QString::fromLatin1(GetParam().user);
    next.password = QString::fromLatin1(GetParam().password);
    next.savePassword = false;
    EXPECT_FALSE(uploader.connectProfile(next));
    EXPECT_FALSE(rec.log.contains(u"USER tester"_s) && rec.log.contains(u"230 Login successful."_s))
        << rec.log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Profiles, FtpLogin,
                         ::testing::Values(LoginCase{"NoPassword", "tester", ""},
                                           LoginCase{"NoUserName", "", "secret"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The proxy's login goes out in a CONNECT request; the log shows that it was sent, not what.
TEST(FtpUpload, ProxyLoginIsMaskedInTheLog)
{
    QTcpServer proxyServer; // takes the request and never answers
    ASSERT_TRUE(proxyServer.listen(QHostAddress::LocalHost));
    ProxySettings proxy;
    proxy.hostName = u"127.0.0.1"_s;
    proxy.port = QString::number(proxyServer.serverPort());
    proxy.type = u"Web Standard"_s;
    proxy.login = u"proxyuser"_s;
    proxy.password = u"proxysecret"_s;
    GalleryUploader uploader;
    uploader.setProxy(proxy);
    Recorder rec(uploader);
    ServerProfile profile = testProfile(21);
    profile.timeout = 1;
    EXPECT_FALSE(uploader.connectProfile(profile));
    const QString log = rec.log.join(u'\n');
    EXPECT_TRUE(log.contains(u"Proxy-Authorization: ****"_s)) << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromLatin1(QByteArray("proxyuser:proxysecret").toBase64())));
    EXPECT_FALSE(log.contains(u"proxysecret"_s));
}

// A server that accepts the connection and then never says a word.
TEST(FtpUpload, SilentServerEndsTheConnectAfterTheProfileTimeout)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    ServerProfile profile = testProfile(silent.serverPort());
    profile.timeout = 1;
    GalleryUploader uploader;
    Recorder rec(uploader);
    EXPECT_FALSE(uploader.connectProfile(profile));
    EXPECT_TRUE(rec.log.contains(u"The server did not answer within 1 seconds."_s)) << rec.log.join(u'\n').toStdString();
}

TEST(FtpUpload, UntrustedCertificateIsRefusedUnlessTrusted)
{
    FtpTestServer server({u"explicit"_s, false, false});
    ASSERT_TRUE(server.isRunning());
    ASSERT_FALSE(server.certificateFingerprint().isEmpty());
    ServerProfile profile = testProfile(server.port(), ServerProfile::FtpSsl);

    {   // nobody to ask: refused, and no password went out
        GalleryUploader uploader;
        Recorder rec(uploader);
        EXPECT_FALSE(uploader.connectProfile(profile));
        EXPECT_FALSE(rec.log.contains(u"PASS ****"_s));
        EXPECT_TRUE(rec.log.join(u'\n').contains(server.certificateFingerprint()));
    }
    {   // the user cancels
        GalleryUploader uploader;
        QString asked;
        uploader.setTrustQuestion([&](const QString &fp, const QString &) {
            asked = fp;
            return GalleryUploader::TrustChoice::Cancel;
        });
        EXPECT_FALSE(uploader.connectProfile(profile));
        EXPECT_EQ(asked, server.certificateFingerprint());
    }
    {   // trusted once: connects, the profile keeps nothing, and the next connection asks again
        GalleryUploader uploader;
        int asked = 0;
        uploader.setTrustQuestion([&asked](const QString &, const QString &) {
            ++asked;
            return GalleryUploader::TrustChoice::Once;
        });
        EXPECT_TRUE(uploader.connectProfile(profile));
        EXPECT_TRUE(profile.trustedFingerprints.isEmpty());
        uploader.disconnectFromServer();
        EXPECT_TRUE(uploader.connectProfile(profile));
        EXPECT_EQ(asked, 2);
    }
    {   // trusted always: remembered with the profile, and later connections need no question
        GalleryUploader uploader;
        uploader.setTrustQuestion([](const QString &, const QString &) { return GalleryUploader::TrustChoice::Always; });
        EXPECT_TRUE(uploader.connectProfile(profile));
        EXPECT_EQ(profile.trustedFingerprints, QStringList{server.certificateFingerprint()});
    }
    GalleryUploader later;
    EXPECT_TRUE(later.connectProfile(profile));
}

struct ProxyCase
{
    const char *type;
    const char *expectedLog; // empty: only that the connection fails
};

class FtpProxy : public ::testing::TestWithParam<ProxyCase>
{
};

// The proxy reaches the session: a proxy that is not there makes the connection fail, and a
// relay is refused as unsupported before anything is sent.
TEST_P(FtpProxy, ProxySettingsApplyWhenAHostIsSet)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 deadPort = closed.serverPort();
    closed.close();

    ProxySettings proxy;
    proxy.hostName = u"127.0.0.1"_s;
    proxy.port = QString::number(deadPort);
    proxy.type = QString::fromLatin1(GetParam().type);
    GalleryUploader uploader;
    uploader.setProxy(proxy);
    Recorder rec(uploader);
    ServerProfile profile = testProfile(server.port());
    EXPECT_FALSE(uploader.connectProfile(profile));
    EXPECT_FALSE(rec.log.contains(u"USER tester"_s));
    if (*GetParam().expectedLog) {
        EXPECT_TRUE(rec.log.contains(QString::fromLatin1(GetParam().expectedLog))) << rec.log.join(u'\n').toStdString();
    }

    GalleryUploader direct;
    EXPECT_TRUE(direct.connectProfile(profile)); // no proxy host: straight to the server
}

INSTANTIATE_TEST_SUITE_P(Types, FtpProxy,
                         ::testing::Values(ProxyCase{"Socks4", ""}, ProxyCase{"Socks4a", ""},
                                           ProxyCase{"Socks5", ""}, ProxyCase{"Web Standard", ""},
                                           ProxyCase{"Relay", "Relay proxies are not supported."}),
                         [](const auto &info) {
                             std::string n = info.param.type;
                             std::erase(n, ' ');
                             return n;
                         });
