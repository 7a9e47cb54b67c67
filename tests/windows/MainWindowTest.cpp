/*
 * Drives the main editor window through its actions, menus, mouse and keys, and checks the gallery
 * document, message boxes, file choosers and side windows it controls. MainWindowTest seeds the
 * default sound files and then builds and shows a fresh window for each test. TearDown clears the
 * modified flag so that destroying the window raises no save question. Each test first primes
 * FileDialog and MessageBox with their next answers, triggers a command, then reads back the
 * recorded message texts and chooser start paths. SaveQueryTest repeats one scenario over every
 * discarding command and every answer to the save question, while TipsAtStartTest and
 * AboutWindowTest build their own windows.
 */
#include "WindowTestSupport.h"

#include "support/TestSupport.h"
#include "Album.h"
#include "AlbumWindowsHost.h"
#include "AppFolders.h"
#include "NudgeKeyFilter.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "SettingsStore.h"
#include "ProjectLinks.h"
#include "MainWindow.h"
#include "AboutDialog.h"
#include "Utils.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryCanvas.h"
#include "ComponentPanel.h"
#include "GallerySettingsPanel.h"
#include "ThumbnailCellPanel.h"
#include "ServerProfile.h"
#include "ServerProfileStore.h"
#include "FilesToUploadDialog.h"
#include "ImportProgressDialog.h"
#include "MySitesDialog.h"
#include "TipsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The exact wording of the save question. Tests count its occurrences among the shown message
// texts, so changing the wording breaks every save-question check at once.
const QString SaveQuestion = u"Save changes to your file?"_s;

// Fixture that owns one shown main window per test. gallery() is re-read after every command,
// because New and Open replace the document and Close and Exit drop it.
class MainWindowTest : public WindowTest
{
protected:
    // The order matters: the sound files must exist before the window is built, because its first
    // gallery takes working copies of them.
    void SetUp() override
    {
        WindowTest::SetUp();
        // Stops here if the base fixture failed fatally, so no window is built on a broken setup.
        if (HasFatalFailure())
            return;
        // The default sounds, so that galleries get real working copies.
        writeFile(appPath(u"mouseover sounds/default.mp3"_s), "click");
        writeFile(appPath(u"background sounds/butteryLoop1.mp3"_s), "loop");
        // Built only after the sound files are written. See the FirstShow test for the state it
        // starts in.
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        // Focus, geometry and keyboard tests need the window really exposed. The assertion ends
        // the test early if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        // No question on the way out.
        if (GalleryDocument *gallery = m_window->gallery())
            gallery->setModified(false);
        // The window is destroyed before the base teardown runs, so its shutdown happens while the
        // base fixture's setup is still in place.
        m_window.reset();
        WindowTest::TearDown();
    }

    // Can return null after Close or Exit. New and Open free the previous object, so a held
    // pointer must be a QPointer to be checked.
    GalleryDocument *gallery() const { return m_window->gallery(); }

    // A change the user made, so that discarding the gallery asks first.
    void touch()
    {
        // Any setter that marks the gallery modified would do. A failed assertion returns only
        // from this helper (gtest rule), so the calling test keeps running.
        gallery()->setFillColor(Colors::Red);
        ASSERT_TRUE(gallery()->modified());
    }

