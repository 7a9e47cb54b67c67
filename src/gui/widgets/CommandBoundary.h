#pragma once

#include "Errors.h"
#include "MessageBox.h"

#include <QCoreApplication>

#include <exception>

// Where the errors of a user's command end: a command run through here that throws shows the
// error in one message box and returns false, so that no error leaves a Qt slot (which would
// end the program and lose the unsaved work).
class CommandBoundary
{
public:
    template <typename Command>
    static bool run(QWidget *parent, const QString &title, Command &&command)
    {
        try {
            command();
            return true;
        } catch (const FotoviaError &e) {
            MessageBox::critical(parent, title, e.message());
        } catch (const std::exception &e) {
            MessageBox::critical(parent, title, unexpectedText(QString::fromLocal8Bit(e.what())));
        } catch (...) {
            MessageBox::critical(parent, title, unexpectedText({}));
        }
        return false;
    }

private:
    static QString unexpectedText(const QString &detail)
    {
        const QString text = QCoreApplication::translate("CommandBoundary", "The command stopped on an unexpected error.");
        return detail.isEmpty() ? text : text + u"\n\n" + detail;
    }
};
