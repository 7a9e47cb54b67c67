/*
 * Checks who owns the Photo Albums window's dialogs and how the window places itself on screen.
 * The fixture's dialogs must be children of the window and still be separate top-level windows.
 * They must move to each newly made window and survive the old window's deletion. The progress
 * dialog must be transient for the album window, and it must appear only once files are chosen,
 * with nothing left over from the previous run. Further tests check the size the window needs for
 * its style tabs, the place and size it stores and reads back, and the same handover done through
 * the main window's host.
 */
#include "AlbumsWindowFixture.h"

#include "AddImagesDialog.h"
#include "Album.h"
#include "AlbumWindowsHost.h"
#include "FileDialog.h"
#include "ImportProgressDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PhotoAlbumsWindow.h"
#include "PhotoLinkDialog.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs a check at the moment a window appears.
class ShowWatcher : public QObject
{
public:
    // The filter is installed at construction and removed when the watcher is destroyed, so a
    // watcher on the stack covers the rest of its test.
    explicit ShowWatcher(QWidget *watched, std::function<void()> check) : m_check(std::move(check))
    {
        watched->installEventFilter(this);
    }
    // Counts Show events, so a test can tell no showing, one, or several apart.
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The check runs while the Show event is delivered, so it records what the dialog holds at
        // the moment it appears, not after the import has run.
        if (event->type() == QEvent::Show) {
            ++shown;
            m_check();
        }
        // Returning false passes the event on, so the watched widget still shows as usual.
        return false;
    }

private:
    std::function<void()> m_check;
};

} // namespace

// Under a window manager a dialog that belongs to the main window raises the main window over
// the Photo Albums window; its own dialogs keep it in front.
TEST_F(AlbumsWindowTest, ItsDialogsAndMessagesBelongToThePhotoAlbumsWindow)
{
    // Each dialog has the album window as its parent and is still a top-level window of its own.
    for (QWidget *dialog : std::initializer_list<QWidget *>{m_chooser, m_progress, m_link}) {
        EXPECT_EQ(dialog->parentWidget(), m_window) << qPrintable(dialog->objectName());
        EXPECT_TRUE(dialog->isWindow()) << qPrintable(dialog->objectName());
    }
    bool transient = false;
    ShowWatcher watcher(m_progress, [&] {
        // windowHandle() is checked for null before its transient parent is read.
        transient = m_progress->windowHandle() && m_progress->windowHandle()->transientParent() == m_window->windowHandle();
    });
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    // Choosing images and giving one file lets addImages go on to import, which shows the progress
    // dialog once.
    FileDialog::setNextFileNames({makePhoto(u"a.png"_s)});
    m_window->addImages();
    EXPECT_EQ(watcher.shown, 1);
    EXPECT_TRUE(transient);

    // No keeps the album; the test only needs to know which widget the question was shown over.
    MessageBox::setNextAnswer(QMessageBox::No);
    m_window->deleteAlbum();
    EXPECT_EQ(MessageBox::lastParent(), m_window);
    MessageBox::clearHistory();
}

TEST_F(AlbumsWindowTest, TheSharedDialogsOutliveTheWindowAndServeTheNextOne)
{
    // A QPointer turns null when its object is deleted, so the later checks catch a dialog
    // destroyed together with a window.
    const QPointer<AddImagesDialog> chooser(m_chooser);
    const QPointer<ImportProgressDialog> progress(m_progress);
    const QPointer<PhotoLinkDialog> link(m_link);
    // The next gallery's window is made while the old one may still be going away.
    auto *next = new PhotoAlbumsWindow(m_gallery, dialogs());
    // The new window takes the dialogs over as soon as it is made, before the old window is
    // deleted.
    EXPECT_EQ(m_progress->parentWidget(), next);
    // Deleting the old window must leave the dialogs alone, since they now belong to the next
    // window.
    delete m_window;
    m_window = next;
    ASSERT_TRUE(chooser && progress && link);
    EXPECT_EQ(m_chooser->parentWidget(), next);
    delete m_window;
    // A null m_window makes TearDown's delete do nothing, and the dialogs stay for TearDown to
    // delete.
    m_window = nullptr;
    ASSERT_TRUE(chooser && progress && link);
    EXPECT_EQ(m_link->parentWidget(), nullptr); // where they came from
}

TEST_F(AlbumsWindowTest, ProgressAppearsOnceFilesAreChosenAndShowsNothingOfTheLastRun)
{
    // These are filled in by the Show handler, so they hold the dialog's first frame of the latest
    // run.
    QString rowAtShow, imageAtShow, statusAtShow;
    int barAtShow = -1;
    ShowWatcher watcher(m_progress, [&] {
        rowAtShow = m_progress->loadingRow();
        imageAtShow = m_progress->currentImageText();
        statusAtShow = m_progress->statusText();
        barAtShow = m_progress->barPercent();
    });
    // Cancelled choosers show no progress at all.
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    // Both the Images and the Folder choice are cancelled at the file dialog.
    FileDialog::setNextCancel();
    m_window->addImages();
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Folder);
    FileDialog::setNextCancel();
    m_window->addImages();
    // Neither cancelled run showed the progress dialog.
    EXPECT_EQ(watcher.shown, 0);

    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames({makePhoto(u"first.png"_s)});
    m_window->addImages();
    EXPECT_EQ(watcher.shown, 1);
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames({makePhoto(u"second.png"_s), makePhoto(u"third.png"_s)});
    m_window->addImages();
    EXPECT_EQ(watcher.shown, 2);
    // These values were read at the second showing: the counter already names this run's two
    // files, and the image text, status and bar from the first run are cleared.
    EXPECT_EQ(rowAtShow, u"Loading: 0 of 2 images"_s);
    EXPECT_EQ(imageAtShow, QString());
    EXPECT_EQ(statusAtShow, QString());
    EXPECT_EQ(barAtShow, 0);
}

