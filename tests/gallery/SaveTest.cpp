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

#include <QDirIterator>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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

class saving : public ::testing::Test
{
protected:
    saving() { m_gallery.resetAsNewGallery(); }

    SaveFileChooser chooseIn(const QString &name)
    {
        return [this, name](const QString &proposed) {
            m_proposed = proposed;
            return QString(m_out.path() + u'/' + name);
        };
    }
    QString out(const QString &name = {}) const { return QString(m_out.path() + u'/' + name); }
    // Adds an image whose working files exist, as an import leaves them.
    AlbumPhoto *addWorkedImage(Album *album, const QString &name)
    {
        AlbumPhoto *image = album->addImage(m_app.path(u"photos/"_s + name));
        writeFile(AppFolders::imagesWorkFolder() + image->bigFileName(), "big");
        writeFile(AppFolders::imagesWorkFolder() + image->thumbFileName(), "thumb");
        return image;
    }

    TestAppFolder m_app;
    QTemporaryDir m_out;
    GalleryDocument m_gallery;
    QString m_proposed;
};

TEST_F(saving, ANewGalleryFolderHoldsExactlyItsFiles)
{
    m_gallery.setModified(true);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"myalbum.xml"_s)));
    EXPECT_EQ(m_proposed, u"myalbum.xml"_s);
    EXPECT_EQ(filesUnder(out()), (QStringList{u"butteryloop1.mp3"_s, u"default.mp3"_s, u"images"_s,
                                              u"myalbum.html"_s, u"myalbum.xml"_s}));
    EXPECT_EQ(readFile(out(u"myalbum.xml"_s)), encodeGalleryText(GalleryXmlWriter(m_gallery).text()));
    EXPECT_EQ(m_gallery.baseName(), u"myalbum"_s);
    EXPECT_EQ(m_gallery.getFolder(), out());
    EXPECT_FALSE(m_gallery.modified());
    for (auto *component : m_gallery.components())
        EXPECT_FALSE(component->modified());
}

TEST_F(saving, ThePlayerIsCopiedBesideTheGalleryWhenShipped)
{
    writeFile(AppFolders::swfFolder() + u"fotovia-player.js"_s, "player v2");
    writeFile(AppFolders::swfFolder() + u"PNImageGallery.swf"_s, "movie");
    writeFile(out(u"fotovia-player.js"_s), "player v1");
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"my gallery.xml"_s)));
    EXPECT_EQ(readFile(out(u"fotovia-player.js"_s)), QByteArray("player v2")); // always rewritten
    EXPECT_EQ(readFile(out(u"my gallery.swf"_s)), QByteArray("movie"));
    EXPECT_TRUE(readFile(out(u"my gallery.html"_s)).contains("data-gallery=\"my gallery.xml\""));
}

TEST_F(saving, SavingAgainRewritesOnlyTheMainFiles)
{
    AlbumPhoto *image = addWorkedImage(m_gallery.thumbnailStrip()->albums().first(), u"one.jpg"_s);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    const QStringList first = filesUnder(out());
    EXPECT_TRUE(first.contains(u"images/one.jpg"_s));
    // Published copies are never replaced.
    writeFile(out(u"images/"_s + image->bigFileName()), "edited on the server");
    writeFile(out(u"default.mp3"_s), "kept");
    writeFile(out(u"g.xml"_s), "stale");
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    EXPECT_EQ(m_proposed, out(u"g.xml"_s));
    EXPECT_EQ(filesUnder(out()), first);
    EXPECT_EQ(readFile(out(u"images/"_s + image->bigFileName())), QByteArray("edited on the server"));
    EXPECT_EQ(readFile(out(u"default.mp3"_s)), QByteArray("kept"));
    EXPECT_EQ(readFile(out(u"g.xml"_s)), encodeGalleryText(GalleryXmlWriter(m_gallery).text()));
}

TEST_F(saving, CancelWritesNothing)
{
    m_gallery.setModified(true);
    EXPECT_FALSE(GalleryFolderWriter(m_gallery).save([](const QString &) { return QString(); }));
    EXPECT_TRUE(filesUnder(out()).isEmpty());
    EXPECT_TRUE(m_gallery.modified());
    EXPECT_TRUE(m_gallery.baseName().isEmpty());
}

