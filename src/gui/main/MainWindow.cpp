/*
 * Runs the editor's main window. It owns the one open GalleryDocument and shows it centred on a
 * silver stage beside tabbed property panels. It also routes the File, Edit, Gallery and Help
 * commands. createGallery and freeGallery are the only places the document is swapped: each
 * rebinds the canvas and panels and emits galleryReplaced, which the albums host follows. Commands
 * that could lose edits pass through importRunning and saveQuery first, and many run inside
 * CommandBoundary::run under the window's caption. Settings, remembered folders and recent files
 * all share one SettingsStore.
 */
#include "MainWindow.h"
#include "AccessibleNames.h"
#include "GalleryFolderWriter.h"
#include "GalleryXmlReader.h"

#include "AppFolders.h"
#include "EditHistory.h"
#include "NudgeKeyFilter.h"
#include "RecentFiles.h"
#include "RememberedFolders.h"
#include "CommandBoundary.h"
#include "Errors.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "ProjectLinks.h"
#include "SettingsStore.h"
#include "AboutDialog.h"
#include "HelpWindow.h"
#include "Utils.h"
#include "AlbumWindowsHost.h"
#include "ImportProgressDialog.h"
#include "StyledComponent.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryCanvas.h"
#include "HtmlCodeDialog.h"
#include "PreviewWindow.h"
#include "PicturePicker.h"
#include "SoundPicker.h"
#include "ComponentPanel.h"
#include "GallerySettingsPanel.h"
#include "ThumbnailCellPanel.h"
#include "FilesToUploadDialog.h"
#include "MySitesDialog.h"
#include "TipsFile.h"
#include "TipsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Keys under which RememberedFolders keeps each dialog's folder; a renamed key starts again from
// its default.
const QString OpenDialog = u"openXMLdialog"_s;
const QString AddImagesDialogKey = u"openimage"_s;
const QString PictureDialog = u"OpenImage2"_s;
const QString BackgroundSoundDialog = u"snddialog"_s;
const QString MouseOverSoundDialog = u"mousesnddialog"_s;
const QString SaveDialog = u"SaveDialog"_s;

// Caption of every message box and every CommandBoundary run started here.
const QString MessageCaption = u"Fotovia"_s;

