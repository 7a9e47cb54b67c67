/*
 * Records an edit as the value of one property before and after, together with a setter that can
 * write either one. apply writes the chosen value back, and absorb folds a later step on the same
 * object into this one.
 */
#pragma once

#include "EditStep.h"

#include <QPointer>

#include <functional>
#include <utility>

// One value of one object (a position, a colour, a whole fill), before and after.
template<typename Object, typename Value>
class ValueStep : public EditStep
{
public:
    using Setter = std::function<void(Object *, const Value &)>;

    ValueStep(EditHistory *history, const QString &text, int series, Object *object, Setter set, Value before,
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
    // The merged step keeps this step's before value and takes the later step's after value, so
    // 10→20 followed by 20→30 becomes 10→30. A step of another ValueStep type or on another object
    // is refused.
    bool absorb(const EditStep *later) override
    {
        const auto *step = dynamic_cast<const ValueStep *>(later);
        if (!step || step->m_object != m_object)
            return false;
        m_after = step->m_after;
        return true;
    }
    // A merged step can end where it began, for example 10→20 followed by 20→10.
    bool unchanged() const override { return m_before == m_after; }

private:
    // Becomes null when the object is destroyed, and apply then writes nothing.
    QPointer<Object> m_object;
    Setter m_set;
    Value m_before;
    Value m_after;
};
