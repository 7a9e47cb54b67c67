/*
 * Exercises GalleryFolderWriter's save path against a temporary output folder: each test gives
 * save() a chooser callback that maps the proposed name into m_out, then inspects the files left
 * there, the document's modified state and writer.missingFiles(). Working images are faked by
 * writing short byte strings into AppFolders::imagesWorkFolder(), so later checks compare contents
 * such as "big" and "thumb" instead of real pictures. Some tests mount a small file system through
 * SmallFileSystem to force read-only or full-disk errors, and skip when that mount cannot be made.
 * The page and snippet builders are also called directly as static functions and their text
 * compared line by line.
 */
#include "GalleryXmlWriter.h"
#include "Album.h"
#include "AlbumPhoto.h"
#include "Errors.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"
#include "GalleryFolderWriter.h"
#include "GalleryXmlText.h"
#include "AppFolders.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lists every file and folder below folder, recursively, as paths relative to it, sorted so that
// two listings compare equal whatever order the directory iterator returns entries in.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(folder.size()));
    files.sort();
    return files;
}

} // namespace

// Each test starts from a gallery reset as new, an application folder for source files (m_app) and
// an empty temporary output folder (m_out), all of which are destroyed with the fixture.
class saving : public ::testing::Test
{
protected:
    saving() { m_gallery.resetAsNewGallery(); }

    // The chooser ignores what the writer proposes and always answers with name inside the output
    // folder, but it keeps the proposal in m_proposed so tests can check what the writer offered.
    SaveFileChooser chooseIn(const QString &name)
    {
        return [this, name](const QString &proposed) {
            m_proposed = proposed;
            return QString(m_out.path() + u'/' + name);
        };
    }
    // With no name this gives the output folder with a trailing '/', the form getFolder() is
    // compared against after a save.
    QString out(const QString &name = {}) const { return QString(m_out.path() + u'/' + name); }
    // Adds an image whose working files exist, as an import leaves them.
    AlbumPhoto *addWorkedImage(Album *album, const QString &name)
    {
        // The source photo path under m_app need not exist; writing the big and thumbnail working
        // files by hand, with the contents "big" and "thumb", lets later reads tell which working
        // file was copied where.
        AlbumPhoto *image = album->addImage(m_app.path(u"photos/"_s + name));
        writeFile(AppFolders::imagesWorkFolder() + image->bigFileName(), "big");
        writeFile(AppFolders::imagesWorkFolder() + image->thumbFileName(), "thumb");
        return image;
    }

    TestAppFolder m_app;
    QTemporaryDir m_out;
    GalleryDocument m_gallery;
    // Last proposal passed to a chooseIn callback; stays empty until the writer calls it.
    QString m_proposed;
};

TEST_F(saving, ANewGalleryFolderHoldsExactlyItsFiles)
{
    // Marking the gallery modified first lets the test show that a successful save clears the flag
    // on the document and on every component.
    m_gallery.setModified(true);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"myalbum.xml"_s)));
    // For a gallery that has never been saved, the writer proposes the bare name "myalbum.xml";
    // after a save it proposes the full previous path instead.
    EXPECT_EQ(m_proposed, u"myalbum.xml"_s);
    // The folder must hold exactly these five entries, with the page named after the gallery
    // file's base name; anything extra, such as a leftover temporary file, fails the comparison.
    EXPECT_EQ(filesUnder(out()), (QStringList{u"butteryloop1.mp3"_s, u"default.mp3"_s, u"images"_s,
                                              u"myalbum.html"_s, u"myalbum.xml"_s}));
    // The saved gallery file is byte for byte the writer's text passed through encodeGalleryText.
    EXPECT_EQ(readFile(out(u"myalbum.xml"_s)), encodeGalleryText(GalleryXmlWriter(m_gallery).text()));
    EXPECT_EQ(m_gallery.baseName(), u"myalbum"_s);
    EXPECT_EQ(m_gallery.getFolder(), out());
    EXPECT_FALSE(m_gallery.modified());
    for (auto *component : m_gallery.components())
        EXPECT_FALSE(component->modified());
}

