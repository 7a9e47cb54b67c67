/*
 * Checks that edits made through the main window become undo steps in the gallery's EditHistory,
 * and that undo and redo restore both the gallery and the panels that show it. The edits covered
 * are canvas drags, arrow-key nudges, handle resizes and panel widgets. Each test drives the real
 * widgets with QTest mouse and key events or panel setters, then reads history()->count(),
 * component bounds and action state. SetUp writes two sound files under the app path before the
 * window is created and waits until the window is exposed. TearDown clears the modified flag and
 * only then destroys the window.
 */
#include "WindowTestSupport.h"

#include "support/TestSupport.h"
#include "Album.h"
#include "ColorButton.h"
#include "ComponentPanel.h"
#include "EditHistory.h"
#include "FileDialog.h"
#include "GalleryButton.h"
#include "GalleryCanvas.h"
#include "GallerySettingsPanel.h"
#include "ImageDisplay.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "NudgeKeyFilter.h"
#include "ThumbnailStrip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class UndoTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // An ASSERT failing in the base SetUp ends it early, so no files are written and no window
        // is made.
        if (HasFatalFailure())
            return;
        writeFile(appPath(u"mouseover sounds/default.mp3"_s), "click");
        writeFile(appPath(u"background sounds/butteryLoop1.mp3"_s), "loop");
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // Every helper below goes through gallery(), so a missing gallery stops the test here.
        ASSERT_NE(gallery(), nullptr);
    }
    void TearDown() override
    {
        // Clearing the flag first means the window is always destroyed with an unmodified gallery,
        // whatever state the test left behind.
        if (GalleryDocument *gallery = m_window->gallery())
            gallery->setModified(false);
        m_window.reset();
        WindowTest::TearDown();
    }

    GalleryDocument *gallery() const { return m_window->gallery(); }
    EditHistory *history() const { return gallery()->history(); }
    GalleryCanvas *canvas() const { return m_window->canvas(); }
    ComponentPanel *panel() const { return m_window->componentPanel(); }

    // A press, several moves and a release, as a hand would do it.
    void drag(QPoint from, QPoint by)
    {
        // Each move goes to from + by * step / 4, so by (40, -60) visits offsets (10, -15), (20,
        // -30), (30, -45) and (40, -60). The last move already reaches the release point.
        QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(canvas(), from + by * step / 4);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, from + by);
    }

    QRect handle(HitZone zone) const
    {
        const auto handles = canvas()->handles();
        for (const auto &[handleZone, rect] : handles) {
            if (handleZone == zone)
                return rect;
        }
        return QRect();
    }

    void saveTo(const QString &name)
    {
        // The file name is queued with FileDialog before Save is triggered.
        FileDialog::setNextFileName(tempPath(name));
        m_window->actionSave()->trigger();
    }

    std::unique_ptr<MainWindow> m_window;
};

TEST_F(UndoTest, EditMenuOffersUndoAndRedoWithTheStandardKeys)
{
    // contains() means other shortcuts may sit beside the standard ones.
    EXPECT_TRUE(m_window->actionUndo()->shortcuts().contains(QKeySequence(u"Ctrl+Z"_s)));
    EXPECT_TRUE(m_window->actionRedo()->shortcuts().contains(QKeySequence(u"Ctrl+Shift+Z"_s)));
    EXPECT_FALSE(m_window->actionUndo()->isEnabled()) << "a fresh gallery has nothing to undo";
    EXPECT_FALSE(m_window->actionRedo()->isEnabled());
}

TEST_F(UndoTest, ADragIsOneStepUndoneAndRedoneByMenuAndKeys)
{
    GalleryButton *button = gallery()->playButton();
    const QRect start = button->bounds();
    // The press lands 12 px in from the corner of the 25×25 button, inside its body.
    drag(start.topLeft() + QPoint(12, 12), QPoint(40, -60));
    const QRect moved = start.translated(40, -60);
    ASSERT_EQ(button->bounds(), moved);
    EXPECT_EQ(history()->count(), 1) << "every mouse move of one drag is one step";
    // The action text carries the name of the top step, with its & mnemonic.
    EXPECT_EQ(m_window->actionUndo()->text(), u"&Undo Move"_s);

    m_window->actionUndo()->trigger();
    EXPECT_EQ(button->bounds(), start);
    m_window->actionRedo()->trigger();
    EXPECT_EQ(button->bounds(), moved);

    // The keys, with the canvas holding the focus.
    m_window->activateWindow();
    // Key clicks reach the focused widget, so the window must be active before the canvas takes
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    canvas()->setFocus();
    QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(button->bounds(), start);
    QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(button->bounds(), moved);

    // A second drag is a second step.
    drag(moved.topLeft() + QPoint(12, 12), QPoint(5, 5));
    EXPECT_EQ(history()->count(), 2);
    m_window->actionUndo()->trigger();
    EXPECT_EQ(button->bounds(), moved);
}

