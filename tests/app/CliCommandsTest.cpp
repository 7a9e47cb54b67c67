/*
 * Runs the fotovia-cli program as a separate process through runProgram and checks its exit
 * status, standard output and standard error for the help, new, build, info and resave commands.
 * Together the tests pin down the status convention: 0 when everything was done, 1 when a command
 * failed, 2 when a gallery was saved or read only in part, and 3 when build saved the gallery but
 * left a photo out. A parameterised test interrupts a running build with a signal and checks the
 * process's own cleanup. Tests that write files work inside their own QTemporaryDir.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CliCommands, HelpNamesTheCommandsAndOptions)
{
    // Three spellings (--help, no arguments at all, and the word help) must each print the full
    // help and exit 0.
    for (const QStringList &args : {QStringList{u"--help"_s}, QStringList{}, QStringList{u"help"_s}}) {
        const ProcessResult r = runProgram(u"fotovia-cli"_s, args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.contains(u"Usage: fotovia-cli"_s)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(u"--app-folder DIR"_s));
        EXPECT_TRUE(r.out.contains(u"Exit status:\n  0  everything was done\n  1  the command failed"_s)) << r.out.toStdString();
        // Status 2's line is matched on its own, starting at its newline, while statuses 0 and 1
        // are matched as one block with the heading.
        EXPECT_TRUE(r.out.contains(u"\n  2  the gallery was saved or read, but not completely"_s));
    }
}

TEST(CliCommands, UnknownCommandsAndBadOptionsFailClearly)
{
    ProcessResult r = runProgram(u"fotovia-cli"_s, {u"frobnicate"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"unknown command 'frobnicate'"_s)) << r.err.toStdString();

    // An option given without its value fails like an unknown command: status 1, with the problem
    // named on standard error.
    r = runProgram(u"fotovia-cli"_s, {u"--app-folder"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"--app-folder needs a folder"_s));
}

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

TEST(CliCommands, NewWritesTheNewGalleryFolder)
{
    QTemporaryDir out;
    const QString xml = out.path() + u"/myalbum.xml"_s;
    // Given only a gallery file path, new writes that xml byte for byte like the test data file,
    // plus an html page named after it, two mp3 files and an images folder beside it.
    const ProcessResult r = runProgram(u"fotovia-cli"_s, {u"new"_s, xml});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(xml), readFile(testDataPath(u"new-gallery.xml"_s)));
    for (const QString &name : {u"myalbum.html"_s, u"default.mp3"_s, u"butteryloop1.mp3"_s, u"images"_s})
        EXPECT_TRUE(QFileInfo::exists(out.path() + u'/' + name)) << name.toStdString();
    // A clean run prints nothing on standard error.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST(CliCommands, ResaveGivesTheSameGalleryFileAndInfoDescribesIt)
{
    QTemporaryDir out;
    const QString photos = out.path() + u"/photos"_s;
    QDir().mkpath(photos);
    for (const QString &name : {u"b.png"_s, u"a.jpg"_s, u"notes.txt"_s}) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // notes.txt holds real PNG data, so its absence from the count of 2 images below shows
        // that its .txt name alone keeps it out.
        picture.save(photos + u'/' + name, name.endsWith(u".txt"_s) ? "PNG" : nullptr);
    }
    const QString built = out.path() + u"/site/gallery.xml"_s;
    QDir().mkpath(out.path() + u"/site"_s);
    ProcessResult r = runProgram(u"fotovia-cli"_s, {u"build"_s, photos, built, u"--album"_s, u"Sea & Sky"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    r = runProgram(u"fotovia-cli"_s, {u"info"_s, built});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without --size the built gallery is 500x462; --album sets the album's name, which info
    // prints quoted with its image count.
    EXPECT_EQ(r.out, u"size 500x462\nalbum \"Sea & Sky\" 2 images\n"_s);

    const QString again = out.path() + u"/copy/gallery.xml"_s;
    QDir().mkpath(out.path() + u"/copy"_s);
    r = runProgram(u"fotovia-cli"_s, {u"resave"_s, built, again});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Resaving an unchanged gallery must give an identical file; a.jpg is image 1 although b.png
    // was saved first.
    EXPECT_EQ(readFile(again), readFile(built));
    EXPECT_TRUE(readFile(built).contains("bigimage1=\"images/a.jpg\""));
}

// Progress per photo; files that are no pictures are named once and left out; a photo spoilt
// after the save stays in its album when the gallery is opened again, and is named.
TEST(CliCommands, BuildAndOpenNameTheFilesThatCannotBeRead)
{
    QTemporaryDir out;
    const QString photos = out.path() + u"/photos"_s;
    QDir().mkpath(photos);
    for (const QString &name : {u"a.jpg"_s, u"c.png"_s}) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        picture.save(photos + u'/' + name);
    }
    writeFile(photos + u"/b.jpg"_s, "no picture at all");
    const QString built = out.path() + u"/g.xml"_s;
    ProcessResult r = runProgram(u"fotovia-cli"_s, {u"build"_s, photos, built});
    // Status 3: the gallery was written, but b.jpg was left out. The progress lines count all
    // three files, the unreadable one included.
    ASSERT_EQ(r.exitCode, 3) << r.err.toStdString(); // saved, with a photo left out
    EXPECT_TRUE(QFileInfo::exists(built));
    EXPECT_TRUE(r.err.contains(u"[1/3] a.jpg\n[2/3] b.jpg\n[3/3] c.png\n"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"This file could not be read as a picture and was not added:\n\n"_s + photos + u"/b.jpg"_s))
        << r.err.toStdString();

    // Spoiling the published copy after the build: info still counts 2 images and exits 0, naming
    // the file on standard error. "My Images" is the album name when --album is not given.
    writeFile(out.path() + u"/images/a.jpg"_s, "spoilt");
    r = runProgram(u"fotovia-cli"_s, {u"info"_s, built});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"size 500x462\nalbum \"My Images\" 2 images\n"_s);
    EXPECT_TRUE(r.err.contains(u"It stays in its album without a picture:\n\n"_s + out.path() + u"/images/a.jpg"_s))
        << r.err.toStdString();
}

TEST(CliCommands, CommandErrorsExitWithStatusOne)
{
    QTemporaryDir out;
    const QString notGallery = writeFile(out.path() + u"/other.xml"_s, "<?xml version=\"1.0\"?><other/>");
    struct Case { QStringList args; const char16_t *message; };
    // Each case must exit 1 with its message found on standard error; the char16_t literals are
    // turned into QString through fromUtf16.
    const Case cases[] = {
        {{u"new"_s}, u"new needs one argument"},
        {{u"new"_s, out.path() + u"/missing/dir/g.xml"_s}, u"does not exist"},
        {{u"build"_s, out.path() + u"/nophotos"_s, out.path() + u"/g.xml"_s}, u"is not a folder"},
        {{u"build"_s, out.path(), out.path() + u"/g.xml"_s, u"--size"_s, u"999x1"_s}, u"unknown size '999x1'"},
        {{u"info"_s, notGallery}, u"This file cannot be opened in Fotovia!"},
        {{u"resave"_s, out.path() + u"/none.xml"_s, out.path() + u"/g.xml"_s}, u"does not exist"},
    };
    for (const Case &c : cases) {
        const ProcessResult r = runProgram(u"fotovia-cli"_s, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf16(c.message))) << r.err.toStdString();
    }
    // Each command's own --help prints a usage line that starts with that command, and exits 0.
    for (const QString &command : {u"new"_s, u"build"_s, u"resave"_s, u"info"_s}) {
        const ProcessResult r = runProgram(u"fotovia-cli"_s, {command, u"--help"_s});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(u"Usage: fotovia-cli "_s + command)) << r.out.toStdString();
    }
}

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

// A build stopped by Ctrl-C, SIGTERM or SIGHUP removes its working copies of the photos.
class CliStopTest : public ::testing::TestWithParam<int>
{
};

// The test parameter is the signal number sent to the running build.
TEST_P(CliStopTest, BuildStoppedBySignalLeavesNoWorkingCopies)
{
    QTemporaryDir out;
    const QString photos = out.path() + u"/photos"_s;
    const QString temp = out.path() + u"/tmp"_s;
    ASSERT_TRUE(QDir().mkpath(photos));
    ASSERT_TRUE(QDir().mkpath(temp));
    // A large, varied picture saved 40 times keeps the build busy long enough to be interrupted
    // after its third progress line.
    QImage picture(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(picture.save(photos + u"/photo%1.jpg"_s.arg(i, 2, 10, u'0'), "JPEG", 90));

    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // TMPDIR points at a folder the test can inspect, so the working copies the build makes can be
    // seen to appear and then vanish.
    environment.insert(u"TMPDIR"_s, temp);
    environment.insert(u"XDG_RUNTIME_DIR"_s, out.path() + u"/runtime"_s);
    cli.setProcessEnvironment(environment);
    cli.start(builtAppFolder() + u"fotovia-cli"_s,
              {u"build"_s, photos, out.path() + u"/gallery.xml"_s});
    ASSERT_TRUE(cli.waitForStarted());
    cli.setReadChannel(QProcess::StandardError);
    QByteArray err;
    // Reads standard error until "[3/" appears, the process ends, or 20 seconds pass with no
    // output.
    while (!err.contains("[3/") && cli.state() == QProcess::Running && cli.waitForReadyRead(20000))
        err += cli.readAllStandardError();
    ASSERT_TRUE(err.contains("[3/")) << err.toStdString();
    // The working folder holds photos now.
    ASSERT_FALSE(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    ::kill(pid_t(cli.processId()), GetParam());
    ASSERT_TRUE(cli.waitForFinished(60000));
    err += cli.readAllStandardError();
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    // A normal exit with status 128 plus the signal (SIGTERM, 15, gives 143) shows the program
    // handled the signal and exited itself rather than being killed.
    EXPECT_EQ(cli.exitCode(), 128 + GetParam()) << err.toStdString();
    EXPECT_TRUE(err.contains("stopped by signal")) << err.toStdString();
    EXPECT_TRUE(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
    // An interrupted build leaves no gallery file behind.
    EXPECT_FALSE(QFileInfo::exists(out.path() + u"/gallery.xml"_s));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStopTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// A save that could not write everything, and a gallery that names files outside its folder, end
// with status 2 and the names on standard error.
TEST(CliCommands, IncompleteGalleriesExitWithStatusTwo)
{
    QTemporaryDir out;
    const QString photos = out.path() + u"/photos"_s;
    QDir().mkpath(photos);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    picture.save(photos + u"/a.jpg"_s);
    const QString built = out.path() + u"/site/g.xml"_s;
    QDir().mkpath(out.path() + u"/site"_s);
    // A first, complete build gives the gallery that the following steps damage.
    ProcessResult r = runProgram(u"fotovia-cli"_s, {u"build"_s, photos, built});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // The photo is gone from the gallery's images folder: the copy cannot have it.
    QFile::remove(out.path() + u"/site/images/a.jpg"_s);
    QDir().mkpath(out.path() + u"/copy"_s);
    r = runProgram(u"fotovia-cli"_s, {u"resave"_s, built, out.path() + u"/copy/g.xml"_s});
    // With its photo missing, resave still writes the copy but ends with status 2 and names the
    // file.
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"No Src Big Image Found"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"a.jpg"_s)) << r.err.toStdString();

    const QString secret = writeFile(out.path() + u"/secret.txt"_s, "secret");
    // A gallery whose bkmp3 attribute reaches out of its folder with ../: info and resave must
    // both end with status 2 and name the path, and resave must not copy the outside file.
    const QString hostile = writeFile(out.path() + u"/site/hostile.xml"_s,
        "<?xml version=\"1.0\"?><pelliconimagegallery><imagegallery bkmp3=\"../secret.txt\">"
        "<thumbnailer myname=\"thumbs1\"/></imagegallery></pelliconimagegallery>");
    for (const QStringList &args : {QStringList{u"info"_s, hostile},
                                    QStringList{u"resave"_s, hostile, out.path() + u"/copy/h.xml"_s}}) {
        r = runProgram(u"fotovia-cli"_s, args);
        EXPECT_EQ(r.exitCode, 2) << args.first().toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u"outside its folder"_s)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u"../secret.txt"_s)) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out.path() + u"/copy/secret.txt"_s));
}

// build makes the gallery's folder when it is missing, and finds a folder it cannot write to
// before it reads a single photo.
TEST(CliCommands, BuildMakesItsFolderAndTriesItFirst)
{
    QTemporaryDir out;
    const QString photos = out.path() + u"/photos"_s;
    QDir().mkpath(photos);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photos + u"/a.jpg"_s));

    const QString built = out.path() + u"/new/deeper/g.xml"_s;
    // Both the new and deeper folders are missing; build makes them.
    ProcessResult r = runProgram(u"fotovia-cli"_s, {u"build"_s, photos, built});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(built));
    EXPECT_TRUE(QFileInfo::exists(out.path() + u"/new/deeper/images/a.jpg"_s));
    // A successful build leaves no hidden .fotovia-* files in the gallery's folder.
    EXPECT_TRUE(QDir(out.path() + u"/new/deeper"_s).entryList({u".fotovia-*"_s}, QDir::Hidden | QDir::Files).isEmpty());

    // A file where the folder should be: refused before any photo is read.
    writeFile(out.path() + u"/blocked"_s, "a file, not a folder");
    // The missing "[1/1]" progress line shows the refusal comes before any photo is read.
    r = runProgram(u"fotovia-cli"_s, {u"build"_s, photos, out.path() + u"/blocked/g.xml"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"cannot make the folder"_s)) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(u"[1/1]"_s)) << r.err.toStdString();
}

// A gallery file that cannot be written is reported and ends with status 1.
TEST(CliCommands, AGalleryFileThatCannotBeWrittenExitsWithStatusOne)
{
    QTemporaryDir out;
    // A folder at the gallery file's path makes the file impossible to write.
    QDir().mkpath(out.path() + u"/g.xml"_s);
    const ProcessResult r = runProgram(u"fotovia-cli"_s, {u"new"_s, out.path() + u"/g.xml"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"fotovia-cli: Could not write"_s)) << r.err.toStdString();
}
