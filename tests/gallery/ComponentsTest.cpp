/*
 * Tests the canvas components. It covers the resize bands of hit testing, and which edges of the
 * display and the strip resize them. It covers the mutual exclusion of a button's fill kinds,
 * modification tracking, the preview font's size mapping, the display's 4:3 height, and the
 * strip's derived height and picture box. It also checks how a button widens when its text is
 * shown, the working names of icons and picture files, and dragging and nudging. Each test gets a
 * fresh default GalleryDocument from the fixture and reaches the parts through its accessors.
 */
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"
#include "AppFolders.h"
#include "support/TestSupport.h"

#include <QFontMetrics>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class Components : public ::testing::Test
{
protected:
    TestAppFolder m_app;
    GalleryDocument m_gallery;
};

TEST_F(Components, HitTestBandsAndTheirOverlapOrder)
{
    struct Case { int w, h, x, y; HitZone zone; };
    // On a 100x50 object the left and top bands are x or y 0..4, and the right and bottom bands
    // start at w-4 and h-4 (x 96, y 46). On a 6x6 object a point can fall in all four bands. The
    // corners are then decided in the order TopLeft, TopRight, BottomRight, BottomLeft. For
    // example, (4,5) is in both the left and the right band and in the bottom band, and yields
    // BottomRight.
    const Case cases[] = {
        {100, 50, 4, 20, HitZone::Left},   {100, 50, 5, 20, HitZone::Client},
        {100, 50, 95, 20, HitZone::Client}, {100, 50, 96, 20, HitZone::Right},
        {100, 50, 50, 4, HitZone::Top},    {100, 50, 50, 45, HitZone::Client},
        {100, 50, 50, 46, HitZone::Bottom}, {100, 50, 0, 0, HitZone::TopLeft},
        {100, 50, 99, 0, HitZone::TopRight}, {100, 50, 99, 49, HitZone::BottomRight},
        {100, 50, 0, 49, HitZone::BottomLeft},
        // On tiny objects the bands overlap: the first rule wins.
        {6, 6, 4, 3, HitZone::TopLeft},    {6, 6, 5, 3, HitZone::TopRight},
        {6, 6, 4, 5, HitZone::BottomRight}, {6, 6, 0, 5, HitZone::BottomLeft},
        {8, 8, 2, 6, HitZone::BottomLeft}, {8, 8, 6, 6, HitZone::BottomRight},
    };
    CanvasObject object;
    for (const Case &c : cases) {
        object.setBounds(0, 0, c.w, c.h);
        EXPECT_EQ(object.hitTest(c.x, c.y), c.zone) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
    // With resizing off, even the corner pixel reports Client, so the object can only be moved.
    object.setResizable(false);
    EXPECT_EQ(object.hitTest(0, 0), HitZone::Client);
}

TEST_F(Components, DisplayAndStripAreResizedBySideEdgesOnly)
{
    for (CanvasObject *c : {static_cast<CanvasObject *>(m_gallery.imageDisplay()),
                                     static_cast<CanvasObject *>(m_gallery.thumbnailStrip())}) {
        const int w = c->width();
        // At y=0 these two report a side band where a plain object would report a corner.
        EXPECT_EQ(c->hitTest(4, 0), HitZone::Left);
        EXPECT_EQ(c->hitTest(w - 4, 0), HitZone::Right);
        // y=3 lies inside the top band of a plain object, yet both report Client, so their top and
        // bottom edges never start a resize.
        EXPECT_EQ(c->hitTest(w / 2, 3), HitZone::Client); // near the top edge it moves
        EXPECT_EQ(c->hitTest(w / 2, c->height() - 1), HitZone::Client);
    }
}

TEST_F(Components, ExclusiveFills)
{
    GalleryButton *b = m_gallery.playButton();
    using Step = std::function<void()>;
    struct Case { const char *name; std::vector<Step> steps; bool solid, gradient, picture; };
    // The cases run in order on the same button with no reset. Each one first sets its own
    // starting fill. Turning one fill on clears the other two, while turning one off leaves the
    // others as they are.
    const Case cases[] = {
        {"solid off leaves no fill", {[&] { b->setSolidFill(true); }, [&] { b->setSolidFill(false); }}, false, false, false},
        {"picture after gradient", {[&] { b->setGradientFill(true); }, [&] { b->setPictureFill(true); }}, false, false, true},
        {"solid after picture", {[&] { b->setPictureFill(true); }, [&] { b->setSolidFill(true); }}, true, false, false},
        {"gradient off touches nothing", {[&] { b->setSolidFill(true); }, [&] { b->setGradientFill(false); }}, true, false, false},
    };
    for (const Case &c : cases) {
        // Steps run in their listed order, since the outcome depends on which fill was set last.
        for (const Step &step : c.steps)
            step();
        EXPECT_EQ(b->solidFill(), c.solid) << c.name;
        EXPECT_EQ(b->gradientFill(), c.gradient) << c.name;
        EXPECT_EQ(b->pictureFill(), c.picture) << c.name;
    }
}

TEST_F(Components, EverySetterMarksTheComponentAndTheGalleryModified)
{
    // Each entry pairs a setter call with the component that must report modified afterwards, and
    // the gallery must report modified too.
    GalleryButton *b = m_gallery.soundsButton();
    ThumbnailStrip *s = m_gallery.thumbnailStrip();
    ImageDisplay *d = m_gallery.imageDisplay();
    const std::vector<std::pair<StyledComponent *, std::function<void()>>> setters = {
        {b, [&] { b->setFillColor(Colors::Red); }}, {b, [&] { b->setFillAlpha(5); }},
        {b, [&] { b->setGradientAngle(1); }}, {b, [&] { b->setShowBorder(true); }},
        {b, [&] { b->setMask(false); }}, {b, [&] { b->setFontSize(48); }},
        {b, [&] { b->setFontText(u"x"_s); }}, {b, [&] { b->setText(u"Go"_s); }},
        {b, [&] { b->setToggle(false); }}, {b, [&] { b->setAction(u"toggleplaypause"_s); }},
        {b, [&] { b->setOnIcon(u"/nowhere.png"_s); }}, {b, [&] { b->setPictureFile(u"/nowhere.png"_s); }},
        {d, [&] { d->setLoaderWidth(10); }}, {d, [&] { d->setKeepAspect(false); }},
        {s, [&] { s->setThumbSpacing(9); }}, {s, [&] { s->setThumbShadowColor(Colors::Red); }},
        {s, [&] { s->setThumbFade(true); }},
    };
    // Indexed rather than range-based so that a failure can name the setter by its position.
    for (size_t i = 0; i < setters.size(); ++i) {
        m_gallery.clearModified();
        setters[i].second();
        EXPECT_TRUE(setters[i].first->modified()) << "setter " << i;
        EXPECT_TRUE(m_gallery.modified()) << "setter " << i;
    }
    m_gallery.clearModified();
    // Unlike setPictureFile above, setPictureName is expected to leave both the button and the
    // gallery unmodified.
    b->setPictureName(u"quiet.jpg"_s);
    EXPECT_FALSE(b->modified());
    EXPECT_FALSE(m_gallery.modified());
}

TEST_F(Components, PreviewFontFollowsOnlyTheMappedSizes)
{
    GalleryButton *b = m_gallery.playButton();
    b->setFontSize(12);
    // Only some sizes map to a different preview size: 12 previews at 10 and 36 at 34.
    EXPECT_EQ(b->previewFont().pointSize(), 10);
    b->setFontSize(48);
    EXPECT_EQ(b->fontSize(), 48);
    // 48 is stored on the button as given, yet the preview font stays at 10.
    EXPECT_EQ(b->previewFont().pointSize(), 10);
    b->setFontSize(36);
    EXPECT_EQ(b->previewFont().pointSize(), 34);
}

TEST_F(Components, ImageDisplayKeepsFourToThree)
{
    ImageDisplay *d = m_gallery.imageDisplay();
    struct Case { int width, height; };
    // The expected heights equal (width / 4) * 3 in integer division. For 401 and 403, 403 / 4 =
    // 100 and 100 * 3 = 300. For 3, 3 / 4 = 0 gives 0. For 480, 120 * 3 = 360.
    for (const Case &c : {Case{480, 360}, Case{401, 300}, Case{403, 300}, Case{3, 0}, Case{400, 300}}) {
        d->setWidth(c.width);
        EXPECT_EQ(d->height(), c.height) << c.width;
    }
    d->setHeight(50); // the height always follows the width
    EXPECT_EQ(d->height(), 300);
    // The display is expected to hold the first place in zOrder.
    EXPECT_EQ(m_gallery.zOrder().first(), d);
}

TEST_F(Components, StripHeightFollowsCellHeightAndOffset)
{
    ThumbnailStrip *s = m_gallery.thumbnailStrip();
    // From 80, an offset of 10 gives 90, so the default offset is 0. A cell height of 50 then
    // gives 70: 50 + 10 plus a fixed 10.
    EXPECT_EQ(s->height(), 80);
    s->setThumbOffset(10);
    EXPECT_EQ(s->height(), 90);
    s->setThumbHeight(50);
    EXPECT_EQ(s->height(), 70);
}

TEST_F(Components, recomputePictureBox)
{
    ThumbnailStrip *s = m_gallery.thumbnailStrip();
    struct Case { int inset, cellW, cellH, w, h, x, y; };
    // The box is the cell minus the inset on each side, placed at (inset, inset), so 100x70 with
    // inset 1 gives 98x68 at 1,1. A 1-pixel-wide cell works out to -1 and is expected as 1, and a
    // 2x2 cell gives 0x0. A negative inset must end up non-negative, with the box filling the
    // whole 40x30 cell at 0,0.
    const Case cases[] = {
        {1, 100, 70, 98, 68, 1, 1},
        {1, 1, 70, 1, 68, 1, 1},  // -1 becomes 1
        {1, 2, 2, 0, 0, 1, 1},    // 0 stays 0
        {-3, 40, 30, 40, 30, 0, 0},
    };
    for (const Case &c : cases) {
        // Each case sets all three inputs and then calls recomputePictureBox explicitly before
        // reading the box.
        s->setPictureInset(c.inset);
        s->setThumbWidth(c.cellW);
        s->setThumbHeight(c.cellH);
        s->recomputePictureBox();
        EXPECT_EQ(s->thumbImageWidth(), c.w) << c.cellW;
        EXPECT_EQ(s->thumbImageHeight(), c.h) << c.cellH;
        EXPECT_EQ(s->thumbImageX(), c.x);
        EXPECT_EQ(s->thumbImageY(), c.y);
        EXPECT_GE(s->pictureInset(), 0);
    }
}

TEST_F(Components, ShowTextWidensTheButtonAndTheGallery)
{
    GalleryButton *b = m_gallery.albumsButton();
    // The metrics come from the preview font, the same one the expected widths below are computed
    // with.
    const QFontMetrics metrics(b->previewFont());
    const QString narrow = u"i"_s;
    // Guards the first half of the test: the narrow text plus 10 must fit in the 25-pixel width,
    // so that showing it leaves the width unchanged.
    ASSERT_LE(metrics.horizontalAdvance(narrow) + 10, 25);
    b->setText(narrow);
    b->setToggleText(narrow);
    b->setShowText(true);
    EXPECT_EQ(b->width(), 25);

    b->setShowText(false);
    const QString wide = u"A caption far wider than the button"_s;
    b->setText(wide);
    // Moving the button to x 480 makes the gallery's expected width 480 plus the button's new
    // width, so the gallery grows to reach the button's right edge.
    b->setLeft(480);
    b->setShowText(true);
    // A text that does not fit sets the width to its advance plus 13.
    const int expected = metrics.horizontalAdvance(wide) + 13;
    EXPECT_EQ(b->width(), expected);
    EXPECT_EQ(m_gallery.width(), 480 + expected);
    EXPECT_TRUE(m_gallery.modified());

    b->setText(wide + wide); // editing the text later does not widen again
    EXPECT_EQ(b->width(), expected);
}

// The player shows a toggle's second caption once it is pressed ("Pause Slideshow").
TEST_F(Components, ShowTextSizesAToggleForItsLongerCaption)
{
    GalleryButton *play = m_gallery.playButton();
    ASSERT_TRUE(play->toggle());
    // Measured with the same preview font the button uses for its width.
    const QFontMetrics metrics(play->previewFont());
    play->setText(u"Play"_s);
    play->setToggleText(u"Pause the slideshow for now"_s);
    play->setShowText(true);
    // For a toggle the width comes from the longer of the two captions, here the toggle text.
    EXPECT_EQ(play->width(), metrics.horizontalAdvance(play->toggleText()) + 13);

    GalleryButton *albums = m_gallery.albumsButton();
    albums->setToggle(false); // its second text is then never shown
    albums->setText(u"i"_s);
    albums->setToggleText(u"A second text far wider than the button"_s);
    albums->setShowText(true);
    // Because the button is no longer a toggle, only "i" is measured and the width stays at 25.
    EXPECT_EQ(albums->width(), 25);
}

TEST_F(Components, IconsGetCleanedUniqueWorkingNames)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Both names clean to my_photo.jpg: the name is lowercased, the space becomes an underscore
    // and the inner ".PNG" is dropped. The second icon therefore gets the "(2)" suffix.
    const QString first = m_app.path(u"src/My Photo.PNG.jpg"_s);
    const QString second = m_app.path(u"src/My Photo.jpg"_s);
    QDir().mkpath(m_app.path(u"src"_s));
    ASSERT_TRUE(picture.save(first, "JPG"));
    ASSERT_TRUE(picture.save(second, "JPG"));

    GalleryButton *b = m_gallery.playButton();
    b->setOnIcon(first);
    EXPECT_EQ(b->onIconName(), u"my_photo.jpg"_s);
    // The icon is copied into the images work folder under its cleaned name.
    EXPECT_EQ(b->onIconPath(), AppFolders::imagesWorkFolder() + u"my_photo.jpg"_s);
    EXPECT_TRUE(QFileInfo::exists(b->onIconPath()));
    b->setOffIcon(second);
    EXPECT_EQ(b->offIconName(), u"my_photo(2).jpg"_s);
    EXPECT_FALSE(b->iconPicture().isNull());

    // An empty path clears both the name and the path.
    b->setOnIcon(QString());
    EXPECT_TRUE(b->onIconName().isEmpty());
    EXPECT_TRUE(b->onIconPath().isEmpty());
    // A missing source leaves no name at all, whereas a missing sound file still keeps its cleaned
    // name.
    b->setOffIcon(m_app.path(u"src/missing.jpg"_s));
    EXPECT_TRUE(b->offIconName().isEmpty());
}

