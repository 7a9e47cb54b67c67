/*
 * Answers screen-reader queries for one ThumbnailView by reading its AlbumPhoto on every call. Its
 * name, description and selection therefore follow the photo without any state of their own.
 */
#include "ThumbnailAccessible.h"

#include "AlbumPhoto.h"
#include "ThumbnailView.h"

#include <QFileInfo>

ThumbnailAccessible::ThumbnailAccessible(ThumbnailView *view) : QAccessibleWidget(view, QAccessible::ListItem) {}

ThumbnailView *ThumbnailAccessible::view() const
{
    return static_cast<ThumbnailView *>(widget());
}

QString ThumbnailAccessible::text(QAccessible::Text t) const
{
    const AlbumPhoto *image = view()->image();
    // A view without a photo falls back to the plain widget answers.
    if (!image)
        return QAccessibleWidget::text(t);
    if (t == QAccessible::Name) {
        // A caption of only spaces counts as none, but a real caption is returned untrimmed.
        if (!image->caption().trimmed().isEmpty())
            return image->caption();
        const QString source = QFileInfo(image->sourcePath()).fileName();
        // With no source path, the name of the stored big file is used.
        return source.isEmpty() ? image->bigFileName() : source;
    }
    if (t == QAccessible::Description)
        return image->link();
    return QAccessibleWidget::text(t);
}

QAccessible::State ThumbnailAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.multiSelectable = true;
    state.selected = view()->image() && view()->image()->selected();
    return state;
}

QStringList ThumbnailAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ThumbnailAccessible::doAction(const QString &actionName)
{
    // Emits the view's click without Shift, so pressing toggles this photo alone and never selects
    // a range.
    if (actionName == pressAction() && view()->image())
        emit view()->clicked(view()->image(), false);
    else
        QAccessibleWidget::doAction(actionName);
}
