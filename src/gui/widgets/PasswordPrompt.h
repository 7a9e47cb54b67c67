#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks for a password that is not stored, hidden as it is typed. Like the message boxes, tests
// answer it instead of a person: a queued answer is taken and the prompt not shown.
class PasswordPrompt
{
public:
    // The password, possibly empty; nothing when the user cancelled.
    static std::optional<QString> ask(QWidget *parent, const QString &title, const QString &text);

    // For tests: the next prompt's answer (nothing: cancel), and how many prompts were asked.
    static void setNextAnswer(std::optional<QString> answer);
    static int askedCount();
    static void clearHistory();
};
