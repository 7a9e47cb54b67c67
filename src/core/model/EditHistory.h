#pragma once

#include "ValueStep.h"

#include <QRect>
#include <QUndoStack>

#include <functional>
#include <type_traits>
#include <utility>

class CanvasObject;
class GalleryDocument;

// The gallery's undo history. Every edit of the canvas and the property panels is one step;
// the steps of one gesture (a mouse drag, arrow-key nudges, typing in one field) share a
// series and become a single step. It also keeps the gallery's modified flag honest: undoing
// back to the saved step makes the gallery unmodified again, unless something that has no step
// (an album, a photo) changed since.
class EditHistory : public QUndoStack
{
    Q_OBJECT
public:
    explicit EditHistory(GalleryDocument *gallery);
    ~EditHistory() override;

    // While one lives, model changes belong to a step being done or undone.
    class Applying
    {
    public:
        explicit Applying(EditHistory *history) : m_history(history) { ++m_history->m_applying; }
        ~Applying() { --m_history->m_applying; }
        Applying(const Applying &) = delete;
        Applying &operator=(const Applying &) = delete;

    private:
        EditHistory *m_history;
    };

    // A number for a new gesture; 0 means a step of its own that never merges.
    int newSeries() { return ++m_lastSeries; }
    // The series of a control's edits in a row (typing, spin steps): they stay one step until
    // another control takes over.
    int seriesOf(const QObject *control);

    // Moves or resizes an object as a step (the object's own size rules apply).
    void setBounds(CanvasObject *object, const QRect &bounds, const QString &text, int series = 0);

    // Runs edit as a step that the aspect read by get and written by set records: the aspect
    // before and after edit is what undo and redo restore. Nothing is recorded when the edit
    // left the aspect as it was.
    template<typename Object, typename Get, typename Set, typename Edit>
    void change(const QString &text, Object *object, Get get, Set set, Edit edit, int series = 0);

    // The plain form: the setter with one value.
    template<typename Object, typename Get, typename Set, typename Value>
    void assign(const QString &text, Object *object, Get get, Set set, const Value &value, int series = 0)
    {
        change(text, object, get, set, [&] { std::invoke(set, object, value); }, series);
    }

    // The gallery was marked modified; outside a step that is a change the history does not hold.
    void noteModification();
    // The gallery was saved or loaded: this is the unmodified state.
    void markSaved();

signals:
    // A step was undone or redone: whatever shows the gallery's values should show them again.
    void stepApplied();

private:
    void followClean(bool clean);

    GalleryDocument *m_gallery;
    int m_applying = 0;
    bool m_unrecorded = false;
    int m_lastSeries = 0;
    const QObject *m_lastControl = nullptr;
    int m_controlSeries = 0;
};

template<typename Object, typename Get, typename Set, typename Edit>
void EditHistory::change(const QString &text, Object *object, Get get, Set set, Edit edit, int series)
{
    using Value = std::decay_t<std::invoke_result_t<Get, Object *>>;
    if (!object)
        return;
    Value before = std::invoke(get, object);
    {
        const Applying applying(this);
        edit();
    }
    Value after = std::invoke(get, object);
    if (before == after)
        return;
    auto setter = [set](Object *target, const Value &value) { std::invoke(set, target, value); };
    push(new ValueStep<Object, Value>(this, text, series, object, setter, std::move(before), std::move(after)));
}
