/*
 * Checks that the gallery settings panel mirrors a GalleryDocument and writes user edits back to
 * it. The fixture builds one panel bound to the base fixture's gallery. A shared table pairs each
 * control with an edit and a predicate on the document, and three tests replay that table against
 * a fresh document: once normally, once under a FillingGuard, and once with no document bound. The
 * other tests cover the width resize round trip, the play button's effect on the saved XML, the
 * slideshow speed unit, spin box ranges, caption order and when the background colour row is
 * hidden.
 */
#include "GalleryXmlWriter.h"
#include "PanelTestSupport.h"

#include "FillingGuard.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "GalleryDocument.h"
#include "ColorButton.h"
#include "GallerySettingsPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Fixture owning one settings panel bound to the m_gallery that PanelTest provides.
class GalleryPanelTest : public PanelTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first because bind needs m_gallery to exist already.
        PanelTest::SetUp();
        m_panel = std::make_unique<GallerySettingsPanel>();
        m_panel->bind(m_gallery.get());
    }
    void TearDown() override
    {
        // The panel, which points at the gallery, is released before the base fixture tears down.
        m_panel.reset();
        PanelTest::TearDown();
    }
    std::unique_ptr<GallerySettingsPanel> m_panel;
};

// A user's change on one control and what it must have done to the gallery.
struct GalleryEdit
{
    // Label text used only in SCOPED_TRACE, to name the row that failed.
    const char *control;
    std::function<void(GallerySettingsPanel &)> edit;
    // True only once the edit reached the document, judged against the defaults: Show Border
    // starts checked, so one click must leave borderOn() false.
    std::function<bool(GalleryDocument &)> applied;
};

const std::vector<GalleryEdit> &galleryEdits()
{
    // Built once, on first call, as a function-local static. Each checkbox row clicks exactly
    // once, so its predicate expects the opposite of the default. The slideshow row sets 3 seconds
    // and expects 3 × 24 = 72 stored.
    static const std::vector<GalleryEdit> edits = {
        {"Width:", [](GallerySettingsPanel &p) { p.widthEdit()->setValue(640); },
         [](GalleryDocument &g) { return g.width() == 640; }},
        {"Height:", [](GallerySettingsPanel &p) { p.heightEdit()->setValue(700); },
         [](GalleryDocument &g) { return g.height() == 700; }},
        {"Background Color:", [](GallerySettingsPanel &p) { p.backgroundColorButton()->setColor(rgbColor(10, 20, 30)); },
         [](GalleryDocument &g) { return g.fillColor() == rgbColor(10, 20, 30); }},
        {"Show Border:", [](GallerySettingsPanel &p) { p.showBorderBox()->click(); },
         [](GalleryDocument &g) { return !g.borderOn(); }},
        {"Dashed:", [](GallerySettingsPanel &p) { p.dashedBox()->click(); },
         [](GalleryDocument &g) { return !g.borderSolid(); }},
        {"Border Color:", [](GallerySettingsPanel &p) { p.borderColorButton()->setColor(rgbColor(200, 0, 9)); },
         [](GalleryDocument &g) { return g.borderColor() == rgbColor(200, 0, 9); }},
        {"Show Audio Button", [](GallerySettingsPanel &p) { p.showAudioButtonBox()->click(); },
         [](GalleryDocument &g) { return !g.soundsButton()->visible(); }},
        {"Show Albums Button", [](GallerySettingsPanel &p) { p.showAlbumsButtonBox()->click(); },
         [](GalleryDocument &g) { return !g.albumsButton()->visible(); }},
        {"Show Play Button", [](GallerySettingsPanel &p) { p.showPlayButtonBox()->click(); },
         [](GalleryDocument &g) { return !g.playButton()->visible(); }},
        {"Show Albums on Startup", [](GallerySettingsPanel &p) { p.albumsOnStartupBox()->click(); },
         [](GalleryDocument &g) { return g.albumsOnStartup(); }},
        {"Play SlideShow on Startup", [](GallerySettingsPanel &p) { p.playOnStartupBox()->click(); },
         [](GalleryDocument &g) { return g.playOnStartup(); }},
        {"Large copies", [](GallerySettingsPanel &p) { p.largeCopiesBox()->click(); },
         [](GalleryDocument &g) { return g.largeCopies(); }},
        {"Keep photo metadata", [](GallerySettingsPanel &p) { p.keepMetadataBox()->click(); },
         [](GalleryDocument &g) { return g.keepPhotoMetadata(); }},
        {"Open Full Image On Click", [](GallerySettingsPanel &p) { p.clickFullSizeBox()->click(); },
         [](GalleryDocument &g) { return !g.imageDisplay()->clickFullSize(); }},
        {"SlideShow Speed", [](GallerySettingsPanel &p) { p.slideshowSpeedEdit()->setValue(3); },
         [](GalleryDocument &g) { return g.slideshowSpeed() == 72; }},
        {"Thumbnail Scroll Speed:", [](GallerySettingsPanel &p) { p.scrollSpeedEdit()->setValue(7); },
         [](GalleryDocument &g) { return g.thumbScrollSpeed() == 7; }},
    };
    return edits;
}

} // namespace