// Toolbar pictures are 48 x 48; a theme or style icon that comes smaller is scaled up so that
// every caption sits on the same line.
QIcon toolIcon(const QWidget *widget, const QString &themeName, QStyle::StandardPixmap fallback)
{
    // When the theme has no icon of that name, the style's standard pixmap is used.
    const QIcon icon = QIcon::fromTheme(themeName, widget->style()->standardIcon(fallback));
    const QSize wanted(48, 48);
    if (icon.actualSize(wanted) == wanted)
        return icon;
    // With no listed sizes the pixmap is asked for at 48 x 48. Otherwise the last listed size is
    // scaled with its aspect kept, so a 32 x 32 icon comes back as 48 x 48.
    const QPixmap largest = icon.pixmap(icon.availableSizes().isEmpty() ? wanted : icon.availableSizes().last());
    return QIcon(largest.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A scrolling tab page whose panels are stacked from the top, 4 pixels from the left.
QWidget *panelPage(QWidget *parent, const QList<QWidget *> &panels)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The tab widget gets a fixed width that fits the widest panel, so only vertical scrolling is
    // needed.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(scroll);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 5, 4, 4);
    layout->setSpacing(0);
    for (QWidget *panel : panels)
        layout->addWidget(panel);
    // The stretch takes the spare height, so short pages keep their panels at the top.
    layout->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    // The settings store is made first because the folders and recent-files objects take a
    // reference to it.
    m_settings = std::make_unique<SettingsStore>();
    m_folders = std::make_unique<RememberedFolders>(*m_settings);
    m_recent = std::make_unique<RecentFiles>(*m_settings);
    m_sendToBackTimer = new QTimer(this);
    m_sendToBackTimer->setSingleShot(true);
    // One second after the last size change of the image display, sendImageDisplayToBack runs.
    m_sendToBackTimer->setInterval(1000);
    connect(m_sendToBackTimer, &QTimer::timeout, this, &MainWindow::sendImageDisplayToBack);

    // Order matters. The actions exist before the menus and toolbar add them. The panels and
    // canvas exist before applyStartSettings sizes the window from the tab width and builds the
    // nudge filter on the canvas. The albums host comes after that, because its constructor asks
    // for nudgeKeys().
    createActions();
    connectActions();
    createEditActions();
    createMenus();
    createToolBar();
    createCentralArea();
    applyStartSettings();
    // Parented to this window, so it is freed with it; AlbumWindowsHost::of reaches it by name.
    new AlbumWindowsHost(this);
    connectPublishing();
    // Runs last so that the names reach every widget built above.
    AccessibleNames::applyTo(this);
}

void MainWindow::connectPublishing()
{
    // Kept for the whole run, as the code box keeps the last gallery's embed code.
    m_filesToUploadDialog = new FilesToUploadDialog(this);
    // With no stored value the default 1 applies, so the window is offered after saves.
    m_filesToUploadDialog->setShowAfterSave(m_settings->readInt(windowKey(), u"ShowFilesAfterSave"_s, 1) != 0);
    connect(m_filesToUploadDialog, &FilesToUploadDialog::showAfterSaveChanged, this, [this](bool on) {
        m_settings->writeInt(windowKey(), u"ShowFilesAfterSave"_s, on ? 1 : 0);
        m_settings->sync();
    });
    connect(this, &MainWindow::requiredFilesRequested, this, [this] { m_filesToUploadDialog->showFor(gallery()); });
    // The sites dialog is created on the first upload and then reused, through mySitesDialog.
    connect(this, &MainWindow::publishRequested, this, [this] { mySitesDialog()->startUpload(gallery()); });
    connect(m_filesToUploadDialog, &FilesToUploadDialog::uploadRequested, this,
            [this](GalleryDocument *gallery) { mySitesDialog()->openUploadSites(gallery); });
}

MySitesDialog *MainWindow::mySitesDialog()
{
    // Built lazily; later calls return the same dialog.
    if (!m_mySites)
        m_mySites = new MySitesDialog(this);
    return m_mySites;
}

MainWindow::~MainWindow()
{
    // Freeing here unbinds the canvas and panels before Qt deletes children. It also emits
    // galleryReplaced(nullptr), so the albums window is dropped.
    freeGallery();
}

QString MainWindow::windowKey()
{
    return SettingsStore::MainWindowKey;
}

GalleryDocument *MainWindow::gallery() const
{
    return m_gallery;
}

TipsDialog *MainWindow::tipsDialog() const
{
    return m_tips;
}

void MainWindow::createActions()
{
    // An empty hint or shortcut leaves the action's default untouched.
    auto make = [this](const QString &caption, const QString &hint, const QKeySequence &shortcut) {
        auto *action = new QAction(caption, this);
        if (!hint.isEmpty())
            action->setToolTip(hint);
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        return action;
    };
    m_actionNew = make(u"&New"_s, u"New"_s, QKeySequence(u"Ctrl+N"_s));
    m_actionNew->setIcon(toolIcon(this, u"document-new"_s, QStyle::SP_FileIcon));
    m_actionOpen = make(u"&Open"_s, u"Open a File"_s, QKeySequence(u"Ctrl+O"_s));
    m_actionOpen->setIcon(toolIcon(this, u"document-open"_s, QStyle::SP_DialogOpenButton));
    m_actionSave = make(u"&Save"_s, u"Save"_s, QKeySequence(u"Ctrl+S"_s));
    m_actionSave->setIcon(toolIcon(this, u"document-save"_s, QStyle::SP_DialogSaveButton));
    m_actionSaveAs = make(u"Save &As..."_s, u"Save under another name or in another folder"_s,
                          QKeySequence(u"Ctrl+Shift+S"_s));
    m_actionPublish = make(u"&Upload"_s, u"Upload to your Website"_s, QKeySequence(u"Ctrl+U"_s));
    m_actionPublish->setIcon(toolIcon(this, u"network-server"_s, QStyle::SP_ArrowUp));
    m_actionPreview = make(u"&Preview"_s, u"Preview the gallery as visitors will see it"_s, QKeySequence(u"Ctrl+P"_s));
    m_actionPreview->setIcon(toolIcon(this, u"document-print-preview"_s, QStyle::SP_MediaPlay));
    // Create/Edit Album has no shortcut; it is reached from the toolbar and the Gallery menu.
    m_actionAlbums = make(u"Create/Edit Album"_s, u"Create and Edit your Photo Albums"_s, {});
    m_actionAlbums->setIcon(toolIcon(this, u"folder-pictures"_s, QStyle::SP_DirIcon));
    m_actionExit = make(u"Exit"_s, {}, {});
    m_actionHelp = make(u"&Help"_s, u"Display the Help File"_s, QKeySequence(Qt::Key_F1));
    m_actionOnlineHelp = make(u"Online Help"_s, {}, {});
    m_actionContactUs = make(u"Contact Us"_s, {}, {});
    m_actionAbout = make(u"About"_s, {}, {});
    m_actionShowReqFiles = make(u"Required Files"_s, {}, {});
    m_actionGetCode = make(u"HTML Co&de"_s, u"Get the HTML code"_s, QKeySequence(u"Ctrl+D"_s));
    m_showTipsOnStartup = make(u"Show Tips on Startup"_s, {}, {});
    m_showTipsOnStartup->setCheckable(true);
    // The tip toggle starts checked; setTipsOnStartup acts only when the user changes it.
    m_showTipsOnStartup->setChecked(true);
}

void MainWindow::connectActions()
{
    connect(m_actionNew, &QAction::triggered, this, &MainWindow::newGallery);
    connect(m_actionOpen, &QAction::triggered, this, &MainWindow::openGallery);
    connect(m_actionSave, &QAction::triggered, this, &MainWindow::saveGallery);
    connect(m_actionSaveAs, &QAction::triggered, this, &MainWindow::saveGalleryAs);
    connect(m_actionPublish, &QAction::triggered, this, &MainWindow::publishGallery);
    connect(m_actionPreview, &QAction::triggered, this, &MainWindow::previewGallery);
    connect(m_actionAlbums, &QAction::triggered, this, [this] {
        if (gallery())
            CommandBoundary::run(this, MessageCaption, [this] { emit albumsWindowRequested(); });
    });
    connect(m_actionExit, &QAction::triggered, this, &MainWindow::exitProgram);
    connect(m_actionHelp, &QAction::triggered, this, &MainWindow::showHelp);
    connect(m_actionOnlineHelp, &QAction::triggered, this, &MainWindow::showOnlineHelp);
    connect(m_actionContactUs, &QAction::triggered, this, &MainWindow::contactUs);
    connect(m_actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_actionShowReqFiles, &QAction::triggered, this, &MainWindow::showRequiredFiles);
    connect(m_showTipsOnStartup, &QAction::triggered, this, &MainWindow::setTipsOnStartup);
    connect(m_actionGetCode, &QAction::triggered, this, &MainWindow::showHtmlCode);
}

void MainWindow::createEditActions()
{
    // Undo and Redo follow the open gallery's history; a text field that has the focus takes
    // its own Ctrl+Z first.
    m_undoGroup = new QUndoGroup(this);
    // Actions from a QUndoGroup follow its active stack, which createGallery sets to the gallery's
    // history.
    m_actionUndo = m_undoGroup->createUndoAction(this, u"&Undo"_s);
    m_actionUndo->setShortcuts(QKeySequence::Undo);
    m_actionRedo = m_undoGroup->createRedoAction(this, u"&Redo"_s);
    // Ctrl+Shift+Z is added in front of the platform's Redo keys where they lack it, so it works
    // everywhere.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(u"Ctrl+Shift+Z"_s)))
        redoKeys.prepend(QKeySequence(u"Ctrl+Shift+Z"_s));
    m_actionRedo->setShortcuts(redoKeys);

    // The other standard edit commands act on the focused text field.
    const struct
    {
        QString caption;
        QKeySequence::StandardKey key;
        // Name of the slot invoked on the focused text widget, except for "del", which editFocused
        // handles itself.
        const char *operation;
    } edits[] = {
        {u"Cu&t"_s, QKeySequence::Cut, "cut"},
        {u"&Copy"_s, QKeySequence::Copy, "copy"},
        {u"&Paste"_s, QKeySequence::Paste, "paste"},
        {u"Select &All"_s, QKeySequence::SelectAll, "selectAll"},
        {u"&Delete"_s, QKeySequence::Delete, "del"},
    };
    for (const auto &edit : edits) {
        auto *action = new QAction(edit.caption, this);
        action->setShortcut(edit.key);
        // WindowShortcut lets the keys fire from any widget in this window, including inside the
        // panels.
        action->setShortcutContext(Qt::WindowShortcut);
        const char *operation = edit.operation;
        // The pointer is copied into the lambda; it points at a string literal, which lives for
        // the whole run.
        connect(action, &QAction::triggered, this, [this, operation] { editFocused(operation); });
        // These actions go on the window rather than in a menu, so their keys work although the
        // Edit menu lists only Undo and Redo.
        addAction(action);
    }
}

void MainWindow::editFocused(const char *operation)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
    // Spin boxes and editable lists keep their text in an inner line edit.
    QWidget *target = focused;
    // A focused widget that is not a text widget is searched one level down for a QLineEdit, so a
    // spin box's inner editor receives the command. Nothing happens when there is none.
    if (!qobject_cast<QLineEdit *>(target) && !qobject_cast<QTextEdit *>(target) && !qobject_cast<QPlainTextEdit *>(target))
        target = focused->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!target)
        return;
    // QTextEdit and QPlainTextEdit have no del slot, so deletion goes through a text cursor. That
    // cursor acts on the widget's own document, deleting the selection or the next character.
    if (qstrcmp(operation, "del") == 0) {
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->del();
        else if (auto *text = qobject_cast<QTextEdit *>(target))
            text->textCursor().deleteChar();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(target))
            plain->textCursor().deleteChar();
        return;
    }
    // Invocation is by slot name; a target without such a slot leaves the call failed and changes
    // nothing.
    QMetaObject::invokeMethod(target, operation);
}

void MainWindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(u"&File"_s);
    file->addAction(m_actionNew);
    file->addAction(m_actionOpen);
    m_recentMenu = file->addMenu(u"Open &Recent"_s);
    m_recentMenu->setObjectName(u"recentMenu"_s);
    // The menu is refilled each time it opens, and once now, so its enabled state is right before
    // the first opening.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    fillRecentMenu();
    file->addAction(m_actionSave);
    file->addAction(m_actionSaveAs);
    file->addSeparator();
    file->addAction(m_actionExit);

    QMenu *edit = menuBar()->addMenu(u"&Edit"_s);
    edit->addAction(m_actionUndo);
    edit->addAction(m_actionRedo);

    QMenu *galleryMenu = menuBar()->addMenu(u"&Gallery"_s);
    galleryMenu->addAction(m_actionAlbums);
    galleryMenu->addAction(m_actionPreview);
    galleryMenu->addSeparator();
    galleryMenu->addAction(m_actionShowReqFiles);
    galleryMenu->addAction(m_actionGetCode);
    galleryMenu->addAction(m_actionPublish);

    QMenu *help = menuBar()->addMenu(u"&Help"_s);
    help->addAction(m_actionHelp);
    help->addAction(m_actionOnlineHelp);
    help->addAction(m_actionContactUs);
    help->addSeparator();
    help->addAction(m_showTipsOnStartup);
    help->addSeparator();
    help->addAction(m_actionAbout);
}