TEST_F(UndoTest, AResizeDragOfTheGalleryIsUndone)
{
    // x 498 sits at the right edge of the 500-wide gallery, so pulling it 60 px right gives a
    // width of 560.
    drag(QPoint(498, 200), QPoint(60, 0));
    ASSERT_EQ(gallery()->width(), 560);
    m_window->actionUndo()->trigger();
    EXPECT_EQ(gallery()->bounds(), QRect(0, 0, 500, 462));
    EXPECT_EQ(canvas()->size(), QSize(500, 462));
    // Undo must also refresh the width field, not only the model.
    EXPECT_EQ(m_window->gallerySettingsPanel()->widthEdit()->value(), 500) << "the panel shows the undone width";
}

TEST_F(UndoTest, NudgesOfOneComponentInARowAreOneStep)
{
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    GalleryButton *button = gallery()->soundsButton();
    const QRect start = button->bounds();
    gallery()->select(button, true);
    // Selecting with the second argument true is expected to hand focus to the canvas. The key
    // clicks below depend on that.
    ASSERT_EQ(QApplication::focusWidget(), canvas());
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up})
        QTest::keyClick(canvas(), key);
    ASSERT_EQ(button->bounds(), start.translated(-2, -1));
    EXPECT_EQ(history()->count(), 1);

    // Another component's nudges are a step of their own.
    GalleryButton *other = gallery()->playButton();
    gallery()->select(other, true);
    QTest::keyClick(canvas(), Qt::Key_Right);
    EXPECT_EQ(history()->count(), 2);

    history()->undo();
    history()->undo();
    EXPECT_EQ(button->bounds(), start);
}

TEST_F(UndoTest, AColourChangeInThePanelIsUndoneAndThePanelFollows)
{
    GalleryButton *button = gallery()->playButton();
    gallery()->select(button, true);
    ASSERT_TRUE(panel()->isVisible());
    const FillStyle before = button->fillStyle();
    ASSERT_FALSE(before.solid) << "the play button starts transparent";

    // Setting a colour on a transparent button also switches on solid fill. Both changes are
    // recorded as one step, so undo restores the whole FillStyle.
    panel()->backgroundColorButton()->setColor(rgbColor(10, 20, 30));
    ASSERT_EQ(button->fillColor(), rgbColor(10, 20, 30));
    ASSERT_TRUE(button->solidFill());
    EXPECT_EQ(history()->count(), 1) << "the colour and the fill it switches on are one step";

    m_window->actionUndo()->trigger();
    EXPECT_EQ(button->fillStyle(), before) << "the fill switches come back too";
    EXPECT_TRUE(panel()->transparentBox()->isChecked());
    EXPECT_EQ(panel()->backgroundColorButton()->color(), before.fillColor);

    m_window->actionRedo()->trigger();
    EXPECT_EQ(button->fillColor(), rgbColor(10, 20, 30));
    EXPECT_TRUE(button->solidFill());
    EXPECT_FALSE(panel()->transparentBox()->isChecked());
}

