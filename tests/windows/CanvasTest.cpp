/*
 * GUI tests of GalleryCanvas on a freshly reset GalleryDocument: selection by clicking, moving by
 * dragging, resizing from edge zones with their cursor shapes, resizing the gallery, focus, and
 * the accessibility tree. Every expected number comes from the new gallery's default layout: the
 * gallery is 500 by 462, the image display is 480 by 360 at (10, 10), and the play button is 25 by
 * 25 at (462, 375). Each test gets its own document and canvas from SetUp, and TearDown destroys
 * them again.
 */
#include "WindowTestSupport.h"

#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryCanvas.h"
#include "GalleryDocument.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class CanvasTest : public WindowTest
{
protected:
    // Stops if the base fixture already failed fatally. The canvas must be exposed before any test
    // starts, or QTest mouse events may not reach it.
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        m_gallery = std::make_unique<GalleryDocument>();
        m_gallery->resetAsNewGallery();
        m_canvas = std::make_unique<GalleryCanvas>();
        m_canvas->setGallery(m_gallery.get());
        m_canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_canvas.get()));
    }
    void TearDown() override
    {
        // The canvas goes before the gallery it was given as a raw pointer.
        m_canvas.reset();
        m_gallery.reset();
        WindowTest::TearDown();
    }

    // A press, a move in two steps and a release, as a hand would do it.
    void Drag(QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(m_canvas.get(), button, {}, from);
        QTest::mouseMove(m_canvas.get(), from + by / 2);
        QTest::mouseMove(m_canvas.get(), from + by);
        QTest::mouseRelease(m_canvas.get(), button, {}, from + by);
    }

    // Turns a point in an object's own coordinates into canvas coordinates. For example,
    // inside(playButton, 12, 12) is (474, 387), the button's middle, outside its edge zones.
    static QPoint inside(const CanvasObject *object, int x, int y)
    {
        return object->bounds().topLeft() + QPoint(x, y);
    }

    std::unique_ptr<GalleryDocument> m_gallery;
    std::unique_ptr<GalleryCanvas> m_canvas;
};

TEST_F(CanvasTest, FollowsTheGallerysSize)
{
    EXPECT_EQ(m_canvas->size(), QSize(500, 462));
    QSignalSpy resized(m_canvas.get(), &GalleryCanvas::gallerySizeChanged);
    m_gallery->setWidth(640);
    EXPECT_EQ(m_canvas->size(), QSize(640, 462));
    // One width change sends exactly one gallerySizeChanged.
    EXPECT_EQ(resized.count(), 1);
}

TEST_F(CanvasTest, ClickSelectsTheTopmostObjectUnderThePointer)
{
    GalleryButton *button = m_gallery->playButton();
    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, inside(button, 12, 12));
    EXPECT_EQ(m_gallery->selectedObject(), button);
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(button->bounds().topLeft(), QPoint(462, 375));

    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, inside(m_gallery->imageDisplay(), 200, 100));
    EXPECT_EQ(m_gallery->selectedObject(), m_gallery->imageDisplay());
    EXPECT_FALSE(button->selected());

    // The gallery's own background, between the components.
    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, QPoint(250, 372));
    EXPECT_EQ(m_gallery->selectedObject(), m_gallery.get());

    // Only the left button selects.
    QTest::mouseClick(m_canvas.get(), Qt::RightButton, {}, inside(button, 12, 12));
    EXPECT_EQ(m_gallery->selectedObject(), m_gallery.get());
    // Selecting leaves the document unmodified.
    EXPECT_FALSE(m_gallery->modified());
}

TEST_F(CanvasTest, HiddenComponentsCannotBeClicked)
{
    GalleryButton *button = m_gallery->albumsButton();
    button->setVisible(false);
    // objectAt skips the hidden button and finds the gallery behind it.
    EXPECT_EQ(m_canvas->objectAt(inside(button, 12, 12)), m_gallery.get());
}

TEST_F(CanvasTest, DragMovesFreelyAndSelects)
{
    GalleryButton *button = m_gallery->playButton();
    const QList<CanvasObject *> zOrder = m_gallery->zOrder();
    Drag(inside(button, 12, 12), QPoint(15, -40));
    // Grabbed in its middle, the button moves instead of resizing: (462, 375) plus (15, -40) gives
    // (477, 335), and its size stays the same.
    EXPECT_EQ(button->bounds(), QRect(462 + 15, 375 - 40, 25, 25));
    EXPECT_EQ(m_gallery->selectedObject(), button);
    EXPECT_EQ(m_gallery->zOrder(), zOrder) << "a button keeps its place in the z-order";

    // No snapping and no keeping inside the gallery.
    Drag(inside(button, 12, 12), QPoint(100, 50));
    // The button ends at x 577, past the gallery's width of 500, so nothing keeps it inside.
    EXPECT_EQ(button->bounds().topLeft(), QPoint(462 + 15 + 100, 375 - 40 + 50));
}

