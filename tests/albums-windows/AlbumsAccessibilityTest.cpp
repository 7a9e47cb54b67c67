/*
 * Checks what a screen reader learns from the albums window. The drawn album menu and each album's
 * thumbnail strip are read through Qt accessibility interfaces as lists. Their items are named by
 * album name or by photo caption or file name, and they follow the albums' current order and
 * selection. The form controls must carry the text of their labels as accessible names.
 */
#include "AlbumsWindowFixture.h"

#include "Album.h"
#include "AlbumMenuPanelView.h"
#include "AlbumPhoto.h"
#include "AlbumThumbnailsPanel.h"
#include "AlbumTileView.h"
#include "ColorButton.h"
#include "PhotoAlbumsWindow.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"
#include "ThumbnailView.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Gives the accessible names of a widget's children in index order, or an empty list when Qt gives
// the widget no interface.
QStringList childNames(QWidget *view)
{
    QStringList names;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; list && i < list->childCount(); ++i)
        names.append(list->child(i)->text(QAccessible::Name));
    return names;
}

} // namespace

// The album menu is drawn, not made of Qt controls: a screen reader learns of its tiles from
// the interfaces the window gives them.
TEST_F(AlbumsWindowTest, TheAlbumMenuIsAListOfAlbumsInTheirOrder)
{
    // The second album is added last and becomes the current one, so its tile is selected and its
    // description is exposed.
    Album *first = firstAlbum();
    first->setName(u"Summer"_s);
    Album *second = addAlbum();
    second->setName(u"Garden"_s);
    second->setDescription(u"Spring to autumn"_s);
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(m_window->menuPanelView());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::List);
    EXPECT_EQ(menu->text(QAccessible::Name), u"Albums"_s);
    EXPECT_EQ(childNames(m_window->menuPanelView()), (QStringList{u"Summer"_s, u"Garden"_s}));

    QAccessibleInterface *tile = menu->child(1);
    EXPECT_EQ(tile->role(), QAccessible::ListItem);
    EXPECT_EQ(tile->text(QAccessible::Description), u"Spring to autumn"_s);
    EXPECT_TRUE(tile->state().selected); // the new album is the current one
    EXPECT_FALSE(menu->child(0)->state().selected);
    EXPECT_EQ(menu->indexOfChild(tile), 1);

    // The order follows the albums, not the order the tiles were made in.
    m_window->moveAlbumLeft();
    EXPECT_EQ(childNames(m_window->menuPanelView()), (QStringList{u"Garden"_s, u"Summer"_s}));

    // Pressing a tile selects its album, as a click does.
    QAccessibleInterface *summer = menu->child(1);
    ASSERT_NE(summer->actionInterface(), nullptr);
    summer->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_window->currentAlbum(), first);
    EXPECT_TRUE(summer->state().selected);
}

TEST_F(AlbumsWindowTest, ThePhotosAreListItemsNamedByCaptionOrFileName)
{
    // The photos are named beach1.png to beach3.png. A caption replaces the file name as an item's
    // name.
    const QList<AlbumPhoto *> photos = addPhotos(firstAlbum(), 3, u"beach"_s);
    photos[1]->setCaption(u"Sunset over the bay"_s);
    AlbumThumbnailsPanel *strip = m_window->thumbnailsPanelOf(firstAlbum());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(childNames(strip), (QStringList{u"beach1.png"_s, u"Sunset over the bay"_s, u"beach3.png"_s}));

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(strip);
    EXPECT_EQ(list->role(), QAccessible::List);
    QAccessibleInterface *first = list->child(0);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    click(photos[0]);
    EXPECT_TRUE(first->state().selected);
    EXPECT_FALSE(list->child(2)->state().selected);

    // Moving photo 0 to index 2 puts beach1.png last. The names are read after layoutThumbnails
    // runs.
    firstAlbum()->moveImage(0, 2);
    firstAlbum()->layoutThumbnails();
    EXPECT_EQ(childNames(strip), (QStringList{u"Sunset over the bay"_s, u"beach3.png"_s, u"beach1.png"_s}));
}

TEST_F(AlbumsWindowTest, ItsControlsAreNamedAfterTheirLabels)
{
    // Two controls are both expected to be named "Background Color", one for the tile fill and one
    // for the caption background.
    const std::pair<QWidget *, QString> cases[] = {
        {m_window->titleEdit(), u"Album Title"_s},
        {m_window->descriptionEdit(), u"Album Description"_s},
        {m_window->captionEdit(), u"Image Caption"_s},
        {m_window->linkButton(), u"Photo Preview Webpage Link"_s},
        {m_window->deleteImageButton(), u"Delete Image"_s},
        {m_window->tileControls().fill, u"Background Color"_s},
        {m_window->tileControls().gradientFirst, u"Gradient Colors 1"_s},
        {m_window->tileControls().gradientSecond, u"Gradient Colors 2"_s},
        {m_window->tileControls().showBorder, u"Show Border"_s},
        {m_window->tileControls().transparency, u"Transparency"_s},
        {m_window->tileControls().fontFace, u"Font Face"_s},
        {m_window->backgroundControls().style, u"Style"_s},
        {m_window->backgroundControls().dashed, u"Dashed"_s},
        {m_window->captionBackgroundColor(), u"Background Color"_s},
    };
    // The class name in the failure message tells which control failed.
    for (const auto &[control, name] : cases)
        EXPECT_EQ(control->accessibleName(), name) << control->metaObject()->className();
}
