#include "windows/WindowTestSupport.h"

#include "AlbumWindowsHost.h"
#include "Album.h"
#include "PhotoAlbumsWindow.h"
#include "MainWindow.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QAction>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

TEST_F(WindowTest, CreateEditAlbumShowsThePhotoAlbumsWindowOfTheCurrentGallery)
{
    MainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    AlbumWindowsHost *host = AlbumWindowsHost::of(&main);
    ASSERT_NE(host, nullptr);
    QPointer<PhotoAlbumsWindow> window = host->albumsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gallery(), main.gallery());
    EXPECT_FALSE(window->isVisible());
    // The new gallery's album is the window's current one.
    EXPECT_EQ(window->currentAlbum(), main.gallery()->thumbnailStrip()->albums().value(0));

    main.actionAlbums()->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), u"Photo Albums"_s);

    // A new gallery gets a window of its own; the old one goes with its gallery.
    window->close();
    main.newGallery();
    EXPECT_TRUE(window.isNull());
    ASSERT_NE(host->albumsWindow(), nullptr);
    EXPECT_EQ(host->albumsWindow()->gallery(), main.gallery());
}

#include "ImportProgressDialog.h"

#include <QImage>
#include <QTemporaryDir>

TEST_F(WindowTest, NewAndExitWaitUntilAddingImagesEnds)
{
    MainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    AlbumWindowsHost *host = AlbumWindowsHost::of(&main);
    ASSERT_NE(host, nullptr);
    QPointer<PhotoAlbumsWindow> window = host->albumsWindow();
    ASSERT_NE(window, nullptr);
    QTemporaryDir photos;
    QStringList paths;
    for (const QString &name : {u"a.png"_s, u"b.png"_s, u"c.png"_s}) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        paths.append(photos.path() + u'/' + name);
        ASSERT_TRUE(picture.save(paths.last()));
    }
    const QPointer<GalleryDocument> gallery(main.gallery());
    const QPointer<Album> album(window->currentAlbum());
    // While the photos are imported the window's events run: the user may choose New or Exit.
    int tries = 0;
    QObject::connect(host->progress(), &ImportProgressDialog::currentImageChanged, &main, [&] {
        ++tries;
        main.gallery()->clearModified(); // nothing to ask about: New would go ahead at once
        main.newGallery();
        main.close();
    });
    window->addDroppedFiles(paths);
    EXPECT_EQ(tries, 3);
    ASSERT_FALSE(gallery.isNull());
    EXPECT_EQ(main.gallery(), gallery.data());
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(album.isNull());
    EXPECT_EQ(album->images().size(), 3);
    EXPECT_TRUE(main.isVisible());
    // Once the import is over, New works again.
    QObject::disconnect(host->progress(), nullptr, &main, nullptr);
    main.gallery()->clearModified();
    main.newGallery();
    EXPECT_TRUE(gallery.isNull());
}
