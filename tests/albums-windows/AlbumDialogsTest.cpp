/*
 * Tests the size chooser, the photo link dialog and the import progress dialog each on its own,
 * without the albums window. Every chooser is built on a SettingsStore kept in a per-test ini
 * file. A dialog created later in the same test therefore reads what an earlier one saved, while
 * separate tests start from an empty store. Dialog answers are either typed or clicked through
 * QTest, or preset with setNextAnswer.
 */
#include "windows/WindowTestSupport.h"

#include "Album.h"
#include "ImageResizeSettings.h"
#include "AddImagesDialog.h"
#include "ImportProgressDialog.h"
#include "PhotoLinkDialog.h"
#include "MessageBox.h"
#include "SettingsStore.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QComboBox>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The store is created after the base SetUp because its file lies under tempPath. It is released
// before the base TearDown, the reverse of that order.
class AlbumDialogsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_store = std::make_unique<SettingsStore>(tempPath(u"settings.ini"_s));
    }
    void TearDown() override
    {
        m_store.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<SettingsStore> m_store;
};

// The exact text the chooser is expected to show when NO RESIZE is picked while it is on screen.
const QString NoResizeWarning = u"This may greatly increase the time it takes to load your photos!"_s;

} // namespace

// The first entry ends with a space, and the match is exact, so the space is checked too. The
// default entry gives 800 x 600 with resizing on.
TEST_F(AlbumDialogsTest, ChooserHasTheSevenEntriesWithTheDefaultSelected)
{
    AddImagesDialog chooser(nullptr, m_store.get());
    const QStringList expected = {u"640 x 480 "_s, u"800 x 600 (default)"_s, u"1024 x 768"_s, u"1152 x 864"_s,
                                  u"1280 x 800"_s, u"1440 x 900"_s, u"NO RESIZE"_s};
    QStringList entries;
    for (int i = 0; i < chooser.resizeList()->count(); ++i)
        entries.append(chooser.resizeList()->itemText(i));
    EXPECT_EQ(entries, expected);
    EXPECT_FALSE(chooser.resizeList()->isEditable());
    EXPECT_EQ(chooser.resizeEntry(), u"800 x 600 (default)"_s);
    EXPECT_EQ(chooser.windowTitle(), u"Add Images"_s);
    const auto &settings = chooser.resizeSettings();
    EXPECT_TRUE(settings.resizeImages);
    EXPECT_EQ(settings.maxWidth, 800);
    EXPECT_EQ(settings.maxHeight, 600);
}

// width and height are checked only when resize is true.
struct EntryCase
{
    const char *name;
    const char16_t *entry;
    bool resize;
    int width;
    int height;
};

class ChooserEntryTest : public AlbumDialogsTest, public ::testing::WithParamInterface<EntryCase>
{
};

// The dialog is shown and first set to NO RESIZE, so every case except None changes the entry. A
// second chooser on the same store must then start with the picked entry.
TEST_P(ChooserEntryTest, PickingAnEntrySetsTheBounds)
{
    const EntryCase &c = GetParam();
    AddImagesDialog chooser(nullptr, m_store.get());
    chooser.show();
    chooser.setResizeEntry(u"NO RESIZE"_s);
    chooser.setResizeEntry(QString::fromUtf16(c.entry));
    const auto &settings = chooser.resizeSettings();
    EXPECT_EQ(settings.resizeImages, c.resize);
    if (c.resize) {
        EXPECT_EQ(settings.maxWidth, c.width);
        EXPECT_EQ(settings.maxHeight, c.height);
    }
    // The entry is kept for the next start.
    AddImagesDialog next(nullptr, m_store.get());
    EXPECT_EQ(next.resizeEntry(), QString::fromUtf16(c.entry));
}

