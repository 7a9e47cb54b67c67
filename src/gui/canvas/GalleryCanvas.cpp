/*
 * Shows one gallery document through its renderer, draws resize handles on the selected component,
 * and turns left-button drags into bounds changes recorded in the gallery's edit history.
 * setGallery connects the document's and the components' signals to repainting, screen-reader
 * events, focus requests and resizing of the widget itself. A press stores a Drag: the object, the
 * zone, the starting pointer position and bounds, and a fresh history series. Each move recomputes
 * the bounds from that start, so every setBounds call of one drag shares one series. A release
 * selects the object when nothing moved, and finishes the drag otherwise.
 */
#include "GalleryCanvas.h"

#include "EditHistory.h"
#include "GalleryCanvasAccessible.h"
#include "ImageDisplay.h"
#include "StyledComponent.h"
#include "GalleryDocument.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Handles are squares of this size centred on the selection's edges and corners.
constexpr int HandleSize = 7;

// Used only to decide when an image display keeps its 4:3 shape while resizing.
bool isCorner(HitZone zone)
{
    return zone == HitZone::TopLeft || zone == HitZone::TopRight || zone == HitZone::BottomRight
        || zone == HitZone::BottomLeft;
}
} // namespace

GalleryCanvas::GalleryCanvas(QWidget *parent) : QWidget(parent)
{
    // The static local runs its lambda once per process, on the first canvas built, so the
    // accessibility factory is never installed twice.
    static const bool accessible = [] {
        QAccessible::installFactory(&GalleryCanvasAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    setAccessibleName(tr("Gallery design"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Every pixel is painted by the renderer: no background erase, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas starts empty; followGallerySize gives it the gallery's size once one is set.
    resize(0, 0);
}

GalleryCanvas::~GalleryCanvas() = default;

void GalleryCanvas::setGallery(GalleryDocument *gallery)
{
    // This removes only the connections whose sender is the old gallery.
    if (m_gallery)
        disconnect(m_gallery, nullptr, this, nullptr);
    m_gallery = gallery;
    // The focus object and any drag in progress belong to the old gallery, so they are reset
    // before the new one is shown.
    m_focusObject = nullptr;
    m_drag = Drag();
    m_pressed = false;
    if (gallery) {
        watchObject(gallery);
        for (StyledComponent *component : gallery->components())
            watchObject(component);
        connect(gallery, &GalleryDocument::zOrderChanged, this, qOverload<>(&QWidget::update));
        connect(gallery, &GalleryDocument::selectionChanged, this, qOverload<>(&QWidget::update));
        connect(gallery, &GalleryDocument::selectionChanged, this, &GalleryCanvas::announceSelection);
        connect(gallery, &GalleryDocument::focusRequested, this, &GalleryCanvas::takeFocusFor);
        connect(gallery, &GalleryDocument::geometryChanged, this, &GalleryCanvas::followGallerySize);
    }
    // This also runs without a gallery, which shrinks the canvas to 0 x 0.
    followGallerySize();
    update();
}

void GalleryCanvas::watchObject(CanvasObject *object)
{
    connect(object, &CanvasObject::repaintRequested, this, qOverload<>(&QWidget::update));
    connect(object, &CanvasObject::geometryChanged, this, qOverload<>(&QWidget::update));
    // Besides repainting, components report moves and resizes to a screen reader as
    // LocationChanged.
    if (auto *component = qobject_cast<StyledComponent *>(object)) {
        connect(component, &CanvasObject::geometryChanged, this, [this, component] {
            // No interface is created unless assistive technology is listening.
            if (!QAccessible::isActive())
                return;
            if (QAccessibleInterface *face = GalleryCanvasAccessible::interfaceFor(this, component)) {
                QAccessibleEvent moved(face, QAccessible::LocationChanged);
                QAccessible::updateAccessibility(&moved);
            }
        });
    }
}

void GalleryCanvas::announceSelection(CanvasObject *selected)
{
    auto *component = qobject_cast<StyledComponent *>(selected);
    if (!component || !QAccessible::isActive())
        return;
    if (QAccessibleInterface *face = GalleryCanvasAccessible::interfaceFor(this, component)) {
        QAccessibleEvent chosen(face, hasFocus() ? QAccessible::Focus : QAccessible::Selection);
        QAccessible::updateAccessibility(&chosen);
    }
}

void GalleryCanvas::followGallerySize()
{
    // Negative gallery sizes clamp to zero; for example, -5 x 300 becomes 0 x 300. The signal is
    // emitted only when the size really changes.
    const QSize size = m_gallery ? QSize(qMax(0, m_gallery->width()), qMax(0, m_gallery->height())) : QSize(0, 0);
    if (size == this->size())
        return;
    resize(size);
    emit gallerySizeChanged();
}

CanvasObject *GalleryCanvas::focusedObject() const
{
    // The object is reported only while the canvas holds the focus, even though m_focusObject
    // outlives a focus loss.
    return hasFocus() ? m_focusObject.data() : nullptr;
}

void GalleryCanvas::takeFocusFor(CanvasObject *object)
{
    m_focusObject = object;
    setFocus(Qt::OtherFocusReason);
}

CanvasObject *GalleryCanvas::objectAt(const QPoint &point) const
{
    if (!m_gallery)
        return nullptr;
    const auto &zOrder = m_gallery->zOrder();
    // The last entry of the z-order is drawn on top, so walking backwards finds the topmost
    // visible object first.
    for (auto it = zOrder.crbegin(); it != zOrder.crend(); ++it) {
        CanvasObject *object = *it;
        if (object->visible() && object->bounds().contains(point))
            return object;
    }
    // A point inside the gallery but on no component hits the gallery itself; a point outside it
    // hits nothing.
    if (QRect(0, 0, m_gallery->width(), m_gallery->height()).contains(point))
        return m_gallery;
    return nullptr;
}

QList<QPair<HitZone, QRect>> GalleryCanvas::handles() const
{
    QList<QPair<HitZone, QRect>> result;
    // There are no handles when nothing is selected, when the gallery itself is selected, or when
    // the selected component is hidden.
    const auto *component = m_gallery ? qobject_cast<const StyledComponent *>(m_gallery->selectedObject()) : nullptr;
    if (!component || !component->visible())
        return result;
    const QRect r = component->bounds();
    const int w = r.width();
    const int h = r.height();
    QList<HitZone> zones;
    if (component->resizable()) {
        zones = {HitZone::TopLeft, HitZone::Top,    HitZone::TopRight,   HitZone::Right,
                 HitZone::BottomRight, HitZone::Bottom, HitZone::BottomLeft, HitZone::Left};
    } else if (qobject_cast<const ImageDisplay *>(component)) {
        // Its height follows its width, so the top and bottom edges have nothing to offer.
        zones = {HitZone::TopLeft, HitZone::TopRight, HitZone::Right, HitZone::BottomRight, HitZone::BottomLeft,
                 HitZone::Left};
    } else {
        // Components with rules of their own offer the side zones their hit test answers.
        if (component->hitTest(0, h / 2) == HitZone::Left)
            zones.append(HitZone::Left);
        // The hit test is probed at the midpoints of the left and right edges, in the component's
        // own coordinates (x = 0 and x = w - 1, y = h / 2).
        if (component->hitTest(w - 1, h / 2) == HitZone::Right)
            zones.append(HitZone::Right);
    }
    for (HitZone zone : std::as_const(zones)) {
        // Each handle starts at the middle of the bounds and is moved to the edges its zone names.
        // For bounds (10, 20, 40, 30) and Right: x = 10 + 39 = 49 and y = 35, so the handle is
        // (46, 32, 7, 7).
        int x = r.x() + w / 2;
        int y = r.y() + h / 2;
        if (zone == HitZone::Left || zone == HitZone::TopLeft || zone == HitZone::BottomLeft)
            x = r.x();
        if (zone == HitZone::Right || zone == HitZone::TopRight || zone == HitZone::BottomRight)
            x = r.x() + w - 1;
        if (zone == HitZone::Top || zone == HitZone::TopLeft || zone == HitZone::TopRight)
            y = r.y();
        if (zone == HitZone::Bottom || zone == HitZone::BottomLeft || zone == HitZone::BottomRight)
            y = r.y() + h - 1;
        result.append({zone, QRect(x - HandleSize / 2, y - HandleSize / 2, HandleSize, HandleSize)});
    }
    return result;
}

CanvasObject *GalleryCanvas::handleAt(const QPoint &point, HitZone *zone) const
{
    // On a small component the handles overlap, and the first one in list order wins.
    const auto list = handles();
    for (const auto &[handleZone, rect] : list) {
        if (rect.contains(point)) {
            if (zone)
                *zone = handleZone;
            // m_gallery is set here, because handles() returns an empty list without a gallery.
            return m_gallery->selectedObject();
        }
    }
    return nullptr;
}

HitZone GalleryCanvas::zoneAt(const QPoint &point) const
{
    // A handle takes precedence over whatever lies beneath it.
    HitZone handleZone = HitZone::Client;
    if (handleAt(point, &handleZone))
        return handleZone;
    const CanvasObject *object = objectAt(point);
    if (!object)
        return HitZone::Client;
    // The gallery's own rectangle starts at the canvas origin.
    const QPoint origin = object == m_gallery ? QPoint(0, 0) : object->bounds().topLeft();
    // The object's hit test expects coordinates relative to its own top-left corner.
    return object->hitTest(point.x() - origin.x(), point.y() - origin.y());
}

Qt::CursorShape GalleryCanvas::cursorFor(HitZone zone)
{
    switch (zone) {
    case HitZone::TopLeft:
    case HitZone::BottomRight:
        return Qt::SizeFDiagCursor;
    case HitZone::TopRight:
    case HitZone::BottomLeft:
        return Qt::SizeBDiagCursor;
    case HitZone::Left:
    case HitZone::Right:
        return Qt::SizeHorCursor;
    case HitZone::Top:
    case HitZone::Bottom:
        return Qt::SizeVerCursor;
    case HitZone::Client:
        break;
    }
    // Client and any other unlisted zone give the plain arrow.
    return Qt::ArrowCursor;
}

void GalleryCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_gallery) {
        // With WA_OpaquePaintEvent nothing erases the background, so an empty canvas has to be
        // filled here.
        painter.fillRect(rect(), palette().window());
        return;
    }
    m_renderer.paintCanvas(painter, *m_gallery);
    // The handles are drawn after the renderer so that they lie on top of every component.
    paintHandles(painter);
}

void GalleryCanvas::paintHandles(QPainter &painter) const
{
    const auto list = handles();
    if (list.isEmpty())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (const auto &handle : list)
        painter.drawRect(handle.second.adjusted(0, 0, -1, -1));
    painter.restore();
}

void GalleryCanvas::mousePressEvent(QMouseEvent *event)
{
    // Only the left button moves, resizes and selects.
    if (event->button() != Qt::LeftButton || m_pressed) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    HitZone zone = HitZone::Client;
    CanvasObject *object = handleAt(point, &zone);
    if (!object) {
        // No handle was hit, so the topmost object and its own hit zone decide whether this press
        // moves or resizes.
        object = objectAt(point);
        zone = zoneAt(point);
    }
    // A press outside the gallery starts nothing, and the event is left unaccepted.
    if (!object)
        return;
    m_pressed = true;
    m_drag = Drag();
    m_drag.object = object;
    m_drag.zone = zone;
    m_drag.startGlobal = event->globalPosition();
    m_drag.startBounds = object->bounds();
    // Every setBounds call of this drag uses this series, so the whole drag becomes one history
    // step.
    m_drag.series = m_gallery->history()->newSeries();
    event->accept();
}

void GalleryCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        dragTo(event->globalPosition());
        return;
    }
    if (!m_pressed)
        setCursor(cursorFor(zoneAt(event->position().toPoint())));
}

