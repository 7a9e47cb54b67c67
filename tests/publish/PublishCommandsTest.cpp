/*
 * Runs the built command-line tool as a child process and checks its profiles, build and upload
 * commands end to end against a local FTP test server. cli() runs the tool with a per-user config
 * folder of the fixture's own and the offscreen Qt platform, feeds standard input, which answers
 * the password prompt, and collects the exit code and both output streams. Profiles written by one
 * run stay in that folder for later runs in the same test. ServerProfileStore opened on
 * settingsFile() reads the same file, which is how the tests show the tool and the designer share
 * one store. A test can change m_env before a run to imitate a machine without a desktop session.
 */
#include "FtpTestServer.h"
#include "ServerProfileStore.h"
#include "SettingsStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// fotovia-cli with its own per-user settings folder.
class PublishCommands : public ::testing::Test
{
protected:
    // Starts a fresh process for each call, so every run reads the settings back from disk.
    ProcessResult cli(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess p;
        QProcessEnvironment env = m_env;
        env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(env);
        p.start(builtAppFolder() + u"/fotovia-cli"_s, arguments);
        p.write(input);
        // Closing standard input marks the end of the typed text, so a prompt never waits for
        // more.
        p.closeWriteChannel();
        ProcessResult r;
        // Waits up to 120 seconds. On a timeout the process is killed and reaped, and a default
        // ProcessResult with no output is returned.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    // The settings file that the designer writes for the same user.
    QString settingsFile() const { return m_config.path() + u"/Pellicon Software/Pellicon Photo Albums.ini"_s; }
    QTemporaryDir m_config;
    // A copy of the environment taken when the fixture is built. Changes made in a test apply only
    // to the runs after them.
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
};

TEST_F(PublishCommands, AddsListsAndUploadsWithAProfile)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    QDir().mkpath(server.root() + u"/www"_s);
    const QString port = QString::number(server.port());

