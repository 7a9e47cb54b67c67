#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// Tells screen readers about the drawn parts of the Photo Albums window: the album menu and the
// image strip are lists, each album tile and each photo an item with its name and selection.
class AlbumsAccessibility
{
public:
    // Registers the interfaces with Qt's accessibility; the views call it, once is enough.
    static void install();
    // Tells a screen reader that the view's name, or its selection, changed.
    static void nameChanged(QWidget *view);
    static void selectionChanged(QWidget *view);

private:
    static QAccessibleInterface *create(const QString &className, QObject *object);
};
