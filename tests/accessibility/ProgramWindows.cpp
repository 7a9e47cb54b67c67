/*
 * Lists the program's windows for the accessibility tests: each case has a name and a factory that
 * takes a temporary folder and returns a ProgramWindow, pairing an owner that keeps everything
 * alive with the widget to check. Windows owned by the main window come through fromMain(),
 * stand-alone ones through alone(), and windows that hold on to another object are bundled with it
 * in a Holder so both live and die together.
 */
#include "ProgramWindows.h"

#include "AboutDialog.h"
#include "AddImagesDialog.h"
#include "AlbumWindowsHost.h"
#include "FilesToUploadDialog.h"
#include "HelpWindow.h"
#include "HtmlCodeDialog.h"
#include "ImportProgressDialog.h"
#include "MainWindow.h"
#include "MySitesDialog.h"
#include "PhotoAlbumsWindow.h"
#include "PhotoLinkDialog.h"
#include "ProxySettingsDialog.h"
#include "RemoteServerWindow.h"
#include "ServerProfileStore.h"
#include "ServerProfileWizard.h"
#include "TipsDialog.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

// Windows that the main window makes and keeps: the main window is their owner. It makes its
// gallery, and with it the Photo Albums window, when it first shows.
ProgramWindow fromMain(const std::function<QWidget *(MainWindow &)> &pick)
{
    // Shown before pick runs, since the windows pick reaches are made on first show.
    auto main = std::make_shared<MainWindow>();
    main->show();
    return {main, pick(*main)};
}

// The window is its own owner: the shared pointer and the returned widget are the same object.
template <typename W, typename... Args>
ProgramWindow alone(Args &&...args)
{
    auto window = std::make_shared<W>(std::forward<Args>(args)...);
    return {window, window.get()};
}

AlbumWindowsHost &albums(MainWindow &main)
{
    // The result of of() is dereferenced unchecked, so it is only called with a main window
    // fromMain() has already shown.
    return *AlbumWindowsHost::of(&main);
}

} // namespace

const std::vector<ProgramWindowCase> &programWindows()
{
    // Built once on the first call and returned every time after; each call of a factory still
    // makes new windows.
    static const std::vector<ProgramWindowCase> cases = {
        {"MainWindow", [](const QString &) { return fromMain([](MainWindow &main) { return &main; }); }},
        {"PhotoAlbums", [](const QString &) { return fromMain([](MainWindow &main) -> QWidget * { return albums(main).albumsWindow(); }); }},
        {"AddImages", [](const QString &) { return fromMain([](MainWindow &main) -> QWidget * { return albums(main).chooser(); }); }},
        {"LoadingImages", [](const QString &) { return fromMain([](MainWindow &main) -> QWidget * { return albums(main).progress(); }); }},
        {"PhotoLink", [](const QString &) { return fromMain([](MainWindow &main) -> QWidget * { return albums(main).linkDialog(); }); }},
        {"FilesToUpload", [](const QString &) { return fromMain([](MainWindow &main) -> QWidget * { return main.filesToUploadDialog(); }); }},
        {"MySites", [](const QString &) { return fromMain([](MainWindow &main) -> QWidget * { return main.mySitesDialog(); }); }},
        {"ProxySettings", [](const QString &) { return alone<ProxySettingsDialog>(nullptr); }},
        {"RemoteServer", [](const QString &) { return alone<RemoteServerWindow>(nullptr); }},
        {"NewServerWizard", [](const QString &temp) {
             // The wizard reads the profiles it is given; they live as long as it does.
             struct Holder : QObject
             {
                 // profiles is declared before wizard, so it is built first, can be handed to the
                 // wizard by reference, and is destroyed after it.
                 explicit Holder(const QString &path)
                     : profiles(path, ServerProfileStore::Passwords::SettingsFileOnly), wizard(profiles) {}
                 ServerProfileStore profiles;
                 ServerProfileWizard wizard;
             };
             // Each case keeps its files under the folder the test passes in.
             auto holder = std::make_shared<Holder>(temp + u"/profiles.ini"_s);
             return ProgramWindow{holder, &holder->wizard};
         }},
        {"Tips", [](const QString &temp) {
             struct Holder : QObject
             {
                 // menuItem is declared before dialog, so it exists when the dialog gets its
                 // address and outlives the dialog.
                 explicit Holder(const QString &path) : dialog(path, &menuItem) {}
                 QAction menuItem;
                 TipsDialog dialog;
             };
             auto holder = std::make_shared<Holder>(temp + u"/tips.txt"_s);
             return ProgramWindow{holder, &holder->dialog};
         }},
        {"Help", [](const QString &temp) { return alone<HelpWindow>(temp + u"/help.html"_s); }},
        {"About", [](const QString &) { return alone<AboutDialog>(nullptr); }},
        {"HtmlCode", [](const QString &) { return alone<HtmlCodeDialog>(nullptr); }},
    };
    return cases;
}
