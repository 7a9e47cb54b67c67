/*
 * Checks the renderer by drawing galleries, components and icons and comparing chosen pixels with
 * expected colours. Each test gets a fresh GalleryDocument, created only after AppFolders::setup
 * has pointed at a temporary folder. The paint helper first paints the whole gallery through the
 * fixture's renderer, so that show-through components have a background. It then paints one
 * component onto an image pre-filled with a marker colour, which stays visible wherever the
 * component draws nothing. writeSolidPicture supplies plain-colour PNG files for the picture fill
 * and icon tests.
 */
#include "AppFolders.h"
#include "ButtonIcons.h"
#include "ComponentRenderer.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Turns a PackedColor into an opaque QRgb so it can be compared with pixels of Format_RGB32
// images.
QRgb rgb(PackedColor c)
{
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

class RenderingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The application folder must be set before the document is built; the trailing slash is
        // added here.
        AppFolders::setup(m_dir.path() + u"/"_s);
        m_gallery = std::make_unique<GalleryDocument>();
    }
    void TearDown() override
    {
        // The gallery is released here, before any fixture member, including the renderer declared
        // after it, is destroyed.
        m_gallery.reset();
    }

    // One component on its own, after the gallery has been painted (for show-through).
    QImage paint(const StyledComponent &component, QRgb underneath = qRgb(1, 2, 3))
    {
        QImage canvas(m_gallery->width(), m_gallery->height(), QImage::Format_RGB32);
        QPainter gallery(&canvas);
        // This canvas is thrown away. paintGallery also keeps the background as the renderer's
        // drawBuffer, as the gradient test checks, and that is what show-through reads.
        m_renderer.paintGallery(gallery, *m_gallery);
        gallery.end();
        QImage image(component.width(), component.height(), QImage::Format_RGB32);
        // The default marker qRgb(1, 2, 3) matches none of the colours the tests look for.
        image.fill(underneath);
        QPainter painter(&image);
        m_renderer.paintComponent(painter, component);
        return image;
    }

    QString writeSolidPicture(const QString &name, QSize size, QColor color)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = m_dir.path() + u"/"_s + name;
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
        // return void.
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<GalleryDocument> m_gallery;
    ComponentRenderer m_renderer;
};

TEST_F(RenderingTest, GallerySolidFillAndSolidBorder)
{
    m_gallery->setFillColor(Colors::Red);
    m_gallery->setBorderColor(Colors::Blue);
    const QImage image = ComponentRenderer::renderGallery(*m_gallery);
    const int w = m_gallery->width();
    const int h = m_gallery->height();
    // The default gallery is 500 by 462. The border is a one-pixel line on the outer rows and
    // columns, so the fill starts at (1, 1).
    ASSERT_EQ(image.size(), QSize(500, 462));
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(w / 2, 0)})
        EXPECT_EQ(image.pixel(corner), rgb(Colors::Blue)) << corner.x() << "," << corner.y();
    EXPECT_EQ(image.pixel(1, 1), rgb(Colors::Red));
    EXPECT_EQ(image.pixel(w - 2, h - 2), rgb(Colors::Red));

    m_gallery->setBorderOn(false);
    // With the border off, the fill reaches the corner pixel.
    EXPECT_EQ(ComponentRenderer::renderGallery(*m_gallery).pixel(0, 0), rgb(Colors::Red));
}

TEST_F(RenderingTest, GalleryGradientRunsFromTopLeftToBottomRight)
{
    m_gallery->setBorderOn(false);
    m_gallery->setFillColor(Colors::Black);
    m_gallery->setGradientColor(Colors::White);
    m_gallery->setBackgroundGradient(true);
    QImage image(m_gallery->width(), m_gallery->height(), QImage::Format_RGB32);
    QPainter painter(&image);
    m_renderer.paintGallery(painter, *m_gallery); // the background alone, no components
    painter.end();
    // paintGallery leaves exactly the painted background in drawBuffer.
    EXPECT_EQ(m_renderer.drawBuffer(), image);
    const int w = image.width();
    const int h = image.height();
    // The gradient colour is at the top-left and the fill colour at the bottom-right.
    EXPECT_GE(qGray(image.pixel(0, 0)), 250);         // the gradient colour
    EXPECT_LE(qGray(image.pixel(w - 1, h - 1)), 5);   // the fill colour
    // Lines of equal colour run parallel to the other diagonal, whatever the shape.
    EXPECT_NEAR(qGray(image.pixel(0, h - 1)), qGray(image.pixel(w - 1, 0)), 2);
    // The other two corners lie on the middle line, about halfway between black and white.
    EXPECT_NEAR(qGray(image.pixel(0, h - 1)), 128, 4);
    // (w/4, h/4) and (0, h/2) both satisfy x/w + y/h = 1/2, so they lie on the same line of equal
    // colour.
    EXPECT_NEAR(qGray(image.pixel(w / 4, h / 4)), qGray(image.pixel(0, h / 2)), 2);
}