TEST_F(AlbumsWindowTest, ProgressCounterAndBarCoverTheWholeRun)
{
    QStringList files;
    for (const QString &name : {u"a.png"_s, u"b.png"_s, u"c.png"_s})
        files.append(makePhoto(name, 320, 240)); // each photo's own steps reach 100
    QStringList rows;
    QList<int> barAtStart;
    // currentImageChanged fires as each photo begins, so each entry records the counter and bar at
    // that photo's start.
    QObject::connect(m_progress, &ImportProgressDialog::currentImageChanged, m_progress, [&] {
        rows.append(m_progress->loadingRow());
        barAtStart.append(m_progress->barPercent());
    });
    AddImagesDialog::setNextAnswer(AddImagesDialog::Choice::Images);
    FileDialog::setNextFileNames(files);
    m_window->addImages();
    EXPECT_EQ(rows, (QStringList{u"Loading: 1 of 3 images"_s, u"Loading: 2 of 3 images"_s, u"Loading: 3 of 3 images"_s}));
    // The bar at the start of photo k of 3 is (k-1)*100/3 with integer division: 0, 33 and 66,
    // then 100 once the last photo is done.
    EXPECT_EQ(barAtStart, (QList<int>{0, 33, 66}));
    EXPECT_EQ(m_progress->barPercent(), 100);
    EXPECT_EQ(firstAlbum()->images().size(), 3);
}

// At its default size the window shows every control of its style tabs without scrolling, at
// the designed size or larger where the fonts need more room.
TEST_F(AlbumsWindowTest, TheStyleTabsShowWholeAtTheDefaultSize)
{
    ASSERT_FALSE(m_window->albumFields()->isHidden());
    // The fitting size is only checked against lower bounds, because larger fonts may need more
    // room.
    const QSize fitting = m_window->fittingSize();
    EXPECT_GE(fitting.width(), 689);
    EXPECT_GE(fitting.height(), 526);
    m_window->resize(fitting);
    // processEvents lets the resize and each tab switch lay out before the scroll bars are read.
    QCoreApplication::processEvents();
    for (int i = 0; i < m_window->styleTabs()->count(); ++i) {
        m_window->styleTabs()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto *scroll = qobject_cast<QScrollArea *>(m_window->styleTabs()->widget(i));
        ASSERT_NE(scroll, nullptr);
        // A vertical maximum of 0 means the tab never scrolls vertically; the width check covers
        // the horizontal side.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "tab " << i;
        EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width()) << "tab " << i;
    }
}

TEST_F(AlbumsWindowTest, PlaceAndSizeAreKeptForTheNextWindow)
{
    m_window->hide();
    // Shows the window again through showOver, with no window to place it over.
    m_window->showOver(nullptr);
    m_window->resize(620, 470);
    m_window->move(30, 40);
    // close writes place and size to the store; only Width is read back here, and the next window
    // checks the rest.
    m_window->close();
    EXPECT_EQ(m_store->readInt(SettingsStore::PhotoAlbumsWindowKey, u"Width"_s, 0), 620);

    // A second window on the same gallery and dialogs reads the stored values when it is shown.
    PhotoAlbumsWindow next(m_gallery, dialogs());
    next.showOver(nullptr);
    EXPECT_EQ(next.size(), QSize(620, 470));
    EXPECT_EQ(next.pos(), QPoint(30, 40));
    next.close();
}

TEST_F(AlbumsWindowTest, AKeptPlaceOffEveryScreenOrASizeTooSmallIsNotTaken)
{
    const QString key = SettingsStore::PhotoAlbumsWindowKey;
    // -20000 puts the stored place far off any screen, and 100 by 100 is a stored size below what
    // the window accepts.
    m_store->writeInt(key, u"Left"_s, -20000);
    m_store->writeInt(key, u"Top"_s, -20000);
    m_store->writeInt(key, u"Width"_s, 100);
    m_store->writeInt(key, u"Height"_s, 100);
    PhotoAlbumsWindow next(m_gallery, dialogs());
    // fresh is the size the window picked for itself before showOver could apply the stored
    // values.
    const QSize fresh = next.size();
    next.showOver(m_window);
    EXPECT_EQ(next.size(), fresh);
    EXPECT_GT(next.x(), -1000); // centred over the window it was shown over
    EXPECT_GT(next.y(), -1000);
    next.close();
}

TEST_F(WindowTest, TheMainWindowsAlbumWindowsKeepTheirPlaceAndTheirDialogs)
{
    // Uses the plain WindowTest fixture, because the main window builds its own gallery, album
    // window and dialogs through AlbumWindowsHost.
    MainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    AlbumWindowsHost *host = AlbumWindowsHost::of(&main);
    ASSERT_NE(host, nullptr);
    // The albums action shows the host's current album window.
    main.actionAlbums()->trigger();
    const QPointer<PhotoAlbumsWindow> first = host->albumsWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host->chooser()->parentWidget(), first);
    first->resize(610, 460);
    first->close();

    // newGallery replaces the album window: the QPointer to the first turns null, and the host's
    // dialogs move to the second.
    main.newGallery();
    PhotoAlbumsWindow *second = host->albumsWindow();
    ASSERT_TRUE(first.isNull());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(host->progress()->parentWidget(), second);
    EXPECT_EQ(host->linkDialog()->parentWidget(), second);
    main.actionAlbums()->trigger();
    // The size set on the first window before it closed is used by the second window, which was
    // made afterwards.
    EXPECT_EQ(second->size(), QSize(610, 460));
}
