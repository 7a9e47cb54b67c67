/*
 * Keeps the thumbnail row's own background style and the style of its cells, owns the gallery's
 * albums, and builds a preview of the first album. Cell setters store values through assign. A
 * change to the cell height or offset resizes the strip to hold one row, but the picture box
 * inside a cell is derived again only when recomputePictureBox is called. addAlbum,
 * deleteSelectedAlbum and moveAlbum each mark the document modified and emit albumListChanged;
 * deleting and moving also rebuild the preview. Selection lives in each Album's own flag, and
 * selectAlbum clears every other album's flag. Tile sizes and fills come from the document's menu
 * style, so styling does nothing without a document.
 */
#include "ThumbnailStrip.h"

#include "AlbumMenuStyle.h"
#include "Album.h"
#include "AlbumMenuBackground.h"
#include "AlbumPhoto.h"
#include "AppFolders.h"
#include "ImageDisplay.h"
#include "GalleryDocument.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

// Background defaults for a new strip. The 80-pixel height equals offset 5 + cell height 70 +
// offset 5, which is what followCellHeight would give.
ThumbnailStrip::ThumbnailStrip(QObject *owner) : StyledComponent(owner)
{
    setSendToBackAfterMove(false);
    setHasFont(false);
    setBounds(left(), top(), 400, 80);
    setGradientColor(Colors::White);
    setFillColor(Colors::Black);
    setGradientFill(false);
    setGradientAngle(70);
    setBorderColor(Colors::White);
    // The cell style's defaults are the member initialisers: no fill, a solid white border,
    // 100 x 70 cells 5 apart and 5 from the edges, a 2-pixel red highlight.
    setSolidFill(false);
    setShowThrough(true);
    setShowBorder(true);
    setBorderSolid(true);
    // Set directly rather than through setPictureInset, then turned into the 98 x 68 picture box
    // at (1, 1) by recomputePictureBox below.
    m_pictureInset = 1;
    setResizable(false);
    recomputePictureBox();
    // With no albums yet, this fills every preview cell with the placeholder.
    refreshPreview();
    // Comes last, so the strip starts out unmodified whatever the calls above recorded.
    setModified(false);
}

ThumbnailStrip::~ThumbnailStrip()
{
    // The strip owns its albums: in this class they are deleted here and in deleteSelectedAlbum.
    qDeleteAll(m_albums);
}

// Sizes the strip to one row of cells with the offset above and below it: offset 5 and cell height
// 70 give a height of 80. The width is left alone.
void ThumbnailStrip::followCellHeight()
{
    setHeight(m_offset + m_cellHeight + m_offset);
}

// Changes the cell width only; the picture box keeps its size until recomputePictureBox runs.
void ThumbnailStrip::setThumbWidth(int value) { assign(m_cellWidth, value); }
void ThumbnailStrip::setThumbHeight(int value)
{
    // The strip height follows only when assign reports a new value, and the cell's picture box is
    // not derived again here.
    if (assign(m_cellHeight, value))
        followCellHeight();
}

void ThumbnailStrip::setThumbOffset(int value)
{
    // The offset counts twice in the strip height, once above the row and once below it.
    if (assign(m_offset, value))
        followCellHeight();
}
void ThumbnailStrip::setThumbSpacing(int value) { assign(m_spacing, value); }
void ThumbnailStrip::setThumbImageWidth(int value) { assign(m_pictureWidth, value); }
void ThumbnailStrip::setThumbImageHeight(int value) { assign(m_pictureHeight, value); }
void ThumbnailStrip::setThumbImageX(int value) { assign(m_pictureX, value); }
void ThumbnailStrip::setThumbImageY(int value) { assign(m_pictureY, value); }
void ThumbnailStrip::setThumbAlpha(int value) { assign(m_thumbAlpha, value); }
void ThumbnailStrip::setThumbHighlightWidth(int value) { assign(m_highlightWidth, value); }
void ThumbnailStrip::setThumbGradientAngle(int value) { assign(m_cellGradientAngle, value); }
void ThumbnailStrip::setThumbFill(bool value) { assign(m_cellFill, value); }
void ThumbnailStrip::setThumbGradient(bool value) { assign(m_cellGradient, value); }
void ThumbnailStrip::setThumbBorder(bool value) { assign(m_cellBorder, value); }
void ThumbnailStrip::setThumbBorderSolid(bool value) { assign(m_solidCellBorder, value); }
void ThumbnailStrip::setThumbHighlight(bool value) { assign(m_highlight, value); }
void ThumbnailStrip::setThumbShadow(bool value) { assign(m_shadow, value); }
void ThumbnailStrip::setThumbFade(bool value) { assign(m_fade, value); }
void ThumbnailStrip::setThumbScale(bool value) { assign(m_scalePicture, value); }
void ThumbnailStrip::setThumbAspect(bool value) { assign(m_keepAspect, value); }
void ThumbnailStrip::setThumbFillColor(PackedColor value) { assign(m_cellFillColor, value); }
void ThumbnailStrip::setThumbGradientColor(PackedColor value) { assign(m_cellGradientColor, value); }
void ThumbnailStrip::setThumbBorderColor(PackedColor value) { assign(m_cellBorderColor, value); }
void ThumbnailStrip::setThumbHighlightColor(PackedColor value) { assign(m_highlightColor, value); }
void ThumbnailStrip::setThumbShadowColor(PackedColor value) { assign(m_shadowColor, value); }

