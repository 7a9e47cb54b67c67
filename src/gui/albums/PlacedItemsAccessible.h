#pragma once

#include <QAccessibleWidget>

// A view whose child views are items placed in rows (album tiles, photo thumbnails): a list
// whose items come in the order a reader sees them, left to right and top to bottom, which is
// the order of the albums or photos, not the order the views were made in.
class PlacedItemsAccessible : public QAccessibleWidget
{
public:
    PlacedItemsAccessible(QWidget *view, const QString &name);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> items() const;

    QString m_name;
};