void MainWindow::createToolBar()
{
    m_toolBar = addToolBar(u"Commands"_s);
    m_toolBar->setObjectName(u"toolBar"_s);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // Matches the 48 x 48 size toolIcon produces, so every caption lines up.
    m_toolBar->setIconSize(QSize(48, 48));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // At least the designed 80 pixels; taller when a larger font needs room for the captions.
    m_toolBar->setMinimumHeight(80);
    // Disabling the view action and the window's context menu leaves the user no way to hide the
    // toolbar.
    m_toolBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_toolBar->addAction(m_actionNew);
    m_toolBar->addAction(m_actionOpen);
    m_toolBar->addAction(m_actionSave);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actionAlbums);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actionPreview);
    m_toolBar->addAction(m_actionPublish);
}

void MainWindow::createCentralArea()
{
    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(4);

    m_galleryBox = new QScrollArea(central);
    m_galleryBox->setObjectName(u"galleryBox"_s);
    m_galleryBox->setFrameShape(QFrame::NoFrame);
    m_galleryBox->setWidgetResizable(true);
    m_stage = new QWidget(m_galleryBox);
    QPalette silver = m_stage->palette();
    // The stage and the scroll area share silver, so the space around a small gallery looks the
    // same.
    silver.setColor(QPalette::Window, toQColor(Colors::Silver));
    m_stage->setPalette(silver);
    m_stage->setAutoFillBackground(true);
    m_galleryBox->setPalette(silver);
    m_galleryBox->setWidget(m_stage);
    // Resizes of the viewport reach eventFilter, which centres the gallery again.
    m_galleryBox->viewport()->installEventFilter(this);
    m_canvas = new GalleryCanvas(m_stage);
    // A change in gallery size re-centres too, since the canvas position depends on it.
    connect(m_canvas, &GalleryCanvas::gallerySizeChanged, this, &MainWindow::centreGallery);
    layout->addWidget(m_galleryBox, 1);

    m_panelTabs = new QTabWidget(central);
    m_panelTabs->setObjectName(u"panelTabs"_s);
    m_gallerySettingsPanel = new GallerySettingsPanel(m_panelTabs);
    m_componentPanel = new ComponentPanel(m_panelTabs);
    m_thumbnailCellPanel = new ThumbnailCellPanel(m_panelTabs);
    m_panelTabs->addTab(panelPage(m_panelTabs, {m_gallerySettingsPanel}), u"Gallery Settings"_s);
    m_panelTabs->addTab(panelPage(m_panelTabs, {m_componentPanel, m_thumbnailCellPanel}), u"Layout"_s);
    // The width of the widest of the three panels, whether or not it is visible.
    const int panelWidth = qMax(m_gallerySettingsPanel->sizeHint().width(),
                                qMax(m_componentPanel->sizeHint().width(), m_thumbnailCellPanel->sizeHint().width()));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width is the widest panel plus the page's 4-pixel side margins, a vertical scroll bar
    // and 12 more pixels. For example, a panel of 250 with a 16-pixel bar gives 250 + 8 + 16 + 12
    // = 286.
    m_panelTabs->setFixedWidth(panelWidth + 4 + 4 + scrollBar + 12);
    connect(m_panelTabs, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
    layout->addWidget(m_panelTabs);

    setCentralWidget(central);
}

void MainWindow::applyStartSettings()
{
    setWindowTitle(u"Fotovia"_s);
    QApplication::setApplicationDisplayName(u"Fotovia"_s);
    setMinimumSize(618, 500);
    // 792 x 648, or wider where the panels need more room, so that the default gallery fits
    // beside them.
    const int fitting = 500 + 2 + 4 + m_panelTabs->width() + 2 + 8;
    int width = qMax(792, fitting);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        width = qMin(width, qMax(792, screen->availableGeometry().width()));
    resize(width, 648);
    // A stored size and position may replace the start size and place.
    restorePosition();

    m_folders->setDefault(OpenDialog, myDocumentsFolder());
    m_folders->setDefault(SaveDialog, myDocumentsFolder());
    m_nudgeKeys = new NudgeKeyFilter(this, m_canvas, this);
    // Installed on the whole application, so it sees key events whatever widget has the focus.
    qApp->installEventFilter(m_nudgeKeys);

    // The start state has only the gallery settings panel, on the first tab.
    m_componentPanel->hide();
    m_thumbnailCellPanel->hide();
    m_gallerySettingsPanel->show();
    m_panelTabs->setCurrentIndex(0);

    // Where the add-images dialog of the Photo Albums window starts the first time.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // When Qt reports no pictures location, "My Pictures" is joined to myDocumentsFolder() with no
    // separator added.
    m_folders->setDefault(AddImagesDialogKey, pictures.isEmpty() ? myDocumentsFolder() + u"My Pictures"_s : pictures);
    rememberPickerFolders();
}

void MainWindow::rememberPickerFolders()
{
    // The pickers start in their library folders until a choice moves them; the window keeps
    // their folders from one run to the next.
    m_componentPanel->iconPicker()->setStartFolder(m_folders->remembered(PictureDialog));
    connect(m_componentPanel->iconPicker(), &PicturePicker::startFolderChanged, this,
            [this](const QString &folder) { m_folders->remember(PictureDialog, folder); });
    m_gallerySettingsPanel->backgroundSoundPicker()->setStartFolder(m_folders->remembered(BackgroundSoundDialog));
    connect(m_gallerySettingsPanel->backgroundSoundPicker(), &SoundPicker::startFolderChanged, this,
            [this](const QString &folder) { m_folders->remember(BackgroundSoundDialog, folder); });
    m_gallerySettingsPanel->mouseOverSoundPicker()->setStartFolder(m_folders->remembered(MouseOverSoundDialog));
    connect(m_gallerySettingsPanel->mouseOverSoundPicker(), &SoundPicker::startFolderChanged, this,
            [this](const QString &folder) { m_folders->remember(MouseOverSoundDialog, folder); });
}

void MainWindow::restorePosition()
{
    const QString key = windowKey();
    // The size the user left the window at, where it still fits the screen.
    const QSize stored(m_settings->readInt(key, u"Width"_s, 0), m_settings->readInt(key, u"Height"_s, 0));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The stored size is used only when it is at least the minimum and fits the screen's available
    // area, taken as at least the minimum size. Stored 1200 x 900 on a 1280 x 1000 area stays 1200
    // x 900 after bounding, so it is used. On 1024 x 768 bounding changes it, so it is not.
    if (stored.width() >= minimumWidth() && stored.height() >= minimumHeight()
        && (!screen || screen->availableGeometry().size().expandedTo(minimumSize()).boundedTo(stored) == stored))
        resize(stored);
    if (m_settings->valueExists(key, u"Left"_s) && m_settings->valueExists(key, u"Top"_s)) {
        const QPoint stored(m_settings->readInt(key, u"Left"_s, 0), m_settings->readInt(key, u"Top"_s, 0));
        // A position on a screen that is no longer there would hide the window.
        if (QGuiApplication::screenAt(stored + QPoint(40, 20))) {
            move(stored);
            return;
        }
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred on the primary screen; qMax(0, …) keeps the top-left corner on screen when the
        // window is larger than the area.
        move(area.x() + qMax(0, (area.width() - width()) / 2), area.y() + qMax(0, (area.height() - height()) / 2));
    }
}

void MainWindow::storePosition()
{
    // Written only from shutDown, so a session that ends without a close event keeps the earlier
    // values.
    m_settings->writeInt(windowKey(), u"Left"_s, pos().x());
    m_settings->writeInt(windowKey(), u"Top"_s, pos().y());
    m_settings->writeInt(windowKey(), u"Width"_s, width());
    m_settings->writeInt(windowKey(), u"Height"_s, height());
    m_settings->sync();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show starts a gallery and a tip; later shows, as after a minimise, do nothing
    // here.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        startFirstGallery();
    }
}