TEST_F(Components, IconNamesRelativeToTheGalleryFolder)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QDir().mkpath(m_app.path(u"site/images"_s));
    ASSERT_TRUE(picture.save(m_app.path(u"site/images/up.jpg"_s), "JPG"));
    // Relative icon paths are resolved against this folder, and only the file name is kept as the
    // icon's name.
    m_gallery.setFolderFromPath(m_app.path(u"site"_s));
    m_gallery.playButton()->setOnIcon(u"images/up.jpg"_s);
    EXPECT_EQ(m_gallery.playButton()->onIconName(), u"up.jpg"_s);
}

TEST_F(Components, PictureFileKeepsTheNameAndReloads)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    QDir().mkpath(m_app.path(u"a"_s));
    QDir().mkpath(m_app.path(u"b"_s));
    ASSERT_TRUE(red.save(m_app.path(u"a/bg.png"_s)));
    ASSERT_TRUE(green.save(m_app.path(u"b/bg.png"_s)));
    ImageDisplay *d = m_gallery.imageDisplay();
    d->setPictureFile(m_app.path(u"a/bg.png"_s));
    // Only the file name is kept, so pictures from folders a and b share one name while the
    // preview reloads from the new file.
    EXPECT_EQ(d->pictureName(), u"bg.png"_s);
    EXPECT_EQ(d->previewPicture().pixelColor(0, 0), QColor(Qt::red));
    d->setPictureFile(m_app.path(u"b/bg.png"_s));
    EXPECT_EQ(d->pictureName(), u"bg.png"_s);
    EXPECT_EQ(d->previewPicture().pixelColor(0, 0), QColor(Qt::green));
    // A missing file still changes the name, but the preview keeps showing the last picture that
    // loaded.
    d->setPictureFile(m_app.path(u"missing/other.png"_s)); // keeps the last picture
    EXPECT_EQ(d->pictureName(), u"other.png"_s);
    EXPECT_EQ(d->previewPicture().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(Components, DragsAndNudges)
{
    ImageDisplay *d = m_gallery.imageDisplay();
    GalleryButton *b = m_gallery.soundsButton();
    const auto before = m_gallery.zOrder();
    // Finishing a drag selects the button but leaves the z-order as it was.
    b->finishDrag();
    EXPECT_EQ(m_gallery.zOrder(), before); // buttons keep their place
    EXPECT_EQ(m_gallery.selectedObject(), b);
    m_gallery.sendToBack(m_gallery.thumbnailStrip());
    // Even after the strip was sent to the back, finishing a drag of the display puts it first in
    // zOrder, selects it and deselects the button.
    d->finishDrag();
    EXPECT_EQ(m_gallery.zOrder().first(), d);
    EXPECT_EQ(m_gallery.selectedObject(), d);
    EXPECT_TRUE(d->selected());
    EXPECT_FALSE(b->selected());

    const QRect start = b->bounds();
    // The nudges add up: one step left and one step down give the original bounds shifted by (-1,
    // 1).
    b->nudge(-1, 0);
    b->nudge(0, 1);
    EXPECT_EQ(b->bounds(), start.translated(-1, 1));
}
