#pragma once

#include <QAccessibleWidget>

class ThumbnailView;

// A photo of the image strip as a screen reader knows it: a list item named by its caption, or
// by its file name while it has none, selected with the photo; pressing it toggles the photo as
// a click does.
class ThumbnailAccessible : public QAccessibleWidget
{
public:
    explicit ThumbnailAccessible(ThumbnailView *view);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ThumbnailView *view() const;
};