TEST_F(saving, ThePlayerIsCopiedBesideTheGalleryWhenShipped)
{
    // The player script and the swf come from AppFolders::swfFolder(); an older "player v1"
    // already in the output folder shows the script is replaced even when a copy is present.
    writeFile(AppFolders::swfFolder() + u"fotovia-player.js"_s, "player v2");
    writeFile(AppFolders::swfFolder() + u"PNImageGallery.swf"_s, "movie");
    writeFile(out(u"fotovia-player.js"_s), "player v1");
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"my gallery.xml"_s)));
    EXPECT_EQ(readFile(out(u"fotovia-player.js"_s)), QByteArray("player v2")); // always rewritten
    // The swf is published under the gallery's base name, spaces kept, so "my gallery.xml" gives
    // "my gallery.swf".
    EXPECT_EQ(readFile(out(u"my gallery.swf"_s)), QByteArray("movie"));
    // The page names the gallery file in data-gallery exactly as typed, space included.
    EXPECT_TRUE(readFile(out(u"my gallery.html"_s)).contains("data-gallery=\"my gallery.xml\""));
}

TEST_F(saving, SavingAgainPutsBackWhatTheGalleryHolds)
{
    AlbumPhoto *image = addWorkedImage(m_gallery.thumbnailStrip()->albums().first(), u"one.jpg"_s);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    const QStringList first = filesUnder(out());
    EXPECT_TRUE(first.contains(u"images/one.jpg"_s));
    // The thumbnail's modification time is kept to prove that a published file with unchanged
    // bytes is not rewritten on the next save.
    const QDateTime untouched = QFileInfo(out(u"images/"_s + image->thumbFileName())).lastModified();
    // A published copy whose bytes differ from the gallery's is replaced; the same bytes stay.
    writeFile(out(u"images/"_s + image->bigFileName()), "edited on the server");
    writeFile(out(u"default.mp3"_s), "changed");
    writeFile(out(u"g.xml"_s), "stale");
    // The pause makes a rewritten thumbnail get a later modification time than untouched, so the
    // check at the end can see a rewrite.
    QTest::qSleep(20);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    EXPECT_EQ(m_proposed, out(u"g.xml"_s));
    // The second save leaves exactly the same set of files: nothing is added and no temporary file
    // remains.
    EXPECT_EQ(filesUnder(out()), first);
    EXPECT_EQ(readFile(out(u"images/"_s + image->bigFileName())), QByteArray("big"));
    // The changed sound is put back from the gallery's mouse-over sound working file, which is
    // what the first save published as default.mp3.
    EXPECT_EQ(readFile(out(u"default.mp3"_s)), readFile(m_gallery.mouseOverSoundWorkPath()));
    EXPECT_EQ(QFileInfo(out(u"images/"_s + image->thumbFileName())).lastModified(), untouched);
    EXPECT_EQ(readFile(out(u"g.xml"_s)), encodeGalleryText(GalleryXmlWriter(m_gallery).text()));
}

// A new gallery saved where an older one lies must show its own photos, sounds and pictures.
TEST_F(saving, ANewGallerySavedOverAnOldOneReplacesItsFiles)
{
    // The old gallery's files use the same names the new gallery will write, so any of them left
    // unreplaced shows up as wrong contents.
    writeFile(out(u"images/holiday.jpg"_s), "the old gallery's holiday");
    writeFile(out(u"images/holiday_s.jpg"_s), "the old thumbnail");
    writeFile(out(u"butteryloop1.mp3"_s), "the old music");
    // A real 4 by 4 PNG is saved so that the display picture is a readable image file.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(QDir().mkpath(m_app.path(u"new"_s)));
    ASSERT_TRUE(picture.save(m_app.path(u"new/display.png"_s)));
    writeFile(out(u"images/display.png"_s), "the old background");
    addWorkedImage(m_gallery.thumbnailStrip()->albums().first(), u"holiday.jpg"_s);
    // Naming the display picture and switching its fill on makes the save publish it as
    // images/display.png, replacing the old background.
    m_gallery.imageDisplay()->setPictureFile(m_app.path(u"new/display.png"_s));
    m_gallery.imageDisplay()->setPictureFill(true);

    GalleryFolderWriter writer(m_gallery);
    ASSERT_TRUE(writer.save(chooseIn(u"g.xml"_s)));
    // The join prints every missing entry on one failure message, so a failed check shows which
    // files were not written.
    EXPECT_TRUE(writer.missingFiles().isEmpty()) << writer.missingFiles().join(u'\n').toStdString();
    EXPECT_EQ(readFile(out(u"images/holiday.jpg"_s)), QByteArray("big"));
    EXPECT_EQ(readFile(out(u"images/holiday_s.jpg"_s)), QByteArray("thumb"));
    // The music comes from "background sounds/butteryLoop1.mp3" in the application folder but is
    // published under the lower-case name butteryloop1.mp3.
    EXPECT_EQ(readFile(out(u"butteryloop1.mp3"_s)), readFile(m_app.path(u"background sounds/butteryLoop1.mp3"_s)));
    EXPECT_EQ(readFile(out(u"images/display.png"_s)), readFile(m_app.path(u"new/display.png"_s)));
    // Copies go through temporary files that are renamed into place: none is left over.
    EXPECT_EQ(filesUnder(out(u"images"_s)), (QStringList{u"/display.png"_s, u"/holiday.jpg"_s, u"/holiday_s.jpg"_s}));
}

