/*
 * Holds the album menu's style and reports each real change to the gallery and its listeners.
 * Every setter goes through assign, which ignores an equal value and otherwise calls noteChange.
 * The tile fill and border setters pass true, so tileStyleChanged follows changed. menuSize turns
 * the style into the menu's size for a canvas and a number of albums.
 */
#include "AlbumMenuStyle.h"

#include "StyledComponent.h"
#include "GalleryDocument.h"

#include <QSize>

AlbumMenuStyle::AlbumMenuStyle(GalleryDocument *document, QObject *owner)
    : QObject(owner), m_document(document) {}

void AlbumMenuStyle::noteChange(bool tile)
{
    // The gallery is marked modified before the signals go out.
    if (m_document)
        m_document->setModified(true);
    emit changed();
    if (tile)
        emit tileStyleChanged();
}

void AlbumMenuStyle::setTileFill(const FillStyle &fill)
{
    // The tiles never show a picture.
    FillStyle tiles = fill;
    // The picture flag is cleared before the comparison, so a fill that differs only in that flag
    // counts as no change.
    tiles.picture = false;
    assign(m_tileFill, tiles, true);
}

void AlbumMenuStyle::setBackgroundOn(bool value)
{
    if (m_tileFill.setSolid(value))
        noteChange(true);
}

void AlbumMenuStyle::setGradientFill(bool value)
{
    if (m_tileFill.setGradient(value))
        noteChange(true);
}

void AlbumMenuStyle::setTileWidth(int value) { assign(m_tileWidth, value, false); }
void AlbumMenuStyle::setTileHeight(int value) { assign(m_tileHeight, value, false); }
void AlbumMenuStyle::setTilePadding(int value) { assign(m_tilePadding, value, false); }
void AlbumMenuStyle::setHighlightOn(bool value) { assign(m_highlightOn, value, false); }
void AlbumMenuStyle::setHighlightWidth(int value) { assign(m_highlightWidth, value, false); }
void AlbumMenuStyle::setHighlightColor(PackedColor value) { assign(m_highlightColor, value, false); }
void AlbumMenuStyle::setCoverWidth(int value) { assign(m_coverWidth, value, false); }
void AlbumMenuStyle::setCoverHeight(int value) { assign(m_coverHeight, value, false); }
void AlbumMenuStyle::setFontSize(int value) { assign(m_fontSize, value, false); }
void AlbumMenuStyle::setFontColor(PackedColor value) { assign(m_fontColor, value, false); }
void AlbumMenuStyle::setFontFace(const QString &value) { assign(m_fontFace, value, false); }
void AlbumMenuStyle::setFillColor(PackedColor value) { assign(m_tileFill.fillColor, value, true); }
void AlbumMenuStyle::setFillAlpha(int value) { assign(m_tileFill.fillAlpha, value, true); }
void AlbumMenuStyle::setGradientColor(PackedColor value) { assign(m_tileFill.gradientColor, value, true); }
void AlbumMenuStyle::setGradientAlpha(int value) { assign(m_tileFill.gradientAlpha, value, true); }
void AlbumMenuStyle::setGradientAngle(int value) { assign(m_tileFill.gradientAngle, value, true); }
void AlbumMenuStyle::setBorderOn(bool value) { assign(m_tileFill.border, value, true); }
void AlbumMenuStyle::setBorderSolid(bool value) { assign(m_tileFill.borderSolid, value, true); }
void AlbumMenuStyle::setBorderColor(PackedColor value) { assign(m_tileFill.borderColor, value, true); }

QSize AlbumMenuStyle::menuSize(int canvasWidth, int displayHeight, int albumCount) const
{
    // Defaults on a 640 canvas: step 210 gives 3 columns and a width of 630+10+12 = 652, and 7
    // albums take 3 rows, 3*85+10 = 265 high.
    const int step = m_tileWidth + m_tilePadding;
    // A zero step would divide by zero; no column fits then.
    const int columns = step > 0 ? canvasWidth / step : 0;
    int w = step * columns + m_tilePadding + 12;
    int h = 0;
    // A single album gets one tile's size whatever the canvas; if no column fits, the height is
    // one tile.
    if (albumCount == 1) {
        w = m_tileWidth + 2 * m_tilePadding + 12;
        h = m_tileHeight + 2 * m_tilePadding;
    } else if (columns <= 0) {
        h = m_tileHeight + 2 * m_tilePadding;
    } else {
        const int rows = (albumCount + columns - 1) / columns;
        h = rows * (m_tileHeight + m_tilePadding) + m_tilePadding;
    }
    // The height never exceeds the display height; the width is not capped.
    return QSize(w, std::min(h, displayHeight));
}

int AlbumMenuStyle::labelPointSize(int playerFontSize)
{
    // Sizes outside the player's list keep their own value, at least 1.
    const int mapped = StyledComponent::previewPointSize(playerFontSize);
    // An unmapped size gives two less, but at least 1: 20 gives 18 and 2 gives 1.
    return mapped > 0 ? mapped : std::max(1, playerFontSize - 2);
}
