/*
 * Declares the thumbnail strip: a styled component that holds the cell style as plain fields with
 * getters and setters, the gallery's albums as owned pointers, and a fixed array of preview cells.
 * refreshPreview fills that array and preview() hands it out read-only. Album edits are announced
 * by albumListChanged and selection changes by currentAlbumChanged.
 */
#pragma once

#include "StyledComponent.h"

#include <QList>
#include <array>

class Album;

// The row of thumbnails below the big photo. It owns the gallery's albums and carries two
// styles: its own background ("header") and the style of each thumbnail cell.
class ThumbnailStrip : public StyledComponent
{
    Q_OBJECT
public:
    // The preview shows at most this many photos of the first album.
    static constexpr int PreviewCells = 10;

    // One preview cell: either the file it was loaded from together with the loaded picture, or
    // the shared placeholder image.
    struct PreviewCell
    {
        QString path;        // file shown, empty for the placeholder
        QImage picture;
        // True for a cell that shows noImagePlaceholder. refreshPreview always loads such a cell
        // once a photo takes its place.
        bool placeholder = true;
    };

    explicit ThumbnailStrip(QObject *owner = nullptr);
    ~ThumbnailStrip() override;

    int pictureInset() const { return m_pictureInset; }
    bool thumbFill() const { return m_cellFill; }
    bool thumbBorder() const { return m_cellBorder; }
    bool thumbAspect() const { return m_keepAspect; }
    bool thumbFade() const { return m_fade; }
    bool thumbGradient() const { return m_cellGradient; }
    bool thumbShadow() const { return m_shadow; }
    bool thumbHighlight() const { return m_highlight; }
    bool thumbBorderSolid() const { return m_solidCellBorder; }
    bool thumbScale() const { return m_scalePicture; }
    int thumbHighlightWidth() const { return m_highlightWidth; }
    int thumbWidth() const { return m_cellWidth; }
    int thumbImageHeight() const { return m_pictureHeight; }
    int thumbAlpha() const { return m_thumbAlpha; }
    int thumbSpacing() const { return m_spacing; }
    int thumbImageY() const { return m_pictureY; }
    int thumbHeight() const { return m_cellHeight; }
    int thumbOffset() const { return m_offset; }
    int thumbGradientAngle() const { return m_cellGradientAngle; }
    int thumbImageWidth() const { return m_pictureWidth; }
    int thumbImageX() const { return m_pictureX; }
    PackedColor thumbShadowColor() const { return m_shadowColor; }
    PackedColor thumbFillColor() const { return m_cellFillColor; }
    PackedColor thumbGradientColor() const { return m_cellGradientColor; }
    PackedColor thumbHighlightColor() const { return m_highlightColor; }
    PackedColor thumbBorderColor() const { return m_cellBorderColor; }

    // Stores the inset only; the picture box changes when recomputePictureBox runs.
    void setPictureInset(int value) { assign(m_pictureInset, value, false); }
    void setThumbWidth(int value);
    void setThumbHeight(int value);
    void setThumbOffset(int value);
    void setThumbSpacing(int value);
    void setThumbImageWidth(int value);
    void setThumbImageHeight(int value);
    void setThumbImageX(int value);
    void setThumbImageY(int value);
    void setThumbAlpha(int value);
    void setThumbHighlightWidth(int value);
    void setThumbGradientAngle(int value);
    void setThumbFill(bool value);
    void setThumbGradient(bool value);
    void setThumbBorder(bool value);
    void setThumbBorderSolid(bool value);
    void setThumbHighlight(bool value);
    void setThumbShadow(bool value);
    void setThumbFade(bool value);
    void setThumbScale(bool value);
    void setThumbAspect(bool value);
    void setThumbFillColor(PackedColor value);
    void setThumbGradientColor(PackedColor value);
    void setThumbBorderColor(PackedColor value);
    void setThumbHighlightColor(PackedColor value);
    void setThumbShadowColor(PackedColor value);
    // Fits the picture box to the cell size and inset again. It is needed after setPictureInset,
    // setThumbWidth or setThumbHeight, which leave the box as it was.
    void recomputePictureBox();

    // In display order; the first album feeds the preview.
    const QList<Album *> &albums() const { return m_albums; }
    Album *addAlbum(const QString &name);
    void deleteSelectedAlbum();
    // Takes indices into albums(); indices out of range are ignored.
    void moveAlbum(int from, int to);
    // Makes an album the current one of the Photo Albums window (its only selected album).
    void selectAlbum(Album *album);
    Album *selectedAlbum() const;
    void selectFirstAlbum();
    void applyAlbumStyle();

    void refreshPreview();
    // Always PreviewCells long; cells beyond the first album's photos hold the placeholder.
    const std::array<PreviewCell, PreviewCells> &preview() const { return m_preview; }
    // One grey 90 x 60 landscape image, built on first use.
    static const QImage &noImagePlaceholder();

    // Returns Left or Right within 5 pixels of either edge and Client elsewhere; y is not used.
    HitZone hitTest(int x, int y) const override;
    // The strip's own picture and every album's photos.
    QList<PublishedImage> publishedImages() const override;
    // The strip's own image files plus each album's cover file.
    QStringList imageFileNames() const override;

signals:
    // Emitted after an album is added, deleted or moved.
    void albumListChanged();
    // Carries nullptr when no album is selected.
    void currentAlbumChanged(Album *album);

private:
    // The menu style on one album's tile.
    void styleAlbum(Album *album);

    // Strip height = offset + cell height + offset.
    void followCellHeight();

    // Inset of the picture box from each cell edge; the four picture-box fields below are derived
    // from it.
    int m_pictureInset = 1;
    bool m_cellFill = false;
    bool m_cellBorder = true;
    bool m_keepAspect = true;
    bool m_fade = false;
    bool m_cellGradient = false;
    bool m_shadow = false;
    bool m_highlight = true;
    bool m_solidCellBorder = true;
    bool m_scalePicture = true;
    int m_highlightWidth = 2;
    int m_cellWidth = 100;
    // Derived: cell height 70 less twice inset 1.
    int m_pictureHeight = 68;
    int m_thumbAlpha = 100;
    int m_spacing = 5;
    // Derived: equal to the inset.
    int m_pictureY = 1;
    int m_cellHeight = 70;
    int m_offset = 5;
    int m_cellGradientAngle = 70;
    // Derived: cell width 100 less twice inset 1.
    int m_pictureWidth = 98;
    int m_pictureX = 1;
    PackedColor m_shadowColor = Colors::Black;
    PackedColor m_cellFillColor = Colors::Black;
    PackedColor m_cellGradientColor = Colors::White;
    PackedColor m_highlightColor = Colors::Red;
    PackedColor m_cellBorderColor = Colors::White;
    // Rebuilt by refreshPreview. A cell keeps its picture between refreshes, so an unchanged file
    // is not read again.
    std::array<PreviewCell, PreviewCells> m_preview;
    // Owned: deleted by the destructor or by deleteSelectedAlbum.
    QList<Album *> m_albums;
};