TEST_F(saving, CancelWritesNothing)
{
    m_gallery.setModified(true);
    // A chooser answering with an empty string stands for a cancelled dialog: save() returns
    // false, nothing is written, and the gallery stays modified and without a base name.
    EXPECT_FALSE(GalleryFolderWriter(m_gallery).save([](const QString &) { return QString(); }));
    EXPECT_TRUE(filesUnder(out()).isEmpty());
    EXPECT_TRUE(m_gallery.modified());
    EXPECT_TRUE(m_gallery.baseName().isEmpty());
}

TEST_F(saving, AFailedSaveKeepsThePreviousFiles)
{
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    const QByteArray before = readFile(out(u"g.xml"_s));
    // Changing the width makes the gallery modified, so the failed save can be shown to leave that
    // flag set.
    m_gallery.setWidth(640);
    ASSERT_TRUE(m_gallery.modified());
    // Replacing the images folder with a plain file stops the writer from creating it; save() then
    // throws InOutError and the gallery file written before keeps its old bytes.
    QDir(out(u"images"_s)).removeRecursively();
    writeFile(out(u"images"_s), "a file where the folder belongs");
    EXPECT_THROW(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)), InOutError);
    EXPECT_EQ(readFile(out(u"g.xml"_s)), before);
    EXPECT_TRUE(m_gallery.modified());

    // A gallery file that cannot be written leaves no half-written file behind.
    QFile::remove(out(u"images"_s));
    QDir().mkdir(out(u"images"_s));
    // A folder named blocked.xml sits where the gallery file must go; after the throw it is still
    // a folder, so no partial file took its place.
    QDir().mkdir(out(u"blocked.xml"_s));
    EXPECT_THROW(GalleryFolderWriter(m_gallery).save(chooseIn(u"blocked.xml"_s)), InOutError);
    EXPECT_TRUE(QFileInfo(out(u"blocked.xml"_s)).isDir());
    EXPECT_TRUE(m_gallery.modified());
}

