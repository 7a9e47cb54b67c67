#pragma once

#include <QUndoCommand>

class EditHistory;

// A step of the history: applies itself as a recorded change and merges with the next step of
// its series.
class EditStep : public QUndoCommand
{
public:
    EditStep(EditHistory *history, const QString &text, int series);

    void redo() final;
    void undo() final;
    int id() const final { return m_series != 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) final;

protected:
    virtual void apply(bool after) = 0;
    // Takes the end state of a later step of the series; false when it is another kind of step.
    virtual bool absorb(const EditStep *later) = 0;
    // The step restores what it found: it may be dropped.
    virtual bool unchanged() const = 0;

private:
    EditHistory *m_history;
    int m_series;
    // A step is made after its edit has happened: its first redo has nothing to do (and must
    // not repeat setters that are not idempotent, such as those copying a file).
    bool m_done = true;
};