void GalleryCanvas::dragTo(const QPointF &globalPos)
{
    CanvasObject *object = m_drag.object;
    if (!object || !m_gallery)
        return;
    // Deltas in screen coordinates: the canvas itself moves when the gallery is re-centred.
    const QPoint delta = (globalPos - m_drag.startGlobal).toPoint();
    EditHistory *history = m_gallery->history();
    if (m_drag.zone == HitZone::Client) {
        // An object that is not movable still resizes through its edges and handles.
        if (!object->movable())
            return;
        // Free movement: no grid, no snapping, no keeping inside the gallery.
        history->setBounds(object, m_drag.startBounds.translated(delta), tr("Move"), m_drag.series);
    } else {
        history->setBounds(object, resizedBounds(object, delta), tr("Resize"), m_drag.series);
    }
    // This is reached only after a setBounds call, so the release knows the drag changed
    // something.
    m_drag.moved = true;
}

QRect GalleryCanvas::resizedBounds(const CanvasObject *object, const QPoint &delta) const
{
    const QRect start = m_drag.startBounds;
    const HitZone zone = m_drag.zone;
    int left = start.x();
    int top = start.y();
    // With exclusive right and bottom edges, the width is simply right - left.
    int right = start.x() + start.width();   // exclusive
    int bottom = start.y() + start.height(); // exclusive
    switch (zone) {
    case HitZone::Left: left += delta.x(); break;
    case HitZone::Right: right += delta.x(); break;
    case HitZone::Top: top += delta.y(); break;
    case HitZone::Bottom: bottom += delta.y(); break;
    case HitZone::TopLeft: left += delta.x(); top += delta.y(); break;
    case HitZone::TopRight: right += delta.x(); top += delta.y(); break;
    case HitZone::BottomRight: right += delta.x(); bottom += delta.y(); break;
    case HitZone::BottomLeft: left += delta.x(); bottom += delta.y(); break;
    case HitZone::Client: break;
    }
    // At least one pixel; the edge being dragged stops there, the opposite one stays.
    if (right - left < 1) {
        if (left != start.x())
            left = right - 1;
        else
            right = left + 1;
    }
    if (bottom - top < 1) {
        if (top != start.y())
            top = bottom - 1;
        else
            bottom = top + 1;
    }
    // Dragging the gallery's left edge by +10 shrinks it by 10 pixels, but it stays at (0, 0).
    if (object == m_gallery) // the gallery's rectangle always starts at the canvas origin
        return QRect(0, 0, right - left, bottom - top);
    if (isCorner(zone) && qobject_cast<const ImageDisplay *>(object)) {
        // The display keeps 4:3: the pointer's larger pull decides the width, the corner
        // opposite the handle stays where it was.
        int width = right - left;
        // Start at (0, 0, 400, 300) and pull BottomRight by (40, 60): width 440, widthFromHeight
        // 360 * 4 / 3 = 480. Since 80 > 40, the width becomes 480 and the height 360.
        const int widthFromHeight = (bottom - top) * 4 / 3;
        if (qAbs(widthFromHeight - start.width()) > qAbs(width - start.width()))
            width = qMax(1, widthFromHeight);
        // The width is divided by 4 before multiplying, so for example 483 gives 360, not 362.
        const int height = width / 4 * 3;
        // The left or top edge is recomputed from the fixed right or bottom one, so the corner
        // opposite the handle stays put.
        if (zone == HitZone::TopLeft || zone == HitZone::BottomLeft)
            left = right - width;
        if (zone == HitZone::TopLeft || zone == HitZone::TopRight)
            top = bottom - height;
        return QRect(left, top, width, height);
    }
    return QRect(left, top, right - left, bottom - top);
}

void GalleryCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of another button, or one without a press on the canvas, goes to the base class.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    endDrag();
    setCursor(cursorFor(zoneAt(event->position().toPoint())));
}

void GalleryCanvas::endDrag()
{
    // The drag is copied and cleared before the calls below, so anything they trigger sees no drag
    // in progress.
    const Drag drag = m_drag;
    m_pressed = false;
    m_drag = Drag();
    CanvasObject *object = drag.object;
    if (!object || !m_gallery)
        return;
    // A press and release without movement counts as a click and only selects the object.
    if (!drag.moved) {
        m_gallery->select(object, true);
        return;
    }
    // What the end of the drag marks belongs to the drag's step.
    const EditHistory::Applying applying(m_gallery->history());
    if (drag.zone == HitZone::Client)
        object->finishDrag(); // z-order, repaint, MoveFinished (components select themselves)
    else
        object->repaint();
}

void GalleryCanvas::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys belong to the nudging (done application-wide before the key arrives
    // here); taking them keeps the surrounding scroll box from scrolling as well.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        return;
    default:
        // Every other key goes to the base class.
        QWidget::keyPressEvent(event);
    }
}
