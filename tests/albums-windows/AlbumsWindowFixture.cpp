/*
 * Builds a new gallery for each test, with its Photo Albums window, the three dialogs and a
 * settings store in a temporary file, then shows the window and waits until it is exposed.
 * TearDown deletes all of them again. The dialogs are made without a parent and handed to the
 * window through dialogs(), so a test can give the same set to a second window. The helpers write
 * small solid-colour PNG files, add albums through the window, add photos to an album, and click a
 * photo's thumbnail view with or without Shift.
 */
#include "AlbumsWindowFixture.h"

#include "Album.h"
#include "AlbumPhoto.h"
#include "ThumbnailView.h"
#include "AddImagesDialog.h"
#include "PhotoAlbumsWindow.h"
#include "ImportProgressDialog.h"
#include "PhotoLinkDialog.h"
#include "SettingsStore.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

void AlbumsWindowTest::SetUp()
{
    WindowTest::SetUp();
    // The store must exist before the chooser, which is given a pointer to it, and before
    // dialogs() hands it to the window.
    m_store = std::make_unique<SettingsStore>(tempPath(u"settings.ini"_s));
    m_gallery = new GalleryDocument;
    m_chooser = new AddImagesDialog(nullptr, m_store.get());
    m_progress = new ImportProgressDialog;
    m_link = new PhotoLinkDialog;
    // As the main window does it: the window is made with the document, then New adds its album.
    m_window = new PhotoAlbumsWindow(m_gallery, dialogs());
    m_gallery->resetAsNewGallery();
    // Clearing the flag gives each test a start where only its own actions can make modified()
    // true.
    m_gallery->setModified(false);
    m_window->show();
    // An ASSERT in SetUp ends the test at once if the window is never exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
}

void AlbumsWindowTest::TearDown()
{
    // The window goes first, while the dialogs and gallery it was given still exist; the store is
    // reset last because the chooser holds a pointer to it.
    delete m_window;
    delete m_link;
    delete m_progress;
    delete m_chooser;
    delete m_gallery;
    m_store.reset();
    WindowTest::TearDown();
}

PhotoAlbumsWindow::Dialogs AlbumsWindowTest::dialogs() const
{
    PhotoAlbumsWindow::Dialogs dialogs;
    dialogs.chooser = m_chooser;
    dialogs.progress = m_progress;
    dialogs.link = m_link;
    dialogs.settings = m_store.get();
    return dialogs;
}

QString AlbumsWindowTest::makePhoto(const QString &name, int width, int height, QColor color)
{
    const QString path = tempPath(u"photos/"_s + name);
    // Creates the photos/ subfolder on first use, since QImage::save does not create folders.
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    // save takes the format from the extension, so names must end in a known suffix such as .png;
    // the path is printed if saving fails.
    EXPECT_TRUE(picture.save(path)) << qPrintable(path);
    return path;
}

Album *AlbumsWindowTest::firstAlbum() const
{
    // value(0) gives null instead of failing when the strip has no albums, as after the last album
    // is deleted.
    return m_gallery->thumbnailStrip()->albums().value(0);
}

Album *AlbumsWindowTest::addAlbum()
{
    m_window->addAlbum();
    return m_gallery->thumbnailStrip()->albums().last();
}

QList<AlbumPhoto *> AlbumsWindowTest::addPhotos(Album *album, int count, const QString &prefix)
{
    QList<AlbumPhoto *> images;
    // The colours repeat with i % 6, so a seventh photo is red again; file names count from 1,
    // e.g. prefix "p" and count 2 give p1.png and p2.png.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};
    for (int i = 0; i < count; ++i)
        images.append(album->addImage(makePhoto(prefix + QString::number(i + 1) + u".png"_s, 200, 150, colours[i % 6])));
    return images;
}

void AlbumsWindowTest::click(AlbumPhoto *image, bool shift)
{
    ThumbnailView *view = m_window->viewOf(image);
    ASSERT_NE(view, nullptr);
    // The click lands at 50,50 inside the view, so the view must be at least that large.
    QTest::mouseClick(view, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, QPoint(50, 50));
}
