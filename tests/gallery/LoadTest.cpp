#include "GalleryXmlWriter.h"
#include "GalleryFolderWriter.h"
#include "GalleryXmlReader.h"
#include "AlbumMenuStyle.h"
#include "Album.h"
#include "AlbumPhoto.h"
#include "Utils.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"
#include "GalleryXmlText.h"
#include "AppFolders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class Loading : public ::testing::Test
{
protected:
    // A gallery file with the given imagegallery attributes and body.
    QString fixture(const QString &attributes, const QString &body, const QString &name = u"site.xml"_s)
    {
        const QString text = u"<?xml version=\"1.0\"?>\n<pelliconimagegallery version=\"3.5\">\n<imagegallery "_s
            + attributes + u">\n"_s + body + u"\n</imagegallery>\n</pelliconimagegallery>"_s;
        return writeFile(m_site.path() + u'/' + name, text.toUtf8());
    }
    // As the Open command does: a fresh working folder, a fresh gallery, then the load.
    GalleryLoadReport open(const QString &path)
    {
        ensureFolder(AppFolders::tempFolder(), true);
        ensureFolder(AppFolders::imagesWorkFolder(), true);
        m_gallery = std::make_unique<GalleryDocument>();
        return GalleryXmlReader(*m_gallery).load(path);
    }

    TestAppFolder m_app;
    QTemporaryDir m_site;
    std::unique_ptr<GalleryDocument> m_gallery;
};

TEST_F(Loading, ASavedGalleryReadsBackToTheSameFile)
{
    GalleryDocument original;
    original.resetAsNewGallery();
    Album *first = original.thumbnailStrip()->albums().first();
    first->addImage(m_app.path(u"p/one.jpg"_s))->setLink(u"http://a.org/?x=1&y=2"_s);
    first->addImage(m_app.path(u"p/two.jpg"_s))->setCaption(u"Second \"one\""_s);
    Album *second = original.thumbnailStrip()->addAlbum(u"Trips & Tours"_s);
    second->addImage(m_app.path(u"p/three.jpg"_s));
    second->setDescription(u"<b>far</b>"_s);
    original.setBounds(0, 0, 640, 520);
    original.setBackgroundGradient(true);
    original.setGradientColor(rgbColor(1, 2, 3));
    original.soundsButton()->setVisible(false);
    original.playButton()->setFontSize(14);
    original.playButton()->setBold(true);
    original.thumbnailStrip()->setThumbSpacing(7);
    // The strip's background, read from the gallery element under its own names.
    original.thumbnailStrip()->setSolidFill(true);
    original.thumbnailStrip()->setFillAlpha(40);
    original.thumbnailStrip()->setGradientAngle(15);
    original.thumbnailStrip()->setBorderColor(rgbColor(9, 8, 7));
    original.imageDisplay()->setKeepAspect(false);
    original.setLargeCopies(true);
    original.menuStyle()->setTileWidth(150);
    original.setSlideshowSpeed(48);
    original.setCaptionFont(u"Verdana"_s);
    const QString path = writeFile(m_site.path() + u"/g.xml"_s, encodeGalleryText(GalleryXmlWriter(original).text()));

    const GalleryLoadReport report = open(path);
    EXPECT_TRUE(report.recognised);
    EXPECT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    EXPECT_EQ(encodeGalleryText(GalleryXmlWriter(*m_gallery).text()).toStdString(), readFile(path).toStdString());
    EXPECT_FALSE(m_gallery->modified());
    EXPECT_EQ(m_gallery->baseName(), u"g"_s);
    EXPECT_EQ(m_gallery->getFolder(), m_site.path() + u'/');
    EXPECT_EQ(m_gallery->selectedObject(), nullptr);
    EXPECT_FALSE(m_gallery->soundsButton()->visible());
}