// Linux takes long folder paths and these characters in folder names: the gallery goes exactly
// where it was asked to, or the save fails and says so.
TEST_F(saving, LongFolderPathsAndOddCharactersAreKept)
{
    // The three parts are 120, 120 and 40 characters plus two separators, 282 characters beyond
    // the temporary folder, so the path is over 260 characters long.
    const QString longFolder = out(QString(120, u'a') + u'/' + QString(120, u'b') + u'/' + QString(40, u'c'));
    ASSERT_GE(longFolder.size(), 260);
    // This folder name holds a space and the characters < > * ? |, all of which Linux accepts in
    // file names.
    const QString odd = out(u"Web <2024> *?|"_s);
    for (const QString &folder : {longFolder, odd}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        // A fresh gallery per folder makes each save one of an unsaved gallery, so the chooser's
        // answer alone decides where it goes.
        GalleryDocument gallery;
        gallery.resetAsNewGallery();
        ASSERT_TRUE(GalleryFolderWriter(gallery).save([&](const QString &) { return QString(folder + u"/g.xml"_s); }));
        // getFolder() keeps the trailing '/' after the folder the chooser named.
        EXPECT_EQ(gallery.getFolder(), folder + u'/');
        EXPECT_TRUE(QFileInfo::exists(folder + u"/g.xml"_s)) << folder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + u"/g.html"_s));
        EXPECT_TRUE(QFileInfo(folder + u"/images"_s).isDir());
    }
    // buildOutputPath joins folder, base name and extension as given: "/a/" + "b" + ".xml" gives
    // "/a/b.xml", so the folder is passed with its trailing '/'.
    EXPECT_EQ(GalleryFolderWriter::buildOutputPath(u"/a/"_s, u"b"_s, u".xml"_s), u"/a/b.xml"_s);
    EXPECT_EQ(GalleryFolderWriter::buildOutputPath(longFolder + u'/', u"g"_s, u".xml"_s), longFolder + u"/g.xml"_s);
    // A file name longer than the file system takes is its error, reported.
    EXPECT_THROW(GalleryFolderWriter(m_gallery).writeOutput(out(), QString(300, u'x'), false), InOutError);
}

TEST_F(saving, SnippetAndPage)
{
    // The builder takes width, height and gallery file name as strings and returns the lines
    // joined by "\r\n".
    const QString snippet = GalleryFolderWriter::buildSnippet(u"500"_s, u"462"_s, u"my gallery.xml"_s);
    // In the style, 1000px is twice the width of 500, 108.2 is 100 × 500/462 rounded, and
    // aspect-ratio is width/height, so the expected text changes with both dimensions.
    EXPECT_EQ(snippet.split(u"\r\n"_s), (QStringList{
        u"<div class=\"fotovia-gallery\" data-gallery=\"my gallery.xml\" data-width=\"500\" data-height=\"462\""_s,
        u" style=\"display:block;margin:0 auto;width:min(100%,max(500px,min(1000px,calc(108.2vh - 129.9px))));aspect-ratio:500/462\"></div>"_s,
        u"<script src=\"fotovia-player.js\" defer></script>"_s}));
    // The snippet embeds no Flash object: no object or embed tag and no mention of swf.
    EXPECT_FALSE(snippet.contains(u"<object"_s));
    EXPECT_FALSE(snippet.contains(u"<embed"_s));
    EXPECT_FALSE(snippet.contains(u"swf"_s));

    const QStringList page = GalleryFolderWriter::buildPage(u"my gallery"_s, u"photo 1.jpg"_s, snippet).split(u"\r\n"_s);
    // In the head, the gallery file's preload href is percent-encoded ("my%20gallery.xml") while
    // the first photo's keeps its space ("images/photo 1.jpg"); both forms are what the code
    // produces.
    EXPECT_EQ(page.mid(0, 12), (QStringList{
        u"<!DOCTYPE html>"_s,
        u"<html lang=\"en\">"_s,
        u"<head>"_s,
        u"<meta charset=\"utf-8\">"_s,
        u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"_s,
        u"<title>my gallery</title>"_s,
        u"<meta name=\"description\" content=\"Photo gallery: my gallery\">"_s,
        u"<link rel=\"icon\" href=\"data:,\">"_s,
        u"<link rel=\"preload\" href=\"my%20gallery.xml\" as=\"fetch\" crossorigin=\"anonymous\">"_s,
        u"<link rel=\"preload\" href=\"images/photo 1.jpg\" as=\"image\" fetchpriority=\"high\">"_s,
        u"<style>html,body{margin:0;background:#fff}main{padding:8px 0}</style>"_s,
        u"</head>"_s}));
    // After the head come body and main, a fixed HTML comment, the snippet's own lines, and the
    // closing tags.
    EXPECT_EQ(page.mid(12), (QStringList{u"<body>"_s, u"<main>"_s,
        u"<!-- Here is the HTML that you need to copy and paste into your page -->"_s}
        + snippet.split(u"\r\n"_s) + QStringList{u"</main>"_s, u"</body>"_s, u"</html>"_s}));
    // A gallery without photos has no first photo to hint.
    EXPECT_FALSE(GalleryFolderWriter::buildPage(u"g"_s, {}, snippet).contains(u"as=\"image\""_s));

    // Building the page twice from the same gallery gives the same text, and a width change shows
    // up in data-width, so the page is built from the gallery's current values.
    const QString built = GalleryFolderWriter(m_gallery).htmlPage(u"a"_s);
    EXPECT_EQ(GalleryFolderWriter(m_gallery).htmlPage(u"a"_s), built);
    m_gallery.setWidth(600);
    EXPECT_TRUE(GalleryFolderWriter(m_gallery).htmlPage(u"a"_s).contains(u"data-width=\"600\""_s));
}

