/*
 * Shows one album tile as a widget on the album menu panel, following its album: geometry on
 * geometryChanged, repaints on repaintRequested, name events for screen readers on changed.
 * Painting lets ComponentRenderer draw the fill and border, then adds the cover, the two texts and
 * finally the selection frame. Mouse presses and released Delete keys are only passed up as
 * signals for the window to act on.
 */
#include "AlbumTileView.h"

#include "AlbumMenuStyle.h"
#include "AlbumsAccessibility.h"
#include "Album.h"
#include "ComponentRenderer.h"
#include "GalleryDocument.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

AlbumTileView::AlbumTileView(Album *album, QWidget *parent) : QWidget(parent), m_album(album)
{
    setFocusPolicy(Qt::StrongFocus);
    // The renderer paints the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    AlbumsAccessibility::install();
    // Remembered so that albumRepainted() can tell when the selection really changed and announce
    // only then.
    m_selectedShown = album->selected();
    connect(album, &CanvasObject::repaintRequested, this, &AlbumTileView::albumRepainted);
    connect(album, &CanvasObject::changed, this, [this] { AlbumsAccessibility::nameChanged(this); });
    connect(album, &CanvasObject::geometryChanged, this, &AlbumTileView::followAlbum);
    followAlbum();
}

void AlbumTileView::followAlbum()
{
    if (m_album)
        setGeometry(m_album->bounds());
    update();
}

void AlbumTileView::albumRepainted()
{
    update();
    // Repaints come for many reasons; the selection event is sent only when the album's flag
    // differs from the one last announced.
    if (m_album && m_album->selected() != m_selectedShown) {
        m_selectedShown = m_album->selected();
        AlbumsAccessibility::selectionChanged(this);
    }
}

void AlbumTileView::paintEvent(QPaintEvent *)
{
    if (!m_album)
        return;
    QPainter painter(this);
    ComponentRenderer renderer;
    renderer.paintComponent(painter, *m_album);

    // The cover is shrunk or stretched into its box, keeping its proportions.
    const QRect box = m_album->coverBox();
    const QImage &cover = m_album->coverPicture();
    if (!cover.isNull() && box.width() > 0 && box.height() > 0) {
        // Scaling keeps the proportions and the result is centred in the box: a 400x300 cover in a
        // 100x100 box becomes 100x75, placed (100 - 75) / 2 = 12 pixels below the box's top.
        const QSize fitted = cover.size().scaled(box.size(), Qt::KeepAspectRatio);
        const QRect target(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2,
                           fitted.width(), fitted.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, cover);
    }

    const GalleryDocument *document = m_album->document();
    // The text colour comes from the gallery's menu style; white when the album has no document.
    const QColor text = document ? toQColor(document->menuStyle()->fontColor()) : QColor(Qt::white);
    painter.setPen(text);
    // The texts are shown as typed: an ampersand is no mnemonic.
    painter.setFont(m_album->labelFont(true));
    painter.drawText(m_album->nameLabel(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_album->name());
    painter.setFont(m_album->labelFont(false));
    painter.drawText(m_album->descriptionLabel(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_album->description());

    // The selection frame stays on top of the cover and the texts.
    if (m_album->selected())
        ComponentRenderer::paintSelectionFrame(painter, width(), height());
}

void AlbumTileView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_album)
        emit clicked(m_album);
    QWidget::mousePressEvent(event);
}

void AlbumTileView::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeats are ignored, so holding Delete asks only once; the key is not passed on.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        emit deleteReleased();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