TEST_F(Loading, MissingAttributesTakeTheirDefaults)
{
    const GalleryLoadReport report = open(fixture(u"bkdobk=\"t\" bkdogradient=\"T\""_s,
        u"<button action=\"ToggleSounds\"/><thumbnailer myname=\"thumbs1\"/>"
        u"<catagories cat1link=\"thumbs1\" cat1name=\"Only\"/>"_s));
    ASSERT_TRUE(report.recognised);
    GalleryDocument &g = *m_gallery;
    EXPECT_EQ(g.bounds().size(), QSize(400, 300));
    EXPECT_TRUE(g.backgroundGradient()); // the solid flag is cleared by the gradient
    EXPECT_FALSE(g.backgroundSolid());
    EXPECT_FALSE(g.borderOn()); // flags that are missing switch their property off
    EXPECT_EQ(g.fillAlpha(), 100);
    EXPECT_EQ(g.slideshowSpeed(), 100);
    EXPECT_EQ(g.thumbnailStrip()->thumbWidth(), 85);
    EXPECT_EQ(g.thumbnailStrip()->thumbHighlightWidth(), 1);
    EXPECT_EQ(g.thumbnailStrip()->bounds(), QRect(10, 10, 300, 200));
    EXPECT_TRUE(g.soundsButton()->visible());
    EXPECT_FALSE(g.playButton()->visible());
    EXPECT_FALSE(g.albumsButton()->visible());
    EXPECT_EQ(g.soundsButton()->bounds(), QRect(10, 10, 300, 200));
    EXPECT_EQ(g.soundsButton()->fontX(), 10);
    EXPECT_EQ(g.menuStyle()->tileWidth(), 100);
    EXPECT_EQ(g.menuStyle()->fontSize(), 14);
    EXPECT_TRUE(g.menuStyle()->fontFace().isEmpty());
    EXPECT_EQ(g.menuStyle()->fillColor(), Colors::Black); // colours keep the new-gallery value
    EXPECT_TRUE(g.backgroundSoundName().isEmpty());
    EXPECT_TRUE(g.mouseOverSoundName().isEmpty());
    ASSERT_EQ(g.thumbnailStrip()->albums().size(), 1);
    EXPECT_EQ(g.thumbnailStrip()->albums().first()->name(), u"Only"_s);
    EXPECT_FALSE(g.modified());
}

TEST_F(Loading, NumberingGapsEndTheReading)
{
    const GalleryLoadReport report = open(fixture(QString(),
        u"<thumbnailer myname=\"thumbs1\" bigimage1=\"images/a.jpg\" bigimage2=\"images/b.jpg\" bigimage4=\"images/d.jpg\"/>"
        u"<thumbnailer myname=\"thumbs2\" bigimage1=\"images/e.jpg\" imagecaption1=\"E\" imagelink1=\"http://e/\"/>"
        u"<thumbnailer myname=\"thumbs3\"/>"
        u"<catagories cat1link=\"thumbs1\" cat1name=\"One\" cat1image=\"images/a_s.jpg\" cat3link=\"thumbs3\" cat3name=\"Three\"/>"_s));
    ASSERT_TRUE(report.recognised);
    const auto &albums = m_gallery->thumbnailStrip()->albums();
    ASSERT_EQ(albums.size(), 3);
    EXPECT_EQ(albums[0]->images().size(), 2);
    EXPECT_EQ(albums[0]->name(), u"One"_s);
    EXPECT_EQ(albums[0]->coverFileName(), u"a_s.jpg"_s);
    EXPECT_TRUE(albums[2]->name().isEmpty());
    // Photos without a caption in the file have none: no hint text is made up for them.
    EXPECT_TRUE(albums[0]->images()[0]->caption().isEmpty());
    EXPECT_EQ(albums[1]->images()[0]->caption(), u"E"_s);
    EXPECT_EQ(albums[1]->images()[0]->link(), u"http://e/"_s);
    EXPECT_EQ(albums[2]->images().size(), 0);
    // A photo missing from the images folder is looked for beside the gallery file.
    EXPECT_EQ(albums[0]->images()[1]->sourcePath(), QString(m_site.path() + u"/b.jpg"_s));
}

