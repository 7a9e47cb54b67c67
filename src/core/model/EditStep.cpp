/*
 * Runs a step's apply inside an Applying scope, then sends stepApplied; steps of the same nonzero
 * series merge into one.
 */
#include "EditStep.h"

#include "EditHistory.h"

EditStep::EditStep(EditHistory *history, const QString &text, int series)
    : QUndoCommand(text), m_history(history), m_series(series)
{
}

void EditStep::redo()
{
    // QUndoStack::push calls redo at once, but the edit has already happened, so only this first
    // call is skipped.
    if (m_done) {
        m_done = false;
        return;
    }
    {
        const EditHistory::Applying applying(m_history);
        apply(true);
    }
    emit m_history->stepApplied();
}

void EditStep::undo()
{
    {
        const EditHistory::Applying applying(m_history);
        apply(false);
    }
    emit m_history->stepApplied();
}

bool EditStep::mergeWith(const QUndoCommand *other)
{
    const auto *later = dynamic_cast<const EditStep *>(other);
    if (!later || later->m_series != m_series || m_series == 0 || !absorb(later))
        return false;
    // A gesture that ended where it began leaves no step behind.
    setObsolete(unchanged());
    return true;
}
