// The designer: start-up sequence, then the main window's message loop.

#include "AppFolders.h"
#include "MessageBox.h"
#include "CommandLine.h"
#include "Errors.h"
#include "SingleInstance.h"
#include "MainWindow.h"
#include "Utils.h"
#include "PreviewWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    PreviewWindow::prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Fotovia"_s);
    QApplication::setApplicationDisplayName(u"Fotovia"_s);

    const CommonOptions options = parseCommonOptions(QApplication::arguments(), AppFolders::defaultAppFolder());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "fotovia: %s\n", qPrintable(options.error));
        return 2;
    }

    // Checked before the folders are touched: a second start must not empty the working
    // folder of the instance that is running.
    // Gallery files given on the command line, for this instance or the one already running.
    QStringList files;
    for (const QString &argument : options.arguments) {
        if (!argument.startsWith(u'-'))
            files.append(QFileInfo(argument).absoluteFilePath());
    }
    SingleInstance instance(options.appFolder);
    if (!instance.claim(files))
        return 0;

    try {
        AppFolders::setup(options.appFolder);
    } catch (const InOutError &e) {
        std::fprintf(stderr, "fotovia: %s\n", qPrintable(e.message()));
        MessageBox::critical(nullptr, u"Fotovia"_s, e.message());
        return 1;
    }

    MainWindow window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    QObject::connect(&instance, &SingleInstance::openRequested, &window, &MainWindow::openFile);
    window.show();
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, file = files.first()] { window.openFile(file); });
    return QApplication::exec();
}