// A name with the characters that end an attribute, start a fragment or an entity.
TEST_F(saving, TheGalleryNameIsEscapedInThePage)
{
    // The name holds a quote, '#', '&' and angle brackets, each of which would end an attribute,
    // start a fragment or an entity, or open a tag if left as is.
    const QString name = u"my \"best\" #1 & co <b>"_s;
    const QString page = GalleryFolderWriter::buildPage(
        name, u"a#b?c%zz%41.jpg"_s, GalleryFolderWriter::buildSnippet(u"500"_s, u"462"_s, name + u".xml"_s));
    // In text and attributes the name is entity-escaped: " as &quot;, & as &amp;, < and > as &lt;
    // and &gt;, while '#' stays.
    EXPECT_TRUE(page.contains(u"<title>my &quot;best&quot; #1 &amp; co &lt;b&gt;</title>"_s));
    EXPECT_TRUE(page.contains(u"data-gallery=\"my &quot;best&quot; #1 &amp; co &lt;b&gt;.xml\""_s));
    // In href the same name is percent-encoded: space %20, quote %22, '#' %23, '&' %26, '<' %3C
    // and '>' %3E.
    EXPECT_TRUE(page.contains(u"href=\"my%20%22best%22%20%231%20%26%20co%20%3Cb%3E.xml\""_s));
    // '#', '?' and a '%' not followed by two hex digits ("%zz") are encoded, but "%41", already a
    // valid escape, is left as it is.
    EXPECT_TRUE(page.contains(u"href=\"images/a%23b%3Fc%25zz%41.jpg\""_s));
    EXPECT_FALSE(page.contains(u"<b>"_s));

    ThumbnailStrip *strip = m_gallery.thumbnailStrip();
    AlbumPhoto *first = addWorkedImage(strip->albums().first(), u"one.jpg"_s);
    addWorkedImage(strip->albums().first(), u"two.jpg"_s);
    // The saved file's base name leaves out the <b>, so the saved page's title is checked against
    // a shorter name than the built one.
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"my \"best\" #1 & co.xml"_s)));
    const QString saved = QString::fromUtf8(readFile(out(u"my \"best\" #1 & co.html"_s)));
    EXPECT_TRUE(saved.contains(u"<title>my &quot;best&quot; #1 &amp; co</title>"_s));
    // The saved page preloads the big image of the first photo in the first album.
    EXPECT_TRUE(saved.contains(u"href=\"images/"_s + first->bigFileName() + u"\" as=\"image\""_s));
}

TEST_F(saving, HtmlSnippetSavesAnUnnamedGalleryFirst)
{
    // Cancelling the save that an unnamed gallery needs gives an empty snippet.
    EXPECT_TRUE(GalleryFolderWriter(m_gallery).htmlSnippet([](const QString &) { return QString(); }).isEmpty());
    // With a chooser, the unnamed gallery is saved first, and the snippet then names the chosen
    // file.
    const QString snippet = GalleryFolderWriter(m_gallery).htmlSnippet(chooseIn(u"site.xml"_s));
    EXPECT_TRUE(snippet.contains(u"data-gallery=\"site.xml\""_s));
    EXPECT_TRUE(QFileInfo::exists(out(u"site.xml"_s)));
}

