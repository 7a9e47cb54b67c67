/*
 * Paints one photo of the image strip as a fixed-size tile, black behind the picture while the
 * photo is selected. It turns mouse and key input into clicked() and deleteReleased() signals. The
 * thumbnail is loaded once in the constructor, while selection is read from the photo at paint
 * time. refreshSelection() must be called after the selection changes, so the tile repaints and
 * the change is announced.
 */
#include "ThumbnailView.h"

#include "AlbumPhoto.h"
#include "AlbumsAccessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ThumbnailView::ThumbnailView(AlbumPhoto *image, QWidget *parent)
    : QWidget(parent), m_image(image), m_picture(image->loadThumbnail())
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rect first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(AlbumPhoto::ViewWidth, AlbumPhoto::ViewHeight);
    AlbumsAccessibility::install();
    // Remembers the state last announced, so refreshSelection() reports only real changes.
    m_selectedShown = image->selected();
    connect(image, &AlbumPhoto::changed, this, [this] { AlbumsAccessibility::nameChanged(this); });
}

void ThumbnailView::refreshSelection()
{
    update();
    const bool selected = m_image && m_image->selected();
    if (selected != m_selectedShown) {
        m_selectedShown = selected;
        AlbumsAccessibility::selectionChanged(this);
    }
}

void ThumbnailView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool selected = m_image && m_image->selected();
    painter.fillRect(rect(), selected ? QColor(Qt::black) : palette().button().color());
    if (!m_image || m_picture.isNull())
        return;
    // Fits the picture inside the tile and centres it: a 200×100 picture in a 100×80 tile draws at
    // 100×50 from (0,15).
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

void ThumbnailView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_image)
        emit clicked(m_image, event->modifiers().testFlag(Qt::ShiftModifier));
    else
        QWidget::mousePressEvent(event);
}

void ThumbnailView::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys reorder the photos (the application-wide key handler runs that); the strip
    // must not scroll on them as well.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ThumbnailView::keyReleaseEvent(QKeyEvent *event)
{
    // Acts on release and ignores auto-repeat, so holding Delete sends a single request.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        emit deleteReleased();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