TEST_F(Loading, UnreadablePhotosKeepTheirPlacesAndAreListedOnce)
{
    QDir().mkpath(m_site.path() + u"/images"_s);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(m_site.path() + u"/images/good.jpg"_s));
    writeFile(m_site.path() + u"/images/torn.jpg"_s, QByteArray("\xFF\xD8\xFF\xE0 not really a photo"));
    writeFile(m_site.path() + u"/images/text.jpg"_s, "plain words");
    const GalleryLoadReport report = open(fixture(QString(),
        u"<thumbnailer myname=\"thumbs1\" bigimage1=\"images/torn.jpg\" bigimage2=\"images/good.jpg\" "
        u"imagecaption2=\"Good\" bigimage3=\"images/gone.jpg\" bigimage4=\"images/text.jpg\" imagelink4=\"http://t/\"/>"_s));
    ASSERT_TRUE(report.recognised);
    ASSERT_EQ(report.undecodable.size(), 2);
    EXPECT_EQ(report.undecodable[0].path, QString(m_site.path() + u"/images/torn.jpg"_s));
    EXPECT_EQ(report.undecodable[1].path, QString(m_site.path() + u"/images/text.jpg"_s));
    EXPECT_TRUE(ImportFailure::message(report.undecodable, true).startsWith(u"These 2 photos could not be read"_s));

    // Captions and links stay with their own photos; a missing file is no read failure.
    const QList<AlbumPhoto *> &images = m_gallery->thumbnailStrip()->albums().first()->images();
    ASSERT_EQ(images.size(), 4);
    EXPECT_TRUE(images[0]->undecodable());
    EXPECT_EQ(images[1]->caption(), u"Good"_s);
    EXPECT_FALSE(images[1]->undecodable());
    EXPECT_FALSE(images[2]->undecodable());
    EXPECT_EQ(images[3]->link(), u"http://t/"_s);
    EXPECT_TRUE(QFileInfo(AppFolders::imagesWorkFolder() + images[1]->bigFileName()).isFile());
}

// The photos were scaled when they were added: opening the gallery copies them as they are.
TEST_F(Loading, PhotosOfAnOpenedGalleryAreNotScaledAgain)
{
    QDir().mkpath(m_site.path() + u"/images"_s);
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const QString source = m_site.path() + u"/images/wide.jpg"_s;
    ASSERT_TRUE(picture.save(source));
    const GalleryLoadReport report = open(fixture(QString(), u"<thumbnailer myname=\"thumbs1\" bigimage1=\"images/wide.jpg\"/>"_s));
    ASSERT_TRUE(report.recognised);
    const QList<AlbumPhoto *> &images = m_gallery->thumbnailStrip()->albums().first()->images();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(readFile(AppFolders::imagesWorkFolder() + images[0]->bigFileName()), readFile(source));
}

// Reading names only gives the same upload lists as reading the photos, and makes no files.
TEST_F(Loading, NamesOnlyGivesTheSameUploadListsWithoutReadingPhotos)
{
    GalleryDocument original;
    original.resetAsNewGallery();
    QDir().mkpath(m_site.path() + u"/p"_s);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    for (const QString &name : {u"one.jpg"_s, u"two.jpg"_s})
        ASSERT_TRUE(picture.save(m_site.path() + u"/p/"_s + name));
    Album *first = original.thumbnailStrip()->albums().first();
    first->addImage(m_site.path() + u"/p/one.jpg"_s);
    first->addImage(m_site.path() + u"/p/two.jpg"_s)->setCaption(u"Two"_s);
    // The same photo again takes other names in the images folder.
    original.thumbnailStrip()->addAlbum(u"More"_s)->addImage(m_site.path() + u"/p/one.jpg"_s);
    const QString path = m_site.path() + u"/g.xml"_s;
    ASSERT_TRUE(GalleryFolderWriter(original).save([&](const QString &) { return path; }));

    open(path);
    m_gallery->fillUploadLists();
    const QStringList files = m_gallery->uploadFiles();
    const QStringList images = m_gallery->uploadImageFiles();
    for (const QString &name : {u"one.jpg"_s, u"one_s.jpg"_s, u"one(2).jpg"_s, u"one(2)_s.jpg"_s, u"two_s.jpg"_s})
        EXPECT_TRUE(images.contains(name)) << images.join(u' ').toStdString();

    ensureFolder(AppFolders::tempFolder(), true);
    ensureFolder(AppFolders::imagesWorkFolder(), true);
    m_gallery = std::make_unique<GalleryDocument>();
    const GalleryLoadReport report = GalleryXmlReader(*m_gallery, PhotoLoading::NamesOnly).load(path);
    EXPECT_TRUE(report.recognised);
    m_gallery->fillUploadLists();
    EXPECT_EQ(m_gallery->uploadFiles(), files);
    EXPECT_EQ(m_gallery->uploadImageFiles(), images);
    EXPECT_EQ(m_gallery->thumbnailStrip()->albums().first()->images()[1]->caption(), u"Two"_s);
    EXPECT_TRUE(listFolder(AppFolders::imagesWorkFolder(), u"*.jpg"_s).isEmpty());
}