    // Returns whether the window became active. The arrow-key tests need this, because nudging is
    // ignored while another window is active.
    bool activate()
    {
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    // Reset in TearDown, and also reset mid-test where a second construction must read back
    // persisted settings.
    std::unique_ptr<MainWindow> m_window;
};

// The untouched start state: an unmodified gallery on a 500x462 canvas, one album, a display at
// (10,10) 480x360, the settings tab in front, and no messages.
TEST_F(MainWindowTest, FirstShowBuildsTheNewGalleryOnTheCanvas)
{
    ASSERT_NE(gallery(), nullptr);
    EXPECT_FALSE(gallery()->modified());
    EXPECT_FALSE(m_window->gallerySettingsPanel()->fillingFlag());
    // "[*]" is Qt's placeholder for the modified marker. It shows only while isWindowModified() is
    // true, so an unchanged gallery's title shows no marker.
    EXPECT_EQ(m_window->windowTitle(), u"Untitled[*] - Fotovia"_s);
    EXPECT_FALSE(m_window->isWindowModified());
    EXPECT_EQ(m_window->canvas()->gallery(), gallery());
    EXPECT_EQ(m_window->canvas()->size(), QSize(500, 462));
    EXPECT_EQ(gallery()->thumbnailStrip()->albums().size(), 1);
    EXPECT_EQ(gallery()->imageDisplay()->bounds(), QRect(10, 10, 480, 360));
    EXPECT_EQ(m_window->panelTabs()->currentIndex(), 0);
    EXPECT_EQ(m_window->panelTabs()->tabText(0), u"Gallery Settings"_s);
    EXPECT_EQ(m_window->panelTabs()->tabText(1), u"Layout"_s);
    EXPECT_EQ(m_window->gallerySettingsPanel()->gallery(), gallery());
    // These are lower bounds only, because the platform may enlarge the minimum size with frame or
    // style metrics.
    EXPECT_GE(m_window->minimumWidth(), 618);
    EXPECT_GE(m_window->minimumHeight(), 500);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(MainWindowTest, ActionsCarryTheirCaptionsHintsAndShortcuts)
{
    // One row per action: caption with its '&' mnemonic, tooltip, and shortcut in portable text
    // form. An empty string means none is expected.
    struct Row { QAction *action; QString caption; QString hint; QString shortcut; };
    const Row rows[] = {
        {m_window->actionNew(), u"&New"_s, u"New"_s, u"Ctrl+N"_s},
        {m_window->actionSaveAs(), u"Save &As..."_s, u"Save under another name or in another folder"_s,
         u"Ctrl+Shift+S"_s},
        {m_window->actionOpen(), u"&Open"_s, u"Open a File"_s, u"Ctrl+O"_s},
        {m_window->actionSave(), u"&Save"_s, u"Save"_s, u"Ctrl+S"_s},
        {m_window->actionPublish(), u"&Upload"_s, u"Upload to your Website"_s, u"Ctrl+U"_s},
        {m_window->actionPreview(), u"&Preview"_s, u"Preview the gallery as visitors will see it"_s, u"Ctrl+P"_s},
        {m_window->actionHelp(), u"&Help"_s, u"Display the Help File"_s, u"F1"_s},
        {m_window->actionGetCode(), u"HTML Co&de"_s, u"Get the HTML code"_s, u"Ctrl+D"_s},
        {m_window->actionAlbums(), u"Create/Edit Album"_s, u"Create and Edit your Photo Albums"_s, QString()},
        {m_window->actionExit(), u"Exit"_s, QString(), QString()},
        {m_window->actionShowReqFiles(), u"Required Files"_s, QString(), QString()},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.action->text(), row.caption);
        // Qt falls back to the text as the tooltip when none is set, so rows without a hint skip
        // this comparison rather than expect an empty tooltip.
        if (!row.hint.isEmpty()) {
            EXPECT_EQ(row.action->toolTip(), row.hint) << row.caption.toStdString();
        }
        // Actions without a shortcut give an empty QKeySequence, whose string is empty, which
        // matches the QString() in the table.
        EXPECT_EQ(row.action->shortcut().toString(), row.shortcut) << row.caption.toStdString();
    }

    QStringList toolbar;
    // iconText is derived by Qt from the caption without '&' or a trailing "...", so "&New" shows
    // as "New". Separators are recorded as "|" so that their positions are checked too.
    for (QAction *action : m_window->toolBar()->actions())
        toolbar << (action->isSeparator() ? u"|"_s : action->iconText());
    EXPECT_EQ(toolbar.join(u','), u"New,Open,Save,|,Create/Edit Album,|,Preview,Upload"_s);
    EXPECT_EQ(m_window->toolBar()->iconSize(), QSize(48, 48));

    QStringList menus;
    // Flattens each top-level menu into "Title: item,item", with "-" for separators, so one
    // comparison checks both order and grouping.
    for (QAction *menu : m_window->menuBar()->actions()) {
        QStringList items;
        for (QAction *item : menu->menu()->actions())
            items << (item->isSeparator() ? u"-"_s : item->text());
        menus << menu->text() + u": "_s + items.join(u',');
    }
    EXPECT_EQ(menus, QStringList({u"&File: &New,&Open,Open &Recent,&Save,Save &As...,-,Exit"_s,
                                  u"&Edit: &Undo,&Redo"_s,
                                  u"&Gallery: Create/Edit Album,&Preview,-,Required Files,HTML Co&de,&Upload"_s,
                                  u"&Help: &Help,Online Help,Contact Us,-,Show Tips on Startup,-,About"_s}));
    EXPECT_TRUE(m_window->showTipsOnStartupAction()->isCheckable());
}

// New on an unchanged gallery replaces it with no question.
TEST_F(MainWindowTest, NewOnAnUntouchedGalleryAsksNothing)
{
    QPointer<GalleryDocument> before = gallery();
    m_window->actionNew()->trigger();
    // QPointer becomes null when the object is deleted, which proves that New freed the old
    // document rather than leaking it.
    EXPECT_TRUE(before.isNull()) << "the old gallery is freed";
    ASSERT_NE(gallery(), nullptr);
    EXPECT_FALSE(gallery()->modified());
    EXPECT_FALSE(MessageBox::shownTexts().contains(SaveQuestion));
    EXPECT_EQ(m_window->canvas()->gallery(), gallery());
    // The second gallery of the run gets fresh working names for the default sounds.
    EXPECT_EQ(gallery()->mouseOverSoundName(), u"default(2).mp3"_s);
}

// The save question in all its answers, for every command that discards the gallery.
enum class Command { New, Open, Close, Exit };
// The three Yes answers differ only in the chooser that follows: it is cancelled, it gets a path
// that can be written, or it gets a path in a folder that does not exist, so the save fails.
enum class Answer { No, Cancel, YesChooserCancelled, YesSaved, YesSaveFails };

// goesOn is the expected outcome. For New and Open it means the gallery was replaced; for Close
// and Exit it means the window was hidden and the gallery dropped.
struct QueryCase
{
    Command command;
    Answer answer;
    bool goesOn;
};

// Names each parameter in gtest failure output, for example "Open/Cancel". The arrays are indexed
// by enum value, so their order must match the enum declarations.
std::ostream &operator<<(std::ostream &out, const QueryCase &c)
{
    static const char *commands[] = {"New", "Open", "Close", "Exit"};
    static const char *answers[] = {"No", "Cancel", "YesChooserCancelled", "YesSaved", "YesSaveFails"};
    return out << commands[int(c.command)] << "/" << answers[int(c.answer)];
}

class SaveQueryTest : public MainWindowTest, public ::testing::WithParamInterface<QueryCase>
{
};

// Checks that for every command the save question appears once and that the answer alone decides
// whether the command goes on and whether the changes survive.
TEST_P(SaveQueryTest, AnswerDecidesWhetherTheCommandGoesOn)
{
    const QueryCase c = GetParam();
    touch();
    QPointer<GalleryDocument> before = gallery();
    const QString savePath = tempPath(u"saved/mine.xml"_s);
    // Only the YesSaved path gets its folder. The YesSaveFails path sits under a folder that is
    // never created, so writing there fails.
    QDir().mkpath(tempPath(u"saved"_s));

    switch (c.answer) {
    case Answer::No:
        MessageBox::setNextAnswer(QMessageBox::No);
        break;
    case Answer::Cancel:
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        break;
    case Answer::YesChooserCancelled:
        MessageBox::setNextAnswer(QMessageBox::Yes);
        FileDialog::setNextCancel();
        break;
    case Answer::YesSaved:
        MessageBox::setNextAnswer(QMessageBox::Yes);
        FileDialog::setNextFileName(savePath);
        break;
    case Answer::YesSaveFails:
        MessageBox::setNextAnswer(QMessageBox::Yes);
        FileDialog::setNextFileName(tempPath(u"missing/folder/mine.xml"_s));
        break;
    }
    // For Open the test relies on the chooser answers being taken in the order they were queued:
    // the save's file first (when Yes), then the gallery to open. Otherwise Open/YesSaved would
    // save to the wrong file.
    if (c.command == Command::Open)
        FileDialog::setNextFileName(testDataPath(u"new-gallery.xml"_s));

    switch (c.command) {
    case Command::New: m_window->actionNew()->trigger(); break;
    case Command::Open: m_window->actionOpen()->trigger(); break;
    case Command::Close: m_window->close(); break;
    case Command::Exit: m_window->actionExit()->trigger(); break;
    }

    // Exactly one question in every case, including Close, which reaches the question through the
    // window's close handling rather than through an action.
    EXPECT_EQ(MessageBox::shownTexts().count(SaveQuestion), 1);
    EXPECT_EQ(QFileInfo::exists(savePath), c.answer == Answer::YesSaved);
    // Close and Exit: going on hides the window and leaves no gallery, while a refusal keeps the
    // window visible.
    if (c.command == Command::Close || c.command == Command::Exit) {
        EXPECT_EQ(m_window->isVisible(), !c.goesOn);
        EXPECT_EQ(gallery() == nullptr, c.goesOn);
    } else {
        // New and Open: the old gallery is freed exactly when the command goes on, and some
        // gallery is present afterwards either way.
        EXPECT_EQ(before.isNull(), c.goesOn);
        EXPECT_NE(gallery(), nullptr);
    }
    // A refusal keeps the very same object with its changes still marked.
    if (!c.goesOn) {
        EXPECT_EQ(gallery(), before.data());
        EXPECT_TRUE(gallery()->modified()) << "the changes are still there";
    }
    if (c.command == Command::Open && c.goesOn) {
        EXPECT_EQ(gallery()->baseName(), u"new-gallery"_s);
    }
}

// 17 cases. Open has no YesSaveFails row. Each row's goesOn is true only for No and YesSaved; for
// example Exit/YesChooserCancelled keeps the window open.
INSTANTIATE_TEST_SUITE_P(AllCommands, SaveQueryTest, ::testing::Values(
    QueryCase{Command::New, Answer::No, true},
    QueryCase{Command::New, Answer::Cancel, false},
    QueryCase{Command::New, Answer::YesChooserCancelled, false},
    QueryCase{Command::New, Answer::YesSaved, true},
    QueryCase{Command::New, Answer::YesSaveFails, false},
    QueryCase{Command::Open, Answer::No, true},
    QueryCase{Command::Open, Answer::Cancel, false},
    QueryCase{Command::Open, Answer::YesChooserCancelled, false},
    QueryCase{Command::Open, Answer::YesSaved, true},
    QueryCase{Command::Close, Answer::No, true},
    QueryCase{Command::Close, Answer::Cancel, false},
    QueryCase{Command::Close, Answer::YesChooserCancelled, false},
    QueryCase{Command::Close, Answer::YesSaved, true},
    QueryCase{Command::Exit, Answer::No, true},
    QueryCase{Command::Exit, Answer::Cancel, false},
    QueryCase{Command::Exit, Answer::YesChooserCancelled, false},
    QueryCase{Command::Exit, Answer::YesSaved, true}));

// Moving or resizing a component with the mouse is a change: discarding the gallery asks first.
TEST_F(MainWindowTest, MovedOrResizedComponentMakesNewAndExitAsk)
{
    // target picks the component from the current gallery, grab gives the press point relative to
    // the component's top left, and by is the drag distance in canvas pixels.
    struct Gesture
    {
        const char *name;
        std::function<CanvasObject *(GalleryDocument *)> object;
        std::function<QPoint(const QRect &)> grab; // in the object's own coordinates
        QPoint by;
    };
    // The resize gestures press 2 pixels inside the right edge. For the display at (10,10), 480
    // wide, that is canvas point (488,110), dragged 80 pixels to the left.
    const Gesture gestures[] = {
        {"move the play button", [](GalleryDocument *g) { return g->playButton(); },
         [](const QRect &) { return QPoint(12, 12); }, QPoint(15, -40)},
        {"resize the image display", [](GalleryDocument *g) { return g->imageDisplay(); },
         [](const QRect &r) { return QPoint(r.width() - 2, 100); }, QPoint(-80, 0)},
        {"resize the strip", [](GalleryDocument *g) { return g->thumbnailStrip(); },
         [](const QRect &r) { return QPoint(r.width() - 2, 40); }, QPoint(30, 0)},
    };
    GalleryCanvas *canvas = m_window->canvas();
    for (const Gesture &gesture : gestures) {
        for (const Command command : {Command::New, Command::Exit}) {
            SCOPED_TRACE(std::string(gesture.name) + (command == Command::New ? " / New" : " / Exit"));
            // Cleared for every pass, so the question that follows can only come from this
            // gesture.
            gallery()->setModified(false);
            CanvasObject *object = gesture.object(gallery());
            ASSERT_NE(object, nullptr);
            const QRect before = object->bounds();
            const QPoint from = before.topLeft() + gesture.grab(before);
            QTest::mousePress(canvas, Qt::LeftButton, {}, from);
            // The halfway move makes the drag pass through an intermediate position, like a real
            // drag, before the release.
            QTest::mouseMove(canvas, from + gesture.by / 2);
            QTest::mouseMove(canvas, from + gesture.by);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + gesture.by);
            // If the gesture changed nothing, the question below would prove nothing, so the test
            // stops here.
            ASSERT_NE(object->bounds(), before);

            QPointer<GalleryDocument> kept = gallery();
            MessageBox::clearHistory();
            // Cancel is the only answer that keeps both the window and the gallery. No would make
            // New replace the gallery and Exit close the window.
            MessageBox::setNextAnswer(QMessageBox::Cancel);
            if (command == Command::New)
                m_window->actionNew()->trigger();
            else
                m_window->actionExit()->trigger();
            // The next gesture needs the window and its gallery still there.
            ASSERT_EQ(MessageBox::shownTexts().count(SaveQuestion), 1);
            ASSERT_EQ(gallery(), kept.data());
            ASSERT_TRUE(m_window->isVisible());
        }
    }
}

