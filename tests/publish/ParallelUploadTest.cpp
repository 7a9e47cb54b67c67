#include "FtpTestServer.h"
#include "SshTestServer.h"
#include "UploadTestSupport.h"
#include "VsftpdTestServer.h"
#include "GalleryUploader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class Server { PyftpdlibMlsd, PyftpdlibList, Vsftpd, OpenSsh };

// Points HOME at the SSH test server's client key for as long as it lives.
class HomeOverride
{
public:
    explicit HomeOverride(const QString &home) : m_old(qgetenv("HOME")) { qputenv("HOME", home.toUtf8()); }
    ~HomeOverride() { qputenv("HOME", m_old); }

private:
    QByteArray m_old;
};

// One of the test servers, with a profile that uploads into its "site" folder over four
// connections.
struct TestSite
{
    std::unique_ptr<FtpTestServer> ftp;
    std::unique_ptr<VsftpdTestServer> vsftpd;
    std::unique_ptr<SshTestServer> ssh;
    std::unique_ptr<HomeOverride> home;
    ServerProfile profile;
    QString folder; // the upload folder, on this machine
    QString knownHosts;
    QString error;

    TestSite(Server server, int maxConnections = 0, int dropStor = 0)
    {
        switch (server) {
        case Server::PyftpdlibMlsd:
        case Server::PyftpdlibList:
            ftp = std::make_unique<FtpTestServer>(
                FtpTestServer::Options{u"none"_s, false, server == Server::PyftpdlibList, maxConnections, dropStor});
            error = ftp->isRunning() ? QString() : u"pyftpdlib: "_s + ftp->error();
            profile = testProfile(ftp->port());
            profile.hostDirName = u"site"_s;
            folder = ftp->root() + u"/site"_s;
            break;
        case Server::Vsftpd:
            vsftpd = std::make_unique<VsftpdTestServer>(VsftpdTestServer::Tls::ExplicitData, maxConnections);
            error = vsftpd->isRunning() ? QString() : u"vsftpd: "_s + vsftpd->error();
            profile = testProfile(vsftpd->port(), ServerProfile::FtpSslData);
            profile.anonymous = vsftpd->anonymous();
            profile.hostDirName = u"site"_s;
            profile.trustedFingerprints = {vsftpd->certificateFingerprint()};
            folder = vsftpd->root() + u"/site"_s;
            break;
        case Server::OpenSsh:
            ssh = std::make_unique<SshTestServer>();
            error = ssh->isRunning() ? QString() : u"sshd: "_s + ssh->error();
            home = std::make_unique<HomeOverride>(ssh->home());
            profile = testProfile(ssh->port(), ServerProfile::Sftp);
            profile.username = qEnvironmentVariable("USER", u"root"_s);
            profile.hostDirName = ssh->root() + u"/site"_s;
            profile.trustedFingerprints = {ssh->hostKeyFingerprint()};
            knownHosts = ssh->knownHostsFile();
            folder = ssh->root() + u"/site"_s;
            break;
        }
        profile.simultaneousTransfers = 4;
        QDir().mkpath(folder);
    }

    void prepare(GalleryUploader &uploader) const
    {
        if (!knownHosts.isEmpty())
            uploader.setKnownHostsFile(knownHosts);
    }
};

// A gallery with enough images to keep four connections busy.
void addImages(GalleryFolder &gallery, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString name = u"photo%1.jpg"_s.arg(i, 2, 10, QChar(u'0'));
        writeFile(gallery.path() + u"/images/"_s + name, GalleryFolder::imageContent(name));
        gallery.images.append(name);
    }
}

QString remotePath(const QString &folder, const QString &local)
{
    return folder + u'/' + local;
}

QByteArray localContent(const QString &local)
{
    return local.startsWith(u"images/"_s) ? GalleryFolder::imageContent(local.mid(7)) : GalleryFolder::fileContent(local);
}

QStringList everyFile(const GalleryFolder &gallery)
{
    QStringList all;
    for (const QString &f : gallery.images)
        all << u"images/"_s + f;
    return all + gallery.files;
}

// Looks at the server when the first top-level file is about to go: every image must be there
// whole by then, so that no visitor gets a page whose pictures are missing.
struct TopLevelWatch
{
    bool sawTopLevel = false;
    QStringList missingImages;

