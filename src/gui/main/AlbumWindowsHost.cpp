/*
 * Keeps at most one photo-albums window for a main window. The window is rebuilt each time the
 * main window reports a new gallery, and dropped when the gallery goes. The host is a child of the
 * main window, and of() finds it again by its object name. Its constructor creates the add-images,
 * progress and link dialogs once, and every albums window it builds shares them. Arrow keys seen
 * by the nudge filter are offered to the current window through a hook that holds the host weakly.
 */
#include "AlbumWindowsHost.h"

#include "AddImagesDialog.h"
#include "PhotoAlbumsWindow.h"
#include "ImportProgressDialog.h"
#include "PhotoLinkDialog.h"
#include "NudgeKeyFilter.h"
#include "MainWindow.h"

using namespace Qt::StringLiterals;

AlbumWindowsHost::AlbumWindowsHost(MainWindow *main) : QObject(main), m_main(main)
{
    // of() searches for exactly this name, so the two must stay equal.
    setObjectName(u"AlbumWindowsHost"_s);
    m_chooser = new AddImagesDialog(main);
    m_progress = new ImportProgressDialog(main);
    m_link = new PhotoLinkDialog(main);

    connect(main, &MainWindow::galleryReplaced, this, &AlbumWindowsHost::galleryReplaced);
    connect(main, &MainWindow::albumsWindowRequested, this, &AlbumWindowsHost::showAlbumsWindow);
    if (NudgeKeyFilter *keys = main->nudgeKeys()) {
        const QPointer<AlbumWindowsHost> self(this);
        // Once the host is destroyed the QPointer is null, so the hook returns false and does not
        // touch freed memory.
        keys->setAlbumsWindowHandler([self](int key) {
            return self && self->m_window && self->m_window->handleArrowKey(key);
        });
    }
    // A gallery that existed before the host was built gets its window here, because the main
    // window's signal for it has already gone.
    if (main->gallery())
        galleryReplaced(main->gallery());
}

// The key handler lets go of the window by itself: its hook holds the host weakly.
AlbumWindowsHost::~AlbumWindowsHost() = default;

AlbumWindowsHost *AlbumWindowsHost::of(const MainWindow *main)
{
    return main ? main->findChild<AlbumWindowsHost *>(u"AlbumWindowsHost"_s, Qt::FindDirectChildrenOnly) : nullptr;
}

void AlbumWindowsHost::dropWindow()
{
    if (!m_window)
        return;
    PhotoAlbumsWindow *old = m_window;
    // The pointer is cleared before the window is hidden or freed, so importRunning and the key
    // hook stop reaching it.
    m_window = nullptr;
    old->hide();
    // A window in the middle of adding photos is still on the call stack below us.
    if (old->addingImages())
        old->deleteLater();
    else
        delete old;
}

void AlbumWindowsHost::galleryReplaced(GalleryDocument *gallery)
{
    // The old window goes even when the new gallery is null, so no window outlives its gallery.
    dropWindow();
    if (!gallery)
        return;
    PhotoAlbumsWindow::Dialogs dialogs;
    dialogs.chooser = m_chooser;
    dialogs.progress = m_progress;
    dialogs.link = m_link;
    dialogs.folders = &m_main->folders();
    dialogs.settings = &m_main->settings();
    m_window = new PhotoAlbumsWindow(gallery, dialogs, m_main);
    connect(m_window, &PhotoAlbumsWindow::previewRequested, m_main, &MainWindow::previewGallery);
}

void AlbumWindowsHost::showAlbumsWindow()
{
    // Without an open gallery no window exists, and the request does nothing.
    if (m_window)
        m_window->showOver(m_main);
}

PhotoAlbumsWindow *AlbumWindowsHost::albumsWindow() const
{
    return m_window;
}
