/*
 * Keeps one ThumbnailView per photo of an album in step with the album. sync() runs on every
 * imagesChanged: it creates views for new photos and announces them through viewCreated, moves
 * each view to its photo's left offset, retires the views of photos that are gone, and sizes the
 * panel. refreshSelection() runs on imageSelectionChanged and has every view redraw its selection.
 */
#include "AlbumThumbnailsPanel.h"

#include "Album.h"
#include "AlbumPhoto.h"
#include "AlbumsAccessibility.h"
#include "ThumbnailView.h"

#include <QSet>

AlbumThumbnailsPanel::AlbumThumbnailsPanel(Album *album, QWidget *parent) : QWidget(parent), m_album(album)
{
    AlbumsAccessibility::install();
    connect(album, &Album::imagesChanged, this, &AlbumThumbnailsPanel::sync);
    connect(album, &Album::imageSelectionChanged, this, &AlbumThumbnailsPanel::refreshSelection);
    sync();
}

void AlbumThumbnailsPanel::sync()
{
    if (!m_album)
        return;
    // The photos present this time; any view keyed by a photo not in this set is retired in the
    // loop below.
    QSet<const AlbumPhoto *> present;
    for (AlbumPhoto *image : m_album->images()) {
        present.insert(image);
        ThumbnailView *view = m_views.value(image);
        if (!view) {
            view = new ThumbnailView(image, this);
            m_views.insert(image, view);
            emit viewCreated(view);
        }
        // The views sit in one row at the horizontal offset each photo holds; the panel does no
        // layout of its own.
        view->move(image->viewLeft(), 0);
        view->show();
    }
    // A removed photo is destroyed right after this: its view lets go of it at once and goes
    // when the events it may be handling are over.
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->release();
        it.value()->hide();
        it.value()->deleteLater();
        it = m_views.erase(it);
    }
    // A panel with photos is at least 100 pixels high even when the album reports less; an empty
    // album's panel may be 0 high.
    resize(m_album->thumbnailsPanelWidth(), std::max(m_album->thumbnailsPanelHeight(), m_album->images().isEmpty() ? 0 : 100));
    refreshSelection();
}

void AlbumThumbnailsPanel::refreshSelection()
{
    for (ThumbnailView *view : std::as_const(m_views))
        view->refreshSelection();
}