TEST_F(UndoTest, PanelChangesAreStepsAndTypingIsOne)
{
    GalleryButton *button = gallery()->albumsButton();
    gallery()->select(button, true);
    panel()->textRadio()->setChecked(true);
    ASSERT_TRUE(button->showText());
    QLineEdit *textOn = panel()->textOnEdit();
    textOn->setFocus();
    // selectAll makes the typed text replace "Show Albums". The six characters become one step,
    // not six.
    textOn->selectAll();
    QTest::keyClicks(textOn, u"Albums"_s);
    ASSERT_EQ(button->text(), u"Albums"_s);
    panel()->borderColorButton()->setColor(rgbColor(1, 2, 3));
    ImageDisplay *display = gallery()->imageDisplay();
    gallery()->select(display, true);
    const bool keep = display->keepAspect();
    panel()->keepProportionsBox()->setChecked(!keep);
    ASSERT_EQ(display->keepAspect(), !keep);
    m_window->gallerySettingsPanel()->slideshowSpeedEdit()->setValue(9);
    // The field's value is scaled by 24, so 9 is stored as 216. The first undo brings back the
    // starting value of 100.
    ASSERT_EQ(gallery()->slideshowSpeed(), 9 * 24);
    // Text mode, the typing, the border colour, the proportions, the speed.
    EXPECT_EQ(history()->count(), 5);

    history()->undo();
    EXPECT_EQ(gallery()->slideshowSpeed(), 100);
    history()->undo();
    EXPECT_EQ(display->keepAspect(), keep);
    // Undoing runs newest first: this undo removes the border colour and the next one removes the
    // typing.
    history()->undo();
    history()->undo();
    EXPECT_EQ(button->text(), u"Show Albums"_s) << "the whole typing at once";
    history()->undo();
    EXPECT_FALSE(button->showText());
}

TEST_F(UndoTest, PositionAndSizeFieldsMoveAndResizeAndFollowDrags)
{
    GalleryButton *button = gallery()->playButton();
    gallery()->select(button, true);
    EXPECT_EQ(panel()->xField()->value(), button->left());
    EXPECT_EQ(panel()->yField()->value(), button->top());
    EXPECT_EQ(panel()->widthField()->value(), 25);
    EXPECT_EQ(panel()->heightField()->value(), 25);
    EXPECT_TRUE(panel()->heightField()->isEnabled());

    panel()->xField()->setValue(100);
    panel()->yField()->setValue(50);
    panel()->widthField()->setValue(80);
    panel()->heightField()->setValue(30);
    EXPECT_EQ(button->bounds(), QRect(100, 50, 80, 30));
    // Each of the four field edits is its own step.
    EXPECT_EQ(history()->count(), 4);

    // (120, 60) lies inside the new bounds (100, 50, 80, 30), so the drag moves the button by (10,
    // 20).
    drag(QPoint(120, 60), QPoint(10, 20));
    EXPECT_EQ(button->bounds(), QRect(110, 70, 80, 30));
    EXPECT_EQ(panel()->xField()->value(), 110);
    EXPECT_EQ(panel()->yField()->value(), 70);
    m_window->actionUndo()->trigger();
    EXPECT_EQ(panel()->xField()->value(), 100) << "the fields follow undo";

    // The display's height follows its width; its field cannot be typed in.
    ImageDisplay *display = gallery()->imageDisplay();
    gallery()->select(display, true);
    EXPECT_FALSE(panel()->heightField()->isEnabled());
    panel()->widthField()->setValue(401);
    // A width of 401 gives a height of 401 / 4 * 3 = 300 in integer arithmetic.
    EXPECT_EQ(display->bounds().size(), QSize(401, 300));
    EXPECT_EQ(panel()->heightField()->value(), 300);
}

TEST_F(UndoTest, HandlesSitOnTheSelectionAndResizeTheDisplayAtFourToThree)
{
    EXPECT_TRUE(canvas()->handles().isEmpty()) << "no selection, no handles";
    GalleryButton *button = gallery()->playButton();
    gallery()->select(button, true);
    EXPECT_EQ(canvas()->handles().size(), 8);
    // A handle reaches past the button's edge, and pulls from there.
    const QRect bottomRight = handle(HitZone::BottomRight);
    // The bottom-right corner of the handle rectangle lies outside the button. This shows the
    // handle overhangs the edge and still takes the press.
    const QPoint outside = bottomRight.bottomRight();
    ASSERT_FALSE(button->bounds().contains(outside));
    EXPECT_EQ(canvas()->zoneAt(outside), HitZone::BottomRight);
    drag(outside, QPoint(10, 5));
    // The button started at 25×25 with its top-left at (462, 375). Pulling the corner by (10, 5)
    // makes it 35×30 without moving that top-left.
    EXPECT_EQ(button->bounds(), QRect(462, 375, 35, 30));

    ImageDisplay *display = gallery()->imageDisplay();
    gallery()->select(display, true);
    ASSERT_EQ(display->bounds(), QRect(10, 10, 480, 360));
    EXPECT_TRUE(handle(HitZone::Top).isNull()) << "the height is no handle of its own";
    // Pulling by (-80, -10) makes the width 400. The height then follows the width at 400 / 4 * 3
    // = 300, and the -10 is ignored. The top-left stays at (10, 10).
    drag(handle(HitZone::BottomRight).center(), QPoint(-80, -10));
    EXPECT_EQ(display->bounds(), QRect(10, 10, 400, 300));
    // A top corner keeps the bottom edge where it was.
    drag(handle(HitZone::TopLeft).center(), QPoint(-8, 0));
    // The bottom edge stays at 310. The width grows by 8 to 408, the height becomes 306, the top
    // becomes 310 - 306 = 4 and the left becomes 10 - 8 = 2.
    EXPECT_EQ(display->bounds(), QRect(2, 4, 408, 306));
    EXPECT_EQ(display->width() / 4 * 3, display->height());
    // Pulled downwards, the corner widens the display as well.
    drag(handle(HitZone::BottomLeft).center(), QPoint(0, 30));
    // The height grows by 30 to 336, and the width follows at 336 * 4 / 3 = 448. The right edge
    // stays at 410, so the left becomes 410 - 448 = -38.
    EXPECT_EQ(display->bounds(), QRect(-38, 4, 448, 336));

    // The three undos reverse only the three display resizes. The button's resize stays.
    history()->undo();
    history()->undo();
    history()->undo();
    EXPECT_EQ(display->bounds(), QRect(10, 10, 480, 360));
}