TEST_F(RenderingTest, GradientOfEqualColoursIsOnePlainColour)
{
    QImage image(37, 23, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const PackedColor teal = rgbColor(0, 128, 128);
    // Two equal colours must give no banding: every pixel is checked, not a sample.
    ComponentRenderer::paintGradient(painter, 37, 23, teal, teal);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), rgb(teal)) << x << "," << y;
}

TEST_F(RenderingTest, ComponentGradientFill)
{
    // The play button is 25 by 25. Show-through is off so its fill is painted, and action "none"
    // removes the icon. With both colours blue the fill is plain; with red as the gradient colour,
    // red is at (0, 0) and blue at (24, 24), the same direction as the gallery gradient.
    GalleryButton *button = m_gallery->playButton();
    button->setShowThrough(false);
    button->setFillColor(Colors::Blue);
    button->setGradientColor(Colors::Blue);
    button->setGradientFill(true);
    button->setAction(u"none"_s); // no icon over the fill
    const QImage plain = paint(*button);
    for (const QPoint p : {QPoint(0, 0), QPoint(12, 12), QPoint(24, 24)})
        EXPECT_EQ(plain.pixel(p), rgb(Colors::Blue));

    button->setGradientColor(Colors::Red);
    const QImage blend = paint(*button);
    EXPECT_GT(qRed(blend.pixel(0, 0)), 230);
    EXPECT_GT(qBlue(blend.pixel(24, 24)), 230);
}

TEST_F(RenderingTest, DottedOutlineHasGapsAndASolidOneAfterItHasNone)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The last argument false gives the dotted outline. More than 5 of the 40 top-row pixels must
    // be white and more than 5 left dark. The centre stays black because only the outline is
    // drawn.
    ComponentRenderer::paintOutline(painter, 40, 30, Colors::White, false);
    painter.end();
    int white = 0;
    int gaps = 0;
    for (int x = 0; x < 40; ++x)
        (image.pixel(x, 0) == qRgb(255, 255, 255) ? white : gaps)++;
    EXPECT_GT(white, 5);
    EXPECT_GT(gaps, 5);
    EXPECT_EQ(image.pixel(20, 15), qRgb(0, 0, 0)); // no fill

    // The pen is back to solid for the next outline in the same paint.
    QImage both(40, 30, QImage::Format_RGB32);
    both.fill(Qt::black);
    QPainter p2(&both);
    ComponentRenderer::paintOutline(p2, 40, 30, Colors::Red, false);
    // A dotted red outline followed by a solid green one must leave every edge pixel green, which
    // shows the pen style was reset after the dotted outline. The outline also lies exactly on
    // rows 0 and 29 and columns 0 and 39.
    ComponentRenderer::paintOutline(p2, 40, 30, Colors::Green, true);
    p2.end();
    for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(both.pixel(x, 0), rgb(Colors::Green)) << x;
        ASSERT_EQ(both.pixel(x, 29), rgb(Colors::Green)) << x;
    }
    for (int y = 0; y < 30; ++y) {
        ASSERT_EQ(both.pixel(0, y), rgb(Colors::Green)) << y;
        ASSERT_EQ(both.pixel(39, y), rgb(Colors::Green)) << y;
    }
}

TEST_F(RenderingTest, DottedGalleryBorder)
{
    m_gallery->setFillColor(Colors::Black);
    m_gallery->setBorderColor(Colors::White);
    m_gallery->setBorderSolid(false);
    const QImage image = ComponentRenderer::renderGallery(*m_gallery);
    int white = 0;
    for (int x = 0; x < 100; ++x)
        white += image.pixel(x, 0) == qRgb(255, 255, 255);
    EXPECT_GT(white, 20);
    EXPECT_LT(white, 80);
}

