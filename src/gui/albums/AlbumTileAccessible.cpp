/*
 * Gives a screen reader its view of an album tile. The name, description and selection are read
 * from the tile's album, and the press action is turned into the tile's clicked signal. Once the
 * tile has no album, every query falls back to QAccessibleWidget.
 */
#include "AlbumTileAccessible.h"

#include "Album.h"
#include "AlbumTileView.h"

using namespace Qt::StringLiterals;

AlbumTileAccessible::AlbumTileAccessible(AlbumTileView *tile) : QAccessibleWidget(tile, QAccessible::ListItem) {}

AlbumTileView *AlbumTileAccessible::tile() const
{
    // The constructor takes an AlbumTileView, so the widget is always one.
    return static_cast<AlbumTileView *>(widget());
}

QString AlbumTileAccessible::text(QAccessible::Text t) const
{
    const Album *album = tile()->album();
    if (!album)
        return QAccessibleWidget::text(t);
    if (t == QAccessible::Name)
        return album->name().trimmed().isEmpty() ? u"Album without a title"_s : album->name();
    if (t == QAccessible::Description)
        return album->description();
    return QAccessibleWidget::text(t);
}

QAccessible::State AlbumTileAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = tile()->album() && tile()->album()->selected();
    return state;
}

QStringList AlbumTileAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AlbumTileAccessible::doAction(const QString &actionName)
{
    // Pressing emits clicked just as a left mouse press does, so the window selects the album the
    // same way.
    if (actionName == pressAction() && tile()->album())
        emit tile()->clicked(tile()->album());
    else
        QAccessibleWidget::doAction(actionName);
}