TEST_F(Loading, AlbumTitlesNeedTheirAlbumsFirst)
{
    open(fixture(QString(), u"<catagories cat1link=\"thumbs1\" cat1name=\"Early\"/><thumbnailer myname=\"thumbs1\"/>"_s));
    ASSERT_EQ(m_gallery->thumbnailStrip()->albums().size(), 1);
    EXPECT_TRUE(m_gallery->thumbnailStrip()->albums().first()->name().isEmpty());
}

TEST_F(Loading, FilesThatAreNoGallery)
{
    struct Case { const char *content; bool error; };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><somethingelse/>", false},
        {"<pelliconimagegallery><imagegallery", true},
        {"not xml at all", true},
    };
    for (const Case &c : cases) {
        const GalleryLoadReport report = open(writeFile(m_site.path() + u"/odd.xml"_s, c.content));
        EXPECT_FALSE(report.recognised) << c.content;
        EXPECT_EQ(!report.error.isEmpty(), c.error) << c.content;
        EXPECT_EQ(m_gallery->baseName(), u"odd"_s);
        EXPECT_TRUE(m_gallery->thumbnailStrip()->albums().isEmpty());
        EXPECT_FALSE(m_gallery->modified());
    }
    const GalleryLoadReport missing = open(m_site.path() + u"/none.xml"_s);
    EXPECT_TRUE(missing.recognised); // nothing to report
    EXPECT_TRUE(m_gallery->baseName().isEmpty());
}

TEST_F(Loading, AConversionErrorLeavesAPartlyLoadedGallery)
{
    const GalleryLoadReport report = open(fixture(u"w=\"321\" bkfillclr=\"0x00FF00\" bkgradclr=\"green\""_s,
                                                  u"<thumbnailer myname=\"thumbs1\"/>"_s));
    EXPECT_TRUE(report.recognised);
    EXPECT_FALSE(report.error.isEmpty());
    EXPECT_EQ(m_gallery->width(), 321);
    EXPECT_EQ(m_gallery->fillColor(), rgbColor(0, 255, 0));
    EXPECT_TRUE(m_gallery->thumbnailStrip()->albums().isEmpty()); // stopped before the albums
    EXPECT_FALSE(m_gallery->modified());
}

TEST_F(Loading, AGalleryFileKeepsItsOwnPhotoProportionsSetting)
{
    EXPECT_TRUE(GalleryDocument().imageDisplay()->keepAspect()); // what a new gallery does
    open(fixture(QString(), u"<imagedisplay aspratio=\"f\" scaletofit=\"t\"/>"_s));
    EXPECT_FALSE(m_gallery->imageDisplay()->keepAspect());
}

TEST_F(Loading, ButtonsWithUnknownActionsAreIgnored)
{
    open(fixture(QString(), u"<button action=\"launchrockets\" x=\"1\"/><button action=\"showcatagories\" x=\"33\" txt=\"Albums\" showtext=\"t\"/>"_s));
    EXPECT_FALSE(m_gallery->playButton()->visible());
    EXPECT_FALSE(m_gallery->soundsButton()->visible());
    EXPECT_TRUE(m_gallery->albumsButton()->visible());
    EXPECT_EQ(m_gallery->albumsButton()->left(), 33);
    EXPECT_EQ(m_gallery->albumsButton()->text(), u"Albums"_s);
    EXPECT_TRUE(m_gallery->albumsButton()->showText());
}

TEST_F(Loading, SoundsAndPicturesComeFromTheGalleryFolder)
{
    writeFile(m_site.path() + u"/tune.mp3"_s, "music");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(m_site.path() + u"/wall.png"_s));
    open(fixture(u"bkmp3=\"tune.mp3\" overclick=\"\" bkdoimg=\"t\" bkimg=\"wall.png\""_s, QString()));
    EXPECT_EQ(m_gallery->backgroundSoundName(), u"tune.mp3"_s);
    EXPECT_EQ(readFile(AppFolders::tempFolder() + u"tune.mp3"_s), QByteArray("music"));
    EXPECT_TRUE(m_gallery->mouseOverSoundName().isEmpty());
    EXPECT_TRUE(m_gallery->backgroundImageOn());
    EXPECT_EQ(m_gallery->backgroundImageName(), u"wall.png"_s);
    EXPECT_FALSE(m_gallery->backgroundImage().isNull());
}