TEST_F(CanvasTest, DragOfTheImageDisplayPutsItBehindTheOthers)
{
    ImageDisplay *display = m_gallery->imageDisplay();
    // Sending the play button to the back means the display is no longer first in the z-order, so
    // the drag has to bring it there.
    m_gallery->sendToBack(m_gallery->playButton());
    ASSERT_NE(m_gallery->zOrder().first(), display);
    Drag(inside(display, 200, 100), QPoint(5, 7));
    // (10, 10) plus (5, 7).
    EXPECT_EQ(display->bounds().topLeft(), QPoint(15, 17));
    EXPECT_EQ(m_gallery->zOrder().first(), display);
    EXPECT_EQ(m_gallery->selectedObject(), display);
}

TEST_F(CanvasTest, OtherButtonsAndTheGalleryDoNotMove)
{
    GalleryButton *button = m_gallery->playButton();
    Drag(inside(button, 12, 12), QPoint(30, 30), Qt::RightButton);
    EXPECT_EQ(button->bounds().topLeft(), QPoint(462, 375));
    // A fresh gallery has nothing selected, and a right-button drag leaves it that way.
    EXPECT_EQ(m_gallery->selectedObject(), nullptr);

    // The gallery is not movable; its client area drags nothing.
    Drag(QPoint(250, 372), QPoint(40, 40));
    EXPECT_EQ(m_gallery->bounds(), QRect(0, 0, 500, 462));
}

// One row of the edge table: the case name, where the button is grabbed, the drag offset, the
// expected bounds, and the cursor shown while hovering at the grab point.
struct EdgeCase
{
    const char *name;
    QPoint grab;   // in the button's own coordinates (25 x 25 at 462, 375)
    QPoint by;
    QRect result;
    Qt::CursorShape cursor;
};

// Lets gtest show the case name instead of raw bytes in its messages.
std::ostream &operator<<(std::ostream &out, const EdgeCase &c)
{
    return out << c.name;
}

class CanvasEdgeTest : public CanvasTest, public ::testing::WithParamInterface<EdgeCase>
{
};

TEST_P(CanvasEdgeTest, ResizesFromTheEdgeTheOppositeOneStays)
{
    const EdgeCase c = GetParam();
    GalleryButton *button = m_gallery->playButton();
    // Hovers first, so the cursor is checked before any button is pressed.
    QTest::mouseMove(m_canvas.get(), inside(button, c.grab.x(), c.grab.y()));
    EXPECT_EQ(m_canvas->cursor().shape(), c.cursor);
    Drag(inside(button, c.grab.x(), c.grab.y()), c.by);
    EXPECT_EQ(button->bounds(), c.result);
}

// Only the grabbed edges follow the drag. For "left", grabbing at x 2 and dragging by -10 moves x
// from 462 to 452 and widens the button to 35, so its right edge stays at 487. For
// "narrowedToOnePixel", 25 - 60 would be negative, and the width stops at 1. The lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(Zones, CanvasEdgeTest, ::testing::Values(
    EdgeCase{"right", {23, 12}, {10, 3}, QRect(462, 375, 35, 25), Qt::SizeHorCursor},
    EdgeCase{"left", {2, 12}, {-10, 3}, QRect(452, 375, 35, 25), Qt::SizeHorCursor},
    EdgeCase{"top", {12, 1}, {4, -6}, QRect(462, 369, 25, 31), Qt::SizeVerCursor},
    EdgeCase{"bottom", {12, 23}, {4, 6}, QRect(462, 375, 25, 31), Qt::SizeVerCursor},
    EdgeCase{"bottomRight", {23, 23}, {5, 6}, QRect(462, 375, 30, 31), Qt::SizeFDiagCursor},
    EdgeCase{"topLeft", {1, 1}, {-5, -6}, QRect(457, 369, 30, 31), Qt::SizeFDiagCursor},
    EdgeCase{"topRight", {23, 1}, {5, -6}, QRect(462, 369, 30, 31), Qt::SizeBDiagCursor},
    EdgeCase{"bottomLeft", {1, 23}, {-5, 6}, QRect(457, 375, 30, 31), Qt::SizeBDiagCursor},
    EdgeCase{"narrowedToOnePixel", {23, 12}, {-60, 0}, QRect(462, 375, 1, 25), Qt::SizeHorCursor},
    EdgeCase{"client", {12, 12}, {3, 4}, QRect(465, 379, 25, 25), Qt::ArrowCursor}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasTest, ImageDisplayResizesByItsSidesAndKeepsFourToThree)
{
    ImageDisplay *display = m_gallery->imageDisplay();
    ASSERT_EQ(display->bounds(), QRect(10, 10, 480, 360));
    // Grabbing the right side at x 478 and dragging by -80 gives a width of 400. The height
    // follows at 4:3 to 300, and the top-left stays put.
    Drag(inside(display, 478, 100), QPoint(-80, 0));
    EXPECT_EQ(display->bounds(), QRect(10, 10, 400, 300));
    // The left side dragged by -8 gives x 2 and width 408, so the height is 306. The drag's 30
    // pixels down are ignored.
    Drag(inside(display, 1, 100), QPoint(-8, 30));
    EXPECT_EQ(display->bounds(), QRect(2, 10, 408, 306));
    // Its top edge is no resize zone: pressing there moves it.
    Drag(inside(display, 200, 1), QPoint(0, 5));
    EXPECT_EQ(display->bounds(), QRect(2, 15, 408, 306));
}

