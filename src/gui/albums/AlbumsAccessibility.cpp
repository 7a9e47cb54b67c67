/*
 * Links the album window's drawn widgets to Qt's accessibility. A factory, installed once, maps
 * tiles, thumbnails, the album menu and the photo strip to their interfaces. Two helpers send name
 * and selection change events for a view.
 */
#include "AlbumsAccessibility.h"

#include "AlbumMenuPanelView.h"
#include "AlbumThumbnailsPanel.h"
#include "AlbumTileAccessible.h"
#include "AlbumTileView.h"
#include "PlacedItemsAccessible.h"
#include "ThumbnailAccessible.h"
#include "ThumbnailView.h"

#include <QAccessible>

using namespace Qt::StringLiterals;

void AlbumsAccessibility::install()
{
    // The static's initialiser runs only on the first call, so however many views call install(),
    // the factory is registered once.
    static const bool installed = [] {
        QAccessible::installFactory(&AlbumsAccessibility::create);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface *AlbumsAccessibility::create(const QString &className, QObject *object)
{
    // Objects are matched by qobject_cast rather than by class name; nullptr leaves any other
    // object to Qt's other factories.
    Q_UNUSED(className)
    if (auto *tile = qobject_cast<AlbumTileView *>(object))
        return new AlbumTileAccessible(tile);
    if (auto *view = qobject_cast<ThumbnailView *>(object))
        return new ThumbnailAccessible(view);
    if (auto *menu = qobject_cast<AlbumMenuPanelView *>(object))
        return new PlacedItemsAccessible(menu, u"Albums"_s);
    if (auto *strip = qobject_cast<AlbumThumbnailsPanel *>(object))
        return new PlacedItemsAccessible(strip, u"Photos"_s);
    return nullptr;
}

void AlbumsAccessibility::nameChanged(QWidget *view)
{
    QAccessibleEvent event(view, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AlbumsAccessibility::selectionChanged(QWidget *view)
{
    // Only the selected bit is set: it tells the screen reader which state flipped, and the reader
    // takes the new value from the interface's state().
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(view, changed);
    QAccessible::updateAccessibility(&event);
}