// --- hostile files ------------------------------------------------------------------------

// Numbers as large (and as negative) as an int holds are brought into the loader's bounds, so
// that the layouts computed from them, and the saved file, cannot overflow.
TEST_F(Loading, HugeGeometryIsClampedToSaneBounds)
{
    const GalleryLoadReport report = open(testDataPath(u"hostile/huge-geometry.xml"_s));
    ASSERT_TRUE(report.recognised);
    EXPECT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    const int max = GalleryXmlReader::MaxNumber;
    EXPECT_EQ(m_gallery->width(), max);
    EXPECT_EQ(m_gallery->height(), max);
    const ImageDisplay *display = m_gallery->imageDisplay();
    EXPECT_LE(display->width(), max);
    EXPECT_EQ(display->left(), max);
    EXPECT_EQ(display->top(), -max);
    const ThumbnailStrip *strip = m_gallery->thumbnailStrip();
    EXPECT_EQ(strip->thumbWidth(), max);
    EXPECT_EQ(strip->thumbImageHeight(), 0);
    EXPECT_GE(strip->width(), 0);
    EXPECT_GE(strip->height(), 0);
    const AlbumMenuStyle *menu = m_gallery->menuStyle();
    EXPECT_EQ(menu->tileWidth(), max);
    EXPECT_EQ(menu->tilePadding(), max);
    const QSize menuSize = m_gallery->menuSize();
    EXPECT_GT(menuSize.width(), 0);
    for (const GalleryButton *button : {m_gallery->albumsButton(), m_gallery->playButton()}) {
        EXPECT_GE(button->width(), 0);
        EXPECT_LE(button->width(), max);
        EXPECT_LE(std::abs(button->left()), max);
    }
    // The whole gallery goes through a save as well.
    const QString saved = m_site.path() + u"/out/saved.xml"_s;
    ASSERT_TRUE(QDir().mkpath(m_site.path() + u"/out"_s));
    GalleryFolderWriter(*m_gallery).save([&](const QString &) { return saved; });
    EXPECT_TRUE(readFile(saved).contains("w=\"100000\""));
}

TEST_F(Loading, FilesPastTheLimitsAreRefusedWithAMessage)
{
    struct Case
    {
        const char *what;
        QString body;
        const char *message;
    };
    QString deep;
    for (int i = 0; i < 80000; ++i)
        deep += u"<a>"_s;
    QString albums;
    for (int i = 1; i <= GalleryXmlReader::MaxAlbums + 1; ++i)
        albums += u"<thumbnailer myname=\"thumbs%1\"/>"_s.arg(i);
    QString photos = u"<thumbnailer myname=\"thumbs1\""_s;
    for (int i = 1; i <= GalleryXmlReader::MaxPhotosPerAlbum + 1; ++i)
        photos += u" bigimage%1=\"images/p.jpg\""_s.arg(i);
    photos += u"/>"_s;
    const Case cases[] = {
        {"deep", deep, "nested too deeply"},
        {"albums", albums, "too many albums"},
        {"photos", photos, "too many photos"},
    };
    for (const Case &c : cases) {
        const GalleryLoadReport report = open(fixture(QString(), c.body));
        EXPECT_TRUE(report.error.contains(QString::fromLatin1(c.message))) << c.what << ": " << report.error.toStdString();
        EXPECT_LE(m_gallery->thumbnailStrip()->albums().size(), 1) << c.what;
        EXPECT_TRUE(listFolder(AppFolders::imagesWorkFolder(), u"*"_s).isEmpty()) << c.what;
    }
    // A file larger than any gallery is refused before it is parsed.
    QFile big(m_site.path() + u"/big.xml"_s);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(GalleryXmlReader::MaxFileBytes + 1));
    big.close();
    EXPECT_TRUE(open(big.fileName()).error.contains(u"too large"_s));
}

