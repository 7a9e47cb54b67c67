#pragma once

#include <QAccessibleWidget>
#include <QHash>

class GalleryCanvas;
class StyledComponent;

// The design canvas for screen readers: a canvas whose children are the gallery's visible
// components, in their fixed order.
class GalleryCanvasAccessible : public QAccessibleWidget
{
public:
    explicit GalleryCanvasAccessible(GalleryCanvas *canvas);

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The interface of one component of the canvas's gallery, made on first use.
    static QAccessibleInterface *interfaceFor(GalleryCanvas *canvas, StyledComponent *component);

private:
    GalleryCanvas *canvas() const;
    QList<StyledComponent *> shownComponents() const;
};