void MainWindow::startFirstGallery()
{
    // A gallery that already exists at first show is kept as it is.
    if (!gallery()) {
        // Nothing to save yet: no question.
        createGallery();
        // Reset first, then marked unmodified, so the new gallery is not asked about on close.
        gallery()->resetAsNewGallery();
        gallery()->setModified(false);
        updatePanels(gallery()->selectedObject());
    }
    // Once the window is on the screen: a tip mapped during its show event was never painted
    // under some window managers and stayed black until moved.
    QTimer::singleShot(0, this, [this] { m_tips = TipsDialog::showStartupTip(m_showTipsOnStartup, this); });
}

bool MainWindow::importRunning() const
{
    // m_opening is true for the whole of loadFile.
    if (m_opening)
        return true;
    const AlbumWindowsHost *albums = AlbumWindowsHost::of(this);
    const PhotoAlbumsWindow *window = albums ? albums->albumsWindow() : nullptr;
    // An albums window that is adding photos blocks new, open and close as well.
    return window && window->addingImages();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (importRunning()) {
        // The close is refused silently while photos are loading; the user must wait.
        event->ignore();
        return;
    }
    // Unsaved changes are asked about; Cancel keeps the window open.
    if (gallery() && gallery()->modified() && !saveQuery()) {
        event->ignore();
        return;
    }
    // shutDown runs only once the close is certain, so position and gallery stay when it is
    // cancelled.
    shutDown();
    event->accept();
}