// The cover named in the album menu is one of the album's own thumbnails: a file that names
// another album's thumbnail (or none of them) gives the album its first photo's.
TEST_F(Loading, AnAlbumsCoverIsOneOfItsOwnThumbnails)
{
    QDir().mkpath(m_site.path() + u"/images"_s);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const QString &name : {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s})
        ASSERT_TRUE(picture.save(m_site.path() + u"/images/"_s + name));
    for (const PhotoLoading loading : {PhotoLoading::Import, PhotoLoading::NamesOnly}) {
        ensureFolder(AppFolders::tempFolder(), true);
        ensureFolder(AppFolders::imagesWorkFolder(), true);
        m_gallery = std::make_unique<GalleryDocument>();
        const GalleryLoadReport report = GalleryXmlReader(*m_gallery, loading).load(fixture(QString(),
            u"<thumbnailer myname=\"thumbs1\" bigimage1=\"images/a.jpg\" image1=\"images/a_s.jpg\"/>"
            u"<thumbnailer myname=\"thumbs2\" bigimage1=\"images/b.jpg\" image1=\"images/b_s.jpg\""
            u" bigimage2=\"images/c.jpg\" image2=\"images/c_s.jpg\"/>"
            u"<thumbnailer myname=\"thumbs3\" bigimage1=\"images/c.jpg\" image1=\"images/c_s.jpg\"/>"
            u"<catagories cat1link=\"thumbs1\" cat1image=\"images/a_s.jpg\" cat2link=\"thumbs2\""
            u" cat2image=\"images/c_s.jpg\" cat3link=\"thumbs3\" cat3image=\"images/a_s.jpg\"/>"_s));
        ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
        const auto &albums = m_gallery->thumbnailStrip()->albums();
        ASSERT_EQ(albums.size(), 3);
        EXPECT_EQ(albums[0]->coverFileName(), u"a_s.jpg"_s);
        EXPECT_EQ(albums[1]->coverFileName(), albums[1]->images()[1]->thumbFileName()); // its own c
        // Album 3 names album 1's thumbnail; its own photo took another working name on import.
        EXPECT_EQ(albums[2]->coverFileName(), albums[2]->images()[0]->thumbFileName());
        EXPECT_NE(albums[2]->coverFileName(), u"a_s.jpg"_s);
    }
}

// A button whose text is shown keeps the width its file gives it, and so does the gallery.
TEST_F(Loading, ShownButtonTextDoesNotWidenTheGallery)
{
    const GalleryLoadReport report = open(fixture(u"w=\"640\" h=\"480\""_s,
        u"<button action=\"showcatagories\" w=\"25\" h=\"25\" x=\"615\" y=\"400\" showtext=\"t\""
        u" txt=\"Photo albums of the summer\" fntsize=\"12\"/>"_s));
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    EXPECT_EQ(m_gallery->width(), 640);
    EXPECT_EQ(m_gallery->albumsButton()->width(), 25);
    EXPECT_TRUE(m_gallery->albumsButton()->showText());
    EXPECT_EQ(m_gallery->albumsButton()->text(), u"Photo albums of the summer"_s);
}

// Component pictures are saved into the images folder: that is where an opened gallery finds
// them, so that they survive the next save. Older galleries have them beside the gallery file.
TEST_F(Loading, ComponentPicturesAreFoundWhereTheyAreSaved)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(m_app.path(u"wall.png"_s)));
    {
        GalleryDocument original;
        original.resetAsNewGallery();
        original.imageDisplay()->setPictureFile(m_app.path(u"wall.png"_s));
        original.imageDisplay()->setPictureFill(true);
        ASSERT_TRUE(GalleryFolderWriter(original).save([this](const QString &) { return QString(m_site.path() + u"/g.xml"_s); }));
    }
    ASSERT_TRUE(QFileInfo::exists(m_site.path() + u"/images/wall.png"_s));

    const GalleryLoadReport report = open(m_site.path() + u"/g.xml"_s);
    EXPECT_TRUE(report.refused.isEmpty()) << report.refused.join(u' ').toStdString();
    EXPECT_EQ(m_gallery->imageDisplay()->picturePath(), m_site.path() + u"/images/wall.png"_s);
    EXPECT_FALSE(m_gallery->imageDisplay()->previewPicture().isNull());
    QTemporaryDir again;
    GalleryFolderWriter writer(*m_gallery);
    ASSERT_TRUE(writer.save([&](const QString &) { return QString(again.path() + u"/g.xml"_s); }));
    EXPECT_TRUE(writer.missingFiles().isEmpty()) << writer.missingFiles().join(u'\n').toStdString();
    EXPECT_EQ(readFile(again.path() + u"/images/wall.png"_s), readFile(m_app.path(u"wall.png"_s)));

    ASSERT_TRUE(picture.save(m_site.path() + u"/old.png"_s));
    open(fixture(QString(), u"<imagedisplay bkdoimg=\"t\" bkimg=\"old.png\"/>"_s, u"old.xml"_s));
    EXPECT_EQ(m_gallery->imageDisplay()->picturePath(), m_site.path() + u"/old.png"_s);
    EXPECT_FALSE(m_gallery->imageDisplay()->previewPicture().isNull());
}