TEST_F(saving, AFailedSaveKeepsThePreviousFiles)
{
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    const QByteArray before = readFile(out(u"g.xml"_s));
    m_gallery.setWidth(640);
    ASSERT_TRUE(m_gallery.modified());
    QDir(out(u"images"_s)).removeRecursively();
    writeFile(out(u"images"_s), "a file where the folder belongs");
    EXPECT_THROW(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)), InOutError);
    EXPECT_EQ(readFile(out(u"g.xml"_s)), before);
    EXPECT_TRUE(m_gallery.modified());

    // A gallery file that cannot be written leaves no half-written file behind.
    QFile::remove(out(u"images"_s));
    QDir().mkdir(out(u"images"_s));
    QDir().mkdir(out(u"blocked.xml"_s));
    EXPECT_THROW(GalleryFolderWriter(m_gallery).save(chooseIn(u"blocked.xml"_s)), InOutError);
    EXPECT_TRUE(QFileInfo(out(u"blocked.xml"_s)).isDir());
    EXPECT_TRUE(m_gallery.modified());
}

TEST_F(saving, PathsTooLongAreRefused)
{
    EXPECT_EQ(GalleryFolderWriter::buildOutputPath(u"/a/"_s, u"b"_s, u".xml"_s), u"/a/b.xml"_s);
    EXPECT_EQ(GalleryFolderWriter::buildOutputPath(u"/"_s, QString(255, u'x'), u".xml"_s).size(), 260);
    EXPECT_TRUE(GalleryFolderWriter::buildOutputPath(u"/"_s, QString(256, u'x'), u".xml"_s).isEmpty());
    EXPECT_THROW(GalleryFolderWriter(m_gallery).writeOutput(out(), QString(300, u'x'), false), InOutError);
}

TEST_F(saving, SnippetAndPage)
{
    const QString snippet = GalleryFolderWriter::buildSnippet(u"500"_s, u"462"_s, u"my gallery.xml"_s);
    EXPECT_EQ(snippet.split(u"\r\n"_s), (QStringList{
        u"<div class=\"fotovia-gallery\" data-gallery=\"my gallery.xml\" data-width=\"500\" data-height=\"462\""_s,
        u" style=\"display:block;margin:0 auto;width:min(100%,max(500px,min(1000px,calc(108.2vh - 129.9px))));aspect-ratio:500/462\"></div>"_s,
        u"<script src=\"fotovia-player.js\" defer></script>"_s}));
    EXPECT_FALSE(snippet.contains(u"<object"_s));
    EXPECT_FALSE(snippet.contains(u"<embed"_s));
    EXPECT_FALSE(snippet.contains(u"swf"_s));

    const QStringList page = GalleryFolderWriter::buildPage(u"my gallery"_s, u"photo 1.jpg"_s, snippet).split(u"\r\n"_s);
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
    EXPECT_EQ(page.mid(12), (QStringList{u"<body>"_s, u"<main>"_s,
        u"<!-- Here is the HTML that you need to copy and paste into your page -->"_s}
        + snippet.split(u"\r\n"_s) + QStringList{u"</main>"_s, u"</body>"_s, u"</html>"_s}));
    // A gallery without photos has no first photo to hint.
    EXPECT_FALSE(GalleryFolderWriter::buildPage(u"g"_s, {}, snippet).contains(u"as=\"image\""_s));

    const QString built = GalleryFolderWriter(m_gallery).htmlPage(u"a"_s);
    EXPECT_EQ(GalleryFolderWriter(m_gallery).htmlPage(u"a"_s), built);
    m_gallery.setWidth(600);
    EXPECT_TRUE(GalleryFolderWriter(m_gallery).htmlPage(u"a"_s).contains(u"data-width=\"600\""_s));
}

