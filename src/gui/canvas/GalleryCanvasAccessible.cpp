/*
 * Builds the screen-reader view of a GalleryCanvas through a factory the canvas installs. The
 * children are the gallery's visible components in the gallery's own list order, recomputed from
 * that list on every query. The interfaces for the components come from interfaceFor, which reuses
 * the one in Qt's cache while it is valid and replaces it otherwise.
 */
#include "GalleryCanvasAccessible.h"

#include "CanvasComponentAccessible.h"
#include "GalleryCanvas.h"
#include "GalleryDocument.h"

GalleryCanvasAccessible::GalleryCanvasAccessible(GalleryCanvas *canvas) : QAccessibleWidget(canvas, QAccessible::Canvas)
{
}

QAccessibleInterface *GalleryCanvasAccessible::create(const QString &className, QObject *object)
{
    // Only an exact class name of GalleryCanvas on a widget is accepted, and that check is what
    // makes the static_cast below acceptable.
    if (className == QLatin1String("GalleryCanvas") && object && object->isWidgetType())
        return new GalleryCanvasAccessible(static_cast<GalleryCanvas *>(object));
    return nullptr;
}

GalleryCanvas *GalleryCanvasAccessible::canvas() const
{
    return static_cast<GalleryCanvas *>(widget());
}

QList<StyledComponent *> GalleryCanvasAccessible::shownComponents() const
{
    QList<StyledComponent *> shown;
    if (const GalleryDocument *gallery = canvas()->gallery()) {
        for (StyledComponent *component : gallery->components()) {
            if (component->visible())
                shown.append(component);
        }
    }
    return shown;
}

QAccessibleInterface *GalleryCanvasAccessible::interfaceFor(GalleryCanvas *canvas, StyledComponent *component)
{
    if (!canvas || !component)
        return nullptr;
    // The cache keeps one interface per component and drops it with the component.
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(component)) {
        if (known->isValid())
            return known;
        // A cached interface turns invalid, for example after the canvas switches galleries, and
        // it is deleted by its id before a new one is registered.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
    auto *made = new CanvasComponentAccessible(canvas, component);
    QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface *GalleryCanvasAccessible::child(int index) const
{
    const QList<StyledComponent *> shown = shownComponents();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return interfaceFor(canvas(), shown.at(index));
}

int GalleryCanvasAccessible::childCount() const
{
    return int(shownComponents().size());
}

int GalleryCanvasAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Anything that is not a shown component gives -1, as Qt expects for an unknown child.
    return int(shownComponents().indexOf(qobject_cast<StyledComponent *>(child->object())));
}

QAccessibleInterface *GalleryCanvasAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates; after mapping, canvas coordinates are gallery coordinates. A
    // hit on the gallery itself has no component interface, so it answers null.
    const QPoint point = canvas()->mapFromGlobal(QPoint(x, y));
    auto *component = qobject_cast<StyledComponent *>(canvas()->objectAt(point));
    return component ? interfaceFor(canvas(), component) : nullptr;
}

QAccessibleInterface *GalleryCanvasAccessible::focusChild() const
{
    const GalleryDocument *gallery = canvas()->gallery();
    auto *selected = gallery ? qobject_cast<StyledComponent *>(gallery->selectedObject()) : nullptr;
    // A component counts as the focus child only while it is selected and the canvas holds the
    // keyboard focus.
    if (!selected || !canvas()->hasFocus())
        return nullptr;
    return interfaceFor(canvas(), selected);
}
