/*
 * Works like the message boxes: ask() counts every prompt, takes the next queued answer when there
 * is one, and otherwise runs a modal input dialog that hides what is typed; a queued nullopt
 * stands for cancel.
 */
#include "PasswordPrompt.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QQueue>

namespace {
QQueue<std::optional<QString>> s_answers;
int s_asked = 0;
} // namespace

std::optional<QString> PasswordPrompt::ask(QWidget *parent, const QString &title, const QString &text)
{
    // Counted before the queue is checked, so queued answers count too.
    ++s_asked;
    if (!s_answers.isEmpty())
        return s_answers.dequeue();
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setTextEchoMode(QLineEdit::Password);
    // Asks input methods not to keep or predict the typed password.
    dialog.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void PasswordPrompt::setNextAnswer(std::optional<QString> answer) { s_answers.enqueue(std::move(answer)); }
int PasswordPrompt::askedCount() { return s_asked; }

void PasswordPrompt::clearHistory()
{
    s_answers.clear();
    s_asked = 0;
}