// A gallery file may name only files of its own folder (and its images folder) or of the sound
// libraries: anything else would be copied into the published folder and uploaded.
TEST_F(Loading, PathsOutsideTheGalleryFolderAreRefusedAndNamed)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString secrets = m_app.path(u"secret"_s);
    ASSERT_TRUE(QDir().mkpath(secrets));
    ASSERT_TRUE(picture.save(secrets + u"/pic.png"_s));
    ASSERT_TRUE(picture.save(secrets + u"/pic.jpg"_s));
    writeFile(secrets + u"/tune.mp3"_s, "secret tune");
    writeFile(secrets + u"/click.mp3"_s, "secret click");
    // The gallery lies two levels below the secrets' parent.
    const QString site = m_app.path(u"a/b/site"_s);
    ASSERT_TRUE(QDir().mkpath(site + u"/images"_s));
    QImage own = picture;
    own.fill(Qt::green);
    ASSERT_TRUE(own.save(site + u"/images/ok.jpg"_s));
    ASSERT_TRUE(QFile::link(secrets + u"/pic.jpg"_s, site + u"/images/link.jpg"_s));
    const QString up = u"../../../secret/"_s;
    struct Case { const char16_t *attribute; QString value; };
    const QList<Case> gallery = {
        {u"bkmp3", up + u"tune.mp3"_s},
        {u"overclick", secrets + u"/click.mp3"_s},
        {u"bkimg", u"~/pic.png"_s},
        {u"thumbhdrbkimg", up + u"pic.png"_s},
    };
    QString attributes = u"bkdoimg=\"t\" thumbhdrbkdoimg=\"t\""_s;
    for (const Case &c : gallery)
        attributes += u" %1=\"%2\""_s.arg(QString::fromUtf16(c.attribute), c.value);
    const QString body =
        u"<imagedisplay bkdoimg=\"t\" bkimg=\"%1pic.png\"/>"
        u"<button action=\"toggleplaypause\" upicon=\"%1pic.jpg\" downicon=\"%2/pic.jpg\"/>"
        u"<thumbnailer myname=\"thumbs1\" bigimage1=\"%1pic.jpg\" bigimage2=\"images/ok.jpg\" imagecaption2=\"kept\""
        u" bigimage3=\"images/link.jpg\"/>"
        u"<catagories cat1link=\"thumbs1\" cat1name=\"One\" cat1image=\"images/%1pic.jpg\"/>"_s.arg(up, secrets);
    const QString path = writeFile(site + u"/g.xml"_s, (u"<?xml version=\"1.0\"?><pelliconimagegallery><imagegallery "_s
        + attributes + u">"_s + body + u"</imagegallery></pelliconimagegallery>"_s).toUtf8());

    const GalleryLoadReport report = open(path);
    const QStringList expected = {up + u"tune.mp3"_s, secrets + u"/click.mp3"_s, u"~/pic.png"_s, up + u"pic.png"_s,
                                  up + u"pic.jpg"_s, secrets + u"/pic.jpg"_s, u"images/link.jpg"_s};
    for (const QString &value : expected)
        EXPECT_TRUE(report.refused.contains(value)) << value.toStdString();
    EXPECT_EQ(report.refused.size(), expected.size()) << report.refused.join(u'|').toStdString();
    const QString message = GalleryLoadReport::refusedMessage(report.refused);
    EXPECT_TRUE(message.contains(up + u"tune.mp3"_s)) << message.toStdString();
    const QList<AlbumPhoto *> photos = m_gallery->thumbnailStrip()->albums().first()->images();
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos.first()->caption(), u"kept"_s);
    // The cover is never looked up by its path: it is one of the album's own thumbnails.
    EXPECT_EQ(m_gallery->thumbnailStrip()->albums().first()->coverFileName(), photos.first()->thumbFileName());

    // Nothing of the secrets reaches a saved copy of the gallery.
    QTemporaryDir published;
    ASSERT_TRUE(GalleryFolderWriter(*m_gallery).save([&](const QString &) { return QString(published.path() + u"/g.xml"_s); }));
    const QList<QByteArray> secret = {readFile(secrets + u"/tune.mp3"_s), readFile(secrets + u"/click.mp3"_s),
                                      readFile(secrets + u"/pic.png"_s), readFile(secrets + u"/pic.jpg"_s)};
    QDirIterator files(published.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_FALSE(secret.contains(readFile(file))) << file.toStdString();
    }

    // An images folder that is a link to elsewhere is not the gallery's images folder.
    const QString linked = m_app.path(u"linked"_s);
    ASSERT_TRUE(QDir().mkpath(linked));
    ASSERT_TRUE(QFile::link(secrets, linked + u"/images"_s));
    const GalleryLoadReport viaLink = open(writeFile(linked + u"/g.xml"_s,
        "<?xml version=\"1.0\"?><pelliconimagegallery><imagegallery><thumbnailer myname=\"thumbs1\" "
        "bigimage1=\"images/pic.jpg\"/></imagegallery></pelliconimagegallery>"));
    EXPECT_EQ(viaLink.refused, QStringList{u"images/pic.jpg"_s});
}

