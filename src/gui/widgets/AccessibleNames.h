#pragma once

#include <QString>

class QWidget;

// Gives the input controls of a window the names a screen reader announces, taken from what a
// sighted user reads for them: the label whose buddy the control is, the label of its form row,
// the label before it in its row, the tab it is the page of, the title of the group it is
// alone in, or else its tool tip. Windows call applyTo() once they are built; a control that already has a name, or a button with its own text, keeps it. Where no
// text stands beside a control, its window names it itself with setAccessibleName().
class AccessibleNames
{
public:
    static void applyTo(QWidget *window);

    // The name applyTo() gives a control, empty when nothing names it.
    static QString labelFor(const QWidget *control);
    // A control that a user operates (buttons, text and number fields, lists), not one of the
    // parts that Qt builds inside other controls.
    static bool isInputControl(const QWidget *widget);
    // True when the control has neither a name nor a text of its own: a screen reader would
    // announce its value, or nothing, instead of what it is for.
    static bool isUnnamed(const QWidget *control);
    // A label's text as spoken: no mnemonic ampersands, no trailing colon.
    static QString spokenText(const QString &labelText);
};