    // The password comes on standard input, not as an argument.
    ProcessResult r = cli({u"profiles"_s, u"add"_s, u"Local Test"_s, u"--host"_s, u"127.0.0.1"_s, u"--port"_s, port,
                           u"--user"_s, u"tester"_s, u"--folder"_s, u"www"_s}, "secret\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A second profile with an existing name is refused.
    r = cli({u"profiles"_s, u"add"_s, u"Local Test"_s, u"--host"_s, u"other"_s}, "x\n");
    EXPECT_EQ(r.exitCode, 1);
    // A name that differs only in letter case is refused too.
    r = cli({u"profiles"_s, u"add"_s, u"LOCAL TEST"_s, u"--host"_s, u"other"_s}, "x\n");
    EXPECT_EQ(r.exitCode, 1); // one key in the store: it would overwrite the first
    // A name with a path separator is refused with its own message.
    r = cli({u"profiles"_s, u"add"_s, u"Local/Test"_s, u"--host"_s, u"other"_s}, "x\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"cannot contain"_s)) << r.err.toStdString();
    r = cli({u"profiles"_s});
    EXPECT_EQ(r.exitCode, 0);
    // Each profile prints as one line of name, host:port, protocol and user, separated by tabs.
    // The password never appears.
    EXPECT_EQ(r.out, u"Local Test\t127.0.0.1:%1\tFTP\ttester\n"_s.arg(port));
    EXPECT_FALSE(r.out.contains(u"secret"_s));

    QTemporaryDir galleryDir;
    const QString xml = galleryDir.path() + u"/myalbum.xml"_s;
    const QString photos = galleryDir.path() + u"/photos"_s;
    QDir().mkpath(photos);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    ASSERT_TRUE(picture.save(photos + u"/harbour.jpg"_s));
    r = cli({u"build"_s, photos, xml});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // With no remote folder given, the upload goes to the profile's "www" folder.
    r = cli({u"upload"_s, xml, u"--profile"_s, u"Local Test"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(server.root() + u"/www/myalbum.xml"_s));
    EXPECT_TRUE(QFileInfo::exists(server.root() + u"/www/myalbum.html"_s));
    for (const QString &image : {u"harbour.jpg"_s, u"harbour_s.jpg"_s})
        EXPECT_EQ(readFile(server.root() + u"/www/images/"_s + image), readFile(galleryDir.path() + u"/images/"_s + image));
    EXPECT_TRUE(r.err.contains(u"UPLOADING: myalbum.xml"_s));
    // The FTP log masks the password sent with PASS.
    EXPECT_TRUE(r.err.contains(u"PASS ****"_s));
    EXPECT_FALSE(r.err.contains(u"secret"_s));
    EXPECT_TRUE(r.err.trimmed().endsWith(u"Done."_s)) << r.err.toStdString();

    QDir().mkpath(server.root() + u"/elsewhere"_s);
    // --remote-dir replaces the profile's folder for this run only.
    r = cli({u"upload"_s, xml, u"--profile"_s, u"Local Test"_s, u"--remote-dir"_s, u"/elsewhere"_s});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(server.root() + u"/elsewhere/myalbum.xml"_s));

    // With two connections the log names the connection of each image; with one it has no need.
    for (const QString &connections : {u"2"_s, u"1"_s}) {
        const QString folder = u"/twice"_s + connections;
        QDir().mkpath(server.root() + folder);
        r = cli({u"upload"_s, xml, u"--profile"_s, u"Local Test"_s, u"--remote-dir"_s, folder, u"--connections"_s, connections});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        for (const QString &image : {u"harbour.jpg"_s, u"harbour_s.jpg"_s})
            EXPECT_EQ(readFile(server.root() + folder + u"/images/"_s + image), readFile(galleryDir.path() + u"/images/"_s + image));
        // Only with two connections does the log carry the "[1] " connection prefix on image
        // uploads.
        EXPECT_EQ(r.err.contains(u"[1] UPLOADING: images/"_s), connections == u"2"_s) << r.err.toStdString();
    }
    // Zero and nine fall outside the accepted number of connections, and "four" is not a number.
    // Each one fails before any upload starts.
    for (const QString &bad : {u"0"_s, u"9"_s, u"four"_s}) {
        r = cli({u"upload"_s, xml, u"--profile"_s, u"Local Test"_s, u"--connections"_s, bad});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(u"invalid number of connections"_s)) << r.err.toStdString();
    }

    // With the server gone, the upload must fail with exit code 1. An unknown profile name fails
    // the same way.
    server.stop();
    r = cli({u"upload"_s, xml, u"--profile"_s, u"Local Test"_s});
    EXPECT_EQ(r.exitCode, 1);
    r = cli({u"upload"_s, xml, u"--profile"_s, u"Nobody"_s});
    EXPECT_EQ(r.exitCode, 1);
}

// The designer's profiles are the command's profiles: both read the same settings keys.
TEST_F(PublishCommands, SeesTheProfilesTheDesignerStored)
{
    ServerProfileStore designer(settingsFile());
    designer.addProfile(ServerProfile::makeNew(u"From My Sites"_s, u"example.org"_s, u"me"_s, {}, {}, false, false));
    ASSERT_TRUE(designer.saveProfiles());
    const ProcessResult r = cli({u"profiles"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A profile saved with no port shows the default, 21.
    EXPECT_EQ(r.out, u"From My Sites\texample.org:21\tFTP\tme\n"_s);
}

// A name with an escape sequence is shown, not obeyed, by the terminal.
TEST_F(PublishCommands, ControlCharactersReachTheTerminalEscaped)
{
    ServerProfileStore designer(settingsFile());
    designer.addProfile(ServerProfile::makeNew(u"Odd\x1b]0;owned\x07"_s, u"host\x1b[2J"_s, u"me"_s, {}, {}, false, false));
    ASSERT_TRUE(designer.saveProfiles());
    const ProcessResult r = cli({u"profiles"_s});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.out.contains(QChar(0x1b)));
    EXPECT_FALSE(r.out.contains(QChar(0x07)));
    EXPECT_TRUE(r.out.contains(u"Odd\\u{1b}]0;owned\\u{7}"_s)) << r.out.toStdString();
}

// A remote folder that is not there ends the upload with an error instead of sending the gallery
// into the login folder.
TEST_F(PublishCommands, MissingRemoteFolderFailsWithoutUploading)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isRunning());
    ProcessResult r = cli({u"profiles"_s, u"add"_s, u"Local Test"_s, u"--host"_s, u"127.0.0.1"_s, u"--port"_s,
                           QString::number(server.port()), u"--user"_s, u"tester"_s}, "secret\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QTemporaryDir galleryDir;
    const QString xml = galleryDir.path() + u"/myalbum.xml"_s;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(galleryDir.path() + u"/photos/pier.jpg"_s) || (QDir().mkpath(galleryDir.path() + u"/photos"_s)
                && picture.save(galleryDir.path() + u"/photos/pier.jpg"_s)));
    r = cli({u"build"_s, galleryDir.path() + u"/photos"_s, xml});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    r = cli({u"upload"_s, xml, u"--profile"_s, u"Local Test"_s, u"--remote-dir"_s, u"/does/not/exist"_s});
    // Any non-zero exit counts, and the error must name the missing folder.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(u"/does/not/exist"_s)) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(u"Done."_s));
    // Nothing may land in the server's root, which is the login folder.
    EXPECT_FALSE(QFileInfo::exists(server.root() + u"/myalbum.xml"_s));
    EXPECT_FALSE(QFileInfo::exists(server.root() + u"/images"_s));
}