// A name with the characters that end an attribute, start a fragment or an entity.
TEST_F(saving, TheGalleryNameIsEscapedInThePage)
{
    const QString name = u"my \"best\" #1 & co <b>"_s;
    const QString page = GalleryFolderWriter::buildPage(
        name, u"a#b?c%zz%41.jpg"_s, GalleryFolderWriter::buildSnippet(u"500"_s, u"462"_s, name + u".xml"_s));
    EXPECT_TRUE(page.contains(u"<title>my &quot;best&quot; #1 &amp; co &lt;b&gt;</title>"_s));
    EXPECT_TRUE(page.contains(u"data-gallery=\"my &quot;best&quot; #1 &amp; co &lt;b&gt;.xml\""_s));
    EXPECT_TRUE(page.contains(u"href=\"my%20%22best%22%20%231%20%26%20co%20%3Cb%3E.xml\""_s));
    EXPECT_TRUE(page.contains(u"href=\"images/a%23b%3Fc%25zz%41.jpg\""_s));
    EXPECT_FALSE(page.contains(u"<b>"_s));

    ThumbnailStrip *strip = m_gallery.thumbnailStrip();
    AlbumPhoto *first = addWorkedImage(strip->albums().first(), u"one.jpg"_s);
    addWorkedImage(strip->albums().first(), u"two.jpg"_s);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"my \"best\" #1 & co.xml"_s)));
    const QString saved = QString::fromUtf8(readFile(out(u"my \"best\" #1 & co.html"_s)));
    EXPECT_TRUE(saved.contains(u"<title>my &quot;best&quot; #1 &amp; co</title>"_s));
    EXPECT_TRUE(saved.contains(u"href=\"images/"_s + first->bigFileName() + u"\" as=\"image\""_s));
}

TEST_F(saving, HtmlSnippetSavesAnUnnamedGalleryFirst)
{
    EXPECT_TRUE(GalleryFolderWriter(m_gallery).htmlSnippet([](const QString &) { return QString(); }).isEmpty());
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
    QSignalSpy shown(&m_gallery, &GalleryDocument::requiredFilesRequested);

    GalleryFolderWriter(m_gallery).collectUploadFiles(chooseIn(u"g.xml"_s));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(m_gallery.uploadFiles(), (QStringList{u"g.html"_s, u"g.xml"_s, u"fotovia-player.js"_s, u"bg.png"_s,
                                                  u"default.mp3"_s, u"butteryloop1.mp3"_s}));
    // Components first (a picture name counts even when its picture is off; the strip adds
    // the album covers), then every album's thumbnails and big images.
    EXPECT_EQ(m_gallery.uploadImageFiles(), (QStringList{u"display.png"_s, u"one_s.jpg"_s, u"one_s.jpg"_s,
                                                       u"one.jpg"_s, u"two_s.jpg"_s, u"two.jpg"_s}));
    // The gallery's own background picture lives beside the gallery file.
    EXPECT_TRUE(QFileInfo::exists(out(u"bg.png"_s)));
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
    album->deleteImage(drop);
    // The saved gallery file still names them until the next save.
    EXPECT_TRUE(QFileInfo::exists(out(u"images/"_s + dropBig)));
    EXPECT_TRUE(QFileInfo::exists(AppFolders::imagesWorkFolder() + dropBig));
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    EXPECT_FALSE(QFileInfo::exists(out(u"images/"_s + dropBig)));
    EXPECT_FALSE(QFileInfo::exists(out(u"images/"_s + dropThumb)));
    EXPECT_TRUE(QFileInfo::exists(out(u"images/"_s + keep->bigFileName())));
    EXPECT_FALSE(readFile(out(u"g.xml"_s)).contains(dropBig.toUtf8()));
}

TEST_F(saving, MissingWorkingFilesAreReportedOncePerSave)
{
    Album *album = m_gallery.thumbnailStrip()->albums().first();
    album->addImage(m_app.path(u"gone/a.jpg"_s));
    album->addImage(m_app.path(u"gone/b.jpg"_s));
    QSignalSpy missing(&m_gallery, &GalleryDocument::imageFilesMissing);
    ASSERT_TRUE(GalleryFolderWriter(m_gallery).save(chooseIn(u"g.xml"_s)));
    ASSERT_EQ(missing.count(), 1);
    EXPECT_EQ(missing.first().first().toStringList().size(), 4);
}