// Exit on an unchanged gallery hides the window and drops the gallery without asking.
TEST_F(MainWindowTest, ExitAndCloseWithoutChangesAskNothing)
{
    m_window->actionExit()->trigger();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(m_window->gallery(), nullptr);
}

// Checks where the Save As chooser starts: a default file name before the first save, the
// gallery's own file after it, and the last save folder for a new gallery.
TEST_F(MainWindowTest, SaveProposesMyAlbumAndThenTheGallerysOwnFile)
{
    // A save cancelled in its chooser writes nothing and keeps the changes.
    touch();
    FileDialog::setNextCancel();
    m_window->actionSaveAs()->trigger();
    // An unsaved gallery proposes myalbum.xml. The folder part is not checked here.
    EXPECT_TRUE(FileDialog::lastStartPath().endsWith(u"/myalbum.xml"_s)) << FileDialog::lastStartPath().toStdString();
    EXPECT_TRUE(gallery()->modified());

    const QString path = tempPath(u"out/gallery.xml"_s);
    QDir().mkpath(tempPath(u"out"_s));
    FileDialog::setNextFileName(path);
    m_window->actionSaveAs()->trigger();
    EXPECT_TRUE(QFileInfo::exists(path));
    // Saving also writes an HTML page with the same base name next to the XML file.
    EXPECT_TRUE(QFileInfo::exists(tempPath(u"out/gallery.html"_s)));
    EXPECT_FALSE(gallery()->modified());
    EXPECT_EQ(gallery()->baseName(), u"gallery"_s);

    FileDialog::setNextCancel();
    m_window->actionSaveAs()->trigger();
    // Once saved, the chooser starts at the gallery's own file. The paths are compared absolute,
    // because the start path may be relative or differently written.
    EXPECT_EQ(QFileInfo(FileDialog::lastStartPath()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());

    // A new gallery's chooser starts in the folder of the last save.
    m_window->actionNew()->trigger();
    FileDialog::setNextCancel();
    m_window->actionSaveAs()->trigger();
    // The last folder combined with the default name: out/ plus myalbum.xml.
    EXPECT_EQ(QFileInfo(FileDialog::lastStartPath()).absoluteFilePath(), QFileInfo(tempPath(u"out/myalbum.xml"_s)).absoluteFilePath());
}

// Checks that the title carries the base name and that the modified marker follows every change
// and save.
TEST_F(MainWindowTest, TitleNamesTheGalleryAndMarksUnsavedChanges)
{
    touch();
    EXPECT_TRUE(m_window->isWindowModified());
    FileDialog::setNextFileName(tempPath(u"Harbour Walk.xml"_s));
    m_window->actionSave()->trigger();
    // The title uses the base name without its extension, and the successful save clears the
    // marker.
    EXPECT_EQ(m_window->windowTitle(), u"Harbour Walk[*] - Fotovia"_s);
    EXPECT_FALSE(m_window->isWindowModified());
    gallery()->setSlideshowSpeed(12);
    EXPECT_TRUE(m_window->isWindowModified());
    MessageBox::setNextAnswer(QMessageBox::No);
    m_window->actionNew()->trigger();
    // Answering No discards the changes, and the new gallery is titled Untitled again.
    EXPECT_EQ(m_window->windowTitle(), u"Untitled[*] - Fotovia"_s);
}

// Checks that Save writes over the existing file without a chooser, and that Save As still asks.
TEST_F(MainWindowTest, SaveWritesOverTheGallerysOwnFileOnceItHasOne)
{
    const QString path = tempPath(u"inplace.xml"_s);
    FileDialog::setNextFileName(path);
    m_window->actionSave()->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));

    gallery()->setSlideshowSpeed(37);
    FileDialog::setNextCancel(); // would cancel a chooser, if one were shown
    m_window->actionSave()->trigger();
    EXPECT_FALSE(gallery()->modified());
    // The new speed reached the file on disk, written as the playspeed attribute.
    EXPECT_TRUE(readFile(path).contains("playspeed=\"37\""));

    // Save As still asks, and a cancelled choice keeps the changes.
    gallery()->setSlideshowSpeed(38);
    FileDialog::setNextCancel();
    m_window->actionSaveAs()->trigger();
    EXPECT_TRUE(gallery()->modified());
    // The cancelled Save As leaves the earlier value of 37 on disk.
    EXPECT_FALSE(readFile(path).contains("playspeed=\"38\""));
}

