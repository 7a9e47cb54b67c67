#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// Every window of the designer, made as the program makes it, for tests that walk them all.
struct ProgramWindow
{
    std::shared_ptr<QObject> owner; // what keeps the window (and what it needs) alive
    QWidget *window = nullptr;
};

struct ProgramWindowCase
{
    const char *name;
    std::function<ProgramWindow(const QString &tempFolder)> make;
};

const std::vector<ProgramWindowCase> &programWindows();
