/*
 * Test helpers shared by the test programs: reading and writing files, paths built from the
 * compile-time definitions FOTOVIA_TEST_DATA and FOTOVIA_APP_DIR, running a built program with a
 * timeout, a private application folder, and a tmpfs mount that lasts as long as its object.
 * runProgram and TestAppFolder both look things up in builtAppFolder(), so the built application
 * folder must hold the programs and the default sounds. SmallFileSystem mounts in its constructor
 * and unmounts in its destructor, and does so only when running as root.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

// Makes the parent folder first. The path comes back even when opening or writing fails, so a
// caller only sees a failure when it reads the file back.
QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString testDataPath(const QString &name)
{
    return QStringLiteral(FOTOVIA_TEST_DATA) + u'/' + name;
}

QString builtAppFolder()
{
    return QStringLiteral(FOTOVIA_APP_DIR) + u'/';
}

ProcessResult runProgram(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(builtAppFolder() + program, arguments);
    ProcessResult result;
    // On a timeout the program is killed and reaped, and the default result comes back: exit code
    // -1 and empty output.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash also gives -1, so a caller cannot tell it from a program that exits with -1 itself.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

#include "AppFolders.h"

TestAppFolder::TestAppFolder()
{
    const QString built = builtAppFolder();
    // Copies the two shipped sounds into the same relative places before AppFolders::setup runs on
    // the folder. QFile::copy does not overwrite, and its result is ignored.
    for (const QString &file : {u"background sounds/butteryLoop1.mp3"_s, u"mouseover sounds/default.mp3"_s}) {
        QDir().mkpath(QFileInfo(path(file)).absolutePath());
        QFile::copy(built + file, path(file));
    }
    AppFolders::setup(path());
}

#include <unistd.h>

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

SmallFileSystem::SmallFileSystem(const QString &folder, const QString &options) : m_folder(folder)
{
    // Without root nothing is mounted and m_mounted stays false, so the destructor does nothing.
    if (!runningAsRoot())
        return;
    QDir().mkpath(folder);
    QProcess mount;
    mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, options, u"tmpfs"_s, folder});
    // The mount counts only if mount finishes within 10 seconds and exits normally with code 0.
    m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (!m_mounted)
        return;
    QProcess umount;
    // The lazy unmount (-l) detaches the file system even while something still holds a file open
    // in it.
    umount.start(u"umount"_s, {u"-l"_s, m_folder});
    umount.waitForFinished(10000);
}