// Checks that Open Recent lists saved and opened galleries newest first, and drops files that no
// longer exist.
TEST_F(MainWindowTest, OpenRecentOffersSavedAndOpenedGalleriesAndDropsMissingOnes)
{
    const QString first = tempPath(u"first.xml"_s);
    const QString second = tempPath(u"second.xml"_s);
    FileDialog::setNextFileName(first);
    m_window->actionSaveAs()->trigger();
    FileDialog::setNextFileName(second);
    m_window->actionSaveAs()->trigger();

    QMenu *recent = m_window->recentMenu();
    // The menu is rebuilt on aboutToShow. Emitting the signal refreshes it without popping it up.
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 2);
    // Newest first, with each entry's absolute path in the action's data: after saving first and
    // then second, the list is [second, first].
    EXPECT_EQ(recent->actions()[0]->data().toString(), QFileInfo(second).absoluteFilePath());
    EXPECT_EQ(recent->actions()[1]->data().toString(), QFileInfo(first).absoluteFilePath());

    // Opening an entry moves it to the front.
    recent->actions()[1]->trigger();
    EXPECT_EQ(gallery()->baseName(), u"first"_s);
    emit recent->aboutToShow();
    EXPECT_EQ(recent->actions()[0]->data().toString(), QFileInfo(first).absoluteFilePath());

    // A file that has gone is named once and taken off the list; the open gallery stays.
    ASSERT_TRUE(QFile::remove(second));
    // After the refresh the list is [first, second], so index 1 is the deleted file.
    recent->actions()[1]->trigger();
    EXPECT_EQ(gallery()->baseName(), u"first"_s);
    // One message naming the missing file, and the open gallery stays.
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().contains(u"second.xml"_s));
    emit recent->aboutToShow();
    EXPECT_EQ(recent->actions().size(), 1);
}

// openFile on a path passed to the window raises the same save question as the Open command.
TEST_F(MainWindowTest, AGalleryFileGivenToTheWindowOpensAfterTheSaveQuestion)
{
    const QString path = tempPath(u"given.xml"_s);
    FileDialog::setNextFileName(path);
    m_window->actionSaveAs()->trigger();
    m_window->actionNew()->trigger();
    touch();
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    // Cancel makes openFile return false and keeps the untitled gallery, whose base name is empty.
    EXPECT_FALSE(m_window->openFile(path));
    EXPECT_TRUE(gallery()->baseName().isEmpty());
    MessageBox::setNextAnswer(QMessageBox::No);
    EXPECT_TRUE(m_window->openFile(path));
    EXPECT_EQ(gallery()->baseName(), u"given"_s);
    EXPECT_EQ(m_window->windowTitle(), u"given[*] - Fotovia"_s);
}

