#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class GalleryCanvas;
class StyledComponent;

// What a screen reader is told about one component on the design canvas: its kind, its name
// ("Image display", "Thumbnail strip", a button's caption), where it lies and whether it is
// the selection. The canvas draws its components itself, so no widget stands behind them.
class CanvasComponentAccessible : public QAccessibleInterface
{
public:
    CanvasComponentAccessible(GalleryCanvas *canvas, StyledComponent *component);

    // The name a component goes by.
    static QString nameOf(const StyledComponent *component);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<GalleryCanvas> m_canvas;
    QPointer<StyledComponent> m_component;
};