TEST_F(GalleryPanelTest, FillingShowsTheGalleryAndWritesNothingBack)
{
    // Defaults of a fresh gallery as the panel shows them; filling the panel must not mark the
    // gallery modified.
    EXPECT_EQ(m_panel->widthEdit()->value(), 500);
    EXPECT_EQ(m_panel->heightEdit()->value(), 462);
    // 100 / 24 seconds, truncated.
    EXPECT_EQ(m_panel->slideshowSpeedEdit()->value(), 4);
    EXPECT_EQ(m_panel->scrollSpeedEdit()->value(), 15);
    EXPECT_FALSE(m_panel->backgroundColorRow()->isHidden());
    EXPECT_EQ(m_panel->backgroundColorButton()->color(), Colors::Black);
    EXPECT_TRUE(m_panel->showBorderBox()->isChecked());
    EXPECT_FALSE(m_panel->dashedBox()->isChecked());
    EXPECT_EQ(m_panel->borderColorButton()->color(), Colors::Gray);
    EXPECT_TRUE(m_panel->showAudioButtonBox()->isChecked());
    EXPECT_TRUE(m_panel->showAlbumsButtonBox()->isChecked());
    EXPECT_TRUE(m_panel->showPlayButtonBox()->isChecked());
    EXPECT_FALSE(m_panel->albumsOnStartupBox()->isChecked());
    EXPECT_FALSE(m_panel->playOnStartupBox()->isChecked());
    EXPECT_TRUE(m_panel->clickFullSizeBox()->isChecked());
    EXPECT_FALSE(m_gallery->modified());

    // A refill from different values writes none of them back.
    m_gallery->setBorderSolid(false);
    m_gallery->setAlbumsOnStartup(true);
    m_gallery->setSlideshowSpeed(100);
    m_gallery->playButton()->setVisible(false);
    // Clearing the flag first means any write-back during the refill would show up in modified()
    // below.
    m_gallery->clearModified();
    // Refills the panel from the document's current values.
    m_gallery->showGalleryProperties();
    EXPECT_TRUE(m_panel->dashedBox()->isChecked());
    EXPECT_TRUE(m_panel->albumsOnStartupBox()->isChecked());
    EXPECT_FALSE(m_panel->showPlayButtonBox()->isChecked());
    EXPECT_FALSE(m_gallery->modified());
    // Still hidden: the Show Play Button box being unchecked during the refill did not reach the
    // button.
    EXPECT_FALSE(m_gallery->playButton()->visible());
}

TEST_F(GalleryPanelTest, EachControlWritesThroughAndMarksTheGalleryModified)
{
    // Each row gets a fresh document and a rebind, so a checkbox click toggles from the default
    // rather than from the previous row's result.
    for (const GalleryEdit &edit : galleryEdits()) {
        SCOPED_TRACE(edit.control);
        m_gallery = std::make_unique<GalleryDocument>();
        m_panel->bind(m_gallery.get());
        ASSERT_FALSE(m_gallery->modified());
        // Counts modifiedChanged, so an edit that notifies twice or not at all fails.
        QSignalSpy modified(m_gallery.get(), &GalleryDocument::modifiedChanged);
        edit.edit(*m_panel);
        EXPECT_TRUE(edit.applied(*m_gallery));
        EXPECT_TRUE(m_gallery->modified());
        EXPECT_EQ(modified.size(), 1);
    }
}