// Checks that the Files to Upload window after a save follows its "show after save" box, and that
// the choice is kept for the next run.
TEST_F(MainWindowTest, FilesToUploadAfterASaveIsOfferedNotForced)
{
    auto *box = m_window->filesToUploadDialog()->findChild<QCheckBox *>(u"showAfterSave"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    FileDialog::setNextFileName(tempPath(u"quiet.xml"_s));
    m_window->actionSave()->trigger();
    // Shown count stays 0 because the box was unchecked before the save.
    EXPECT_EQ(m_filesWindow.shown, 0);
    m_window->actionShowReqFiles()->trigger(); // asked for: always shown
    EXPECT_EQ(m_filesWindow.shown, 1);

    // The choice is kept for the next run.
    m_window.reset();
    m_window = std::make_unique<MainWindow>();
    EXPECT_FALSE(m_window->filesToUploadDialog()->showAfterSave());
}

TEST_F(MainWindowTest, SavesAndRequiredFilesShowTheFilesToUpload)
{
    // Never saved: "Required Files" saves first; the save's own showing is the only one.
    FileDialog::setNextFileName(tempPath(u"site.xml"_s));
    // A single showing: the save's own showing counts, and Required Files adds no second one.
    m_window->actionShowReqFiles()->trigger();
    EXPECT_EQ(m_filesWindow.shown, 1);
    FilesToUploadDialog *files = m_window->filesToUploadDialog();
    ASSERT_NE(files, nullptr);
    const auto *embedCode = files->findChild<QPlainTextEdit *>(u"embedCode"_s);
    const auto *fileList = files->findChild<QListWidget *>(u"fileList"_s);
    // The embed code refers to the saved file by name.
    EXPECT_TRUE(embedCode->toPlainText().contains(u"data-gallery=\"site.xml\""_s)) << embedCode->toPlainText().toStdString();
    ASSERT_GT(fileList->count(), 2);
    // The list ends with the line for the whole images folder, after at least two file entries.
    EXPECT_EQ(fileList->item(fileList->count() - 1)->text(), u"And All Files in the \"Images\" folder"_s);

    // Already saved and unchanged: the window is shown directly, without a save.
    m_window->actionShowReqFiles()->trigger();
    EXPECT_EQ(m_filesWindow.shown, 2);
    touch();
    FileDialog::setNextFileName(tempPath(u"site.xml"_s));
    m_window->actionSaveAs()->trigger();
    EXPECT_FALSE(gallery()->modified());
    // With the box checked by default, a successful Save As shows the window again.
    EXPECT_EQ(m_filesWindow.shown, 3);
}

// Checks that Upload saves first, and that My Sites appears only once the save has succeeded.
TEST_F(MainWindowTest, UploadOpensMySitesOnlyForASavedUnchangedGallery)
{
    // One stored profile, so the dialog has exactly one row to list.
    ServerProfileStore stored;
    stored.addProfile(ServerProfile::makeNew(u"Home"_s, u"ftp.example.org"_s, u"me"_s, u"pw"_s, {}, false, true));
    ASSERT_TRUE(stored.saveProfiles());

    touch();
    // A cancelled chooser means no save, and therefore no My Sites dialog.
    FileDialog::setNextCancel();
    m_window->actionPublish()->trigger();
    EXPECT_FALSE(m_window->mySitesDialog()->isVisible());

    FileDialog::setNextFileName(tempPath(u"up.xml"_s));
    m_window->actionPublish()->trigger();
    MySitesDialog *servers = m_window->mySitesDialog();
    EXPECT_TRUE(servers->isVisible());
    EXPECT_EQ(servers->findChild<QTreeWidget *>(u"profileTree"_s)->topLevelItemCount(), 1);
    // The upload list includes the gallery file itself.
    EXPECT_TRUE(gallery()->uploadFiles().contains(u"up.xml"_s));
    // Hidden so that the dialog does not stay visible after the test.
    servers->hide();
}

// A save into a folder that does not exist shows exactly one message and leaves the gallery
// modified.
TEST_F(MainWindowTest, SaveThatFailsIsReportedAndKeepsTheChanges)
{
    touch();
    FileDialog::setNextFileName(tempPath(u"no/such/folder/g.xml"_s));
    m_window->actionSaveAs()->trigger();
    EXPECT_TRUE(gallery()->modified());
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
}

// A save that fails under Upload or the Files to Upload window is shown in one message, keeps
// the changes and uploads nothing; the error never leaves the command.
TEST_F(MainWindowTest, UploadAndFilesToUploadReportAFailedSaveAndKeepTheChanges)
{
    // A plain file where the images folder should go makes creating that folder fail, while the
    // folder holding g.xml exists.
    writeFile(tempPath(u"site/images"_s), "a file where the images folder belongs");
    touch();
    FileDialog::setNextFileName(tempPath(u"site/g.xml"_s));
    m_window->actionPublish()->trigger();
    EXPECT_TRUE(gallery()->modified());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().contains(u"Could not create the folder"_s)) << MessageBox::lastText().toStdString();
    EXPECT_FALSE(m_window->mySitesDialog()->isVisible());

    MessageBox::clearHistory();
    FileDialog::setNextFileName(tempPath(u"site/g.xml"_s));
    m_window->actionShowReqFiles()->trigger();
    EXPECT_TRUE(gallery()->modified());
    // More than one message may appear here, but each of them must be the folder error.
    EXPECT_FALSE(MessageBox::shownTexts().isEmpty());
    for (const QString &text : MessageBox::shownTexts())
        EXPECT_TRUE(text.contains(u"Could not create the folder"_s)) << text.toStdString();

    MessageBox::clearHistory();
    FileDialog::setNextFileName(tempPath(u"site/g.xml"_s));
    // The same failure reached through the dialog's own upload button gives one message and opens
    // no My Sites dialog.
    m_window->filesToUploadDialog()->uploadNow();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_FALSE(m_window->mySitesDialog()->isVisible());
    EXPECT_TRUE(gallery()->modified());
}

// Checks that a save listing an image that cannot be found names it in one message.
TEST_F(MainWindowTest, ASaveThatLeavesFilesOutNamesThemInOneMessage)
{
    // This image path does not exist, so the save cannot find it.
    gallery()->thumbnailStrip()->albums().first()->addImage(tempPath(u"gone/a.jpg"_s));
    ASSERT_TRUE(QDir().mkpath(tempPath(u"site"_s)));
    FileDialog::setNextFileName(tempPath(u"site/g.xml"_s));
    m_window->actionSaveAs()->trigger();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().contains(u"No Src Big Image Found"_s)) << MessageBox::lastText().toStdString();
    EXPECT_TRUE(MessageBox::lastText().contains(u"a.jpg"_s));
}

