/*
 * Exposes a view's placed child widgets to screen readers as a list. Every query rebuilds the item
 * list from the live children, so child() and indexOfChild() agree on one ordering without any
 * cached state.
 */
#include "PlacedItemsAccessible.h"

#include <QWidget>

#include <algorithm>

PlacedItemsAccessible::PlacedItemsAccessible(QWidget *view, const QString &name)
    : QAccessibleWidget(view, QAccessible::List), m_name(name)
{
}

QString PlacedItemsAccessible::text(QAccessible::Text t) const
{
    // A name set on the widget itself wins; the constructor's name fills in only when none is set.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return m_name;
    return QAccessibleWidget::text(t);
}

// Views on their way out (hidden until deleted) are no items.
QList<QWidget *> PlacedItemsAccessible::items() const
{
    QList<QWidget *> views = widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    views.removeIf([](const QWidget *view) { return view->isWindow() || view->isHidden(); });
    // Rows come first by y, so a view at (200,0) comes before one at (0,40). The sort is stable,
    // so views at the same position keep their child order.
    std::stable_sort(views.begin(), views.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return views;
}

int PlacedItemsAccessible::childCount() const
{
    return int(items().size());
}

QAccessibleInterface *PlacedItemsAccessible::child(int index) const
{
    const QList<QWidget *> views = items();
    if (index < 0 || index >= views.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(views[index]);
}

int PlacedItemsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A child that is not a visible, placed item gives -1.
    return int(items().indexOf(qobject_cast<QWidget *>(child->object())));
}