void MainWindow::shutDown()
{
    // The position is stored before the gallery is freed and the window hidden.
    storePosition();
    freeGallery();
    if (m_tips)
        m_tips->close();
    hide();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes of the box's viewport centre the canvas; every event still goes on to the base
    // class.
    if (watched == m_galleryBox->viewport() && event->type() == QEvent::Resize)
        centreGallery();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::centreGallery()
{
    GalleryDocument *gallery = this->gallery();
    if (!gallery)
        return;
    // Updates are off while the stage resizes and the canvas moves, so the change paints once.
    setUpdatesEnabled(false);
    const QSize gallerySize(qMax(0, gallery->width()), qMax(0, gallery->height()));
    // The stage grows with the gallery so that a gallery larger than the box can be scrolled.
    m_stage->setMinimumSize(gallerySize);
    const QSize box = m_galleryBox->viewport()->size();
    // With an 800 x 600 box and a 500 x 400 gallery the canvas goes to 150, 100. A gallery 900
    // wide gets left 0, and the stage's minimum width makes the box scroll.
    const int left = qMax(0, (box.width() - gallerySize.width()) / 2);
    const int top = qMax(0, (box.height() - gallerySize.height()) / 2);
    m_canvas->move(left, top);
    // The canvas goes beneath any other child of the stage.
    m_canvas->lower();
    setUpdatesEnabled(true);
}

void MainWindow::createGallery()
{
    // The old document goes first, so listeners see galleryReplaced(nullptr) before the new one.
    freeGallery();
    // Parented to the window, but freeGallery deletes it explicitly when it is replaced.
    auto *gallery = new GalleryDocument(this);
    m_gallery = gallery;
    connect(gallery, &GalleryDocument::selectionChanged, this, &MainWindow::updatePanels);
    // After a save the Files to Upload window is offered only while its check box says so.
    connect(gallery, &GalleryDocument::requiredFilesRequested, this, [this] {
        if (m_filesToUploadDialog->showAfterSave())
            emit requiredFilesRequested();
    });
    // The document's modified flag drives the "[*]" marker in the title.
    connect(gallery, &GalleryDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(gallery, &GalleryDocument::imageFilesMissing, this, [this](const QStringList &paths) {
        MessageBox::warning(this, MessageCaption, GalleryFolderWriter::missingFilesMessage(paths));
    });
    m_undoGroup->addStack(gallery->history());
    // Making the history the active stack is what points Undo and Redo at this gallery.
    m_undoGroup->setActiveStack(gallery->history());
    m_canvas->setGallery(gallery);
    m_gallerySettingsPanel->bind(gallery);
    m_componentPanel->bind(gallery);
    m_thumbnailCellPanel->bind(gallery);
    // Must follow setGallery and the panel binds, since it reads the new gallery's image display.
    watchImageDisplay();
    m_canvas->show();
    centreGallery();
    QCoreApplication::processEvents();
    updateTitle();
    // AlbumWindowsHost builds a fresh albums window for the gallery on this signal.
    emit galleryReplaced(gallery);
}

void MainWindow::freeGallery()
{
    GalleryDocument *gallery = this->gallery();
    if (!gallery)
        return;
    // A send-to-back still pending for the old display must not act on the next gallery.
    m_sendToBackTimer->stop();
    // Everything that holds the document is unbound before it is deleted.
    m_canvas->setGallery(nullptr);
    m_gallerySettingsPanel->bind(nullptr);
    m_componentPanel->bind(nullptr);
    m_thumbnailCellPanel->bind(nullptr);
    // The pointer is cleared before the delete, so gallery() returns null while the document is
    // destroyed.
    m_gallery = nullptr;
    delete gallery;
    updateTitle();
    emit galleryReplaced(nullptr);
}

void MainWindow::updateTitle()
{
    const GalleryDocument *gallery = this->gallery();
    // No gallery gives an empty name and the plain title; a gallery never saved shows as
    // "Untitled".
    const QString name = !gallery ? QString() : gallery->baseName().isEmpty() ? u"Untitled"_s : gallery->baseName();
    // "[*]" is where Qt shows the modified marker.
    setWindowTitle(name.isEmpty() ? u"Fotovia"_s : name + u"[*] - Fotovia"_s);
    // Set here too, because the title can change without a modifiedChanged signal.
    setWindowModified(gallery && gallery->modified());
}

void MainWindow::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = m_recent->files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // Each entry is numbered from 1 with a mnemonic; the third file, "a.xml", becomes "&3
        // a.xml", reached by Alt+3. The full path is in the tooltip and the data.
        QAction *action = m_recentMenu->addAction(u"&%1 %2"_s.arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] {
            // The file is checked when clicked; a file that has gone is taken off the list instead
            // of being opened.
            if (!QFileInfo(path).isFile()) {
                m_recent->remove(path);
                MessageBox::warning(this, MessageCaption,
                                    u"%1 is no longer there and was taken off the list."_s.arg(path));
                return;
            }
            openFile(path);
        });
    }
    // An empty list leaves the submenu disabled.
    m_recentMenu->setEnabled(!files.isEmpty());
}

void MainWindow::rememberRecent(const QString &path)
{
    // The menu is refilled straight away, so the new file shows even before the next opening.
    m_recent->add(path);
    fillRecentMenu();
}

void MainWindow::watchImageDisplay()
{
    ImageDisplay *display = gallery()->imageDisplay();
    if (!display)
        return;
    // The starting size; only changes of size, not moves, start the timer.
    m_imageDisplaySize = display->bounds().size();
    // After a change of size the display goes behind the other components, a moment later.
    connect(display, &CanvasObject::geometryChanged, this, [this, display] {
        const QSize size = display->bounds().size();
        if (size == m_imageDisplaySize)
            return;
        m_imageDisplaySize = size;
        // Each change restarts the timer, so a run of resizes sends the display back once, a
        // second after the last.
        m_sendToBackTimer->start();
    });
}

void MainWindow::sendImageDisplayToBack()
{
    m_sendToBackTimer->stop();
    // Acts on the current gallery's display; the timer is stopped whenever the gallery is freed.
    if (GalleryDocument *gallery = this->gallery())
        gallery->sendToBack(gallery->imageDisplay());
}

