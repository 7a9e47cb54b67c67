#pragma once

#include <QPointer>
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

// One aspect of one object, before and after.
template<typename Object, typename Value>
class AspectStep : public EditStep
{
public:
    using Setter = std::function<void(Object *, const Value &)>;

    AspectStep(EditHistory *history, const QString &text, int series, Object *object, Setter set, Value before,
               Value after)
        : EditStep(history, text, series), m_object(object), m_set(std::move(set)), m_before(std::move(before)),
          m_after(std::move(after))
    {
    }

protected:
    void apply(bool after) override
    {
        if (m_object)
            m_set(m_object, after ? m_after : m_before);
    }
    bool absorb(const EditStep *later) override
    {
        const auto *step = dynamic_cast<const AspectStep *>(later);
        if (!step || step->m_object != m_object)
            return false;
        m_after = step->m_after;
        return true;
    }
    bool unchanged() const override { return m_before == m_after; }

private:
    QPointer<Object> m_object;
    Setter m_set;
    Value m_before;
    Value m_after;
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
    push(new AspectStep<Object, Value>(this, text, series, object, setter, std::move(before), std::move(after)));
}