// Derives the picture box from the cell size and m_pictureInset, with the inset left free on all
// four sides: a 100 x 70 cell with inset 1 gives 98 x 68 at (1, 1). A negative inset counts as 0.
// An inset too large for the cell, such as 40 on a height of 70, would give -10, which is replaced
// by 1.
void ThumbnailStrip::recomputePictureBox()
{
    if (m_pictureInset < 0)
        m_pictureInset = 0;
    m_pictureWidth = m_cellWidth - 2 * m_pictureInset;
    m_pictureHeight = m_cellHeight - 2 * m_pictureInset;
    m_pictureX = m_pictureInset;
    m_pictureY = m_pictureInset;
    m_pictureX = std::max(m_pictureX, 0);
    m_pictureY = std::max(m_pictureY, 0);
    if (m_pictureWidth < 0)
        m_pictureWidth = 1;
    if (m_pictureHeight < 0)
        m_pictureHeight = 1;
    repaint();
}

// Creates an album parented to this strip and tied to the current document, appends it last,
// styles its tile, selects it and marks the document modified. The returned album stays owned by
// the strip.
Album *ThumbnailStrip::addAlbum(const QString &name)
{
    auto *album = new Album(document(), this);
    album->setName(name);
    // No description until the user writes one: the album box shows what to write, and
    // nothing of that reaches the published gallery.
    m_albums.append(album);
    // Only the new tile: restyling them all would make opening a gallery of many albums
    // quadratic.
    styleAlbum(album);
    emit albumListChanged();
    // Comes after albumListChanged, so the album is already in the list when currentAlbumChanged
    // reports it.
    selectAlbum(album);
    if (document())
        document()->setModified(true);
    return album;
}

// Removes the selected album and does nothing when none is selected. The published files of its
// photos are deleted first, while the album and its images still exist. No other album is selected
// afterwards.
void ThumbnailStrip::deleteSelectedAlbum()
{
    Album *album = selectedAlbum();
    if (!album)
        return;
    album->setSelected(false);
    for (AlbumPhoto *image : album->images())
        image->deletePublishedFiles();
    m_albums.removeOne(album);
    delete album;
    if (document())
        document()->setModified(true);
    // The first album may have changed, so the preview is rebuilt from whichever album now leads.
    refreshPreview();
    emit albumListChanged();
}

// Ignores an index out of range and a move to the same place. QList::move takes the item out and
// puts it at the target: move(0, 2) on A, B, C gives B, C, A.
void ThumbnailStrip::moveAlbum(int from, int to)
{
    if (from < 0 || from >= m_albums.size() || to < 0 || to >= m_albums.size() || from == to)
        return;
    m_albums.move(from, to);
    if (document())
        document()->setModified(true);
    // A move to or from index 0 changes which album the preview shows.
    refreshPreview();
    emit albumListChanged();
}

// Clears the flag of every other album, then sets this one's; passing nullptr leaves none
// selected. setSelected is called only where a flag actually changes. currentAlbumChanged is
// emitted every time, also for an album that was already current.
void ThumbnailStrip::selectAlbum(Album *album)
{
    for (Album *other : std::as_const(m_albums)) {
        if (other != album && other->selected())
            other->setSelected(false);
    }
    if (album && !album->selected())
        album->setSelected(true);
    emit currentAlbumChanged(album);
}

// Returns the first flagged album in list order, or nullptr when none is flagged.
Album *ThumbnailStrip::selectedAlbum() const
{
    for (Album *album : m_albums) {
        if (album->selected())
            return album;
    }
    return nullptr;
}