    TopLevelWatch(GalleryUploader &uploader, const GalleryFolder &gallery, const QString &folder)
    {
        QObject::connect(&uploader, &GalleryUploader::logLine, [this, &gallery, folder](const QString &line) {
            if (sawTopLevel || !line.startsWith(u"UPLOADING: "_s) || line.startsWith(u"UPLOADING: images/"_s))
                return;
            sawTopLevel = true;
            for (const QString &f : gallery.images) {
                if (readFile(remotePath(folder, u"images/"_s + f)) != GalleryFolder::imageContent(f))
                    missingImages.append(f);
            }
        });
    }
};

QString joined(const QStringList &log)
{
    return log.join(u'\n');
}

// The parent of each running process, from /proc.
QHash<qint64, qint64> parents()
{
    QHash<qint64, qint64> out;
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray stat = readFile(u"/proc/"_s + entry + u"/stat"_s);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            out.insert(pid, fields.at(1).toLongLong());
    }
    return out;
}

// The processes a server that forks for each connection (vsftpd, sshd) runs for its
// connections: one root each, the oldest first.
QList<qint64> connections(qint64 listener)
{
    QList<qint64> roots;
    const QHash<qint64, qint64> parent = parents();
    for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
        if (it.value() == listener)
            roots.append(it.key());
    }
    std::sort(roots.begin(), roots.end());
    return roots;
}

// Sends a signal to every process of one connection.
void signalConnection(qint64 root, int signal)
{
    const QHash<qint64, qint64> parent = parents();
    for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
        for (qint64 p = it.key(); p > 1; p = parent.value(p, 0)) {
            if (p == root) {
                ::kill(pid_t(it.key()), signal);
                break;
            }
        }
    }
}

} // namespace

struct ServerCase
{
    const char *name;
    Server server;
};

class ParallelUpload : public ::testing::TestWithParam<ServerCase>
{
};

// Over four connections the gallery arrives whole and byte for byte, the top-level files only
// after every image, and the log tells the connections apart; the next upload skips every image.
TEST_P(ParallelUpload, ArrivesCompleteAndIdenticalWithTheTopLevelFilesLast)
{
    TestSite site(GetParam().server);
    ASSERT_TRUE(site.error.isEmpty()) << site.error.toStdString();
    GalleryFolder gallery;
    addImages(gallery, 20);
    GalleryUploader uploader;
    site.prepare(uploader);
    Recorder rec(uploader);
    TopLevelWatch watch(uploader, gallery, site.folder);
    ASSERT_TRUE(uploader.connectProfile(site.profile)) << joined(rec.log).toStdString();

    EXPECT_TRUE(uploader.upload(gallery.path(), gallery.files, gallery.images).isEmpty()) << joined(rec.log).toStdString();
    for (const QString &f : everyFile(gallery))
        EXPECT_EQ(readFile(remotePath(site.folder, f)), localContent(f)) << f.toStdString();
    EXPECT_TRUE(watch.sawTopLevel);
    EXPECT_EQ(watch.missingImages, QStringList());
    EXPECT_EQ(uploader.lastSummary().sent, everyFile(gallery).size());
    EXPECT_TRUE(rec.progressAdvancedToTheEnd());
    // Each image line names its connection; the first connection sends some of them, the
    // others log in meanwhile and take their share.
    const QStringList tagged = rec.matching(u"[1] UPLOADING: images/"_s) + rec.matching(u"[2] UPLOADING: images/"_s)
        + rec.matching(u"[3] UPLOADING: images/"_s) + rec.matching(u"[4] UPLOADING: images/"_s);
    EXPECT_EQ(sorted(tagged), sorted(gallery.images)) << joined(rec.log).toStdString();
    EXPECT_FALSE(rec.matching(u"[1] UPLOADING: "_s).isEmpty());
    EXPECT_EQ(rec.lastStatus(), u"Done."_s);

    rec.log.clear();
    EXPECT_TRUE(uploader.upload(gallery.path(), gallery.files, gallery.images).isEmpty()) << joined(rec.log).toStdString();
    EXPECT_EQ(rec.matching(u"NOT UPLOADING FILE EXISTS:  images/"_s), gallery.images);
    EXPECT_EQ(uploader.lastSummary().skipped, gallery.images.size());
    EXPECT_TRUE(rec.matching(u"[2] "_s).isEmpty()) << joined(rec.log).toStdString(); // nothing to share: no second login
    uploader.disconnectFromServer();
}

INSTANTIATE_TEST_SUITE_P(Servers, ParallelUpload,
                         ::testing::Values(ServerCase{"PyftpdlibMlsd", Server::PyftpdlibMlsd},
                                           ServerCase{"PyftpdlibList", Server::PyftpdlibList},
                                           ServerCase{"Vsftpd", Server::Vsftpd},
                                           ServerCase{"OpenSsh", Server::OpenSsh}),
                         [](const auto &info) { return std::string(info.param.name); });

