/*
 * Paints a gallery as visitors would see it: the gallery's fill goes into a reusable buffer, then
 * each visible component is painted in z-order in its own coordinates, clipped to its box. Each
 * component gets its base fill, then its type's content (button text or icon, photo, thumbnail
 * cells), then the selection frame if selected. The buffer that paintGallery leaves behind is what
 * lets a show-through component paint the gallery background behind it, so paintGallery must run
 * before the components in the same pass. renderGallery wraps all of this into a one-off image.
 */
#include "ComponentRenderer.h"
#include "Utils.h"

#include "ButtonIcons.h"
#include "GalleryButton.h"
#include "StyledComponent.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

void ComponentRenderer::paintCanvas(QPainter &painter, const GalleryDocument &gallery)
{
    paintGallery(painter, gallery);
    // Later entries are painted over earlier ones.
    for (const CanvasObject *object : gallery.zOrder()) {
        const auto *component = qobject_cast<const StyledComponent *>(object);
        if (!component || !component->visible() || component->width() <= 0 || component->height() <= 0)
            continue;
        painter.save();
        // After the translate, the component's code draws from (0, 0); the clip keeps it inside
        // its own width and height, and restore undoes both before the next component.
        painter.translate(component->left(), component->top());
        painter.setClipRect(0, 0, component->width(), component->height(), Qt::IntersectClip);
        paintComponent(painter, *component);
        painter.restore();
    }
}

void ComponentRenderer::paintGallery(QPainter &painter, const GalleryDocument &gallery)
{
    const int w = qMax(0, gallery.width());
    const int h = qMax(0, gallery.height());
    // Reallocated only when the gallery size changes; the same buffer serves later passes and the
    // show-through components.
    if (m_drawBuffer.size() != QSize(w, h))
        m_drawBuffer = QImage(w, h, QImage::Format_RGB32);
    // A gallery with no area gives a null image: nothing is drawn, and show-through components
    // then get white only.
    if (m_drawBuffer.isNull())
        return;
    // Whatever no step below covers shows white, like a fresh bitmap.
    m_drawBuffer.fill(Qt::white);
    {
        QPainter p(&m_drawBuffer);
        paintFill(p, w, h, gallery.fillStyle(), gallery.backgroundImage());
    }
    painter.drawImage(0, 0, m_drawBuffer);
}

void ComponentRenderer::paintComponent(QPainter &painter, const StyledComponent &component) const
{
    paintStyledBase(painter, component);
    if (const auto *button = qobject_cast<const GalleryButton *>(&component))
        paintButton(painter, *button);
    else if (const auto *display = qobject_cast<const ImageDisplay *>(&component))
        paintImageDisplay(painter, *display);
    else if (const auto *strip = qobject_cast<const ThumbnailStrip *>(&component))
        paintThumbnailStrip(painter, *strip);
    // The frame lies over everything the component painted.
    if (component.selected())
        paintSelectionFrame(painter, component.width(), component.height());
}

void ComponentRenderer::paintStyledBase(QPainter &painter, const StyledComponent &component) const
{
    const int w = component.width();
    const int h = component.height();
    if (component.showThrough()) {
        // The gallery's own background, not the components that lie underneath.
        painter.fillRect(0, 0, w, h, Qt::white);
        // The buffer holds the gallery at its own origin, so drawing it at minus the component's
        // position lines up the part behind this component.
        if (!m_drawBuffer.isNull())
            painter.drawImage(QPoint(-component.left(), -component.top()), m_drawBuffer);
    }
    paintFill(painter, w, h, component.fillStyle(), component.previewPicture());
}

void ComponentRenderer::paintFill(QPainter &painter, int width, int height, const FillStyle &fill,
                                  const QImage &picture)
{
    // A gradient replaces the solid colour; the picture and then the border are painted over
    // whichever fill was used.
    if (fill.solid && !fill.gradient)
        painter.fillRect(0, 0, width, height, toQColor(fill.fillColor));
    if (fill.gradient)
        paintGradient(painter, width, height, fill.fillColor, fill.gradientColor);
    if (fill.picture && !picture.isNull())
        painter.drawImage(0, 0, picture);
    if (fill.border)
        paintOutline(painter, width, height, fill.borderColor, fill.borderSolid);
}

