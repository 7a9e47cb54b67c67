/*
 * Tests EditHistory, the gallery's undo stack. It checks that steps sharing a series number merge
 * into one and that edits changing nothing record nothing. It checks that the display's 4:3 size
 * is kept through undo and redo, and that stepApplied is emitted only for undo and redo. It also
 * checks that the modified flag clears when undo or redo returns to the saved state. The fixture
 * starts from a new gallery and records border colour edits on the play button through assign,
 * which takes a getter and setter pair.
 */
#include "Album.h"
#include "EditHistory.h"
#include "GalleryButton.h"
#include "GalleryDocument.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class EditHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override { m_gallery.resetAsNewGallery(); }

    EditHistory &history() { return *m_gallery.history(); }
    // Series 0, the default, never merges, so each call with a new colour is its own step.
    void setColor(PackedColor color, int series = 0)
    {
        history().assign(u"Border Color"_s, m_gallery.playButton(), &StyledComponent::borderColor,
                         &StyledComponent::setBorderColor, color, series);
    }

    TestAppFolder m_app;
    GalleryDocument m_gallery;
};

TEST_F(EditHistoryTest, StepsOfOneSeriesAreOneAndAGestureBackToItsStartLeavesNone)
{
    GalleryButton *button = m_gallery.playButton();
    const QRect start = button->bounds();
    // newSeries gives an id that groups every later step passing it.
    const int drag = history().newSeries();
    for (int x = 1; x <= 5; ++x)
        history().setBounds(button, start.translated(x * 10, 0), u"Move"_s, drag);
    // Five moves in one series make one step, and undo returns to the start of the gesture rather
    // than to the fourth move.
    EXPECT_EQ(history().count(), 1);
    history().undo();
    EXPECT_EQ(button->bounds(), start);
    history().redo();
    EXPECT_EQ(button->bounds(), start.translated(50, 0));

    // A gesture that ends where it began.
    const int wander = history().newSeries();
    history().setBounds(button, start, u"Move"_s, wander);
    // This gesture ends at start + 50, where the button already was, so it adds no step and the
    // count stays 1.
    history().setBounds(button, start.translated(50, 0), u"Move"_s, wander);
    EXPECT_EQ(history().count(), 1);

    // Series 0 never merges; an edit that changes nothing records nothing.
    setColor(Colors::Red);
    setColor(Colors::Blue);
    setColor(Colors::Blue);
    // Red and the first Blue add one step each. The repeated Blue changes nothing and records
    // nothing: 1 + 2 = 3.
    EXPECT_EQ(history().count(), 3);
}

TEST_F(EditHistoryTest, TheDisplaysStepsHoldItsFourToThreeSize)
{
    ImageDisplay *display = m_gallery.imageDisplay();
    const QRect start = display->bounds();
    history().setBounds(display, QRect(10, 10, 401, 999), u"Resize"_s);
    // The requested height of 999 is replaced by the 4:3 height for width 401, which is 300.
    EXPECT_EQ(display->bounds(), QRect(10, 10, 401, 300));
    history().undo();
    EXPECT_EQ(display->bounds(), start);
    history().redo();
    EXPECT_EQ(display->bounds(), QRect(10, 10, 401, 300));
}

TEST_F(EditHistoryTest, UndoAndRedoAreAnnouncedPushesAreNot)
{
    QSignalSpy applied(&history(), &EditHistory::stepApplied);
    setColor(Colors::Red);
    // Pushing a step emits nothing; only the undo and the redo are announced.
    EXPECT_EQ(applied.count(), 0);
    history().undo();
    history().redo();
    EXPECT_EQ(applied.count(), 2);
}

TEST_F(EditHistoryTest, UndoBackToTheSavedStateUnmarksTheGalleryUnlessSomethingElseChanged)
{
    ASSERT_FALSE(m_gallery.modified());
    setColor(Colors::Red);
    EXPECT_TRUE(m_gallery.modified());
    EXPECT_TRUE(m_gallery.playButton()->modified());
    history().undo();
    EXPECT_FALSE(m_gallery.modified());
    EXPECT_FALSE(m_gallery.playButton()->modified());
    history().redo();
    EXPECT_TRUE(m_gallery.modified());

    // After this save, the state with the step applied is the clean one, so undo now marks the
    // gallery and redo unmarks it.
    m_gallery.clearModified(); // saved with the step done
    history().undo();
    EXPECT_TRUE(m_gallery.modified());
    history().redo();
    EXPECT_FALSE(m_gallery.modified());

    // An album change has no step: undoing the steps cannot reach the saved gallery.
    setColor(Colors::Blue);
    // The rename records no step, so undo cannot bring the gallery back to the saved state.
    m_gallery.thumbnailStrip()->albums().first()->setName(u"Elsewhere"_s);
    history().undo();
    EXPECT_TRUE(m_gallery.modified());

    // The next save is the unmodified state again.
    m_gallery.clearModified();
    setColor(Colors::Green);
    history().undo();
    EXPECT_FALSE(m_gallery.modified());
}

} // namespace