class LimitedServer : public ::testing::TestWithParam<ServerCase>
{
};

// A server that lets one address hold two connections refuses the other two logins (421); the
// upload goes on with the two it has, and nothing is missing or counted as failed.
TEST_P(LimitedServer, TwoConnectionsStillGetEverything)
{
    TestSite site(GetParam().server, 2);
    ASSERT_TRUE(site.error.isEmpty()) << site.error.toStdString();
    GalleryFolder gallery;
    addImages(gallery, 12);
    GalleryUploader uploader;
    site.prepare(uploader);
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(site.profile)) << joined(rec.log).toStdString();

    EXPECT_TRUE(uploader.upload(gallery.path(), gallery.files, gallery.images).isEmpty()) << joined(rec.log).toStdString();
    EXPECT_TRUE(joined(rec.log).contains(u"421"_s)) << joined(rec.log).toStdString();
    for (const QString &f : everyFile(gallery))
        EXPECT_EQ(readFile(remotePath(site.folder, f)), localContent(f)) << f.toStdString();
    EXPECT_EQ(uploader.lastSummary().sent, everyFile(gallery).size());
    EXPECT_EQ(uploader.lastSummary().failed, 0);
    EXPECT_EQ(rec.lastStatus(), u"Done."_s);
}

INSTANTIATE_TEST_SUITE_P(Servers, LimitedServer,
                         ::testing::Values(ServerCase{"Pyftpdlib", Server::PyftpdlibMlsd},
                                           ServerCase{"Vsftpd", Server::Vsftpd}),
                         [](const auto &info) { return std::string(info.param.name); });

// The server breaks off the connection that sends the third file. With other connections left,
// that file goes again over one of them and nothing fails; with none left, the summary names
// exactly the files that are not on the server.
TEST(ParallelUploadDrop, BrokenConnectionHandsItsFileToAnother)
{
    for (const int connections : {4, 1}) {
        SCOPED_TRACE(connections);
        TestSite site(Server::PyftpdlibMlsd, 0, 3);
        ASSERT_TRUE(site.error.isEmpty()) << site.error.toStdString();
        site.profile.simultaneousTransfers = connections;
        GalleryFolder gallery;
        addImages(gallery, 12);
        GalleryUploader uploader;
        Recorder rec(uploader);
        ASSERT_TRUE(uploader.connectProfile(site.profile)) << joined(rec.log).toStdString();

        const QStringList failed = uploader.upload(gallery.path(), gallery.files, gallery.images);
        const UploadSummary &summary = uploader.lastSummary();
        EXPECT_TRUE(joined(rec.log).contains(u"The connection to the server was lost"_s)) << joined(rec.log).toStdString();
        EXPECT_EQ(summary.failedFiles, failed);
        EXPECT_EQ(summary.failed, failed.size());
        EXPECT_EQ(summary.sent + summary.failed, everyFile(gallery).size());
        for (const QString &f : everyFile(gallery)) {
            const bool arrived = readFile(remotePath(site.folder, f)) == localContent(f);
            EXPECT_NE(arrived, failed.contains(f)) << f.toStdString();
        }
        if (connections > 1) {
            EXPECT_TRUE(failed.isEmpty()) << joined(rec.log).toStdString();
            EXPECT_EQ(rec.lastStatus(), u"Done."_s);
        } else {
            EXPECT_FALSE(failed.isEmpty());
        }
    }
}

// A server that stops answering altogether: every connection gives up after the one timeout,
// and nothing is sent after the images, not even the page.
TEST(ParallelUploadDrop, HungServerEndsEveryConnection)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    GalleryFolder gallery;
    addImages(gallery, 12);
    ServerProfile profile = testProfile(server.port());
    profile.timeout = 1;
    profile.simultaneousTransfers = 4;
    GalleryUploader uploader;
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(profile));
    QObject::connect(&uploader, &GalleryUploader::logLine, [&](const QString &line) {
        if (line.contains(u"UPLOADING: "_s) && rec.matching(u"UPLOADING: "_s).size() == 2)
            ::kill(pid_t(server.processId()), SIGSTOP);
    });
    const QStringList failed = uploader.upload(gallery.path(), gallery.files, gallery.images);
    ::kill(pid_t(server.processId()), SIGCONT);
    for (const QString &f : gallery.files) {
        EXPECT_TRUE(failed.contains(f));
        EXPECT_FALSE(rec.matching(u"UPLOADING: "_s).contains(f)) << joined(rec.log).toStdString();
    }
    EXPECT_EQ(uploader.lastSummary().failed, failed.size());
    EXPECT_FALSE(rec.status.contains(u"Done."_s));
}