// Checks that Open refuses file references that climb out of the gallery folder or use an absolute
// path, names them in one message, and leaves those fields empty.
TEST_F(MainWindowTest, OpenNamesTheFilesOutsideTheGalleryInOneMessage)
{
    writeFile(tempPath(u"secret.mp3"_s), "secret");
    const QString path = writeFile(tempPath(u"site/g.xml"_s),
        "<?xml version=\"1.0\"?><pelliconimagegallery><imagegallery bkmp3=\"../secret.mp3\">"
        "<button action=\"toggleplaypause\" upicon=\"/etc/hostname\"/></imagegallery></pelliconimagegallery>");
    FileDialog::setNextFileName(path);
    m_window->actionOpen()->trigger();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    const QString text = MessageBox::lastText();
    EXPECT_TRUE(text.contains(u"../secret.mp3"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"/etc/hostname"_s)) << text.toStdString();
    EXPECT_TRUE(gallery()->backgroundSoundName().isEmpty());
    EXPECT_TRUE(gallery()->playButton()->onIconName().isEmpty());
}

TEST_F(MainWindowTest, OpenStartsInDocumentsThenInTheFolderOfTheLastFile)
{
    FileDialog::setNextCancel();
    m_window->actionOpen()->trigger();
    // includeTrailingSlash aligns both paths on a trailing separator before comparing them.
    EXPECT_EQ(includeTrailingSlash(FileDialog::lastStartPath()), myDocumentsFolder());

    FileDialog::setNextFileName(testDataPath(u"new-gallery.xml"_s));
    m_window->actionOpen()->trigger();
    FileDialog::setNextCancel();
    m_window->actionOpen()->trigger();
    // cleanPath removes the trailing separator and "." parts, so folder forms written differently
    // compare equal.
    EXPECT_EQ(QDir::cleanPath(FileDialog::lastStartPath()), QDir::cleanPath(testDataPath(QString())));
}

// Checks that the working folders are emptied only when Open has a file to load.
TEST_F(MainWindowTest, OpenEmptiesTheWorkingFoldersOnlyWhenAFileIsChosen)
{
    // A file in the working images folder represents the open gallery's files.
    const QString stale = writeFile(AppFolders::imagesWorkFolder() + u"stale.jpg"_s);
    FileDialog::setNextCancel();
    m_window->actionOpen()->trigger();
    EXPECT_TRUE(QFileInfo::exists(stale)) << "a cancelled Open keeps the open gallery's files";

    FileDialog::setNextFileName(testDataPath(u"new-gallery.xml"_s));
    m_window->actionOpen()->trigger();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(gallery()->modified());
    EXPECT_EQ(gallery()->thumbnailStrip()->albums().size(), 1);
    EXPECT_EQ(m_window->panelTabs()->currentIndex(), 0);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    // The fresh working folder gives the sounds their plain names again.
    EXPECT_EQ(gallery()->mouseOverSoundName(), u"default.mp3"_s);
}

// Checks that a well-formed file that is not a gallery gets one fixed message, and a malformed
// file gets the same message followed by the parser's own.
TEST_F(MainWindowTest, OpenOfAFileThatIsNoGallerySaysSo)
{
    const QString path = writeFile(tempPath(u"other.xml"_s), "<?xml version=\"1.0\"?><something/>");
    FileDialog::setNextFileName(path);
    m_window->actionOpen()->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"This file cannot be opened in Fotovia!"_s});
    ASSERT_NE(gallery(), nullptr);
    EXPECT_FALSE(gallery()->modified());
    // The base name is taken from the rejected file anyway, and the gallery is not marked
    // modified.
    EXPECT_EQ(gallery()->baseName(), u"other"_s);

    // A malformed file: the same message, then the parser's.
    MessageBox::clearHistory();
    FileDialog::setNextFileName(writeFile(tempPath(u"broken.xml"_s), "<pelliconimagegallery><imagegallery"));
    m_window->actionOpen()->trigger();
    // Two messages: the fixed one first, then the parser's.
    ASSERT_EQ(MessageBox::shownTexts().size(), 2);
    EXPECT_EQ(MessageBox::shownTexts().first(), u"This file cannot be opened in Fotovia!"_s);
}

TEST_F(MainWindowTest, OpenNamesThePhotosThatCannotBeReadInOneMessage)
{
    // Files with text content under image names, so they cannot be decoded as pictures.
    writeFile(tempPath(u"site/images/a.jpg"_s), "spoilt");
    writeFile(tempPath(u"site/images/b.jpg"_s), "spoilt too");
    const QString path = writeFile(tempPath(u"site/g.xml"_s),
        "<?xml version=\"1.0\"?><pelliconimagegallery><imagegallery><thumbnailer myname=\"thumbs1\" "
        "bigimage1=\"images/a.jpg\" bigimage2=\"images/b.jpg\"/></imagegallery></pelliconimagegallery>");
    FileDialog::setNextFileName(path);
    m_window->actionOpen()->trigger();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    const QString text = MessageBox::shownTexts().first();
    // One message opening with the count of photos, then naming each photo by its absolute path.
    EXPECT_TRUE(text.startsWith(u"These 2 photos could not be read as pictures."_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(QFileInfo(tempPath(u"site/images/b.jpg"_s)).absoluteFilePath())) << text.toStdString();
    // Unreadable photos still stay in the album, so both entries remain.
    EXPECT_EQ(gallery()->thumbnailStrip()->albums().first()->images().size(), 2);
}

TEST_F(MainWindowTest, OpenReportsThePhotosToTheAlbumsProgressWindow)
{
    QDir().mkpath(tempPath(u"site/images"_s));
    // A real JPEG, so the photo decodes and reaches the progress window.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(tempPath(u"site/images/a.jpg"_s)));
    const QString path = writeFile(tempPath(u"site/g.xml"_s),
        "<?xml version=\"1.0\"?><pelliconimagegallery><imagegallery><thumbnailer myname=\"thumbs1\" "
        "bigimage1=\"images/a.jpg\"/></imagegallery></pelliconimagegallery>");
    FileDialog::setNextFileName(path);
    m_window->actionOpen()->trigger();
    ASSERT_EQ(gallery()->thumbnailStrip()->albums().first()->images().size(), 1);
    // The albums host attached to this window, looked up from the window.
    const AlbumWindowsHost *albums = AlbumWindowsHost::of(m_window.get());
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(albums->progress()->currentImageText(), u"a.jpg"_s);
}

// Checks that the canvas is centred while it fits in the scroll area, and sits at the top left
// with scrolling once it is larger.
TEST_F(MainWindowTest, ResizingTheWindowKeepsTheGalleryCentred)
{
    QScrollArea *box = m_window->galleryBox();
    GalleryCanvas *canvas = m_window->canvas();
    m_window->resize(1400, 1000);
    // Waits until the layout has grown the viewport beyond the 500x462 canvas. Centring is only
    // defined once there is room.
    QTRY_VERIFY(box->viewport()->width() > 500 && box->viewport()->height() > 462);
    QCoreApplication::processEvents();
    const QSize view = box->viewport()->size();
    // Integer centring: with a 1382-pixel-wide viewport, x = (1382-500)/2 = 441.
    EXPECT_EQ(canvas->pos(), QPoint((view.width() - 500) / 2, (view.height() - 462) / 2));

    // Larger than the box: top left corner, and the box scrolls.
    gallery()->setBounds(0, 0, 1000, 1200);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->size(), QSize(1000, 1200));
    EXPECT_EQ(canvas->pos(), QPoint(0, 0));
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowTest, SelectionSwitchesPanelsAndTabs)
{
    QTabWidget *tabs = m_window->panelTabs();
    struct Row { CanvasObject *object; int tab; bool componentPanel; bool thumbnailCellPanel; };
    // In order: the strip also shows the cell panel, other components use the Layout tab, the
    // gallery itself uses tab 0, and null clears the selection.
    const Row rows[] = {
        {gallery()->thumbnailStrip(), 1, true, true},
        {gallery()->playButton(), 1, true, false},
        {gallery()->imageDisplay(), 1, true, false},
        {gallery(), 0, false, false},
        {gallery()->soundsButton(), 1, true, false},
        {nullptr, 0, false, false},
    };
    for (const Row &row : rows) {
        gallery()->select(row.object, true);
        EXPECT_EQ(tabs->currentIndex(), row.tab);
        EXPECT_EQ(!m_window->componentPanel()->isHidden(), row.componentPanel);
        EXPECT_EQ(!m_window->thumbnailCellPanel()->isHidden(), row.thumbnailCellPanel);
    }
    // The Layout tab with nothing selected shows the strip.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(gallery()->selectedObject(), gallery()->thumbnailStrip());
    EXPECT_FALSE(m_window->thumbnailCellPanel()->isHidden());
    // The implicit strip selection does not mark the gallery modified.
    EXPECT_FALSE(gallery()->modified());
}

