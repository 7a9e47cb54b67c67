/*
 * Every box passes through show(), which records its text and parent and then answers in a fixed
 * order: a queued test answer first, then the auto answer, and only otherwise a real modal
 * QMessageBox. The four public kinds differ only in icon and buttons; information, warning and
 * critical offer just Ok. The recorded state is shared by all boxes and lasts until
 * clearHistory().
 */
#include "MessageBox.h"

#include <QQueue>

namespace {
// Queued answers are taken in order, one per box, and returned even when the box does not offer
// that button.
QQueue<MessageBox::Button> s_answers;
QStringList s_shown;
bool s_autoAnswer = false;
QPointer<QWidget> s_lastParent;
} // namespace

MessageBox::Button MessageBox::show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text, Buttons buttons, Button defaultButton)
{
    s_shown.append(text);
    // A QPointer, so lastParent() turns null once that window is destroyed.
    s_lastParent = parent;
    if (!s_answers.isEmpty())
        return s_answers.dequeue();
    if (s_autoAnswer) {
        if (defaultButton != QMessageBox::NoButton)
            return defaultButton;
        // Lowest bit first: for Yes|No with no default, Yes (0x4000) comes before No (0x10000), so
        // Yes is returned.
        for (int bit = 0; bit < 32; ++bit) {
            const auto button = Button(1u << bit);
            if (buttons.testFlag(button))
                return button;
        }
        // Reached only when the box offers no buttons at all.
        return QMessageBox::Ok;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() blocks until the box closes and returns the standard button that closed it.
    return Button(box.exec());
}

MessageBox::Button MessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                        Buttons buttons, Button defaultButton)
{
    return show(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

void MessageBox::information(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::critical(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::setNextAnswer(Button answer) { s_answers.enqueue(answer); }
void MessageBox::setAutoAnswer(bool on) { s_autoAnswer = on; }
QStringList MessageBox::shownTexts() { return s_shown; }
QString MessageBox::lastText() { return s_shown.isEmpty() ? QString() : s_shown.last(); }
QWidget *MessageBox::lastParent() { return s_lastParent; }

void MessageBox::clearHistory()
{
    s_shown.clear();
    // Auto answer and the last parent are left as they were.
    s_answers.clear();
}