TEST_F(saving, UploadLists)
{
    ThumbnailStrip *strip = m_gallery.thumbnailStrip();
    Album *album = strip->albums().first();
    addWorkedImage(album, u"one.jpg"_s);
    addWorkedImage(album, u"two.jpg"_s);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(m_app.path(u"bg.png"_s)));
    m_gallery.setBackgroundImage(m_app.path(u"bg.png"_s));
    m_gallery.setBackgroundImageOn(true);
    m_gallery.imageDisplay()->setPictureFile(m_app.path(u"display.png"_s)); // named, not switched on
    writeFile(AppFolders::swfFolder() + u"fotovia-player.js"_s, "js");
    // The spy counts how often collecting the upload lists asks for the required files to be
    // shown.
    QSignalSpy shown(&m_gallery, &GalleryDocument::requiredFilesRequested);

    // The gallery has never been saved, so collecting saves it through the chooser first, then
    // fills both lists and emits the request once.
    GalleryFolderWriter(m_gallery).collectUploadFiles(chooseIn(u"g.xml"_s));
    EXPECT_EQ(shown.count(), 1);
    // Page and gallery file first, then the player script, the gallery's background picture and
    // the two sounds.
    EXPECT_EQ(m_gallery.uploadFiles(), (QStringList{u"g.html"_s, u"g.xml"_s, u"fotovia-player.js"_s, u"bg.png"_s,
                                                  u"default.mp3"_s, u"butteryloop1.mp3"_s}));
    // Components first (a picture name counts even when its picture is off; the strip adds
    // the album covers), then every album's thumbnails and big images.
    EXPECT_EQ(m_gallery.uploadImageFiles(), (QStringList{u"display.png"_s, u"one_s.jpg"_s, u"one_s.jpg"_s,
                                                       u"one.jpg"_s, u"two_s.jpg"_s, u"two.jpg"_s}));
    // The gallery's own background picture lives beside the gallery file.
    EXPECT_TRUE(QFileInfo::exists(out(u"bg.png"_s)));
    // The background picture is published only beside the gallery file, never under images.
    EXPECT_FALSE(QFileInfo::exists(out(u"images/bg.png"_s)));

    GalleryFolderWriter(m_gallery).collectUploadFiles(chooseIn(u"other.xml"_s)); // saved and unchanged: no second save
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(out(u"other.xml"_s)));
}

TEST_F(saving, DeletedImagesLeaveThePublishedFolderAtTheNextSave)
{
    Album *album = m_gallery.thumbnailStrip()->albums().first();
    AlbumPhoto *keep = addWorkedImage(album, u"keep.jpg"_s);
    AlbumPhoto *drop = addWorkedImage(album, u"drop.jpg"_s);
    const QString dropBig = drop->bigFileName();
    const QString dropThumb = drop->thumbFileName();
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    // Deleting the image removes it from the album, but its published and working files are still
    // on disk afterwards.
    album->deleteImage(drop);
    // The saved gallery file still names them until the next save.
    EXPECT_TRUE(QFileInfo::exists(out(u"images/"_s + dropBig)));
    EXPECT_TRUE(QFileInfo::exists(AppFolders::imagesWorkFolder() + dropBig));
    // The next save removes both published files of the deleted image, keeps the other image, and
    // writes a gallery file that no longer names it.
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    EXPECT_FALSE(QFileInfo::exists(out(u"images/"_s + dropBig)));
    EXPECT_FALSE(QFileInfo::exists(out(u"images/"_s + dropThumb)));
    EXPECT_TRUE(QFileInfo::exists(out(u"images/"_s + keep->bigFileName())));
    EXPECT_FALSE(readFile(out(u"g.xml"_s)).contains(dropBig.toUtf8()));
}

TEST_F(saving, MissingWorkingFilesAreReportedOncePerSave)
{
    Album *album = m_gallery.thumbnailStrip()->albums().first();
    // Neither photo path exists and no working files are written, so the save has nothing to copy
    // for either image.
    album->addImage(m_app.path(u"gone/a.jpg"_s));
    album->addImage(m_app.path(u"gone/b.jpg"_s));
    QSignalSpy missing(&m_gallery, &GalleryDocument::imageFilesMissing);
    GalleryFolderWriter writer(m_gallery);
    ASSERT_TRUE(writer.save(chooseIn(u"g.xml"_s)));
    // The signal fires once for the whole save, carrying every missing name in one list instead of
    // one signal per file.
    ASSERT_EQ(missing.count(), 1);
    const QStringList named = missing.first().first().toStringList();
    // Two images give four entries, two per image, and every entry starts with the same prefix
    // checked below.
    EXPECT_EQ(named.size(), 4);
    EXPECT_EQ(writer.missingFiles(), named);
    for (const QString &line : named)
        EXPECT_TRUE(line.startsWith(u"No Src Big Image Found: "_s)) << line.toStdString();
    // The message built for the user includes the entries, down to the last one.
    const QString message = GalleryFolderWriter::missingFilesMessage(named);
    EXPECT_TRUE(message.contains(named.last())) << message.toStdString();
}

