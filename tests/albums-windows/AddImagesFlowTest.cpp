/*
 * Drives the albums window's add-images command end to end. Each test presets what the size
 * chooser (AddImagesDialog) and the file dialog will answer, then calls addImages or a drop, and
 * checks the first album, the fixture's progress dialog, and the texts MessageBox recorded.
 * Because addImages has finished when it returns, the effect can be checked on the next line. To
 * act in the middle of an import, a test connects to the progress dialog's currentImageChanged
 * signal, which fires while each photo is loaded.
 */
#include "AlbumsWindowFixture.h"

#include "Album.h"
#include "AlbumPhoto.h"
#include "AppFolders.h"
#include "AddImagesDialog.h"
#include "PhotoAlbumsWindow.h"
#include "ImportProgressDialog.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Only file names are compared, in the album's order, so the checks do not depend on the temporary
// folder's path.
QStringList sourceNames(const Album *album)
{
    QStringList names;
    for (const AlbumPhoto *image : album->images())
        names.append(QFileInfo(image->sourcePath()).fileName());
    return names;
}

// ASSERT_TRUE in a void helper returns only from this helper; the calling test goes on even if the
// file could not be written.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The folder holds three pictures and two other files. The total and the counter count all five
// entries, but only the three pictures become photos. The list is sorted because the test does not
// fix the order the folder is read in.
TEST_F(AlbumsWindowTest, FolderFlowCountsEveryEntryAndAddsOnlyPictures)
{
    for (const QString &name : {u"a.jpg"_s, u"b.png"_s, u"c.bmp"_s})
        makePhoto(name);
    const QString folder = tempPath(u"photos"_s);
    writeText(folder + u"/notes.txt"_s, "not a photo");
    writeText(folder + u"/raw.xyz"_s, "nor this");

    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Folder);
    FileDialog::setNextFileName(folder);
    m_window->addImages();

    Album *album = firstAlbum();
    QStringList added = sourceNames(album);
    added.sort();
    EXPECT_EQ(added, (QStringList{u"a.jpg"_s, u"b.png"_s, u"c.bmp"_s}));
    EXPECT_EQ(m_progress->total(), u"5"_s);
    EXPECT_EQ(m_progress->counter(), 5);
    EXPECT_EQ(m_progress->loadingRow(), u"Loading: 5 of 5 images"_s);
    // Files that are not pictures are skipped without a message; the broken-JPEG test shows that a
    // picture file that fails to load is reported instead.
    EXPECT_FALSE(m_progress->isVisible());
    EXPECT_FALSE(m_window->addingImages());
    EXPECT_FALSE(m_window->imageStrip()->isHidden());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// The files are chosen as b then a, and the album keeps that order rather than sorting them.
TEST_F(AlbumsWindowTest, IndividualFilesAreAddedInTheChosenOrder)
{
    const QString b = makePhoto(u"b.png"_s);
    const QString a = makePhoto(u"a.jpg"_s);
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames({b, a});
    m_window->addImages();
    Album *album = firstAlbum();
    EXPECT_EQ(sourceNames(album), (QStringList{u"b.png"_s, u"a.jpg"_s}));
    EXPECT_EQ(m_progress->loadingRow(), u"Loading: 2 of 2 images"_s);
    // The first photo of the first album is its cover; the last one added is selected.
    EXPECT_EQ(album->coverFileName(), album->images()[0]->thumbFileName());
    EXPECT_TRUE(album->images()[1]->selected());
    EXPECT_FALSE(album->images()[0]->selected());
    EXPECT_FALSE(m_window->imageRow()->isHidden());
    // Adding photos marks the gallery as changed.
    EXPECT_TRUE(m_gallery->modified());
}