TEST_F(RenderingTest, ShowThroughShowsTheGalleryBackgroundNotTheComponentsBelow)
{
    m_gallery->setBorderOn(false);
    m_gallery->setFillColor(Colors::Red);
    // The sounds button over the middle of the image display: no fill, no border, text mode
    // without text, so nothing of its own covers the background.
    GalleryButton *button = m_gallery->soundsButton();
    // Text mode with empty text draws nothing, so everything inside the 25 by 25 button, placed
    // over the image display, must come from show-through.
    button->setShowText(true);
    button->setText(QString());
    button->setBounds(200, 150, 25, 25);
    ASSERT_TRUE(button->showThrough());
    ASSERT_FALSE(button->solidFill());
    ASSERT_FALSE(button->showBorder());

    const QImage image = ComponentRenderer::renderGallery(*m_gallery);
    // Around the button the image display covers the gallery.
    EXPECT_EQ(image.pixel(190, 150), ComponentRenderer::pictureViewBackground().rgb());
    for (const QPoint p : {QPoint(200, 150), QPoint(212, 162), QPoint(224, 174)})
        EXPECT_EQ(image.pixel(p), rgb(Colors::Red)) << p.x() << "," << p.y();
}

TEST_F(RenderingTest, PictureFillIsDrawnUnscaledFromTheTopLeftCorner)
{
    GalleryButton *button = m_gallery->playButton();
    button->setShowThrough(false);
    button->setAction(u"none"_s);
    // The 100 by 100 picture is drawn at (0, 0) without scaling and covers the whole button.
    button->setPictureFile(writeSolidPicture(u"big.png"_s, QSize(100, 100), Qt::green));
    button->setPictureFill(true);
    const QImage big = paint(*button);
    EXPECT_EQ(big.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(big.pixel(24, 24), qRgb(0, 255, 0));

    // A smaller picture leaves the rest as the earlier steps painted it.
    button->setPictureFile(writeSolidPicture(u"small.png"_s, QSize(10, 10), Qt::green));
    const QImage small = paint(*button, qRgb(9, 9, 9));
    EXPECT_EQ(small.pixel(9, 9), qRgb(0, 255, 0));
    // The 10 by 10 picture covers only (0, 0) to (9, 9), so (10, 10) keeps the marker colour.
    EXPECT_EQ(small.pixel(10, 10), qRgb(9, 9, 9));
}

// The player centres a button's icon; the canvas puts it in the same place.
TEST_F(RenderingTest, IconIsCentredInItsButton)
{
    GalleryButton *button = m_gallery->playButton();
    ASSERT_EQ(button->bounds().size(), QSize(25, 25));
    button->setShowThrough(false);
    const struct
    {
        QSize icon;
        int first; // first blue column and row
    } cases[] = {{QSize(24, 24), 0}, {QSize(10, 10), 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.icon.width());
        button->setOnIcon(writeSolidPicture(u"icon%1.png"_s.arg(c.icon.width()), c.icon, Qt::blue));
        const QImage image = paint(*button, qRgb(0, 0, 0));
        int blueInRow = 0;
        for (int x = 0; x < 25; ++x)
            blueInRow += image.pixel(x, 12) == qRgb(0, 0, 255);
        EXPECT_EQ(blueInRow, c.icon.width());
        EXPECT_EQ(image.pixel(c.first, c.first), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(c.first + c.icon.width() - 1, c.first + c.icon.height() - 1), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(c.first + c.icon.width(), 12), qRgb(0, 0, 0));
    }
}

TEST_F(RenderingTest, BuiltInIconsAreThePlayersInTheFontColour)
{
    const QColor red(255, 0, 0);
    struct Case { QString action; QSize size; QPoint inside; };
    // Each built-in icon has its own size, a transparent top-left corner and the given colour
    // inside. An unknown action gives a null image.
    for (const Case &c : {Case{u"toggleplaypause"_s, QSize(24, 24), QPoint(10, 12)},
                          Case{u"togglesounds"_s, QSize(19, 22), QPoint(8, 11)},
                          Case{u"showcatagories"_s, QSize(24, 21), QPoint(5, 5)}}) {
        const QImage icon = ButtonIcons::forAction(c.action, red);
        EXPECT_EQ(icon.size(), c.size) << c.action.toStdString();
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << c.action.toStdString();
        EXPECT_EQ(icon.pixel(c.inside), qRgb(255, 0, 0)) << c.action.toStdString();
    }
    EXPECT_TRUE(ButtonIcons::forAction(u"other"_s, red).isNull());
    // Play, or pause for a slideshow that plays from the start; between pause's bars, nothing.
    EXPECT_EQ(qAlpha(ButtonIcons::forAction(u"toggleplaypause"_s, red, true).pixel(12, 12)), 0);
    EXPECT_EQ(ButtonIcons::forAction(u"toggleplaypause"_s, red, true).pixel(8, 12), qRgb(255, 0, 0));

    // Without an icon of its own, the button shows the built-in one centred, in its font colour.
    GalleryButton *button = m_gallery->soundsButton();
    button->setShowThrough(false);
    button->setFontColor(Colors::Red);
    const QImage image = paint(*button, qRgb(0, 0, 0));
    QImage expected(25, 25, QImage::Format_RGB32);
    expected.fill(qRgb(0, 0, 0));
    QPainter p(&expected);
    // The sounds icon is 19 by 22, so centring it in 25 by 25 puts it at ((25 - 19) / 2, (25 - 22)
    // / 2) = (3, 1).
    p.drawImage(3, 1, ButtonIcons::sound(red));
    p.end();
    EXPECT_EQ(image, expected);

    // The play button of a gallery that plays on start shows pause, as the player does then.
    GalleryButton *play = m_gallery->playButton();
    play->setShowThrough(false);
    const QImage before = paint(*play, qRgb(0, 0, 0));
    // Only the play-on-start flag changes between the two paints, so the image must differ.
    m_gallery->setPlayOnStartup(true);
    EXPECT_NE(paint(*play, qRgb(0, 0, 0)), before);
}

TEST_F(RenderingTest, ButtonTextIsCentred)
{
    GalleryButton *button = m_gallery->playButton();
    button->setShowThrough(false);
    button->setBounds(0, 0, 120, 40);
    button->setFontColor(Colors::White);
    button->setText(u"Play"_s);
    button->setShowText(true);
    const QImage image = paint(*button, qRgb(0, 0, 0));
    QRect ink;
    // Collects the bounding box of the bright pixels; its centre should be near (60, 20) in the
    // 120 by 40 button. The tolerance allows for font metrics.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 60, 4);
    EXPECT_NEAR(ink.center().y(), 20, 5);
}

TEST_F(RenderingTest, SelectionFrameIsWhiteWithRedDotsOverTheContent)
{
    GalleryButton *button = m_gallery->playButton();
    button->setShowThrough(false);
    button->setAction(u"none"_s);
    button->setSolidFill(true);
    button->setFillColor(Colors::Blue);
    // Every pixel of the four edges must be white or red, with more than 10 of each. The centre
    // keeps the blue fill, so the frame is drawn only at the edges. Selecting nullptr removes the
    // frame.
    m_gallery->select(button, true);
    const QImage image = paint(*button);
    int white = 0;
    int red = 0;
    const auto count = [&](QPoint p) {
        const QRgb c = image.pixel(p);
        white += c == qRgb(255, 255, 255);
        red += c == qRgb(255, 0, 0);
        EXPECT_TRUE(c == qRgb(255, 255, 255) || c == qRgb(255, 0, 0)) << p.x() << "," << p.y();
    };
    for (int i = 0; i < 25; ++i) {
        count(QPoint(i, 0));
        count(QPoint(i, 24));
        count(QPoint(0, i));
        count(QPoint(24, i));
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(red, 10);
    EXPECT_EQ(image.pixel(12, 12), rgb(Colors::Blue));

    m_gallery->select(nullptr, false);
    EXPECT_EQ(paint(*button).pixel(0, 0), rgb(Colors::Blue));
}

TEST_F(RenderingTest, StripCellsWithBorderOnAndOff)
{
    ThumbnailStrip *strip = m_gallery->thumbnailStrip();
    strip->setShowThrough(false);
    strip->setShowBorder(false);
    strip->setSolidFill(true);
    strip->setFillColor(Colors::Black);
    // Cells start 5 pixels in and are 100 wide: a 98-pixel picture plus a 1-pixel border on each
    // side, so the first cell spans x = 5 to 104. With 5 pixels of spacing, the next cell starts
    // at 110.
    ASSERT_EQ(strip->thumbOffset(), 5);
    ASSERT_EQ(strip->thumbWidth(), 100);
    ASSERT_EQ(strip->thumbImageWidth(), 98);
    // With no picture the cell shows the placeholder, so one of its pixels is the expected colour.
    const QRgb placeholder = ThumbnailStrip::noImagePlaceholder().pixel(45, 5);

    // Border on: the white outline, the picture 1 pixel inside it.
    strip->setThumbBorder(true);
    QImage on = paint(*strip);
    EXPECT_EQ(on.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(on.pixel(104, 40), qRgb(255, 255, 255));
    EXPECT_EQ(on.pixel(110, 40), qRgb(255, 255, 255)); // the second cell starts 5 pixels on
    EXPECT_EQ(on.pixel(5 + 50, 5 + 5), placeholder);
    EXPECT_EQ(on.pixel(107, 40), qRgb(0, 0, 0));       // spacing shows the strip

    // Border off: the picture is stretched over the whole cell (98 + 2 pixels).
    strip->setThumbBorder(false);
    // Without a border the picture covers x = 5 to 104: neither white nor the black strip fill
    // there, while x = 105 is strip fill again.
    QImage off = paint(*strip);
    EXPECT_NE(off.pixel(5, 40), qRgb(255, 255, 255));
    EXPECT_NE(off.pixel(5, 40), qRgb(0, 0, 0));
    EXPECT_NE(off.pixel(104, 40), qRgb(0, 0, 0));
    EXPECT_EQ(off.pixel(105, 40), qRgb(0, 0, 0));
}

TEST_F(RenderingTest, ImageDisplayShowsItsPictureViewInside)
{
    m_gallery->setBorderOn(false);
    m_gallery->setFillColor(Colors::Red);
    ImageDisplay *display = m_gallery->imageDisplay();
    // The picture view sits inset from the display's edge: (1, 1) still shows the gallery's red,
    // while (3, 3) and the centre show the view background.
    const QImage image = paint(*display);
    EXPECT_EQ(image.pixel(1, 1), rgb(Colors::Red)); // show-through around the view
    EXPECT_EQ(image.pixel(3, 3), ComponentRenderer::pictureViewBackground().rgb());
    EXPECT_EQ(image.pixel(display->width() / 2, display->height() / 2), ComponentRenderer::pictureViewBackground().rgb());

    // A 2:1 photo fills the display's width, centred between bands where the gallery shows
    // through, as in the player.
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(Qt::green);
    const QString path = m_dir.path() + u"/photo.png"_s;
    ASSERT_TRUE(photo.save(path));
    display->showPicture(path);
    const QImage shown = paint(*display);
    const int cx = display->width() / 2;
    // The 2:1 photo spans the display's full width at mid height. Near the top, the band above it
    // shows the gallery's red, not the view background.
    EXPECT_EQ(shown.pixel(cx, display->height() / 2), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(0, display->height() / 2), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(display->width() - 1, display->height() / 2), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(cx, 4), rgb(Colors::Red));
}

TEST_F(RenderingTest, ImageDisplayPlacesAPortraitPhotoAsThePlayerWill)
{
    // A new gallery keeps proportions; a file may ask for stretching or for the photo's own size.
    m_gallery->setBorderOn(false);
    m_gallery->setFillColor(Colors::Red);
    ImageDisplay *display = m_gallery->imageDisplay();
    // A new gallery keeps proportions. The 60 by 120 photo is half as wide as it is tall, so
    // fitted to the height it leaves the left edge empty.
    EXPECT_TRUE(display->keepAspect());
    QImage photo(60, 120, QImage::Format_RGB32);
    photo.fill(Qt::green);
    const QString path = m_dir.path() + u"/portrait.png"_s;
    ASSERT_TRUE(photo.save(path));
    display->showPicture(path);
    // The photo is placed in the whole display; where it leaves room, the gallery shows.
    const QRect view(0, 0, display->width(), display->height());
    const int midY = view.center().y();
    const int nearLeft = view.left() + 1;
    const QRgb green = qRgb(0, 255, 0);
    const QRgb empty = rgb(Colors::Red);

    const struct
    {
        const char *name;
        bool scale;
        bool keep;
        QRgb atLeftEdge;
        QRgb atCentre;
        QRgb nearTop;
    } cases[] = {
        {"kept", true, true, empty, green, green},
        {"stretched", true, false, green, green, green},
        {"own size", false, true, empty, green, empty},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        display->setScaleToFit(c.scale);
        display->setKeepAspect(c.keep);
        const QImage shown = paint(*display);
        EXPECT_EQ(shown.pixel(nearLeft, midY), c.atLeftEdge);
        EXPECT_EQ(shown.pixel(view.center()), c.atCentre);
        EXPECT_EQ(shown.pixel(view.center().x(), view.top() + 1), c.nearTop);
        EXPECT_EQ(display->photoRect(photo.size()).center(), view.center());
    }
}

TEST_F(RenderingTest, HiddenComponentsAreNotDrawn)
{
    m_gallery->setBorderOn(false);
    m_gallery->setFillColor(Colors::Red);
    ImageDisplay *display = m_gallery->imageDisplay();
    const QPoint inside(display->left() + display->width() / 2, display->top() + display->height() / 2);
    // A visible display covers the gallery at its centre. Once hidden, the gallery's red shows
    // there.
    EXPECT_NE(ComponentRenderer::renderGallery(*m_gallery).pixel(inside), rgb(Colors::Red));
    display->setVisible(false);
    EXPECT_EQ(ComponentRenderer::renderGallery(*m_gallery).pixel(inside), rgb(Colors::Red));
}

} // namespace
