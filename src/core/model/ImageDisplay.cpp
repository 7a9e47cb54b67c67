/*
 * Behaviour of the 4:3 picture area. The constructor fixes what kind of component it is (no font,
 * no solid fill, shows through, sent back after moves) and then clears the modified flag. The
 * preview photo is cached by file name, and the hit test offers only the side edges. Its height is
 * derived from the width, which also pushes the display beneath every other component.
 */
#include "ImageDisplay.h"

#include "Utils.h"

#include "GalleryDocument.h"

using namespace Qt::StringLiterals;

ImageDisplay::ImageDisplay(QObject *owner) : StyledComponent(owner)
{
    setResizable(false);
    setHasFont(false);
    m_clickFullSize = true;
    m_scaleToFit = true;
    setSolidFill(false);
    m_loaderWidth = 200;
    setBounds(left(), top(), 400, 300);
    setShowThrough(true);
    setSendToBackAfterMove(true);
    // The fill change above goes through the change tracking; clearing the flag leaves a new
    // display unmodified.
    setModified(false);
}

void ImageDisplay::setScaleToFit(bool value) { assign(m_scaleToFit, value, false); }
void ImageDisplay::setClickFullSize(bool value) { assign(m_clickFullSize, value, false); }
void ImageDisplay::setKeepAspect(bool value) { assign(m_keepAspect, value, false); }
void ImageDisplay::setLoaderWidth(int value) { assign(m_loaderWidth, value, false); }

void ImageDisplay::showPicture(const QString &file)
{
    // A file whose image loaded is not read again; one that gave a null image is retried.
    if (file == m_pictureFile && !m_picture.isNull())
        return;
    m_pictureFile = file;
    m_picture = QImage(file);
    repaint();
}

void ImageDisplay::clearPicture()
{
    m_pictureFile.clear();
    m_picture = QImage();
    repaint();
}

QRect ImageDisplay::photoRect(const QSize &photo) const
{
    // The player places the photo in the whole display, not in the designer's grey view.
    return placePicture(photo, QRect(0, 0, width(), height()), m_scaleToFit, m_keepAspect);
}

HitZone ImageDisplay::hitTest(int x, int) const
{
    // Only a 5-pixel band at each side resizes; at width 400, x 0–4 is Left and x 396–400 is
    // Right. There are no top or bottom zones, because the height follows the width.
    if (x < 5)
        return HitZone::Left;
    if (x > width() - 5)
        return HitZone::Right;
    return HitZone::Client;
}

void ImageDisplay::sizeChanged()
{
    // The display keeps a 4:3 shape and stays beneath the buttons and the strip.
    setHeight(width() / 4 * 3);
    if (document())
        document()->sendToBack(this);
}