TEST_F(GalleryPanelTest, NoControlWritesWhilePanelsAreUpdating)
{
    // Same rows, but each edit happens while the panel's filling flag is held; the guard's scope
    // ends before the document is checked.
    for (const GalleryEdit &edit : galleryEdits()) {
        SCOPED_TRACE(edit.control);
        m_gallery = std::make_unique<GalleryDocument>();
        m_panel->bind(m_gallery.get());
        {
            const FillingGuard filling(m_panel->fillingFlag());
            edit.edit(*m_panel);
        }
        // The predicate must be false, so the document keeps its default, e.g. a slideshow speed
        // that is not 72.
        EXPECT_FALSE(edit.applied(*m_gallery));
        EXPECT_FALSE(m_gallery->modified());
    }
}

TEST_F(GalleryPanelTest, ControlsDoNothingWithoutAGallery)
{
    // The panel is unbound, but m_gallery still exists and every row must leave it untouched.
    m_panel->bind(nullptr);
    for (const GalleryEdit &edit : galleryEdits()) {
        SCOPED_TRACE(edit.control);
        edit.edit(*m_panel);
    }
    EXPECT_FALSE(m_gallery->modified());
    EXPECT_EQ(m_gallery->width(), 500);
}

TEST_F(GalleryPanelTest, TypingAWiderWidthRefillsThePanelThroughTheResize)
{
    int refills = 0;
    // Counts galleryPropertiesChanged, which this test treats as a panel refill.
    QObject::connect(m_gallery.get(), &GalleryDocument::galleryPropertiesChanged, [&refills] { ++refills; });
    m_panel->widthEdit()->setValue(800);
    // A new width sets both width and lastWidth, refills the panel exactly once and leaves the
    // height at its default of 462.
    EXPECT_EQ(m_gallery->width(), 800);
    EXPECT_EQ(m_gallery->lastWidth(), 800);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(m_gallery->height(), 462);
    EXPECT_TRUE(m_gallery->modified());

    // A resize from elsewhere (a dragged edge) shows up in the panel without echoing back.
    m_gallery->setBounds(0, 0, 720, 480);
    EXPECT_EQ(m_panel->widthEdit()->value(), 720);
    EXPECT_EQ(m_panel->heightEdit()->value(), 480);
    // The width stays 720: refilling the width box from the resize wrote nothing back.
    EXPECT_EQ(m_gallery->width(), 720);
}

TEST_F(GalleryPanelTest, HidingThePlayButtonLeavesItOutOfTheSavedGallery)
{
    // While the play button is visible, the writer's text names its action.
    ASSERT_TRUE(GalleryXmlWriter(*m_gallery).text().contains(u"toggleplaypause"_s));
    m_panel->showPlayButtonBox()->click();
    EXPECT_FALSE(m_gallery->playButton()->visible());
    EXPECT_FALSE(GalleryXmlWriter(*m_gallery).text().contains(u"toggleplaypause"_s));
    // Only the play button's entry goes; the sounds button's entry stays.
    EXPECT_TRUE(GalleryXmlWriter(*m_gallery).text().contains(u"togglesounds"_s));
    EXPECT_TRUE(m_gallery->modified());
}

TEST_F(GalleryPanelTest, SlideshowSecondsAreStoredInTwentyFourths)
{
    struct Case { int stored; int shown; };
    // The shown value is stored / 24, truncated: 100 → 4, 72 → 3, 47 → 1 (not 2), 2880 → 120.
    for (const Case c : {Case{100, 4}, Case{72, 3}, Case{47, 1}, Case{2880, 120}}) {
        m_gallery->setSlideshowSpeed(c.stored);
        m_gallery->showGalleryProperties();
        EXPECT_EQ(m_panel->slideshowSpeedEdit()->value(), c.shown) << c.stored;
    }
    // The reverse direction: 10 seconds is stored as 10 × 24 = 240.
    m_panel->slideshowSpeedEdit()->setValue(10);
    EXPECT_EQ(m_gallery->slideshowSpeed(), 240);
}

