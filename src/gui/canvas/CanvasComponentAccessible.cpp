/*
 * Exposes one component that the canvas draws itself to Qt's accessibility framework, as a leaf
 * with no children that reports its name, role, on-screen rectangle and selection state. Both
 * pointers are QPointers, so they become null once the canvas or the component is destroyed. The
 * text, rect and state queries go through isValid first and return empty or invalid answers once
 * either object is gone or the canvas has switched to another gallery.
 */
#include "CanvasComponentAccessible.h"

#include "GalleryButton.h"
#include "GalleryCanvas.h"
#include "GalleryDocument.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"

#include <QWindow>

using namespace Qt::StringLiterals;

CanvasComponentAccessible::CanvasComponentAccessible(GalleryCanvas *canvas, StyledComponent *component)
    : m_canvas(canvas), m_component(component)
{
}

// The first matching type wins. A button with an empty caption is called "Button", and any other
// kind is called "Component".
QString CanvasComponentAccessible::nameOf(const StyledComponent *component)
{
    if (qobject_cast<const ImageDisplay *>(component))
        return u"Image display"_s;
    if (qobject_cast<const ThumbnailStrip *>(component))
        return u"Thumbnail strip"_s;
    if (const auto *button = qobject_cast<const GalleryButton *>(component))
        return button->text().isEmpty() ? u"Button"_s : button->text();
    return u"Component"_s;
}

bool CanvasComponentAccessible::isValid() const
{
    // A canvas that shows another gallery no longer holds this component.
    return m_canvas && m_component && m_canvas->gallery() == m_component->document();
}

QObject *CanvasComponentAccessible::object() const
{
    return m_component;
}

QWindow *CanvasComponentAccessible::window() const
{
    return m_canvas ? m_canvas->window()->windowHandle() : nullptr;
}

QAccessibleInterface *CanvasComponentAccessible::parent() const
{
    return m_canvas ? QAccessible::queryAccessibleInterface(m_canvas.data()) : nullptr;
}

QAccessibleInterface *CanvasComponentAccessible::child(int) const
{
    return nullptr;
}

int CanvasComponentAccessible::childCount() const
{
    return 0;
}

int CanvasComponentAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *CanvasComponentAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *CanvasComponentAccessible::focusChild() const
{
    return nullptr;
}

QString CanvasComponentAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    switch (kind) {
    case QAccessible::Name:
        return nameOf(m_component);
    case QAccessible::Description: {
        const QRect r = m_component->bounds();
        // The numbers are in gallery coordinates, not screen ones. For example, bounds (10, 20,
        // 40, 30) read "Left 10, top 20, 40 by 30 pixels".
        return u"Left %1, top %2, %3 by %4 pixels"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    default:
        return {};
    }
}

// Names come from the components, so text set from outside is ignored.
void CanvasComponentAccessible::setText(QAccessible::Text, const QString &) {}

QRect CanvasComponentAccessible::rect() const
{
    if (!isValid())
        return {};
    // On the screen, and only the part the canvas shows.
    const QRect shown = m_component->bounds() & m_canvas->rect();
    // Bounds (-10, 5, 50, 20) on a canvas starting at (0, 0) give (0, 5, 40, 20), which is then
    // moved to screen coordinates.
    return QRect(m_canvas->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::Role CanvasComponentAccessible::role() const
{
    // Thumbnail strips and any other kind fall through to Pane.
    if (qobject_cast<const GalleryButton *>(m_component))
        return QAccessible::Button;
    if (qobject_cast<const ImageDisplay *>(m_component))
        return QAccessible::Graphic;
    return QAccessible::Pane;
}

QAccessible::State CanvasComponentAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.movable = m_component->movable();
    // This is also true whenever the canvas offers any handle at all, and the canvas only offers
    // handles for the selected component.
    state.sizeable = !m_canvas->handles().isEmpty() || m_component->resizable();
    state.selected = m_component->selected();
    // This matches announceSelection, which sends Focus rather than Selection only while the
    // canvas holds the keyboard focus.
    state.focused = m_component->selected() && m_canvas->hasFocus();
    state.invisible = !m_component->visible();
    return state;
}