// A picture the gallery uses twice is sent once: two connections writing the same remote file
// at once would leave a mix of both.
TEST(ParallelUploadDrop, PictureListedTwiceIsSentOnce)
{
    TestSite site(Server::PyftpdlibMlsd);
    ASSERT_TRUE(site.error.isEmpty()) << site.error.toStdString();
    GalleryFolder gallery;
    addImages(gallery, 8);
    const QStringList unique = gallery.images;
    gallery.images += unique;
    GalleryUploader uploader;
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(site.profile));
    EXPECT_TRUE(uploader.upload(gallery.path(), gallery.files, gallery.images).isEmpty()) << joined(rec.log).toStdString();
    EXPECT_EQ(sorted(rec.matching(u"UPLOADING: images/"_s)), sorted(unique));
    EXPECT_EQ(uploader.lastSummary().sent, unique.size() + gallery.files.size());
    for (const QString &f : unique)
        EXPECT_EQ(readFile(remotePath(site.folder, u"images/"_s + f)), GalleryFolder::imageContent(f));
}

class BrokenConnection : public ::testing::TestWithParam<ServerCase>
{
};

// vsftpd and sshd run each connection in processes of their own: killing those of the second
// connection as soon as it starts a file breaks it off as a failing link would. Its file goes
// again, everything arrives, and nothing is counted as failed.
TEST_P(BrokenConnection, ItsFileGoesAgainOverAnother)
{
    TestSite site(GetParam().server);
    ASSERT_TRUE(site.error.isEmpty()) << site.error.toStdString();
    site.profile.simultaneousTransfers = 2; // the newest connection is the one that starts
    const qint64 listener = site.vsftpd ? site.vsftpd->processId() : site.ssh->processId();
    GalleryFolder gallery;
    addImages(gallery, 40);
    GalleryUploader uploader;
    site.prepare(uploader);
    Recorder rec(uploader);
    ASSERT_TRUE(uploader.connectProfile(site.profile)) << joined(rec.log).toStdString();
    // An SSH login takes longer than sending the whole gallery over the first connection: that
    // one waits until the second has started a file, which then breaks.
    const bool holdFirst = site.ssh != nullptr;
    qint64 first = 0;
    bool killed = false;
    QObject::connect(&uploader, &GalleryUploader::logLine, [&](const QString &line) {
        if (!first && holdFirst && line.startsWith(u"[1] UPLOADING: images/"_s)) {
            first = connections(listener).value(0);
            signalConnection(first, SIGSTOP);
        } else if (!killed && line.startsWith(u"[2] UPLOADING: images/"_s)) {
            const QList<qint64> roots = connections(listener);
            killed = roots.size() > 1 && roots.last() != first;
            if (killed)
                signalConnection(roots.last(), SIGKILL);
            if (first)
                signalConnection(first, SIGCONT);
        }
    });

    const QStringList failed = uploader.upload(gallery.path(), gallery.files, gallery.images);
    ASSERT_TRUE(killed) << joined(rec.log).toStdString();
    // Either the put met the broken connection and its file moved to the first one, or the
    // kill came before the put and libcurl, finding the connection dead, made a new one (SFTP
    // logs no commands to tell which).
    const bool handedOver = joined(rec.log).contains(u"[2] This connection is not used any more"_s);
    const bool loggedInAgain = rec.log.count(u"[2] PWD"_s) > 1;
    EXPECT_TRUE(handedOver || loggedInAgain || site.ssh) << joined(rec.log).toStdString();
    EXPECT_TRUE(failed.isEmpty()) << joined(rec.log).toStdString();
    EXPECT_EQ(uploader.lastSummary().failed, 0);
    EXPECT_EQ(uploader.lastSummary().sent, everyFile(gallery).size());
    for (const QString &f : everyFile(gallery))
        EXPECT_EQ(readFile(remotePath(site.folder, f)), localContent(f)) << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, BrokenConnection,
                         ::testing::Values(ServerCase{"Vsftpd", Server::Vsftpd}, ServerCase{"OpenSsh", Server::OpenSsh}),
                         [](const auto &info) { return std::string(info.param.name); });