// Does nothing when there are no albums.
void ThumbnailStrip::selectFirstAlbum()
{
    if (!m_albums.isEmpty())
        selectAlbum(m_albums.first());
}

// Restyles every tile after a change to the menu style. Without a document there is no style to
// apply.
void ThumbnailStrip::applyAlbumStyle()
{
    if (!document())
        return;
    for (Album *album : std::as_const(m_albums))
        styleAlbum(album);
}

// Keeps the tile's position and takes its size and fill from the document's menu style, then lays
// out the tile's content for that size before repainting.
void ThumbnailStrip::styleAlbum(Album *album)
{
    if (!document())
        return;
    const AlbumMenuStyle *style = document()->menuStyle();
    album->setFillStyle(style->tileFill());
    album->setBounds(album->left(), album->top(), style->tileWidth(), style->tileHeight());
    album->layoutTile();
    album->repaint();
}

// Built once, on the first call, and shared by every placeholder cell. C++ runs a function-local
// static's initialisation a single time, also across threads.
const QImage &ThumbnailStrip::noImagePlaceholder()
{
    static const QImage placeholder = [] {
        QImage image(90, 60, QImage::Format_RGB32);
        image.fill(QColor(0x5A, 0x5A, 0x5A));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 1));
        // The half-pixel offsets put the 1-pixel frame on the outermost pixels of the 90 x 60
        // image instead of spreading it over two.
        p.drawRect(QRectF(0.5, 0.5, 89, 59));
        // A small landscape: a sun over two hills.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB8, 0xB8, 0xB8));
        p.drawEllipse(QPointF(62, 20), 6, 6);
        QPainterPath hills;
        hills.moveTo(14, 48);
        hills.lineTo(34, 26);
        hills.lineTo(48, 40);
        hills.lineTo(58, 32);
        hills.lineTo(76, 48);
        hills.closeSubpath();
        p.drawPath(hills);
        return image;
    }();
    return placeholder;
}

// Fills the preview cells from the first album only and shows that album's first photo in the
// document's image display. With no album, or an empty one, every cell gets the placeholder and
// the display is cleared.
void ThumbnailStrip::refreshPreview()
{
    const Album *first = m_albums.isEmpty() ? nullptr : m_albums.first();
    ImageDisplay *display = document() ? document()->imageDisplay() : nullptr;
    if (!first || first->images().isEmpty()) {
        for (PreviewCell &cell : m_preview)
            cell = PreviewCell{QString(), noImagePlaceholder(), true};
        if (display)
            display->clearPicture();
        repaint();
        return;
    }
    // Thumbnail and big file names are relative to the images work folder.
    const QString work = AppFolders::imagesWorkFolder();
    for (int i = 0; i < PreviewCells; ++i) {
        PreviewCell &cell = m_preview[size_t(i)];
        // Cells beyond the album's photo count hold the placeholder: with 3 photos, cells 0 to 2
        // show pictures and cells 3 to 9 the placeholder.
        if (i >= first->images().size()) {
            cell = PreviewCell{QString(), noImagePlaceholder(), true};
            continue;
        }
        const QString path = work + first->images()[i]->thumbFileName();
        // Only cells whose file changed touch the disk.
        if (cell.placeholder || cell.path != path)
            cell = PreviewCell{path, QImage(path), false};
    }
    if (display)
        display->showPicture(work + first->images().first()->bigFileName());
    repaint();
}

// Five-pixel bands at each edge: with a width of 400, an x below 5 is Left, an x above 395 is
// Right, and anything else is Client. The vertical position plays no part.
HitZone ThumbnailStrip::hitTest(int x, int) const
{
    if (x < 5)
        return HitZone::Left;
    if (x > width() - 5)
        return HitZone::Right;
    return HitZone::Client;
}

// Appends the photos album by album, in the albums' order, after the strip's own images.
QList<PublishedImage> ThumbnailStrip::publishedImages() const
{
    QList<PublishedImage> images = StyledComponent::publishedImages();
    for (const Album *album : std::as_const(m_albums))
        images += album->publishedPhotos();
    return images;
}

// Adds each album's cover file to the base list; an album with an empty cover name adds nothing.
QStringList ThumbnailStrip::imageFileNames() const
{
    QStringList names = StyledComponent::imageFileNames();
    for (const Album *album : std::as_const(m_albums)) {
        if (!album->coverFileName().isEmpty())
            names.append(album->coverFileName());
    }
    return names;
}