// What could not be written is named, with the reason: nothing is reported as saved that is not.
TEST_F(saving, FilesThatCannotBeWrittenAreNamed)
{
    Album *album = m_gallery.thumbnailStrip()->albums().first();
    AlbumPhoto *image = addWorkedImage(album, u"one.jpg"_s);
    writeFile(AppFolders::swfFolder() + u"fotovia-player.js"_s, "player");
    ASSERT_TRUE(QDir().mkpath(out(u"images"_s)));
    // A folder where the player script belongs cannot be replaced by it.
    ASSERT_TRUE(QDir().mkpath(out(u"fotovia-player.js"_s)));
    // Held in a unique_ptr so the read-only mount can be released before write permission is
    // restored at the end.
    std::unique_ptr<SmallFileSystem> readOnly;
    if (runningAsRoot()) {
        // Permissions do not stop root: a read-only file system does.
        readOnly = std::make_unique<SmallFileSystem>(out(u"images"_s), u"ro,size=64k"_s);
        if (!readOnly->mounted())
            GTEST_SKIP() << "running as root, where a read-only folder needs a read-only mount, which is not allowed here";
    } else {
        // Without root, read and search permission only on images stops the writer from creating
        // files in it.
        ASSERT_TRUE(QFile::setPermissions(out(u"images"_s), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    GalleryFolderWriter writer(m_gallery);
    // The save still reports success; each file that could not be written is listed in
    // missingFiles() as its relative path, ": ", then the reason.
    ASSERT_TRUE(writer.save(chooseIn(u"g.xml"_s)));
    const QString named = writer.missingFiles().join(u'\n');
    EXPECT_TRUE(named.contains(u"fotovia-player.js: "_s)) << named.toStdString();
    EXPECT_TRUE(named.contains(u"images/"_s + image->bigFileName() + u": "_s)) << named.toStdString();
    EXPECT_TRUE(named.contains(u"images/"_s + image->thumbFileName() + u": "_s)) << named.toStdString();
    EXPECT_TRUE(QFileInfo(out(u"fotovia-player.js"_s)).isDir());
    readOnly.reset();
    // Write permission is restored so QTemporaryDir can delete the folder when the fixture ends.
    QFile::setPermissions(out(u"images"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A full disk: the photos that did not fit are named, and none is left half written.
TEST_F(saving, AFullDiskNamesThePhotosThatDidNotFit)
{
    // A 256 KiB tmpfs is mounted on the site folder, so the photos written there run out of space.
    SmallFileSystem disk(out(u"site"_s), u"size=256k"_s);
    if (!disk.mounted())
        GTEST_SKIP() << "a full disk is simulated with a small tmpfs, which needs root";
    Album *album = m_gallery.thumbnailStrip()->albums().first();
    // Each photo is 20 × 1024 = 20480 bytes; setting its first byte to the digit of its index
    // gives every photo different contents.
    QByteArray photo(20 * 1024, 'p');
    for (int i = 0; i < 8; ++i) {
        AlbumPhoto *image = album->addImage(m_app.path(u"photos/p%1.jpg"_s.arg(i)));
        photo[0] = char('0' + i);
        writeFile(AppFolders::imagesWorkFolder() + image->bigFileName(), photo);
        writeFile(AppFolders::imagesWorkFolder() + image->thumbFileName(), "thumb");
    }
    GalleryFolderWriter writer(m_gallery);
    // Running out of space does not fail the save; it returns true and lists the photos that did
    // not fit.
    ASSERT_TRUE(writer.save([this](const QString &) { return out(u"site/g.xml"_s); }));
    const QStringList missing = writer.missingFiles();
    ASSERT_FALSE(missing.isEmpty());
    // The first entry carries the system's error text for a full device.
    EXPECT_TRUE(missing.first().contains(u"No space left on device"_s)) << missing.first().toStdString();
    for (const QString &file : QDir(out(u"site/images"_s)).entryList(QDir::Files)) {
        const QByteArray written = readFile(out(u"site/images/"_s + file));
        // Every file left in images is complete, either a full thumbnail or all 20480 bytes of a
        // photo, and none of them is also named as missing.
        EXPECT_TRUE(written == "thumb" || written.size() == photo.size()) << file.toStdString() << " " << written.size();
        EXPECT_FALSE(missing.join(u'\n').contains(u"images/"_s + file + u": "_s)) << file.toStdString();
    }
}

TEST_F(saving, AGalleryFileThatDoesNotFitLeavesThePreviousOne)
{
    // At 8 KiB the file system cannot hold the new gallery file, so save() throws and the earlier
    // g.xml must keep its bytes.
    SmallFileSystem disk(out(u"site"_s), u"size=8k"_s);
    if (!disk.mounted())
        GTEST_SKIP() << "a full disk is simulated with a small tmpfs, which needs root";
    writeFile(out(u"site/g.xml"_s), "the previous gallery");
    EXPECT_THROW(GalleryFolderWriter(m_gallery).save([this](const QString &) { return out(u"site/g.xml"_s); }),
                 InOutError);
    EXPECT_EQ(readFile(out(u"site/g.xml"_s)), QByteArray("the previous gallery"));
}

// With large copies on, each photo is published a second time at twice the big image's size
// (as far as the photo has the pixels), named so that the gallery file's own names stay.
TEST_F(saving, LargeCopiesArePublishedBesideEachPhoto)
{
    Album *album = m_gallery.thumbnailStrip()->albums().first();
    ASSERT_TRUE(QDir().mkpath(m_app.path(u"photos"_s)));
    // One landscape photo larger than its big image, one smaller, and one portrait PNG.
    const struct { QString name; QSize size; } photos[] = {
        {u"wide.jpg"_s, QSize(2400, 1800)}, {u"small.jpg"_s, QSize(400, 300)}, {u"tall.png"_s, QSize(900, 1800)}};
    for (const auto &p : photos) {
        QImage picture(p.size, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        ASSERT_TRUE(picture.save(m_app.path(u"photos/"_s + p.name)));
        ASSERT_NE(album->addImage(m_app.path(u"photos/"_s + p.name)), nullptr);
    }
    // Without large copies, no _2x file is published and the gallery file has no largecopies
    // attribute.
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"plain.xml"_s)));
    EXPECT_FALSE(QFileInfo::exists(out(u"images/wide_2x.jpg"_s)));
    EXPECT_FALSE(readFile(out(u"plain.xml"_s)).contains("largecopies"));

    m_gallery.setLargeCopies(true);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    EXPECT_TRUE(readFile(out(u"g.xml"_s)).contains("largecopies=\"t\""));
    // The 2400 by 1800 photo gets an 800 by 600 big image, so its large copy is twice that, 1600
    // by 1200; the 900 by 1800 photo gives 600 by 1200.
    EXPECT_EQ(QImageReader(out(u"images/wide.jpg"_s)).size(), QSize(800, 600));
    EXPECT_EQ(QImageReader(out(u"images/wide_2x.jpg"_s)).size(), QSize(1600, 1200));
    // The PNG's large copy is published with a .jpg name, tall_2x.jpg.
    EXPECT_EQ(QImageReader(out(u"images/tall_2x.jpg"_s)).size(), QSize(600, 1200));
    // A photo no larger than its big image: the big image serves as its own large copy.
    EXPECT_EQ(readFile(out(u"images/small_2x.jpg"_s)), readFile(out(u"images/small.jpg"_s)));
    // Refilling the upload lists shows that every large copy is listed for upload.
    m_gallery.fillUploadLists();
    for (const QString &name : {u"wide_2x.jpg"_s, u"small_2x.jpg"_s, u"tall_2x.jpg"_s})
        EXPECT_TRUE(m_gallery.uploadImageFiles().contains(name)) << name.toStdString();
}