INSTANTIATE_TEST_SUITE_P(entries, ChooserEntryTest,
    ::testing::Values(EntryCase{"Small", u"640 x 480 ", true, 640, 480},
                      EntryCase{"Default", u"800 x 600 (default)", true, 800, 600},
                      EntryCase{"Large", u"1024 x 768", true, 1024, 768},
                      EntryCase{"Wide", u"1440 x 900", true, 1440, 900},
                      EntryCase{"None", u"NO RESIZE", false, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Picking NO RESIZE while the chooser is hidden gives no warning but still turns resizing off.
// Once it is shown, the same pick gives exactly one warning.
TEST_F(AlbumDialogsTest, NoResizeWarnsOnlyWhileTheDialogIsShown)
{
    AddImagesDialog chooser(nullptr, m_store.get());
    chooser.setResizeEntry(u"NO RESIZE"_s); // not on the screen
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_FALSE(chooser.resizeSettings().resizeImages);
    chooser.setResizeEntry(u"1024 x 768"_s);
    chooser.show();
    chooser.setResizeEntry(u"NO RESIZE"_s);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{NoResizeWarning});
}

// A NO RESIZE entry saved under the chooser's settings key and "ResizeEntry" takes effect when the
// chooser is built, with no warning.
TEST_F(AlbumDialogsTest, ASavedNoResizeAppliesAtStartWithoutAWarning)
{
    m_store->writeString(AddImagesDialog::settingsKey(), u"ResizeEntry"_s, u"NO RESIZE"_s);
    AddImagesDialog chooser(nullptr, m_store.get());
    EXPECT_EQ(chooser.resizeEntry(), u"NO RESIZE"_s);
    EXPECT_FALSE(chooser.resizeSettings().resizeImages);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// A saved entry that matches none of the list, such as "9999 x 1", falls back to the default and
// its 800-pixel width.
TEST_F(AlbumDialogsTest, AnUnknownSavedEntryFallsBackToTheDefault)
{
    m_store->writeString(AddImagesDialog::settingsKey(), u"ResizeEntry"_s, u"9999 x 1"_s);
    AddImagesDialog chooser(nullptr, m_store.get());
    EXPECT_EQ(chooser.resizeEntry(), u"800 x 600 (default)"_s);
    EXPECT_EQ(chooser.resizeSettings().maxWidth, 800);
}

struct KeyCase
{
    const char *name;
    int key;
    bool chosen;
    bool individual;
};

class ChooserKeyTest : public AlbumDialogsTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Escape also counts as a choice, of a folder rather than files. The test waits for the window to
// be exposed before sending the key to the shown chooser.
TEST_P(ChooserKeyTest, EnterAddsImagesAndEscAddsAFolder)
{
    const KeyCase &c = GetParam();
    AddImagesDialog chooser(nullptr, m_store.get());
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QTest::keyClick(&chooser, Qt::Key(c.key));
    EXPECT_EQ(chooser.chosen(), c.chosen);
    if (c.chosen) {
        EXPECT_EQ(chooser.individualFiles(), c.individual);
    }
    EXPECT_FALSE(chooser.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ChooserKeyTest,
    ::testing::Values(KeyCase{"Enter", Qt::Key_Return, true, true}, KeyCase{"Esc", Qt::Key_Escape, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Closing the window records no choice. A later show() clears a choice made before it, as the
// final check proves.
TEST_F(AlbumDialogsTest, ClosingTheChooserOtherwiseChoosesNothing)
{
    AddImagesDialog chooser(nullptr, m_store.get());
    chooser.show();
    chooser.close();
    EXPECT_FALSE(chooser.chosen());
    // The buttons choose, and every showing starts without a choice.
    chooser.show();
    chooser.addFolderButton()->click();
    EXPECT_TRUE(chooser.chosen());
    EXPECT_FALSE(chooser.individualFiles());
    chooser.show();
    EXPECT_FALSE(chooser.chosen());
}

// The chooser lives in its own scope, so it is gone before the checks. Each value read falls back
// to -1, so a missing Left, Top, Width or Height key would fail. A new chooser opens at the saved
// place.
TEST_F(AlbumDialogsTest, ChooserKeepsItsPlace)
{
    QSize shown;
    {
        AddImagesDialog chooser(nullptr, m_store.get());
        chooser.show();
        chooser.move(123, 87);
        shown = chooser.size();
        chooser.addImagesButton()->click();
    }
    // At least the designed 303 x 245; more where the fonts need it.
    EXPECT_GE(shown.width(), 303);
    EXPECT_GE(shown.height(), 245);
    EXPECT_EQ(m_store->readInt(AddImagesDialog::settingsKey(), u"Left"_s, -1), 123);
    EXPECT_EQ(m_store->readInt(AddImagesDialog::settingsKey(), u"Top"_s, -1), 87);
    EXPECT_EQ(m_store->readInt(AddImagesDialog::settingsKey(), u"Width"_s, -1), shown.width());
    EXPECT_EQ(m_store->readInt(AddImagesDialog::settingsKey(), u"Height"_s, -1), shown.height());
    AddImagesDialog next(nullptr, m_store.get());
    EXPECT_EQ(next.pos(), QPoint(123, 87));
}

// The order of the added photos is kept like the size, and fits beside it in the dialog.
TEST_F(AlbumDialogsTest, ChooserRemembersTheOrderOfAddedPhotos)
{
    {
        // Both lists must be at least as wide as their minimum size hints, so no entry is cut off.
        // Index 1 turns on ordering by capture time.
        AddImagesDialog chooser(nullptr, m_store.get());
        EXPECT_FALSE(chooser.orderByCaptureTime());
        chooser.show();
        chooser.layout()->activate();
        for (const QComboBox *list : {chooser.resizeList(), chooser.orderList()})
            EXPECT_GE(list->width(), list->minimumSizeHint().width()) << list->currentText().toStdString();
        chooser.orderList()->setCurrentIndex(1);
        chooser.addImagesButton()->click();
    }
    AddImagesDialog next(nullptr, m_store.get());
    EXPECT_TRUE(next.orderByCaptureTime());
    // The third chooser is built while `next` is still open and no button has been clicked, yet it
    // reads false. So the order is written when the entry changes, not when the dialog closes.
    next.orderList()->setCurrentIndex(0);
    EXPECT_FALSE(AddImagesDialog(nullptr, m_store.get()).orderByCaptureTime());
}

// `before` fills the box and `after` is the expected link. `after` is checked only when `ok` is
// true.
struct LinkCase
{
    const char *name;
    const char16_t *before;
    const char16_t *typed; // nullptr: the box left as it was filled
    bool ok;
    const char16_t *after;
};

class LinkDialogTest : public AlbumDialogsTest, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkDialogTest, OkAndCancel)
{
    const LinkCase &c = GetParam();
    PhotoLinkDialog dialog;
    dialog.prepare(QString::fromUtf16(c.before));
    const QString before = QString::fromUtf16(c.before);
    EXPECT_EQ(dialog.linkEdit()->text(), before.isEmpty() ? u"http://"_s : before);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (c.typed)
        dialog.linkEdit()->setText(QString::fromUtf16(c.typed));
    if (c.ok)
        QTest::keyClick(dialog.linkEdit(), Qt::Key_Return); // Ok is the default button
    else
        dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.wasAccepted(), c.ok);
    if (c.ok) {
        EXPECT_EQ(dialog.link(), QString::fromUtf16(c.after));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkDialogTest,
    ::testing::Values(LinkCase{"PrefillKeepsEmpty", u"", nullptr, true, u""},
                      LinkCase{"PrefillKeepsOld", u"http://a.example/", u"http://", true, u"http://a.example/"},
                      LinkCase{"EmptiedClears", u"http://a.example/", u"", true, u""},
                      LinkCase{"TypedReplaces", u"", u"http://b.example/x", true, u"http://b.example/x"},
                      LinkCase{"CancelKeeps", u"http://a.example/", u"http://c.example/", false, u""}),
    [](const auto &info) { return std::string(info.param.name); });

// Each open() starts from the link it is given. After a preset accept, a preset with no answer
// leaves the dialog not accepted and its link equal to the passed "y" URL.
TEST_F(AlbumDialogsTest, EveryOpenStartsAfresh)
{
    PhotoLinkDialog dialog;
    PhotoLinkDialog::setNextAnswer(u"http://x.example/"_s);
    dialog.open(QString());
    EXPECT_TRUE(dialog.wasAccepted());
    EXPECT_EQ(dialog.link(), u"http://x.example/"_s);
    PhotoLinkDialog::setNextAnswer(std::nullopt);
    dialog.open(u"http://y.example/"_s);
    EXPECT_FALSE(dialog.wasAccepted());
    EXPECT_EQ(dialog.link(), u"http://y.example/"_s);
}

// A total of 4 and two steps give "2 of 4". After Cancel and showFor, setTotal(1) reads "0 of 1",
// which shows the counter starts again at zero.
TEST_F(AlbumDialogsTest, ProgressRowsBarAndCancel)
{
    ImportProgressDialog progress;
    EXPECT_EQ(progress.windowTitle(), u"Loading Images"_s);
    progress.setTotal(4);
    progress.step();
    progress.step();
    EXPECT_EQ(progress.loadingRow(), u"Loading: 2 of 4 images"_s);
    progress.setCurrentImage(u"a.jpg"_s);
    progress.setStatus(u"Scaling..."_s);
    progress.setPercent(60);
    EXPECT_EQ(progress.currentImageText(), u"a.jpg"_s);
    EXPECT_EQ(progress.statusText(), u"Scaling..."_s);
    EXPECT_EQ(progress.barPercent(), 60);
    progress.cancelButton()->click();
    EXPECT_TRUE(progress.cancelled());
    // Showing clears the cancel mark and the bar; the counter starts again with the total.
    progress.showFor(nullptr);
    EXPECT_FALSE(progress.cancelled());
    EXPECT_EQ(progress.barPercent(), 0);
    EXPECT_EQ(progress.windowModality(), Qt::ApplicationModal); // the main window waits for the import
    progress.setTotal(1);
    EXPECT_EQ(progress.loadingRow(), u"Loading: 0 of 1 images"_s);
    progress.closeProgress();
    EXPECT_FALSE(progress.isVisible());
}

// Only the import whose options name this dialog updates it. addImage and a plain addImages still
// add photos, three in all, while the row and current image stay at the first import's "1 of 1"
// and a.png.
TEST_F(AlbumDialogsTest, ProgressShowsOnlyTheImportsItIsGiven)
{
    GalleryDocument gallery;
    gallery.resetAsNewGallery();
    Album *album = gallery.thumbnailStrip()->albums().first();
    const auto photo = [this](const QString &name) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = tempPath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    };
    ImportProgressDialog progress;
    AddImagesOptions options;
    options.progress = &progress;
    album->addImages({photo(u"a.png"_s)}, options);
    EXPECT_EQ(progress.loadingRow(), u"Loading: 1 of 1 images"_s);
    EXPECT_EQ(progress.currentImageText(), u"a.png"_s);
    // Imports that name no progress leave the window as it was.
    album->addImage(photo(u"b.png"_s));
    album->addImages({photo(u"c.png"_s)});
    EXPECT_EQ(album->images().size(), 3);
    EXPECT_EQ(progress.loadingRow(), u"Loading: 1 of 1 images"_s);
    EXPECT_EQ(progress.currentImageText(), u"a.png"_s);
}