TEST_F(GalleryPanelTest, RangesAndHints)
{
    struct Range { QSpinBox *box; int minimum; int maximum; };
    // Width 0–1000, height 0–5000, both speeds 1–120, all stepping by 1.
    for (const Range r : {Range{m_panel->widthEdit(), 0, 1000}, Range{m_panel->heightEdit(), 0, 5000},
                          Range{m_panel->slideshowSpeedEdit(), 1, 120}, Range{m_panel->scrollSpeedEdit(), 1, 120}}) {
        EXPECT_EQ(r.box->minimum(), r.minimum);
        EXPECT_EQ(r.box->maximum(), r.maximum);
        EXPECT_EQ(r.box->singleStep(), 1);
    }
    // A value beyond the range is held at its limit.
    m_panel->widthEdit()->setValue(1500);
    // QSpinBox clamps 1500 to 1000, and the clamped value is what reaches the document.
    EXPECT_EQ(m_gallery->width(), 1000);
    EXPECT_EQ(m_panel->slideshowSpeedEdit()->toolTip(),
              u"Slideshow Speed:\nThe number of seconds each slide is shown."_s);
    EXPECT_EQ(m_panel->scrollSpeedEdit()->toolTip(), u"Scroll Speed:\nSmaller Numbers are Faster"_s);
}

TEST_F(GalleryPanelTest, CaptionsInTheirOrder)
{
    const QStringList expected = {
        u"Width:"_s, u"Height:"_s, u"Background Color:"_s, u"Show Border:"_s, u"Dashed:"_s, u"Border Color:"_s,
        u"Background Sound:"_s, u"Browse"_s, u"Remove Sound"_s, u"Mouse Over Sound:"_s, u"Browse"_s,
        u"Remove Sound"_s, u"Don't Play Any Sounds"_s, u"Show Audio Button"_s, u"Show Albums Button"_s,
        u"Show Play Button"_s, u"Show Albums on Startup"_s, u"Play SlideShow on Startup"_s,
        u"Open Full Image On Click"_s, u"Large copies for full screen and sharp screens"_s, u"Keep photo metadata"_s, u"SlideShow Speed"_s, u"Thumbnail Scroll Speed:"_s};
    // captionsInReadingOrder joins the captions with '|'; Browse and Remove Sound appear once for
    // each sound row.
    EXPECT_EQ(captionsInReadingOrder(m_panel.get()), expected.join(u'|'));
    EXPECT_EQ(m_panel->objectName(), u"gallerySettingsPanel"_s);
}

TEST_F(GalleryPanelTest, BackgroundColourRowFollowsTheExclusiveFills)
{
    // A gradient fill hides the colour row.
    m_gallery->setBackgroundGradient(true);
    m_gallery->showGalleryProperties();
    EXPECT_TRUE(m_panel->backgroundColorRow()->isHidden());

    // With no fill at all the row keeps the state it had.
    m_gallery->setBackgroundGradient(false);
    ASSERT_FALSE(m_gallery->backgroundSolid());
    m_gallery->showGalleryProperties();
    EXPECT_TRUE(m_panel->backgroundColorRow()->isHidden());

    // A solid fill shows the row and loads its colour into the button.
    m_gallery->setFillColor(rgbColor(0, 200, 0));
    m_gallery->setBackgroundSolid(true);
    m_gallery->showGalleryProperties();
    EXPECT_FALSE(m_panel->backgroundColorRow()->isHidden());
    EXPECT_EQ(m_panel->backgroundColorButton()->color(), rgbColor(0, 200, 0));

    // Turning a background image on as well keeps the row shown.
    m_gallery->setBackgroundImageOn(true);
    m_gallery->showGalleryProperties();
    EXPECT_FALSE(m_panel->backgroundColorRow()->isHidden());
}