void MainWindow::updatePanels(CanvasObject *selected)
{
    GalleryDocument *gallery = this->gallery();
    // Selecting the gallery itself counts as having nothing selected.
    if (gallery && selected && selected != gallery) {
        auto *component = qobject_cast<StyledComponent *>(selected);
        // The cell panel is for the thumbnail strip only; the component panel is for any
        // StyledComponent.
        m_thumbnailCellPanel->setVisible(selected == gallery->thumbnailStrip());
        m_componentPanel->setVisible(component != nullptr);
        m_panelTabs->setCurrentIndex(1);
        if (component)
            component->showProperties();
        return;
    }
    m_componentPanel->hide();
    m_thumbnailCellPanel->hide();
    // With nothing selected both Layout panels hide and the Gallery Settings tab comes forward.
    m_panelTabs->setCurrentIndex(0);
}

void MainWindow::pageChanged(int index)
{
    // The "Layout" tab is never empty: with nothing of its own selected it shows the strip.
    GalleryDocument *gallery = this->gallery();
    // Only the Layout tab, index 1, with an open gallery is handled.
    if (index != 1 || !gallery)
        return;
    CanvasObject *selected = gallery->selectedObject();
    // The strip is selected only when nothing else is, so an existing component choice stays.
    if ((!selected || selected == gallery) && gallery->thumbnailStrip())
        gallery->select(gallery->thumbnailStrip(), true);
}

SaveFileChooser MainWindow::saveChooser()
{
    // The chooser returns the chosen path, or an empty string when the dialog is cancelled.
    return [this](const QString &proposedPath) {
        QString start = proposedPath;
        // A gallery that was never saved proposes a bare name: it goes into the last folder.
        if (!proposedPath.contains(u'/'))
            start = includeTrailingSlash(m_folders->folder(SaveDialog)) + proposedPath;
        const QString chosen = FileDialog::saveFileName(this, u"Save As"_s, start,
                                                        u"Image Gallery Files (*.xml);;All Files (*)"_s);
        if (!chosen.isEmpty())
            m_folders->remember(SaveDialog, QFileInfo(chosen).absolutePath());
        return chosen;
    };
}

MainWindow::SaveOutcome MainWindow::runSave(bool inPlace)
{
    GalleryDocument *gallery = this->gallery();
    if (!gallery)
        return SaveOutcome::Cancelled;
    SaveFileChooser chooser = saveChooser();
    // An in-place save of a gallery that already has a name and folder returns its own path, so no
    // dialog appears. A new gallery still gets the dialog.
    if (inPlace && !gallery->baseName().isEmpty() && !gallery->getFolder().isEmpty())
        chooser = [](const QString &ownFile) { return ownFile; };
    // The outcome stays Failed when the lambda ends without assigning, as when the save throws.
    SaveOutcome outcome = SaveOutcome::Failed;
    CommandBoundary::run(this, MessageCaption, [&] {
        // A false return from save, such as a cancelled dialog, counts as Cancelled.
        outcome = GalleryFolderWriter(*gallery).save(chooser) ? SaveOutcome::Saved : SaveOutcome::Cancelled;
    });
    if (outcome == SaveOutcome::Saved) {
        // The folder and name are joined with no separator added, then ".xml" is appended.
        rememberRecent(gallery->getFolder() + gallery->baseName() + u".xml"_s);
        updateTitle();
    }
    return outcome;
}

void MainWindow::showError(const QString &text)
{
    MessageBox::critical(this, MessageCaption, text);
}

bool MainWindow::saveQuery()
{
    // With no gallery there is nothing to lose, so the command may go on.
    if (!gallery())
        return true;
    const auto answer = MessageBox::question(this, u"Save"_s, u"Save changes to your file?"_s,
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::No:
        return true;
    case QMessageBox::Yes:
        // Only a save that happened lets the command go on: a cancelled or failed save keeps
        // the changes.
        return runSave() == SaveOutcome::Saved;
    // Cancel, or closing the box, stops the command.
    default:
        return false;
    }
}

void MainWindow::newGallery()
{
    // While photos are loading the command is ignored without a message.
    if (importRunning())
        return;
    CommandBoundary::run(this, MessageCaption, [this] {
        // Declining to save leaves the modified gallery in place and creates nothing.
        if (gallery() && gallery()->modified() && !saveQuery())
            return;
        createGallery();
        gallery()->resetAsNewGallery();
        gallery()->setModified(false);
        updatePanels(gallery()->selectedObject());
    });
}

void MainWindow::openGallery()
{
    if (importRunning())
        return;
    CommandBoundary::run(this, MessageCaption, [this] { openChosenGallery(); });
}

void MainWindow::openChosenGallery()
{
    // The question comes before the file dialog, so a save made here stands even if the dialog is
    // then cancelled.
    if (gallery() && gallery()->modified() && !saveQuery())
        return;
    const QString path = FileDialog::openFileName(this, u"Open File"_s, m_folders->folder(OpenDialog),
                                                  u"My Gallery Files (*.xml)"_s);
    if (path.isEmpty())
        return;
    // The folder is remembered even when the load then fails.
    m_folders->remember(OpenDialog, QFileInfo(path).absolutePath());
    loadFile(path);
}