// Checks that a size change on the image display starts a one-second single-shot timer, and that
// its timeout moves the display to the back.
TEST_F(MainWindowTest, ImageDisplayGoesBehindTheOthersAfterItsSizeChanged)
{
    ImageDisplay *display = gallery()->imageDisplay();
    // The display must start away from the back, or the final check would pass without the timer.
    gallery()->sendToBack(gallery()->playButton());
    ASSERT_NE(gallery()->zOrder().first(), display);
    EXPECT_FALSE(m_window->sendToBackTimer()->isActive());
    display->setLeft(20); // moving alone starts nothing
    EXPECT_FALSE(m_window->sendToBackTimer()->isActive());
    gallery()->sendToBack(gallery()->playButton());

    // Changing the width, unlike moving, starts the timer.
    display->setWidth(400);
    EXPECT_TRUE(m_window->sendToBackTimer()->isActive());
    EXPECT_EQ(m_window->sendToBackTimer()->interval(), 1000);
    EXPECT_TRUE(m_window->sendToBackTimer()->isSingleShot());
    // Pushes the play button back again, so that only the timeout can put the display first.
    gallery()->sendToBack(gallery()->playButton());
    // Invoking a signal by name emits it, so the timer's slots run at once.
    QMetaObject::invokeMethod(m_window->sendToBackTimer(), "timeout"); // as if the second had passed
    EXPECT_EQ(gallery()->zOrder().first(), display);
    EXPECT_FALSE(m_window->sendToBackTimer()->isActive());
}