// Typed on a terminal, the password is not echoed back.
TEST_F(PublishCommands, PasswordTypedOnATerminalIsNotShown)
{
    // The script runs the tool in a pseudo-terminal so that it sees a real terminal. It waits up
    // to 10 seconds for the "Password" prompt, types the password and then reads until 30 seconds
    // pass with no output or the terminal closes. Last, it prints everything the terminal showed.
    const QString script = uR"(
import os, pty, select, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
seen = b""
def read_some(wait):
    global seen
    if not select.select([fd], [], [], wait)[0]:
        return False
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        return False
    seen += chunk
    return bool(chunk)
deadline = time.time() + 10
while b"Password" not in seen and time.time() < deadline:
    read_some(0.5)
time.sleep(0.2)
os.write(fd, b"hunter2\n")
while read_some(30):
    pass
os.waitpid(pid, 0)
sys.stdout.write(seen.decode("utf-8", "replace"))
)"_s;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
    p.setProcessEnvironment(env);
    // The tool's path and arguments become the script's sys.argv[1:]. This run does not use m_env,
    // only the system environment with the fixture's config folder.
    p.start(u"/usr/bin/python3"_s, {u"-c"_s, script, builtAppFolder() + u"/fotovia-cli"_s, u"profiles"_s, u"add"_s,
                                    u"Typed"_s, u"--host"_s, u"example.org"_s, u"--user"_s, u"me"_s});
    ASSERT_TRUE(p.waitForFinished(90000));
    const QString seen = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(seen.contains(u"Password"_s)) << seen.toStdString();
    EXPECT_FALSE(seen.contains(u"hunter2"_s)) << seen.toStdString();
    ServerProfileStore stored(settingsFile());
    ASSERT_TRUE(stored.loadProfiles().isEmpty());
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.items().at(0).password, u"hunter2"_s);
}

// The password goes to the secret store; where none answers, the settings file keeps it and the
// command says so.
TEST_F(PublishCommands, SaysWhereThePasswordIsStored)
{
    ProcessResult r = cli({u"profiles"_s, u"add"_s, u"Kept Safe"_s, u"--host"_s, u"example.org"_s, u"--user"_s, u"me"_s}, "pw1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With a secret store present, the tool does not mention the settings file, and the file's
    // Password value stays empty.
    EXPECT_FALSE(r.err.contains(u"settings file"_s)) << r.err.toStdString();
    SettingsStore settings(settingsFile());
    EXPECT_TRUE(settings.readString(ServerProfileStore::profilesKey() + u"\\Kept Safe"_s, u"Password"_s).isEmpty());

    // Pointing the D-Bus session bus at a path that does not exist and removing DISPLAY leaves no
    // secret store to answer.
    m_env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/bus"_s);
    m_env.remove(u"DISPLAY"_s);
    r = cli({u"profiles"_s, u"add"_s, u"Headless"_s, u"--host"_s, u"example.org"_s, u"--user"_s, u"me"_s}, "pw2\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"stored, reversibly encoded, in the settings file "_s + settingsFile())) << r.err.toStdString();
    // SettingsFileOnly reads the password from the file, where the fallback put it.
    ServerProfileStore stored(settingsFile(), ServerProfileStore::Passwords::SettingsFileOnly);
    ASSERT_TRUE(stored.loadProfiles().isEmpty());
    EXPECT_EQ(stored.items().at(stored.indexOf(u"Headless"_s)).password, u"pw2"_s);
}