bool MainWindow::openFile(const QString &path)
{
    // Refused while loading, with false, so the recent entry stays on the list.
    if (importRunning())
        return false;
    bool opened = false;
    CommandBoundary::run(this, MessageCaption, [&] {
        if (gallery() && gallery()->modified() && !saveQuery())
            return;
        opened = loadFile(path);
    });
    return opened;
}

bool MainWindow::loadFile(const QString &path)
{
    try {
        // The gallery being opened starts from empty working folders.
        ensureFolder(AppFolders::tempFolder(), true);
        ensureFolder(AppFolders::imagesWorkFolder(), true);
    } catch (const FotoviaError &e) {
        showError(e.message());
        return false;
    }
    // The current gallery is replaced before reading; a file that fails to load leaves this new,
    // possibly partly filled gallery open.
    createGallery();
    gallery()->setModified(false);
    GalleryLoadReport report;
    // The photos report to the albums' progress window, hidden as it is: it lets the window
    // events run between them.
    const AlbumWindowsHost *albums = AlbumWindowsHost::of(this);
    m_opening = true;
    // The guard clears m_opening on every way out, including an exception from the reader.
    const auto opened = qScopeGuard([this] { m_opening = false; });
    try {
        report = GalleryXmlReader(*gallery(), PhotoLoading::Import, albums ? albums->progress() : nullptr).load(path);
    } catch (const FotoviaError &e) {
        report.recognised = true; // the load got as far as the error
        report.error = e.message();
    }
    // A file that exists but is not recognised gets the wrong-format message; a missing file does
    // not.
    if (!report.recognised && QFileInfo(path).isFile())
        MessageBox::warning(this, MessageCaption, u"This file cannot be opened in Fotovia!"_s);
    if (!report.error.isEmpty())
        showError(report.error);
    // Photos that could not be decoded are listed in one warning after the load.
    if (!report.undecodable.isEmpty()) {
        MessageBox::warning(this, MessageCaption, ImportFailure::message(report.undecodable, true));
    }
    // Refused items get a separate warning, after any error and decode warnings.
    if (!report.refused.isEmpty())
        MessageBox::warning(this, MessageCaption, GalleryLoadReport::refusedMessage(report.refused));
    if (gallery()) {
        updatePanels(gallery()->selectedObject());
        m_panelTabs->setCurrentIndex(0);
    }
    centreGallery();
    // An unrecognised file is not added to the recent list and the title is left unchanged.
    if (!report.recognised)
        return false;
    rememberRecent(path);
    updateTitle();
    return true;
}

void MainWindow::saveGallery()
{
    // In place: a gallery that already has a name and folder is written there with no dialog.
    if (gallery())
        runSave(true);
}

void MainWindow::saveGalleryAs()
{
    // Always asks for a name, even for a gallery that was already saved.
    if (gallery())
        runSave(false);
}

void MainWindow::exitProgram()
{
    // The same way out as the close box, so unsaved changes are asked about.
    close();
}

void MainWindow::showHelp()
{
    const QString page = AppFolders::appFile(u"help.html"_s);
    // A missing page is reported with its path instead of an empty browser being opened.
    if (!QFileInfo(page).isFile()) {
        showError(u"The help page %1 is missing; reinstalling Fotovia brings it back."_s.arg(page));
        return;
    }
    // When the desktop opens the page, no window of our own is made.
    if (shellOpen(page))
        return;
    // No browser on this desktop: the page in a window of our own, never nothing at all.
    auto *window = new HelpWindow(page, this);
    // Shown without blocking; it is parented to this window.
    window->show();
}

void MainWindow::showOnlineHelp()
{
    // The result of shellOpen is ignored, so a failure to open the link shows nothing.
    shellOpen(ProjectLinks::onlineHelp());
}

void MainWindow::contactUs()
{
    shellOpen(ProjectLinks::contactUs());
}

void MainWindow::showAbout()
{
    // Modal: the main window waits until the box is closed.
    AboutDialog about(this);
    about.exec();
}

void MainWindow::showRequiredFiles()
{
    // The handler in connectPublishing shows the files window for the current gallery.
    if (gallery())
        CommandBoundary::run(this, MessageCaption, [this] { emit requiredFilesRequested(); });
}

void MainWindow::publishGallery()
{
    // The handler in connectPublishing starts the upload through the lazily built sites dialog.
    if (gallery())
        CommandBoundary::run(this, MessageCaption, [this] { emit publishRequested(); });
}

void MainWindow::previewGallery()
{
    if (!gallery())
        return;
    CommandBoundary::run(this, MessageCaption, [this] {
        // One preview window is made on first use and reused afterwards.
        if (!m_preview)
            m_preview = new PreviewWindow(this);
        m_preview->preview(gallery());
    });
}

void MainWindow::showHtmlCode()
{
    // The dialog may save a gallery that was never saved through saveChooser; the window it
    // returns is not kept.
    CommandBoundary::run(this, MessageCaption, [this] { HtmlCodeDialog::showHtmlCode(gallery(), saveChooser(), this); });
}

void MainWindow::setTipsOnStartup(bool checked)
{
    // The check mark has already flipped. The tips file's name is the setting; a rename that
    // fails (a file of the target name exists) is ignored.
    if (!checked)
        TipsFile::park(TipsFile::folder(AppFolders::appFolder()));
    else
        TipsFile::activate(TipsFile::folder(AppFolders::appFolder()));
}