TEST_F(UndoTest, UndoingBackToTheSavedStateClearsTheModifiedMarker)
{
    // Saving marks the current state as the one that undo and redo compare against.
    saveTo(u"saved.xml"_s);
    ASSERT_FALSE(gallery()->modified());
    ASSERT_FALSE(m_window->isWindowModified());

    GalleryButton *button = gallery()->playButton();
    // The history is now one step past the saved state, so undoing that step returns to it.
    drag(button->bounds().topLeft() + QPoint(12, 12), QPoint(30, 0));
    EXPECT_TRUE(m_window->isWindowModified());
    m_window->actionUndo()->trigger();
    EXPECT_FALSE(gallery()->modified());
    EXPECT_FALSE(m_window->isWindowModified());
    m_window->actionRedo()->trigger();
    EXPECT_TRUE(gallery()->modified());
    EXPECT_TRUE(m_window->isWindowModified());

    // Saved after the step (in place now): undoing it is a change from the saved gallery.
    m_window->actionSave()->trigger();
    EXPECT_FALSE(m_window->isWindowModified());
    // After the save, the saved state includes the step, so undoing it counts as a change.
    m_window->actionUndo()->trigger();
    EXPECT_TRUE(m_window->isWindowModified());
    m_window->actionRedo()->trigger();
    EXPECT_FALSE(m_window->isWindowModified());

    // A change with no step of its own (an album's name) keeps the gallery modified.
    gallery()->select(button, true);
    panel()->borderColorButton()->setColor(rgbColor(9, 9, 9));
    // The album rename is not recorded in the history. Undoing the border colour therefore cannot
    // return to the saved gallery.
    gallery()->thumbnailStrip()->albums().first()->setName(u"Renamed"_s);
    m_window->actionUndo()->trigger();
    EXPECT_TRUE(gallery()->modified());
    EXPECT_TRUE(m_window->isWindowModified());
}

TEST_F(UndoTest, NewAndOpenStartWithAnEmptyHistory)
{
    drag(gallery()->playButton()->bounds().topLeft() + QPoint(12, 12), QPoint(30, 0));
    saveTo(u"first.xml"_s);
    ASSERT_TRUE(m_window->actionUndo()->isEnabled());
    // New empties the history even though the previous gallery had a step to undo.
    m_window->actionNew()->trigger();
    EXPECT_FALSE(m_window->actionUndo()->isEnabled());

    // openFile returns false on failure, which stops the test here.
    ASSERT_TRUE(m_window->openFile(tempPath(u"first.xml"_s)));
    EXPECT_FALSE(m_window->actionUndo()->isEnabled());
    EXPECT_FALSE(m_window->isWindowModified());
    drag(gallery()->playButton()->bounds().topLeft() + QPoint(12, 12), QPoint(-30, 0));
    // The history starts at the opened file, so undoing the only drag returns to the saved state.
    m_window->actionUndo()->trigger();
    EXPECT_FALSE(m_window->isWindowModified()) << "the opened file is the saved state";
}

} // namespace