// When c.png becomes current, the slot clicks Cancel. c.png is still added, so three of the five
// files end up in the album and the row reads "3 of 5".
TEST_F(AlbumsWindowTest, CancelDuringTheThirdOfFiveStopsAfterIt)
{
    QStringList files;
    for (const QString &name : {u"a.png"_s, u"b.png"_s, u"c.png"_s, u"d.png"_s, u"e.png"_s})
        files.append(makePhoto(name));
    bool shownModal = false; // New, Open and Exit of the main window wait for the import
    // m_progress is the context object, so the connection ends with the dialog. The lambda
    // captures locals by reference, which works because the import runs inside addImages.
    QObject::connect(m_progress, &ImportProgressDialog::currentImageChanged, m_progress, [&](const QString &name) {
        if (name == u"c.png"_s) {
            shownModal = m_progress->isVisible() && m_progress->windowModality() == Qt::ApplicationModal;
            QTest::mouseClick(m_progress->cancelButton(), Qt::LeftButton);
        }
    });
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames(files);
    m_window->addImages();

    EXPECT_TRUE(shownModal);
    EXPECT_EQ(sourceNames(firstAlbum()), (QStringList{u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    EXPECT_EQ(m_progress->counter(), 3);
    EXPECT_EQ(m_progress->loadingRow(), u"Loading: 3 of 5 images"_s);
    EXPECT_FALSE(m_progress->isVisible());
    // The next run starts without the cancel mark.
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames({files[3]});
    m_window->addImages();
    EXPECT_EQ(firstAlbum()->images().size(), 4);
}

// While b.png loads, the slot fires every command that would change the albums. Yes is preset for
// each confirmation. Afterwards there must still be exactly one album holding all three photos,
// and the window must still be visible. Delete Album is disabled during the import and enabled
// again after it.
TEST_F(AlbumsWindowTest, OtherCommandsWaitWhilePhotosAreAdded)
{
    QStringList files;
    for (const QString &name : {u"a.png"_s, u"b.png"_s, u"c.png"_s})
        files.append(makePhoto(name));
    bool tried = false;
    QObject::connect(m_progress, &ImportProgressDialog::currentImageChanged, m_progress, [&](const QString &name) {
        if (name != u"b.png"_s)
            return;
        tried = true;
        EXPECT_TRUE(m_window->addingImages());
        MessageBox::setNextAnswer(QMessageBox::Yes);
        m_window->deleteAlbum();
        m_window->addAlbum();
        m_window->moveImagesLeft();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        m_window->deleteImages();
        m_window->backToGallery();
        EXPECT_FALSE(m_window->actionDeleteAlbum()->isEnabled());
    });
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames(files);
    m_window->addImages();
    ASSERT_TRUE(tried);
    ASSERT_EQ(m_gallery->thumbnailStrip()->albums().size(), 1);
    EXPECT_EQ(sourceNames(firstAlbum()), (QStringList{u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->actionDeleteAlbum()->isEnabled());
    MessageBox::clearHistory();
}

// Covers three ways of backing out: closing the chooser, cancelling the file dialog for files, and
// cancelling it for a folder. In each case no progress is shown, nothing is added and the gallery
// stays unmodified.
TEST_F(AlbumsWindowTest, ChooserClosedOrFileDialogCancelledAddsNothing)
{
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::None);
    m_window->addImages();
    EXPECT_FALSE(m_progress->isVisible());
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextCancel();
    m_window->addImages();
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Folder);
    FileDialog::setNextCancel();
    m_window->addImages();
    EXPECT_TRUE(firstAlbum()->images().isEmpty());
    EXPECT_FALSE(m_progress->isVisible());
    EXPECT_FALSE(m_window->addingImages());
    EXPECT_FALSE(m_gallery->modified());
}

// The broken file comes first in the list, so the test also shows the import goes on after a
// failure. Exactly one message appears, and it names the file.
TEST_F(AlbumsWindowTest, AFileThatIsNoPictureIsReportedAndLeftOut)
{
    const QString good = makePhoto(u"good.png"_s);
    const QString bad = tempPath(u"photos/broken.jpg"_s);
    writeText(bad, "this is no JPEG");
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames({bad, good});
    m_window->addImages();
    EXPECT_EQ(sourceNames(firstAlbum()), QStringList{u"good.png"_s});
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().contains(u"broken.jpg"_s)) << qPrintable(MessageBox::lastText());
}

// A 150 x 100 picture is expected to leave the bar at 30, the status at "Loading..." and the file
// name on the current-image row.
TEST_F(AlbumsWindowTest, APictureOfThumbnailSizeLeavesTheBarAt30)
{
    const QString path = makePhoto(u"exact.jpg"_s, 150, 100);
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames({path});
    m_window->addImages();
    EXPECT_EQ(m_progress->barPercent(), 30);
    EXPECT_EQ(m_progress->statusText(), u"Loading..."_s);
    EXPECT_EQ(m_progress->currentImageText(), u"exact.jpg"_s);
}

// A 1600 x 1200 picture has the same 4:3 shape as the chosen 1024 x 768 bound, so scaling it gives
// exactly 1024 x 768. The size is read from the scaled file in the images work folder.
TEST_F(AlbumsWindowTest, PhotosAreScaledToTheSizeChosenInTheChooser)
{
    m_chooser->setResizeEntry(u"1024 x 768"_s);
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames({makePhoto(u"chosen.png"_s, 1600, 1200)});
    m_window->addImages();
    // Dropped photos are scaled to the same size, without the chooser being asked.
    m_window->addDroppedFiles({makePhoto(u"dropped.png"_s, 1600, 1200)});
    const QList<AlbumPhoto *> &images = firstAlbum()->images();
    ASSERT_EQ(images.size(), 2);
    for (const AlbumPhoto *image : images)
        EXPECT_EQ(QImage(AppFolders::imagesWorkFolder() + image->bigFileName()).size(), QSize(1024, 768));
}

// The drag is accepted because at least one of the three URLs is a picture. The text file is
// counted in the "3 of 3" row but not added. The test waits because the import starts only after
// the drop event has been handled.
TEST_F(AlbumsWindowTest, DroppedPhotosGoIntoTheCurrentAlbum)
{
    const QString a = makePhoto(u"drop1.png"_s);
    const QString b = makePhoto(u"drop2.jpg"_s);
    const QString text = tempPath(u"photos/readme.txt"_s);
    writeText(text, "text");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(text), QUrl::fromLocalFile(b)});

    QDragEnterEvent enter(QPoint(100, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // No chooser is asked: the photos come in once the drop is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstAlbum()->images().size() == 2; }));
    EXPECT_EQ(sourceNames(firstAlbum()), (QStringList{u"drop1.png"_s, u"drop2.jpg"_s}));
    EXPECT_EQ(m_progress->loadingRow(), u"Loading: 3 of 3 images"_s);
}

// A drag that carries only a non-picture file is refused as soon as it enters the window.
TEST_F(AlbumsWindowTest, DropWithoutPicturesIsRefused)
{
    const QString text = tempPath(u"notes.txt"_s);
    writeText(text, "text");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(text)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// Deleting the only album, with Yes preset, leaves no current album for the drop to go into.
TEST_F(AlbumsWindowTest, DropWithoutACurrentAlbumSaysWhy)
{
    MessageBox::setNextAnswer(QMessageBox::Yes);
    m_window->deleteAlbum();
    m_window->addDroppedFiles({makePhoto(u"x.png"_s)});
    EXPECT_EQ(MessageBox::lastText(), u"You must select the album you want to add your images to."_s);
}