TEST_F(Loading, TheSoundLibrariesMayBeNamedWhole)
{
    const QString library = AppFolders::backgroundSoundsFolder() + u"butteryLoop1.mp3"_s;
    const GalleryLoadReport report = open(fixture(u"bkmp3=\"%1\""_s.arg(library), QString()));
    EXPECT_TRUE(report.refused.isEmpty()) << report.refused.join(u'|').toStdString();
    EXPECT_EQ(readFile(m_gallery->backgroundSoundWorkPath()), readFile(library));
}

// Names that a gallery file cannot carry are made safe when the working names are made, and
// every name written is escaped: the saved gallery opens again with the same names.
TEST_F(Loading, OddFileNamesGiveAGalleryThatOpensAgain)
{
    GalleryDocument original;
    original.resetAsNewGallery();
    Album *album = original.thumbnailStrip()->albums().first();
    const QStringList given = {u"esc\x1b.jpg"_s, u"cr\rlf\n.jpg"_s, u".hidden.jpg"_s, u"quote\".jpg"_s};
    for (const QString &name : given)
        album->addImage(m_app.path(u"p/"_s + name));
    album->setCover(m_app.path(u"Tom & <Jerry>.jpg"_s));
    album->images().first()->setCaption(u"bell\x07 and escape\x1b"_s);
    original.imageDisplay()->setPictureFile(m_app.path(u"wall\x1b.png"_s));
    original.imageDisplay()->setPictureFill(true);
    const QString text = GalleryXmlWriter(original).text();
    EXPECT_TRUE(text.contains(u"cat1image=\"images/Tom &amp; &lt;Jerry&gt;.jpg\""_s));
    const QString path = writeFile(m_site.path() + u"/g.xml"_s, encodeGalleryText(text));

    const GalleryLoadReport report = open(path);
    ASSERT_TRUE(report.recognised);
    EXPECT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    const QList<AlbumPhoto *> photos = m_gallery->thumbnailStrip()->albums().first()->images();
    ASSERT_EQ(photos.size(), given.size());
    const QStringList expected = {u"esc.jpg"_s, u"crlf.jpg"_s, u"file.jpg"_s, u"quote\".jpg"_s};
    for (qsizetype i = 0; i < photos.size(); ++i)
        EXPECT_EQ(photos[i]->bigFileName(), expected[i]);
    // The escaped cover name read back cleanly; an opened album's cover is one of its own photos.
    EXPECT_EQ(m_gallery->thumbnailStrip()->albums().first()->coverFileName(), photos.first()->thumbFileName());
    EXPECT_EQ(photos.first()->caption(), u"bell and escape"_s);
    EXPECT_EQ(m_gallery->imageDisplay()->pictureName(), u"wall.png"_s);
}