void ComponentRenderer::paintButton(QPainter &painter, const GalleryButton &button)
{
    if (button.showText()) {
        painter.save();
        painter.setFont(button.previewFont());
        painter.setPen(toQColor(button.fontColor()));
        painter.setBrush(Qt::NoBrush);
        const QFontMetrics metrics(button.previewFont());
        const QString text = button.text();
        const int tw = metrics.horizontalAdvance(text);
        const int th = metrics.height();
        // Centred, then moved one pixel right and down: for a button 100 wide and text 40 wide, x
        // is 31.
        const int x = (button.width() - tw) / 2 + 1;
        const int y = (button.height() - th) / 2 + 1;
        painter.drawText(QRect(x, y, tw, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter.restore();
        return;
    }
    // The player centres the icon in the button and starts a toggle that plays on start pressed.
    const GalleryDocument *gallery = button.document();
    // A toggle button shows pause only when the gallery starts playing; without a gallery it shows
    // play.
    const bool playing = button.toggle() && gallery && gallery->playOnStartup();
    QColor color = toQColor(button.fontColor());
    // fontAlpha is a percentage clamped to 0..100, so 50 gives alpha 0.5; the alpha is applied to
    // the built-in signs, while a chosen icon is drawn as it is.
    color.setAlphaF(qBound(0, button.fontAlpha(), 100) / 100.0);
    const QImage icon = !button.onIconName().isEmpty()
        ? button.iconPicture()
        : ButtonIcons::forAction(button.action(), color, playing);
    // An icon larger than the button gets a negative offset, and the component's clip cuts off the
    // overhang.
    if (!icon.isNull())
        painter.drawImage((button.width() - icon.width()) / 2, (button.height() - icon.height()) / 2, icon);
}

QColor ComponentRenderer::pictureViewBackground()
{
    return QColor(0x2E, 0x2E, 0x2E);
}

void ComponentRenderer::paintImageDisplay(QPainter &painter, const ImageDisplay &display)
{
    const QImage &photo = display.picture();
    if (photo.isNull()) {
        // No photo yet: a grey view shows where the photos will be.
        const QRect view = display.pictureViewRect();
        // The empty view is drawn only when it has area; the rest of the display keeps its base
        // fill.
        if (view.width() > 0 && view.height() > 0)
            painter.fillRect(view, pictureViewBackground());
        return;
    }
    // As visitors see it: the photo over what lies behind the display, bars left open.
    const QRect box(0, 0, display.width(), display.height());
    // The photo is scaled into whatever rect photoRect gives; the clip cuts off any part of that
    // rect outside the display.
    const QRect target = display.photoRect(photo.size());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, photo);
    painter.restore();
}

void ComponentRenderer::paintThumbnailStrip(QPainter &painter, const ThumbnailStrip &strip)
{
    const int cw = strip.thumbWidth();
    const int ch = strip.thumbHeight();
    if (cw <= 0 || ch <= 0)
        return;
    // A cell with neither fill nor gradient lets the strip's background show.
    QImage cell(cw, ch, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    {
        QPainter p(&cell);
        if (strip.thumbFill() && !strip.thumbGradient())
            p.fillRect(0, 0, cw, ch, toQColor(strip.thumbFillColor()));
        if (strip.thumbGradient())
            paintGradient(p, cw, ch, strip.thumbFillColor(), strip.thumbGradientColor());
        if (strip.thumbBorder())
            paintOutline(p, cw, ch, strip.thumbBorderColor(), strip.thumbBorderSolid());
    }
    const int offset = strip.thumbOffset();
    const int pw = strip.thumbImageWidth();
    const int ph = strip.thumbImageHeight();
    int x = offset;
    const auto &preview = strip.preview();
    // Cells run left to right at offset from the top, each cw + spacing after the last: with
    // offset 4, width 60 and spacing 6 they start at x 4, 70 and 136.
    for (int i = 0; i < ThumbnailStrip::PreviewCells; ++i) {
        painter.drawImage(x, offset, cell);
        const QImage &picture = preview[size_t(i)].picture;
        // With a border, the picture box sits at thumbImageX/Y inside the cell; without one, it
        // starts at the cell corner and is two pixels wider and taller than pw by ph.
        const QRect box = strip.thumbBorder()
            ? QRect(x + strip.thumbImageX(), offset + strip.thumbImageY(), pw, ph)
            : QRect(x, offset, pw + 2, ph + 2);
        if (!picture.isNull() && box.width() > 0 && box.height() > 0) {
            // As the player shows thumbnails: fitted, stretched or at their own size.
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(placePicture(picture.size(), box, strip.thumbScale(), strip.thumbAspect()), picture);
            painter.restore();
        }
        x += cw + strip.thumbSpacing();
    }
}

void ComponentRenderer::paintGradient(QPainter &painter, int width, int height, PackedColor fillColor,
                                      PackedColor gradientColor)
{
    if (width <= 0 || height <= 0)
        return;
    // When both colours resolve to the same value no gradient is needed, and a plain fill gives
    // the same result.
    if (resolveColor(fillColor) == resolveColor(gradientColor)) {
        painter.fillRect(0, 0, width, height, toQColor(fillColor));
        return;
    }
    // A vector perpendicular to the bottom-left to top-right diagonal, long enough that the
    // bottom-right corner lies at its end: the colour then depends on x / W + y / H only.
    const double w = width;
    const double h = height;
    // With the end point (k h, k w), a pixel (x, y) falls at (x/w + y/h) / 2, so the top-left
    // corner is 0, the bottom-right is 1 and the other two corners are 0.5; for 100 by 50, k is
    // 0.8 and the end point is (40, 80).
    const double k = 2.0 * w * h / (w * w + h * h);
    QLinearGradient gradient(0.0, 0.0, k * h, k * w);
    // The gradient colour sits at the top-left and the fill colour at the bottom-right.
    gradient.setColorAt(0.0, toQColor(gradientColor));
    gradient.setColorAt(1.0, toQColor(fillColor));
    painter.fillRect(0, 0, width, height, gradient);
}

void ComponentRenderer::paintOutline(QPainter &painter, int width, int height, PackedColor color, bool solid)
{
    if (width <= 0 || height <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 gives a cosmetic one-pixel pen, dotted when not solid; the transparent background
    // mode set below leaves the gaps between dots open.
    QPen pen(toQColor(color), 0, solid ? Qt::SolidLine : Qt::DotLine);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The line starts at (0, height), one pixel below the last row, so the left edge reaches the
    // bottom corner; the right and bottom edges lie on the last column and row.
    const QPoint outline[] = {QPoint(0, height), QPoint(0, 0), QPoint(width - 1, 0),
                              QPoint(width - 1, height - 1), QPoint(0, height - 1)};
    painter.drawPolyline(outline, 5);
    // The pen goes back to solid for whatever is drawn next.
    painter.restore();
}

void ComponentRenderer::paintSelectionFrame(QPainter &painter, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QRect frame(0, 0, width, height); // drawRect covers width - 1 by height - 1 inclusive
    painter.setPen(QPen(Qt::white, 0, Qt::SolidLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // The red dots are drawn over a solid white line, so the frame shows red and white on any
    // background.
    painter.setPen(QPen(Qt::red, 0, Qt::DotLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.restore();
}

QImage ComponentRenderer::renderGallery(const GalleryDocument &gallery)
{
    // At least 1 by 1, so the painter has a valid image even for a gallery with no area; the fresh
    // renderer's buffer is used only for this one image.
    QImage image(qMax(1, gallery.width()), qMax(1, gallery.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ComponentRenderer renderer;
    renderer.paintCanvas(painter, gallery);
    return image;
}
