#pragma once

#include <QAccessibleWidget>

class AlbumTileView;

// An album tile as a screen reader knows it: a list item named after the album, described by
// its description, selected while it is the current album; pressing it selects the album.
class AlbumTileAccessible : public QAccessibleWidget
{
public:
    explicit AlbumTileAccessible(AlbumTileView *tile);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    AlbumTileView *tile() const;
};