// Checks that the tips menu item renames tips.txt to tips2.txt when switched off and back when
// switched on.
TEST_F(MainWindowTest, TipsSwitchRenamesTheTipsFile)
{
    QAction *item = m_window->showTipsOnStartupAction();
    // Neither file: only the check mark changes.
    item->setChecked(true);
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());

    // With only tips.txt there, switching off renames it to tips2.txt, and switching on renames it
    // back.
    writeFile(appPath(u"tips.txt"_s), "One tip\n");
    item->trigger();
    EXPECT_FALSE(QFileInfo::exists(appPath(u"tips.txt"_s)));
    EXPECT_TRUE(QFileInfo::exists(appPath(u"tips2.txt"_s)));
    item->trigger();
    EXPECT_TRUE(QFileInfo::exists(appPath(u"tips.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(appPath(u"tips2.txt"_s)));

    // With both files there, the rename fails quietly and the tips keep showing.
    writeFile(appPath(u"tips2.txt"_s), "Old\n");
    item->trigger();
    // The check mark still flips although tips.txt stays in place.
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(QFileInfo::exists(appPath(u"tips.txt"_s)));
}

// Checks that Help opens the local help page, and that Online Help and Contact Us open https
// pages.
TEST_F(MainWindowTest, HelpCommandsOpenTheHelpPageAndTheWebPages)
{
    writeFile(appPath(u"help.html"_s), "<html></html>");
    m_window->actionHelp()->trigger();
    m_window->actionOnlineHelp()->trigger();
    m_window->actionContactUs()->trigger();
    // m_opened records the URLs handed to the desktop. The help file is compared by canonical
    // path, so links and "." parts do not matter.
    ASSERT_EQ(m_opened->urls.size(), 3);
    EXPECT_EQ(QFileInfo(m_opened->urls[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(appPath(u"help.html"_s)).canonicalFilePath());
    EXPECT_EQ(m_opened->urls[1].scheme(), u"https"_s);
    EXPECT_EQ(m_opened->urls[2].scheme(), u"https"_s);
}

// Checks that Help shows the page in its own window when nothing can open pages, without showing
// an error.
TEST_F(MainWindowTest, HelpWithoutABrowserOpensInAWindowOfItsOwn)
{
    writeFile(appPath(u"help.html"_s), "<html><body><h1>Getting started</h1></body></html>");
    delete m_opened; // nothing on this desktop opens pages
    m_opened = nullptr;
    m_window->actionHelp()->trigger();
    // The help page is shown in a child named helpBrowser.
    auto *browser = m_window->findChild<QTextBrowser *>(u"helpBrowser"_s);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->window()->isVisible());
    EXPECT_TRUE(browser->toPlainText().contains(u"Getting started"_s));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// Checks that position and size are stored when the window closes and restored by the next window.
TEST_F(MainWindowTest, WindowPositionAndSizeAreKeptForTheNextRun)
{
    m_window->move(123, 77);
    m_window->resize(720, 540);
    // Lets the window system apply the move and resize. The values actually obtained are read
    // back, because the platform may adjust them.
    QCoreApplication::processEvents();
    const QPoint where = m_window->pos();
    const QSize size = m_window->size();
    // Closing writes the position under the window key.
    m_window->close();
    SettingsStore store;
    EXPECT_EQ(store.readInt(MainWindow::windowKey(), u"Left"_s, -1), where.x());
    EXPECT_EQ(store.readInt(MainWindow::windowKey(), u"Top"_s, -1), where.y());

    MainWindow next;
    EXPECT_EQ(next.pos(), where);
    EXPECT_EQ(next.size(), size);
}

// Checks that the arrow keys move the selected component by one pixel only when the canvas has
// focus, and not when a text box, the gallery or the Photo Albums window takes them.
TEST_F(MainWindowTest, ArrowKeysNudgeTheSelectedComponentOnlyWhenItHasTheFocus)
{
    // Key events reach the nudge handling only in an active window.
    ASSERT_TRUE(activate());
    GalleryButton *button = gallery()->playButton();
    const QPoint start = button->bounds().topLeft();

    // Nothing selected: nothing moves.
    QTest::keyClick(m_window.get(), Qt::Key_Left);
    EXPECT_EQ(button->bounds().topLeft(), start);

    gallery()->select(button, true);
    // Selecting a component gives the canvas the focus.
    ASSERT_EQ(QApplication::focusWidget(), m_window->canvas());
    struct Step { Qt::Key key; QPoint moved; };
    // Cumulative offsets of one pixel per press: Left (-1,0), Up (-1,-1), Right (0,-1), Down
    // (0,0), Down (0,1).
    const Step steps[] = {{Qt::Key_Left, {-1, 0}}, {Qt::Key_Up, {-1, -1}}, {Qt::Key_Right, {0, -1}},
                          {Qt::Key_Down, {0, 0}}, {Qt::Key_Down, {0, 1}}};
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(button->bounds().topLeft(), start + step.moved);
    }
    const QPoint settled = button->bounds().topLeft();

    // A text box of the main window has the focus: the key is the text box's.
    QSpinBox *width = m_window->gallerySettingsPanel()->widthEdit();
    // The settings tab must be current for its spin box to take the focus.
    m_window->panelTabs()->setCurrentIndex(0);
    width->setFocus();
    ASSERT_TRUE(width->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(button->bounds().topLeft(), settled);

    // The gallery itself has the focus: it does not move, neither does the old selection.
    gallery()->select(gallery(), true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(button->bounds().topLeft(), settled);
    // The gallery itself stays at the origin.
    EXPECT_EQ(gallery()->bounds().topLeft(), QPoint(0, 0));

    // While the Photo Albums window is visible it takes the arrow keys.
    gallery()->select(button, true);
    int albumsKeys = 0;
    // Returning true marks the key as taken by the albums window, so the component does not move.
    m_window->nudgeKeys()->setAlbumsWindowHandler([&albumsKeys](int) { ++albumsKeys; return true; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(button->bounds().topLeft(), settled);
    EXPECT_EQ(albumsKeys, 1);
    // An empty function removes the handler, and the next Right moves the button by one pixel
    // again.
    m_window->nudgeKeys()->setAlbumsWindowHandler({});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(button->bounds().topLeft(), settled + QPoint(1, 0));
}

TEST_F(MainWindowTest, ArrowKeysDoNothingWhileAnotherWindowIsActive)
{
    ASSERT_TRUE(activate());
    GalleryButton *button = gallery()->playButton();
    gallery()->select(button, true);
    const QPoint start = button->bounds().topLeft();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // handle reports that it did not take the key, and nothing moves.
    EXPECT_FALSE(m_window->nudgeKeys()->handle(Qt::Key_Left));
    EXPECT_EQ(button->bounds().topLeft(), start);
}

// After closing there is no gallery: commands that need one do nothing, and saveQuery returns true
// with nothing to ask.
TEST_F(MainWindowTest, CommandsWithoutAGalleryDoNothing)
{
    m_window->close();
    ASSERT_EQ(gallery(), nullptr);
    m_window->actionSaveAs()->trigger();
    m_window->actionPublish()->trigger();
    m_window->actionPreview()->trigger();
    m_window->actionShowReqFiles()->trigger();
    EXPECT_TRUE(m_window->saveQuery());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// Uses the base fixture, so each test writes the tips file before any window exists.
class TipsAtStartTest : public WindowTest
{
};

TEST_F(TipsAtStartTest, FirstShowShowsATipOrUnchecksTheMenuItem)
{
    {
        // Without a tips file, the first show unchecks the menu item and opens no tips dialog.
        MainWindow window;
        window.show();
        // The tip comes once the window is on the screen, not during its show event.
        QTRY_VERIFY(!window.showTipsOnStartupAction()->isChecked());
        EXPECT_EQ(window.tipsDialog(), nullptr);
    }
    writeFile(appPath(u"tips.txt"_s), "First\nSecond\nLast\n");
    MainWindow window;
    window.show();
    // Still null straight after show(); the dialog only appears once events are processed.
    EXPECT_EQ(window.tipsDialog(), nullptr);
    QTRY_VERIFY(window.tipsDialog() != nullptr);
    EXPECT_TRUE(window.tipsDialog()->isVisible());
    EXPECT_TRUE(window.showTipsOnStartupAction()->isChecked());
    EXPECT_NE(window.tipsDialog()->currentTip(), u"Last"_s);
}

} // namespace

namespace {

// Checks the about dialog's labels and its project link.
class AboutWindowTest : public WindowTest
{
};

TEST_F(AboutWindowTest, ShowsNameVersionAndOpensTheProjectPage)
{
    AboutDialog about;
    QStringList texts;
    for (QLabel *label : about.findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(u"Fotovia"_s));
    EXPECT_TRUE(texts.contains(u"Version 3.5"_s));
    // Simulates a click on the link. Exactly that page must be handed to the desktop.
    emit about.linkLabel()->linkActivated(ProjectLinks::homePage());
    ASSERT_EQ(m_opened->urls.size(), 1);
    EXPECT_EQ(m_opened->urls[0], QUrl(ProjectLinks::homePage()));
}

} // namespace
