/*
 * Draws the built-in button signs as small images with a transparent background, each filled in
 * one colour. drawIcon sets up the image and painter for each sign and hands the painter to its
 * painting lambda. forAction maps a button action name to one of these signs.
 */
#include "ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Draws one sign into a transparent picture of its size, antialiased as a browser draws it.
template<typename Paint>
QImage drawIcon(int width, int height, const QColor &color, Paint paint)
{
    // Premultiplied ARGB keeps the margin around the sign transparent, and the antialiased edges
    // blend into that margin.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    paint(p);
    return image;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// An arc bulging to the right from (x, top) to (x, top + chord) on a circle of this radius.
QPainterPath rightArc(double x, double top, double chord, double radius)
{
    const double half = chord / 2;
    // The centre sits left of x by the distance that puts both chord ends on the circle: for chord
    // 7 and radius 5, half is 3.5 and the centre lies about 3.57 to the left.
    const double centreX = x - std::sqrt(radius * radius - half * half);
    // Qt angles run counter-clockwise from three o'clock, so +angle (about 44.4 degrees in that
    // example) is the upper end, and sweeping -2 * angle goes clockwise through the rightmost
    // point to the lower end.
    const double angle = std::atan2(half, x - centreX) * 180.0 / M_PI;
    QPainterPath path;
    const QRectF circle(centreX - radius, top + half - radius, 2 * radius, 2 * radius);
    path.arcMoveTo(circle, angle);
    path.arcTo(circle, angle, -2 * angle);
    return path;
}

} // namespace

QImage ButtonIcons::play(const QColor &color)
{
    return drawIcon(24, 24, color, [](QPainter &p) { p.drawPath(polygon({{7, 4}, {7, 20}, {20, 12}})); });
}

QImage ButtonIcons::pause(const QColor &color)
{
    return drawIcon(24, 24, color, [](QPainter &p) {
        p.drawRect(QRectF(6, 4, 4, 16));
        p.drawRect(QRectF(14, 4, 4, 16));
    });
}

QImage ButtonIcons::sound(const QColor &color)
{
    return drawIcon(19, 22, color, [color](QPainter &p) {
        p.drawPath(polygon({{1, 8}, {5, 8}, {11, 3}, {11, 19}, {5, 14}, {1, 14}}));
        // The speaker body is filled; the two sound waves are only stroked, with a 1.6-wide pen.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, 1.6));
        p.drawPath(rightArc(13.5, 7.5, 7, 5));
        p.drawPath(rightArc(15.5, 5, 12, 8.5));
    });
}

QImage ButtonIcons::albums(const QColor &color)
{
    return drawIcon(24, 21, color, [](QPainter &p) {
        for (const QRectF &r : {QRectF(1, 1, 10, 8), QRectF(13, 1, 10, 8), QRectF(1, 12, 10, 8), QRectF(13, 12, 10, 8)})
            p.drawRect(r);
    });
}

QImage ButtonIcons::forAction(const QString &action, const QColor &color, bool playing)
{
    // playing only chooses between pause and play; the other actions ignore it.
    if (action == u"toggleplaypause")
        return playing ? pause(color) : play(color);
    if (action == u"togglesounds")
        return sound(color);
    if (action == u"showcatagories")
        return albums(color);
    return {};
}
