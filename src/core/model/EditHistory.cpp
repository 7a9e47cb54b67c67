/*
 * Runs the gallery's undo stack. Series numbers let the steps of one gesture merge, and moves go
 * through change(). The stack's clean state sets or clears the gallery's modified flag, except
 * after edits made outside any step.
 */
#include "EditHistory.h"

#include "CanvasObject.h"
#include "GalleryDocument.h"

EditHistory::EditHistory(GalleryDocument *gallery) : QUndoStack(gallery), m_gallery(gallery)
{
    connect(this, &QUndoStack::cleanChanged, this, &EditHistory::followClean);
}

EditHistory::~EditHistory()
{
    // The stack empties itself on the way out, announcing a clean state of a gallery that is
    // already going.
    disconnect(this, &QUndoStack::cleanChanged, this, &EditHistory::followClean);
}

int EditHistory::seriesOf(const QObject *control)
{
    // A new series starts when another control takes over, and on first use, because series 0
    // would be a step that never merges.
    if (control != m_lastControl || m_controlSeries == 0) {
        m_lastControl = control;
        m_controlSeries = newSeries();
    }
    return m_controlSeries;
}

void EditHistory::setBounds(CanvasObject *object, const QRect &bounds, const QString &text, int series)
{
    if (!object || object->bounds() == bounds)
        return;
    auto set = [](CanvasObject *target, const QRect &rect) { target->setBounds(rect); };
    change(text, object, &CanvasObject::bounds, set, [&] { object->setBounds(bounds); }, series);
}

void EditHistory::noteModification()
{
    if (m_applying == 0)
        m_unrecorded = true;
}

void EditHistory::markSaved()
{
    m_unrecorded = false;
    setClean();
}

void EditHistory::followClean(bool clean)
{
    // While Applying lives, the flag changes below do not count as unrecorded edits in
    // noteModification.
    const Applying applying(this);
    if (!clean)
        m_gallery->setModified(true);
    else if (!m_unrecorded && m_gallery->modified())
        m_gallery->clearModified();
}