TEST_F(CanvasTest, StripResizesByItsSides)
{
    ThumbnailStrip *strip = m_gallery->thumbnailStrip();
    const QRect start = strip->bounds();
    // Grabbed two pixels inside the right edge. Only the width grows, by 30.
    Drag(inside(strip, start.width() - 2, 40), QPoint(30, 0));
    EXPECT_EQ(strip->bounds(), QRect(start.x(), start.y(), start.width() + 30, start.height()));
}

TEST_F(CanvasTest, GalleryResizesFromItsEdges)
{
    // The right edge beside the image display, above the buttons.
    Drag(QPoint(498, 200), QPoint(60, 0));
    EXPECT_EQ(m_gallery->bounds(), QRect(0, 0, 560, 462));
    EXPECT_EQ(m_canvas->size(), QSize(560, 462));
    // Unlike selecting, resizing the gallery marks the document modified.
    EXPECT_TRUE(m_gallery->modified());
    EXPECT_EQ(m_gallery->imageDisplay()->bounds(), QRect(10, 10, 480, 360)) << "components stay";
}

TEST_F(CanvasTest, FocusFollowsTheSelection)
{
    m_gallery->select(m_gallery->soundsButton(), true);
    EXPECT_EQ(m_canvas->focusedObject(), m_gallery->soundsButton());
    m_gallery->select(m_gallery.get(), true);
    EXPECT_EQ(m_canvas->focusedObject(), m_gallery.get());
}

TEST_F(CanvasTest, ScreenReadersSeeTheComponentsWithTheirNamesAndPlaces)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_canvas.get());
    ASSERT_NE(face, nullptr);
    // The canvas is exposed as a Canvas with one child per visible component, in the order of the
    // table below. The child rects are in global screen coordinates.
    EXPECT_EQ(face->role(), QAccessible::Canvas);
    struct Expected
    {
        QString name;
        QAccessible::Role role;
        CanvasObject *object;
    };
    const Expected expected[] = {
        {u"Image display"_s, QAccessible::Graphic, m_gallery->imageDisplay()},
        {u"Play Slideshow"_s, QAccessible::Button, m_gallery->playButton()},
        {u"Audio Off"_s, QAccessible::Button, m_gallery->soundsButton()},
        {u"Show Albums"_s, QAccessible::Button, m_gallery->albumsButton()},
        {u"Thumbnail strip"_s, QAccessible::Pane, m_gallery->thumbnailStrip()},
    };
    ASSERT_EQ(face->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        QAccessibleInterface *child = face->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->text(QAccessible::Name), expected[i].name);
        EXPECT_EQ(child->role(), expected[i].role);
        EXPECT_EQ(child->parent(), face);
        EXPECT_EQ(face->indexOfChild(child), i);
        const QRect bounds = expected[i].object->bounds();
        EXPECT_EQ(child->rect(), QRect(m_canvas->mapToGlobal(bounds.topLeft()), bounds.size()));
        // Asking for the same child twice must give the same interface pointer, not a new one each
        // time.
        EXPECT_EQ(face->child(i), child) << "one interface per component";
    }

    // The selection, what lies under a point, and the place after a move.
    GalleryButton *button = m_gallery->playButton();
    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, inside(button, 12, 12));
    QAccessibleInterface *buttonFace = face->child(1);
    EXPECT_TRUE(buttonFace->state().selected);
    EXPECT_FALSE(face->child(0)->state().selected);
    // childAt takes global coordinates, so the point inside the button is mapped through
    // mapToGlobal.
    EXPECT_EQ(face->childAt(m_canvas->mapToGlobal(inside(button, 3, 3)).x(), m_canvas->mapToGlobal(inside(button, 3, 3)).y()),
              buttonFace);
    // Moving the button changes its interface's rect and description straight away, through the
    // same interface object.
    button->setBounds(100, 120, 40, 30);
    EXPECT_EQ(buttonFace->rect(), QRect(m_canvas->mapToGlobal(QPoint(100, 120)), QSize(40, 30)));
    EXPECT_EQ(buttonFace->text(QAccessible::Description), u"Left 100, top 120, 40 by 30 pixels"_s);

    // A hidden button is no child.
    m_gallery->soundsButton()->setVisible(false);
    // The hidden sounds button drops out, so "Show Albums" moves from index 3 to 2.
    EXPECT_EQ(face->childCount(), 4);
    EXPECT_EQ(face->child(2)->text(QAccessible::Name), u"Show Albums"_s);
}

} // namespace
