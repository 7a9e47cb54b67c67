/*
 * Edits the albums of one gallery's thumbnail strip. The window holds a scrolling album menu of
 * AlbumTileView tiles on an AlbumMenuPanelView, a caption and link row for a single selected
 * photo, a strip with one AlbumThumbnailsPanel per album, and tabs for the tile, caption and menu
 * background styles. The model leads: the window follows the strip's albumListChanged and
 * currentAlbumChanged and each album's image signals, and the style controls write straight into
 * the gallery, except while m_fillingControls marks a refill from the model. The shared chooser,
 * progress and link dialogs are borrowed as children and handed back by the destructor. While
 * runAdd() imports, m_adding blocks commands, clicks, drops and closing.
 */
#include "PhotoAlbumsWindow.h"

#include "AlbumMenuPanelView.h"
#include "AlbumThumbnailsPanel.h"
#include "AlbumTileView.h"
#include "AlbumMenuStyle.h"
#include "Album.h"
#include "AlbumMenuBackground.h"
#include "AlbumPhoto.h"
#include "ThumbnailView.h"
#include "AddImagesDialog.h"
#include "ImportProgressDialog.h"
#include "PhotoLinkDialog.h"
#include "RememberedFolders.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "Utils.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"
#include "ColorButton.h"
#include "SettingsStore.h"
#include "AccessibleNames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHideEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The key under which RememberedFolders keeps the last folder used, shared by the file chooser and
// the folder chooser.
const QString AddImagesDialogKey = u"openimage"_s;
// Used by the file chooser only; folder listings and dropped paths go to the album with
// folderEntries set instead.
const QString PictureFilter = u"All graphics (*.jpeg *.jpg *.gif *.bmp *.png *.tif *.tiff *.heic *.heif *.avif *.webp)"_s;
const QString NoAlbumMessage = u"You must select the album you want to add your images to."_s;

QIcon toolIcon(const QWidget *widget, const QString &theme, QStyle::StandardPixmap fallback)
{
    // The desktop theme's icon where there is one, otherwise the style's standard pixmap.
    return QIcon::fromTheme(theme, widget->style()->standardIcon(fallback));
}

// The picture shown where the strip would be while the album has no photos.
QPixmap placeholderPicture()
{
    QPixmap picture(100, 100);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Drawing into a target rectangle scales the placeholder to fill the 100x100 transparent
    // pixmap.
    painter.drawImage(QRect(0, 0, 100, 100), ThumbnailStrip::noImagePlaceholder());
    return picture;
}

QWidget *Row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets) {
        // Each widget is moved into the row; the stretch after them keeps them at the left.
        w->setParent(row);
        layout->addWidget(w);
    }
    layout->addStretch(1);
    return row;
}

// A tab's controls keep their height in a low window; the tab scrolls instead.
QScrollArea *scrolling(QWidget *page)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page follows the viewport's width and no horizontal bar appears, so only vertical
    // scrolling is left.
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

QToolButton *flatButton(QWidget *parent, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setIcon(icon);
    // The image row's flat buttons use 24-pixel icons, smaller than the toolbar's 32.
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

PhotoAlbumsWindow::PhotoAlbumsWindow(GalleryDocument *gallery, const Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_gallery(gallery), m_dialogs(dialogs)
{
    setObjectName(u"PhotoAlbumsWindow"_s);
    setWindowTitle(u"Photo Albums"_s);
    setMinimumSize(500, 450);
    setAcceptDrops(true);

    // The timers come first: the tiles and thumbnail views that bindGallery() creates connect
    // their deleteReleased to them.
    createDeferredDeletes();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolBar();
    layout->addWidget(m_toolBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    left->addWidget(createAlbumArea(), 1);
    left->addWidget(createImageRow());
    left->addWidget(createImageStrip());
    body->addLayout(left, 1);
    body->addWidget(createStyleTabs());
    layout->addLayout(body, 1);

    // Controls are connected, then bound to the gallery, then filled. fillControls() sets them
    // under m_fillingControls, so the connections just made do not write the model's own values
    // back.
    connectTileControls();
    connectBackgroundControls();
    bindGallery();
    fillControls();
    refreshAlbumFields();
    refreshImageControls();
    // Runs after refreshAlbumFields(), so it knows whether the album fields are hidden and
    // reserves their height.
    fitStyleTabs();
    AccessibleNames::applyTo(this);
    // Last, once the window's own accessible names are set; each borrowed dialog gets its names as
    // it is borrowed.
    borrowDialogs();
}

PhotoAlbumsWindow::~PhotoAlbumsWindow()
{
    // Saves the place here as well as on hide, so it is kept when the window goes while still
    // shown.
    if (isVisible())
        storePlace();
    // The dialogs go back to their owners before Qt deletes this window's children, which would
    // otherwise take them too.
    returnDialogs();
    // The views go first: they must not outlive the window's hold on the albums.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    qDeleteAll(m_thumbPanels);
    m_thumbPanels.clear();
}

// The dialogs are shared by every gallery's window, but while this one is the window they serve,
// they are its children: a window manager keeps them above it and does not raise the main window
// over it when they open.
void PhotoAlbumsWindow::borrowDialogs()
{
    // Missing dialogs are skipped. Each pair keeps the dialog and its former parent as QPointers,
    // so returnDialogs() finds out whether either has since been deleted.
    for (QWidget *dialog : std::initializer_list<QWidget *>{m_dialogs.chooser, m_dialogs.progress, m_dialogs.link}) {
        if (!dialog)
            continue;
        m_borrowed.append(qMakePair(QPointer<QWidget>(dialog), QPointer<QWidget>(dialog->parentWidget())));
        // Passing the dialog's own flags keeps it a separate top-level window instead of turning
        // it into an embedded child.
        dialog->setParent(this, dialog->windowFlags());
        AccessibleNames::applyTo(dialog);
    }
}

// The dialogs outlive this window: they go back where they came from unless the next gallery's
// window has taken them meanwhile.
void PhotoAlbumsWindow::returnDialogs()
{
    for (const auto &[dialog, owner] : std::as_const(m_borrowed)) {
        // Only a dialog still parented here is moved back; one taken by another window meanwhile,
        // or deleted, is left alone.
        if (dialog && dialog->parentWidget() == this) {
            // Hidden before reparenting, so it does not stay open over its returned owner.
            dialog->hide();
            dialog->setParent(owner, dialog->windowFlags());
        }
    }
    m_borrowed.clear();
}

// The place and size the user left the window at, where they still fit a screen.
bool PhotoAlbumsWindow::restorePlace()
{
    SettingsStore *settings = m_dialogs.settings;
    if (!settings)
        return false;
    const QString key = SettingsStore::PhotoAlbumsWindowKey;
    // Missing values read as 0 and fail the minimum-size test below, so the designed size stays.
    const QSize stored(settings->readInt(key, u"Width"_s, 0), settings->readInt(key, u"Height"_s, 0));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The stored size is used only when the screen's available area, never taken below the
    // minimum, can hold it. For example, with an area of 1920x1040, a stored 800x600 bounds to
    // itself and is used, while 800x1200 bounds to 800x1040 and is ignored.
    if (stored.width() >= minimumWidth() && stored.height() >= minimumHeight()
        && (!screen || screen->availableGeometry().size().expandedTo(minimumSize()).boundedTo(stored) == stored))
        resize(stored);
    if (!settings->valueExists(key, u"Left"_s) || !settings->valueExists(key, u"Top"_s))
        return false;
    const QPoint place(settings->readInt(key, u"Left"_s, 0), settings->readInt(key, u"Top"_s, 0));
    // A place on a screen that is gone would hide the window.
    if (!QGuiApplication::screenAt(place + QPoint(40, 20)))
        return false;
    move(place);
    // True only when a place was restored; the size may have been restored while false is
    // returned, and showOver() then centres the window.
    return true;
}

void PhotoAlbumsWindow::storePlace()
{
    SettingsStore *settings = m_dialogs.settings;
    if (!settings)
        return;
    const QString key = SettingsStore::PhotoAlbumsWindowKey;
    settings->writeInt(key, u"Left"_s, pos().x());
    settings->writeInt(key, u"Top"_s, pos().y());
    settings->writeInt(key, u"Width"_s, width());
    settings->writeInt(key, u"Height"_s, height());
    settings->sync();
}

// A delete key released on a tile or a photo deletes a moment later, once the key event is over.
void PhotoAlbumsWindow::createDeferredDeletes()
{
    m_deferredAlbumDelete = new QTimer(this);
    m_deferredAlbumDelete->setSingleShot(true);
    // Single shot with a 20 ms delay; a second release within that time restarts the timer, so
    // only one delete runs.
    m_deferredAlbumDelete->setInterval(20);
    connect(m_deferredAlbumDelete, &QTimer::timeout, this, &PhotoAlbumsWindow::deleteAlbum);
    m_deferredImagesDelete = new QTimer(this);
    m_deferredImagesDelete->setSingleShot(true);
    m_deferredImagesDelete->setInterval(20);
    connect(m_deferredImagesDelete, &QTimer::timeout, this, &PhotoAlbumsWindow::deleteImages);
}

QWidget *PhotoAlbumsWindow::createAlbumArea()
{
    m_albumArea = new QScrollArea(this);
    m_albumArea->setObjectName(u"albumArea"_s);
    m_albumArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_albumArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The panel is not sized by the scroll area: layoutAlbumTiles() gives it the viewport's width
    // and the tiles' height.
    m_albumArea->setWidgetResizable(false);
    m_panelView = new AlbumMenuPanelView;
    m_albumArea->setWidget(m_panelView);
    // Resizes of the viewport reflow the tiles through eventFilter().
    m_albumArea->viewport()->installEventFilter(this);
    return m_albumArea;
}

QWidget *PhotoAlbumsWindow::createImageStrip()
{
    auto *stripBox = new QWidget(this);
    stripBox->setFixedHeight(118);
    auto *stripLayout = new QHBoxLayout(stripBox);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    m_strip = new QScrollArea(stripBox);
    m_strip->setObjectName(u"imageStrip"_s);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_strip->setWidgetResizable(false);
    m_stripHost = new QWidget;
    m_strip->setWidget(m_stripHost);
    // The placeholder and the strip share the row; refreshImageControls() shows one of them at a
    // time.
    m_placeholder = new QLabel(stripBox);
    m_placeholder->setObjectName(u"stripPlaceholder"_s);
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setPixmap(placeholderPicture());
    stripLayout->addWidget(m_strip);
    stripLayout->addWidget(m_placeholder);
    return stripBox;
}

// The tabs show their controls whole at the default size: the designed width and height grow
// where the fonts need more room, as far as the screen allows; a smaller window scrolls them.
void PhotoAlbumsWindow::fitStyleTabs()
{
    QSize content;
    QSize scrolled;
    int scrollBar = 0;
    for (int i = 0; i < m_styleTabs->count(); ++i) {
        if (const auto *scroll = qobject_cast<const QScrollArea *>(m_styleTabs->widget(i))) {
            // The largest page content and the largest scroll area across the tabs; their
            // difference to the tab widget's own hint is the chrome below.
            content = content.expandedTo(scroll->widget()->sizeHint());
            scrolled = scrolled.expandedTo(scroll->sizeHint());
            scrollBar = std::max(scrollBar, scroll->verticalScrollBar()->sizeHint().width());
        }
    }
    // The album's title and description are hidden until there is a current album.
    if (m_albumFields->isHidden())
        content.rheight() += m_albumFields->sizeHint().height() + m_albumFields->parentWidget()->layout()->spacing();
    // What the tabs add around a page: the tab bar and the frame.
    const QSize chrome = m_styleTabs->sizeHint() - scrolled;
    const int designedHeight = 526;
    // The toolbar is fixed at 80 pixels, plus the body layout's 4-pixel margins at the top and
    // bottom.
    const int toolBarAndMargins = m_toolBar->height() + 8;
    QSize size(689, std::max(designedHeight, toolBarAndMargins + chrome.height() + content.height()));
    // 201 is the tabs' designed width and 689 the window's designed around it, so any extra tab
    // width is added to the window. Pages needing 230 with a chrome of 10 give tabs 240 wide and a
    // window 728 wide.
    const int fittingTabsWidth = std::max(201, chrome.width() + content.width());
    // The size at which nothing scrolls, before any screen limit is applied.
    m_fittingSize = QSize(size.width() + fittingTabsWidth - 201, size.height());
    const QScreen *screen = QGuiApplication::primaryScreen();
    const bool tooTall = screen && size.height() > screen->availableGeometry().height();
    // When the window cannot be as tall as the content, the pages scroll, so the tabs widen by a
    // scroll bar's width to keep it from covering controls.
    const int tabsWidth = fittingTabsWidth + (tooTall ? scrollBar : 0);
    m_styleTabs->setFixedWidth(tabsWidth);
    size.rwidth() += tabsWidth - 201;
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSize());
    resize(size);
}

QWidget *PhotoAlbumsWindow::createStyleTabs()
{
    m_styleTabs = new QTabWidget(this);
    m_styleTabs->setObjectName(u"styleTabs"_s);
    // A starting width only; fitStyleTabs() sets the final one once every page exists.
    m_styleTabs->setFixedWidth(201);
    m_styleTabs->addTab(scrolling(createSettingsTab()), u"Settings"_s);
    m_styleTabs->addTab(scrolling(createBackgroundTab()), u"Background"_s);
    m_styleTabs->setCurrentIndex(0);
    return m_styleTabs;
}

void PhotoAlbumsWindow::createToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setFixedHeight(80);
    m_toolBar->setMovable(false);
    const auto make = [this](const QString &caption, const QString &hint, const QIcon &icon) {
        auto *action = new QAction(icon, caption, this);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        m_toolBar->addAction(action);
        return action;
    };
    m_addAlbum = make(u"Add Album"_s, u"Add a new Photo Album"_s, toolIcon(this, u"folder-new"_s, QStyle::SP_FileDialogNewFolder));
    m_addImages = make(u"Add Images"_s, u"Add Images to your Photo Album"_s, toolIcon(this, u"insert-image"_s, QStyle::SP_FileIcon));
    m_moveLeft = make(u"Move Left"_s, u"Move Album Left"_s, toolIcon(this, u"go-previous"_s, QStyle::SP_ArrowLeft));
    m_moveRight = make(u"Move Right"_s, u"Move Album Right"_s, toolIcon(this, u"go-next"_s, QStyle::SP_ArrowRight));
    m_deleteAlbum = make(u"Delete Album"_s, u"Remove the selected Photo Album"_s, toolIcon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    m_toolBar->addSeparator();
    // The ampersand makes P the action's mnemonic.
    m_preview = make(u"&Preview"_s, u"Preview in Browser"_s, toolIcon(this, u"document-print-preview"_s, QStyle::SP_MediaPlay));
    m_back = make(u"Back to Gallery"_s, u"Close this Window and return to Gallery"_s, toolIcon(this, u"go-home"_s, QStyle::SP_DialogCloseButton));

    connect(m_addAlbum, &QAction::triggered, this, &PhotoAlbumsWindow::addAlbum);
    connect(m_addImages, &QAction::triggered, this, &PhotoAlbumsWindow::addImages);
    connect(m_moveLeft, &QAction::triggered, this, &PhotoAlbumsWindow::moveAlbumLeft);
    connect(m_moveRight, &QAction::triggered, this, &PhotoAlbumsWindow::moveAlbumRight);
    connect(m_deleteAlbum, &QAction::triggered, this, &PhotoAlbumsWindow::deleteAlbum);
    connect(m_preview, &QAction::triggered, this, &PhotoAlbumsWindow::requestPreview);
    connect(m_back, &QAction::triggered, this, &PhotoAlbumsWindow::backToGallery);
}

QWidget *PhotoAlbumsWindow::createImageRow()
{
    m_imageRow = new QWidget(this);
    auto *row = new QHBoxLayout(m_imageRow);
    row->setContentsMargins(0, 2, 0, 2);
    m_moveImageLeft = flatButton(m_imageRow, u"Move Image Left"_s, toolIcon(this, u"go-previous"_s, QStyle::SP_ArrowLeft));
    m_moveImageRight = flatButton(m_imageRow, u"Move Image Right"_s, toolIcon(this, u"go-next"_s, QStyle::SP_ArrowRight));
    m_deleteImage = flatButton(m_imageRow, u"Delete Image"_s, toolIcon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    row->addWidget(m_moveImageLeft);
    row->addWidget(m_moveImageRight);
    row->addWidget(m_deleteImage);
    row->addSpacing(8);
    row->addWidget(new QLabel(u"Image Caption:"_s, m_imageRow));
    m_caption = new QLineEdit(m_imageRow);
    m_caption->setMaxLength(128);
    m_caption->setPlaceholderText(u"Enter your image caption here"_s);
    row->addWidget(m_caption, 1);
    m_linkButton = flatButton(m_imageRow, u"Photo Preview Webpage Link"_s, toolIcon(this, u"insert-link"_s, QStyle::SP_DirLinkIcon));
    m_linkButton->setAccessibleName(m_linkButton->toolTip()); // not "Image Caption", the label before it
    row->addWidget(m_linkButton);

    connect(m_moveImageLeft, &QToolButton::clicked, this, &PhotoAlbumsWindow::moveImagesLeft);
    connect(m_moveImageRight, &QToolButton::clicked, this, &PhotoAlbumsWindow::moveImagesRight);
    connect(m_deleteImage, &QToolButton::clicked, this, &PhotoAlbumsWindow::deleteImages);
    connect(m_linkButton, &QToolButton::clicked, this, &PhotoAlbumsWindow::editLink);
    connect(m_caption, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Ignored while refilling from the model, without a gallery or current album, or during an
        // import.
        if (m_fillingControls || !canEdit())
            return;
        // Writes to the selected photo that comes last in album order; refreshImageControls()
        // shows the row only when exactly one photo is selected.
        if (AlbumPhoto *image = lastSelectedImage()) {
            image->setCaption(text);
            markModified();
        }
    });
    return m_imageRow;
}

void PhotoAlbumsWindow::createStyleRows(QFormLayout *form, StyleControls &c, QWidget *owner)
{
    // The form is kept so that updateColourRows() can show either the solid row or the gradient
    // row.
    c.form = form;
    c.fill = new ColorButton(owner);
    // The single colour and the gradient pair each sit in a row widget, so a whole form row can be
    // hidden.
    c.solidRow = Row(owner, {c.fill});
    form->addRow(u"Background Color:"_s, c.solidRow);
    c.gradientFirst = new ColorButton(owner);
    c.gradientSecond = new ColorButton(owner);
    c.gradientRow = Row(owner, {c.gradientFirst, c.gradientSecond});
    form->addRow(u"Gradient Colors:"_s, c.gradientRow);
    c.showBorder = new QCheckBox(owner);
    form->addRow(u"Show Border:"_s, c.showBorder);
    c.dashed = new QCheckBox(owner);
    form->addRow(u"Dashed:"_s, c.dashed);
    c.borderColor = new ColorButton(owner);
    form->addRow(u"Border Color:"_s, c.borderColor);
    c.transparency = new QSpinBox(owner);
    // Transparency is in percent, from 0 to 100.
    c.transparency->setRange(0, 100);
    c.transparency->setSingleStep(1);
    form->addRow(u"Transparency:"_s, c.transparency);
}

QWidget *PhotoAlbumsWindow::createSettingsTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(createAlbumFields(page));
    layout->addWidget(createTileRows(page));
    layout->addWidget(createCaptionGroup(page));
    layout->addStretch(1);
    // Connected here because the controls exist only once the page is built.
    connectAlbumFields();
    connectCaptionControls();
    return page;
}

QWidget *PhotoAlbumsWindow::createAlbumFields(QWidget *page)
{
    m_albumFields = new QWidget(page);
    m_albumFields->setObjectName(u"albumFields"_s);
    auto *fields = new QVBoxLayout(m_albumFields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(new QLabel(u"Album Title:"_s, m_albumFields));
    m_title = new QLineEdit(m_albumFields);
    m_title->setObjectName(u"albumTitle"_s);
    // Album titles take at most 50 characters.
    m_title->setMaxLength(50);
    fields->addWidget(m_title);
    fields->addWidget(new QLabel(u"Album Description:"_s, m_albumFields));
    m_description = new QPlainTextEdit(m_albumFields);
    m_description->setPlaceholderText(u"Put the description of your images here."_s);
    m_description->setObjectName(u"albumDescription"_s);
    m_description->setFixedHeight(60);
    fields->addWidget(m_description);
    return m_albumFields;
}

QFontComboBox *PhotoAlbumsWindow::createFontList(QWidget *owner)
{
    auto *list = new QFontComboBox(owner);
    list->setWritingSystem(QFontDatabase::Latin); // no symbol fonts
    list->setEditable(false);
    // Sized for nine characters, so a long family name does not widen the narrow tab.
    list->setMinimumContentsLength(9);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

QWidget *PhotoAlbumsWindow::createTileRows(QWidget *page)
{
    auto *tiles = new QWidget(page);
    auto *form = new QFormLayout(tiles);
    form->setContentsMargins(0, 0, 0, 0);
    createStyleRows(form, m_tile, tiles);
    m_tile.fontFace = createFontList(tiles);
    // The font lists need the whole width of the narrow tab.
    form->addRow(new QLabel(u"Font Face:"_s, tiles));
    form->addRow(m_tile.fontFace);
    m_tile.fontColor = new ColorButton(tiles);
    form->addRow(u"Font Color:"_s, m_tile.fontColor);
    return tiles;
}

QWidget *PhotoAlbumsWindow::createCaptionGroup(QWidget *page)
{
    auto *captions = new QGroupBox(u"Image Captions"_s, page);
    auto *captionForm = new QFormLayout(captions);
    m_captionFont = createFontList(captions);
    captionForm->addRow(new QLabel(u"Font Face:"_s, captions));
    captionForm->addRow(m_captionFont);
    m_captionColor = new ColorButton(captions);
    captionForm->addRow(u"Font Color:"_s, m_captionColor);
    m_captionBackground = new ColorButton(captions);
    captionForm->addRow(u"Background Color:"_s, m_captionBackground);
    captionForm->setContentsMargins(4, 4, 4, 4);
    return captions;
}

void PhotoAlbumsWindow::connectAlbumFields()
{
    // The title and description are the album's own fields: they write back whenever the user
    // types, but not while the window fills them from the album.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The album's name is compared first, so a refill or an unchanged text does not call
        // setName().
        if (!m_fillingControls && m_currentAlbum && m_gallery && text != m_currentAlbum->name())
            m_currentAlbum->setName(text);
    });
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        if (m_fillingControls)
            return;
        QString text = m_description->toPlainText();
        // A plain text edit has no length limit, so anything beyond 128 characters is cut here:
        // pasting 200 keeps the first 128. The blocker stops the rewrite from running this slot
        // again, and the cursor goes back to the end.
        if (text.size() > 128) {
            text.truncate(128);
            const QSignalBlocker block(m_description);
            m_description->setPlainText(text);
            m_description->moveCursor(QTextCursor::End);
        }
        if (m_currentAlbum && m_gallery && text != m_currentAlbum->description())
            m_currentAlbum->setDescription(text);
    });
}

void PhotoAlbumsWindow::connectCaptionControls()
{
    connect(m_captionFont, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        if (m_fillingControls || !m_gallery)
            return;
        // Only the font's family is stored in the gallery.
        m_gallery->setCaptionFont(font.family());
        markModified();
    });
    connect(m_captionColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (m_fillingControls || !m_gallery)
            return;
        m_gallery->setCaptionFontColor(color);
        markModified();
    });
    connect(m_captionBackground, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (m_fillingControls || !m_gallery)
            return;
        m_gallery->setCaptionFontBkColor(color);
        markModified();
    });
}

QWidget *PhotoAlbumsWindow::createBackgroundTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *box = new QWidget(page);
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_background.style = new QComboBox(box);
    m_background.style->addItems({u"Solid"_s, u"Gradient"_s});
    form->addRow(u"Style:"_s, m_background.style);
    createStyleRows(form, m_background, box);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

void PhotoAlbumsWindow::connectTileControls()
{
    // Returns nullptr while refilling or without a gallery, so each handler below then does
    // nothing.
    const auto style = [this]() -> AlbumMenuStyle * {
        return (m_fillingControls || !m_gallery) ? nullptr : m_gallery->menuStyle();
    };
    connect(m_tile.fill, &ColorButton::colorChanged, this, [this, style](PackedColor c) {
        // The single colour and the first gradient colour both set the style's fill colour;
        // fillControls() gives both buttons that one value.
        if (auto *s = style()) { s->setFillColor(c); tileStyleEdited(); }
    });
    connect(m_tile.gradientFirst, &ColorButton::colorChanged, this, [this, style](PackedColor c) {
        if (auto *s = style()) { s->setFillColor(c); tileStyleEdited(); }
    });
    connect(m_tile.gradientSecond, &ColorButton::colorChanged, this, [this, style](PackedColor c) {
        if (auto *s = style()) { s->setGradientColor(c); tileStyleEdited(); }
    });
    connect(m_tile.showBorder, &QCheckBox::toggled, this, [this, style](bool on) {
        if (auto *s = style()) { s->setBorderOn(on); tileStyleEdited(); }
    });
    connect(m_tile.dashed, &QCheckBox::toggled, this, [this, style](bool on) {
        // Dashed is the inverse of a solid border.
        if (auto *s = style()) { s->setBorderSolid(!on); tileStyleEdited(); }
    });
    connect(m_tile.borderColor, &ColorButton::colorChanged, this, [this, style](PackedColor c) {
        if (auto *s = style()) { s->setBorderColor(c); tileStyleEdited(); }
    });
    // Fill and gradient alpha take the same value. This handler marks the gallery modified without
    // calling tileStyleEdited(), so the strip does not reapply the album style here.
    connectTransparency(m_tile.transparency, [this, style](int value) {
        if (auto *s = style()) {
            s->setFillAlpha(value);
            s->setGradientAlpha(value);
            markModified();
        }
    });
    connect(m_tile.fontFace, &QFontComboBox::currentFontChanged, this, [this, style](const QFont &font) {
        if (auto *s = style()) { s->setFontFace(font.family()); tileStyleEdited(); }
    });
    connect(m_tile.fontColor, &ColorButton::colorChanged, this, [this, style](PackedColor c) {
        if (auto *s = style()) { s->setFontColor(c); tileStyleEdited(); }
    });
}

void PhotoAlbumsWindow::connectBackgroundControls()
{
    const auto panel = [this]() -> AlbumMenuBackground * {
        return (m_fillingControls || !m_gallery) ? nullptr : m_gallery->menuPanel();
    };
    // Index 1 is Gradient; Solid turns the gradient off and solid fill on. updateColourRows() runs
    // even while refilling, so the rows match the restored index.
    connect(m_background.style, &QComboBox::currentIndexChanged, this, [this, panel](int index) {
        if (auto *p = panel()) {
            if (index == 1) {
                p->setGradientFill(true);
            } else {
                p->setGradientFill(false);
                p->setSolidFill(true);
            }
            markModified();
        }
        updateColourRows();
    });
    connect(m_background.fill, &ColorButton::colorChanged, this, [this, panel](PackedColor c) {
        if (auto *p = panel()) { p->setFillColor(c); markModified(); }
    });
    connect(m_background.gradientFirst, &ColorButton::colorChanged, this, [this, panel](PackedColor c) {
        if (auto *p = panel()) { p->setFillColor(c); markModified(); }
    });
    connect(m_background.gradientSecond, &ColorButton::colorChanged, this, [this, panel](PackedColor c) {
        if (auto *p = panel()) { p->setGradientColor(c); markModified(); }
    });
    connect(m_background.showBorder, &QCheckBox::toggled, this, [this, panel](bool on) {
        if (auto *p = panel()) { p->setShowBorder(on); markModified(); }
    });
    connect(m_background.dashed, &QCheckBox::toggled, this, [this, panel](bool on) {
        if (auto *p = panel()) { p->setBorderSolid(!on); markModified(); }
    });
    connect(m_background.borderColor, &ColorButton::colorChanged, this, [this, panel](PackedColor c) {
        if (auto *p = panel()) { p->setBorderColor(c); markModified(); }
    });
    connectTransparency(m_background.transparency, [this, panel](int value) {
        if (auto *p = panel()) {
            p->setFillAlpha(value);
            p->setGradientAlpha(value);
            markModified();
        }
    });
}

void PhotoAlbumsWindow::connectTransparency(QSpinBox *box, const std::function<void(int)> &apply)
{
    // valueChanged covers stepped and typed values; the hook on the line edit below adds the
    // emptied field.
    connect(box, &QSpinBox::valueChanged, this, apply);
    // A field the user empties counts as 0 (the spin box reports no value for it).
    if (auto *edit = box->findChild<QLineEdit *>()) {
        connect(edit, &QLineEdit::textEdited, this, [apply](const QString &text) {
            if (text.trimmed().isEmpty())
                apply(0);
        });
    }
}

void PhotoAlbumsWindow::bindGallery()
{
    // Without a gallery nothing is bound; fillControls() then shows only default caption settings.
    if (!m_gallery)
        return;
    ThumbnailStrip *strip = m_gallery->thumbnailStrip();
    m_panelView->setPanel(m_gallery->menuPanel());
    if (strip) {
        // A changed album list adds tiles and panels for new albums and reflows the menu; albums
        // removed are dropped through forgetAlbum() when they are destroyed.
        connect(strip, &ThumbnailStrip::albumListChanged, this, [this] {
            syncTiles();
            layoutAlbumTiles();
        });
        connect(strip, &ThumbnailStrip::currentAlbumChanged, this, &PhotoAlbumsWindow::currentAlbumChanged);
    }
    connect(m_gallery->menuStyle(), &AlbumMenuStyle::tileStyleChanged, this, [this] {
        for (AlbumTileView *tile : std::as_const(m_tiles))
            tile->update();
    });
    syncTiles();
    // An album that was already current before the window existed shows at once.
    if (strip && strip->selectedAlbum())
        currentAlbumChanged(strip->selectedAlbum());
}

void PhotoAlbumsWindow::syncTiles()
{
    if (!m_gallery || !m_gallery->thumbnailStrip())
        return;
    for (Album *album : m_gallery->thumbnailStrip()->albums()) {
        // Albums that already have a tile keep it; only new albums get a tile and a panel.
        if (m_tiles.contains(album))
            continue;
        auto *tile = new AlbumTileView(album, m_panelView);
        connect(tile, &AlbumTileView::clicked, this, [this](Album *clicked) {
            // Clicks on tiles are ignored during an import.
            if (!m_adding)
                selectAlbum(clicked);
        });
        // Each release restarts the delay timer, and deleteAlbum() runs when it fires.
        connect(tile, &AlbumTileView::deleteReleased, m_deferredAlbumDelete, qOverload<>(&QTimer::start));
        tile->show();
        m_tiles.insert(album, tile);

        auto *panel = new AlbumThumbnailsPanel(album, m_stripHost);
        connect(panel, &AlbumThumbnailsPanel::viewCreated, this, &PhotoAlbumsWindow::thumbnailViewCreated);
        // The panel built its first views in its constructor, before this connection existed, so
        // they are wired here; later views arrive through viewCreated.
        for (AlbumPhoto *image : album->images())
            thumbnailViewCreated(panel->viewOf(image));
        // Hidden until its album becomes the current one.
        panel->hide();
        m_thumbPanels.insert(album, panel);
        // Photos added, removed or moved by the model show at once, also in the middle of a run.
        connect(album, &Album::imagesChanged, this, [this, album] {
            if (album != m_currentAlbum)
                return;
            showCurrentThumbnails();
            refreshImageControls();
        });
        connect(album, &Album::imageSelectionChanged, this, [this, album] {
            if (album == m_currentAlbum)
                refreshImageControls();
        });
        // Tiles and panels are keyed by the album object; its destruction lets them go.
        connect(album, &QObject::destroyed, this, &PhotoAlbumsWindow::forgetAlbum);
    }
}

void PhotoAlbumsWindow::forgetAlbum(QObject *album)
{
    // When destroyed is emitted, only the QObject part remains, so the key is looked up as a plain
    // QObject pointer without a cast.
    const QObject *key = album;
    if (AlbumTileView *tile = m_tiles.take(key)) {
        tile->hide();
        // deleteLater, as the signal may arrive while the tile is still handling an event.
        tile->deleteLater();
    }
    if (AlbumThumbnailsPanel *panel = m_thumbPanels.take(key)) {
        panel->hide();
        panel->deleteLater();
    }
}

void PhotoAlbumsWindow::thumbnailViewCreated(ThumbnailView *view)
{
    if (!view)
        return;
    // Shift extends the selection; during an import, clicks on photos are ignored.
    connect(view, &ThumbnailView::clicked, this, [this](AlbumPhoto *image, bool shift) {
        if (!m_adding)
            toggleImageSelection(image, shift);
    });
    connect(view, &ThumbnailView::deleteReleased, m_deferredImagesDelete, qOverload<>(&QTimer::start));
}

ThumbnailView *PhotoAlbumsWindow::viewOf(const AlbumPhoto *image) const
{
    if (!image || !image->album())
        return nullptr;
    // Each photo's view belongs to the panel of its own album.
    AlbumThumbnailsPanel *panel = m_thumbPanels.value(image->album());
    return panel ? panel->viewOf(image) : nullptr;
}

void PhotoAlbumsWindow::selectAlbum(Album *album)
{
    if (!m_gallery || !m_gallery->thumbnailStrip())
        return;
    // The strip sets the selection flags and tells the window (currentAlbumChanged).
    m_gallery->thumbnailStrip()->selectAlbum(album);
}

void PhotoAlbumsWindow::currentAlbumChanged(Album *album)
{
    if (!m_gallery)
        return;
    // syncTiles() first, so an album that is new and already current has a tile and a panel.
    syncTiles();
    m_currentAlbum = album;
    // Hides every other album's panel; a null album leaves all of them hidden.
    for (auto it = m_thumbPanels.cbegin(); it != m_thumbPanels.cend(); ++it) {
        if (it.key() != album)
            it.value()->hide();
    }
    showCurrentThumbnails();
    if (AlbumTileView *tile = m_tiles.value(album)) {
        tile->update();
        // The focus moves to the tile only while both the window and the tile are shown.
        if (isVisible() && tile->isVisible())
            tile->setFocus(Qt::OtherFocusReason);
    }
    refreshAlbumFields();
    refreshImageControls();
}

void PhotoAlbumsWindow::showCurrentThumbnails()
{
    AlbumThumbnailsPanel *panel = m_thumbPanels.value(m_currentAlbum);
    if (!panel)
        return;
    panel->sync();
    // The panel sits at the host's origin, and the host takes the panel's size, so the strip's
    // scroll range matches the photos.
    panel->move(0, 0);
    panel->show();
    m_stripHost->resize(panel->size());
}

void PhotoAlbumsWindow::refreshAlbumFields()
{
    if (!m_currentAlbum) {
        m_albumFields->hide();
        return;
    }
    {
        // The rollback sets m_fillingControls and restores its former value at the end of the
        // block, so the text handlers ignore these two assignments.
        const QScopedValueRollback filling(m_fillingControls, true);
        m_title->setText(m_currentAlbum->name());
        m_description->setPlainText(m_currentAlbum->description());
    }
    m_albumFields->show();
}

void PhotoAlbumsWindow::refreshImageControls()
{
    if (!m_currentAlbum) {
        m_imageRow->hide();
        m_strip->hide();
        m_placeholder->show();
        return;
    }
    const bool hasImages = !m_currentAlbum->images().isEmpty();
    m_strip->setVisible(hasImages);
    m_placeholder->setVisible(!hasImages);
    const QList<AlbumPhoto *> selected = m_currentAlbum->selectedImages();
    // The caption and link row shows only for exactly one selected photo; with none or several it
    // is hidden.
    if (selected.size() == 1) {
        {
            const QScopedValueRollback filling(m_fillingControls, true);
            m_caption->setText(selected.first()->caption());
        }
        m_imageRow->show();
    } else {
        m_imageRow->hide();
    }
    if (AlbumThumbnailsPanel *panel = m_thumbPanels.value(m_currentAlbum))
        panel->refreshSelection();
}

void PhotoAlbumsWindow::layoutAlbumTiles()
{
    if (!m_gallery || !m_gallery->thumbnailStrip())
        return;
    AlbumMenuBackground *panel = m_gallery->menuPanel();
    const QSize area = m_albumArea->viewport()->size();
    const int panelWidth = area.width();
    const int pad = m_gallery->menuStyle()->tilePadding();
    // Tiles flow left to right and wrap by the width of the tile just placed. With a viewport 500
    // wide, padding 10 and tiles 150 wide, tiles go to x = 10, 170 and 330; then x = 490 and 490 +
    // 150 > 500, so the next row starts at x = 10.
    int x = pad;
    int y = pad;
    const QList<Album *> &albums = m_gallery->thumbnailStrip()->albums();
    for (Album *album : albums) {
        album->setBounds(x, y, album->width(), album->height());
        x += album->width() + pad;
        if (x + album->width() > panelWidth) {
            x = pad;
            y += album->height() + pad;
        }
    }
    // Adds the height of the last row to reach the bottom of the tiles.
    if (!albums.isEmpty())
        y += albums.last()->height() + pad;
    // At least the viewport's height, so the background fills the visible area.
    const int panelHeight = std::max(y, area.height());
    if (panel)
        panel->setBounds(1, 1, panelWidth, panelHeight);
    m_panelView->resize(panelWidth, panelHeight);
    for (AlbumTileView *tile : std::as_const(m_tiles))
        tile->followAlbum();
    m_panelView->update();
}

void PhotoAlbumsWindow::fillControls()
{
    // The whole refill runs under the flag, so none of the setters writes back to the model.
    const QScopedValueRollback filling(m_fillingControls, true);
    if (m_gallery) {
        const AlbumMenuBackground *panel = m_gallery->menuPanel();
        m_background.borderColor->setColor(panel->borderColor());
        m_background.gradientSecond->setColor(panel->gradientColor());
        // Both buttons show the fill colour, matching the two handlers that both set it.
        m_background.gradientFirst->setColor(panel->fillColor());
        m_background.fill->setColor(panel->fillColor());
        m_background.transparency->setValue(panel->fillAlpha());
        m_background.dashed->setChecked(!panel->borderSolid());
        m_background.showBorder->setChecked(panel->showBorder());
        m_background.style->setCurrentIndex(panel->gradientFill() ? 1 : 0);

        const AlbumMenuStyle *style = m_gallery->menuStyle();
        m_tile.borderColor->setColor(style->borderColor());
        m_tile.gradientSecond->setColor(style->gradientColor());
        m_tile.gradientFirst->setColor(style->fillColor());
        m_tile.fill->setColor(style->fillColor());
        m_tile.transparency->setValue(style->fillAlpha());
        m_tile.dashed->setChecked(!style->borderSolid());
        m_tile.showBorder->setChecked(style->borderOn());
        m_tile.fontFace->setCurrentFont(QFont(style->fontFace()));
        m_tile.fontColor->setColor(style->fontColor());

        m_captionFont->setCurrentFont(QFont(m_gallery->captionFont()));
        m_captionColor->setColor(m_gallery->captionFontColor());
        m_captionBackground->setColor(m_gallery->captionFontBkColor());
    } else {
        // Without a gallery, the caption controls show fixed defaults: Arial, black on white.
        m_captionFont->setCurrentFont(QFont(u"Arial"_s));
        m_captionColor->setColor(Colors::Black);
        m_captionBackground->setColor(Colors::White);
    }
    updateColourRows();
}

void PhotoAlbumsWindow::updateColourRows()
{
    // The tiles' gradient is read from the model; the panel's from the style list, which
    // fillControls() set from the model.
    const bool tileGradient = m_gallery && m_gallery->menuStyle()->gradientFill();
    const bool panelGradient = m_background.style->currentIndex() == 1;
    for (const auto &[controls, gradient] : {std::pair{&m_tile, tileGradient}, std::pair{&m_background, panelGradient}}) {
        controls->form->setRowVisible(controls->solidRow, !gradient);
        controls->form->setRowVisible(controls->gradientRow, gradient);
    }
}

void PhotoAlbumsWindow::toggleImageSelection(AlbumPhoto *image, bool shiftHeld)
{
    if (!image || !image->album())
        return;
    // A click on a photo shows the strip if it was hidden.
    if (m_strip->isHidden()) {
        m_strip->show();
        m_placeholder->hide();
    }
    // The focus moves to a photo only when it becomes selected.
    if (!image->selected()) {
        ThumbnailView *view = viewOf(image);
        if (view && isVisible() && view->isVisible())
            view->setFocus(Qt::MouseFocusReason);
        image->setSelected(true);
    } else {
        image->setSelected(false);
    }
    // Without Shift every other photo is deselected: a plain click on the only selected photo
    // clears the selection, on any other photo selects just that one. With Shift only the clicked
    // photo flips.
    if (!shiftHeld) {
        for (AlbumPhoto *other : image->album()->images()) {
            if (other != image)
                other->setSelected(false);
        }
    }
    refreshImageControls();
}

void PhotoAlbumsWindow::showOver(QWidget *over)
{
    if (!isVisible()) {
        // A gallery's first window goes where the user last left one; later showings keep the
        // place this window has.
        const bool restored = !m_placed && restorePlace();
        if (over && !restored && !m_placed) {
            const QRect area = over->frameGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        // After the first showing, the window keeps wherever it has been moved.
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void PhotoAlbumsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An opened gallery brings its own menu style: the controls show whatever the model holds.
    fillControls();
    // Also reflows the tiles to the viewport's current size.
    layoutAlbumTiles();
}

void PhotoAlbumsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides, such as minimising by the window system, do not save the place; hides by
    // code, such as close(), do.
    if (!event->spontaneous())
        storePlace();
}

void PhotoAlbumsWindow::closeEvent(QCloseEvent *event)
{
    // The photos being added belong to this window's album: it stays until they are in.
    if (m_adding) {
        // Closing is refused while an import runs.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool PhotoAlbumsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Each resize of the album area's viewport reflows the tiles.
    if (watched == m_albumArea->viewport() && event->type() == QEvent::Resize)
        layoutAlbumTiles();
    return QWidget::eventFilter(watched, event);
}

bool PhotoAlbumsWindow::canEdit() const
{
    // Editing needs a gallery, a current album and no import running.
    return m_gallery && m_currentAlbum && !m_adding;
}

void PhotoAlbumsWindow::markModified()
{
    if (m_gallery)
        m_gallery->setModified(true);
}

void PhotoAlbumsWindow::tileStyleEdited()
{
    if (!m_gallery)
        return;
    // The strip applies the edited style to its albums.
    m_gallery->thumbnailStrip()->applyAlbumStyle();
    markModified();
    // The solid and gradient rows follow the model's gradientFill, so they are checked again after
    // each edit.
    updateColourRows();
}

AlbumPhoto *PhotoAlbumsWindow::lastSelectedImage() const
{
    if (!m_currentAlbum)
        return nullptr;
    const QList<AlbumPhoto *> &images = m_currentAlbum->images();
    // Scanning from the end finds the selected photo that comes last in album order.
    for (auto it = images.crbegin(); it != images.crend(); ++it) {
        if ((*it)->selected())
            return *it;
    }
    return nullptr;
}

void PhotoAlbumsWindow::setCommandsEnabled(bool enabled)
{
    // Locks every toolbar command and the image row; the style tabs stay enabled.
    for (QAction *action : {m_addAlbum, m_addImages, m_moveLeft, m_moveRight, m_deleteAlbum, m_preview, m_back})
        action->setEnabled(enabled);
    m_imageRow->setEnabled(enabled);
}

// Commands.

void PhotoAlbumsWindow::addAlbum()
{
    if (!m_gallery || m_adding)
        return;
    // The new album is named "My Images"; its tile appears through the strip's albumListChanged.
    m_gallery->thumbnailStrip()->addAlbum(u"My Images"_s);
}

void PhotoAlbumsWindow::deleteAlbum()
{
    if (m_adding)
        return;
    // Asks first; any answer but Yes leaves everything as it is.
    if (MessageBox::question(this, u"Confirm"_s, u"Are you sure you want to delete this album?"_s) != QMessageBox::Yes)
        return;
    if (!m_gallery)
        return;
    m_gallery->thumbnailStrip()->deleteSelectedAlbum();
    // The deleted album is no longer current; its tile and panel go when it is destroyed.
    m_currentAlbum = nullptr;
    refreshAlbumFields();
    layoutAlbumTiles();
    refreshImageControls();
    markModified();
    m_gallery->thumbnailStrip()->refreshPreview();
}

void PhotoAlbumsWindow::afterAlbumMove()
{
    refreshAlbumFields();
    layoutAlbumTiles();
    refreshImageControls();
    markModified();
    // Updates the gallery's preview after the album order has changed.
    m_gallery->thumbnailStrip()->refreshPreview();
}

void PhotoAlbumsWindow::moveAlbumLeft()
{
    if (!canEdit())
        return;
    ThumbnailStrip *strip = m_gallery->thumbnailStrip();
    const qsizetype index = strip->albums().indexOf(m_currentAlbum.data());
    // The first album cannot move left, and an album not found (-1) stops here too.
    if (index < 1)
        return;
    strip->moveAlbum(int(index), int(index - 1));
    afterAlbumMove();
}

void PhotoAlbumsWindow::moveAlbumRight()
{
    if (!canEdit())
        return;
    ThumbnailStrip *strip = m_gallery->thumbnailStrip();
    const qsizetype index = strip->albums().indexOf(m_currentAlbum.data());
    if (index < 0 || index + 1 >= strip->albums().size())
        return;
    strip->moveAlbum(int(index), int(index + 1));
    afterAlbumMove();
}

void PhotoAlbumsWindow::deleteImages()
{
    if (!canEdit())
        return;
    if (MessageBox::question(this, u"Confirm"_s, u"Are you sure you want to delete the selected image(s)?"_s) != QMessageBox::Yes)
        return;
    // The question runs an event loop, during which the album or the selection may change or an
    // import may start, so this is checked again.
    if (!canEdit())
        return;
    Album *album = m_currentAlbum;
    const QList<AlbumPhoto *> images = album->images();
    // Walks a copy of the list backwards, so the indices still ahead stay valid as photos are
    // removed.
    for (auto it = images.crbegin(); it != images.crend(); ++it) {
        if ((*it)->selected())
            album->deleteImage(*it);
    }
    // The first photo may have been deleted, so the cover is refreshed.
    album->refreshCover();
    album->layoutThumbnails();
    m_gallery->thumbnailStrip()->refreshPreview();
    refreshImageControls();
    markModified();
}

void PhotoAlbumsWindow::moveImagesLeft()
{
    if (!canEdit())
        return;
    Album *album = m_currentAlbum;
    QScrollBar *bar = m_strip->horizontalScrollBar();
    // One thumbnail's width plus a 2-pixel gap, used to turn indices into scroll positions.
    const int step = AlbumPhoto::ViewWidth + 2;
    // Each selected photo moves one place left, so a selected run moves together: photos selected
    // at 2 and 3 end at 1 and 2.
    for (int index = 1; index < album->images().size(); ++index) {
        if (!album->images()[index]->selected())
            continue;
        album->moveImage(index, index - 1);
        // Scrolls left when the moved photo's new left edge is before the visible start.
        if (bar->isVisible() && (index - 1) * step < bar->value())
            bar->setValue((index - 1) * step);
        // A photo moving into index 0 becomes the first photo, which is the cover.
        if (index == 1)
            album->refreshCover();
    }
    markModified();
    album->layoutThumbnails();
    showCurrentThumbnails();
    m_gallery->thumbnailStrip()->refreshPreview();
}

void PhotoAlbumsWindow::moveImagesRight()
{
    if (!canEdit())
        return;
    Album *album = m_currentAlbum;
    QScrollBar *bar = m_strip->horizontalScrollBar();
    const int step = AlbumPhoto::ViewWidth + 2;
    const int visibleWidth = m_strip->viewport()->width();
    // Walks backwards, so a selected run moves right together; the last photo cannot move.
    for (int index = int(album->images().size()) - 1; index >= 0; --index) {
        if (index + 1 >= album->images().size() || !album->images()[index]->selected())
            continue;
        album->moveImage(index, index + 1);
        if (bar->isVisible()) {
            // x is the right edge of the photo at its new index. For a step of 100 and a viewport
            // 450 wide, moving index 4 gives x = 600; with the bar at 100, 600 - 100 > 450, so the
            // bar goes to 150.
            const int x = step * (index + 2);
            if (visibleWidth < x && visibleWidth < x - bar->value())
                bar->setValue(x - visibleWidth);
        }
        // Moving the first photo away brings a new photo to index 0, so the cover is refreshed.
        if (index == 0)
            album->refreshCover();
    }
    markModified();
    album->layoutThumbnails();
    showCurrentThumbnails();
    m_gallery->thumbnailStrip()->refreshPreview();
}

void PhotoAlbumsWindow::editLink()
{
    if (m_fillingControls || !canEdit() || !m_dialogs.link)
        return;
    AlbumPhoto *image = lastSelectedImage();
    if (!image)
        return;
    m_dialogs.link->open(image->link());
    // Applied only when accepted and the same photo is still the last selected one.
    if (m_dialogs.link->wasAccepted() && image == lastSelectedImage()) {
        image->setLink(m_dialogs.link->link());
        markModified();
    }
}

void PhotoAlbumsWindow::requestPreview()
{
    if (m_adding)
        return;
    emit previewRequested();
}

void PhotoAlbumsWindow::backToGallery()
{
    if (m_adding)
        return;
    // Updates the gallery's preview before the window closes.
    if (m_gallery)
        m_gallery->thumbnailStrip()->refreshPreview();
    close();
}

bool PhotoAlbumsWindow::handleArrowKey(int key)
{
    // False while hidden, so the caller handles the key; while visible every key counts as
    // handled.
    if (!isVisible())
        return false;
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return true;
    // Left and Right move the selected photos only while a thumbnail has the focus.
    if (!qobject_cast<ThumbnailView *>(QApplication::focusWidget()))
        return true;
    if (key == Qt::Key_Left)
        moveImagesLeft();
    else
        moveImagesRight();
    return true;
}

// Adding photos.

void PhotoAlbumsWindow::addImages()
{
    if (m_adding)
        return;
    if (!m_gallery || !m_currentAlbum) {
        MessageBox::information(this, u"Fotovia"_s, NoAlbumMessage);
        return;
    }
    // Without a chooser, or when no button was picked, nothing happens.
    if (!m_dialogs.chooser || !m_dialogs.chooser->execute(this))
        return;
    if (m_dialogs.chooser->individualFiles()) {
        // The file chooser runs inside runAdd(), after m_adding is set, so the window stays locked
        // while it is open.
        runAdd([this] {
            const QString start = m_dialogs.folders ? m_dialogs.folders->folder(AddImagesDialogKey) : QString();
            const QStringList files = FileDialog::openFileNames(this, u"Add Images"_s, start, PictureFilter);
            // The folder of the first chosen file is remembered for the next time.
            if (!files.isEmpty() && m_dialogs.folders)
                m_dialogs.folders->remember(AddImagesDialogKey, QFileInfo(files.first()).absolutePath());
            return files;
        }, false);
    } else {
        runAdd([this] {
            const QString start = m_dialogs.folders ? m_dialogs.folders->folder(AddImagesDialogKey) : QString();
            const QString folder = FileDialog::existingFolder(this, u"Add a Folder"_s, start);
            if (folder.isEmpty())
                return QStringList();
            const QString base = includeTrailingSlash(folder);
            // Every entry is listed and naturally sorted; the album filters them, since
            // folderEntries is true.
            QStringList names = listFolder(base, u"*"_s);
            sortNaturally(names);
            QStringList paths;
            for (const QString &entry : std::as_const(names))
                paths.append(base + entry);
            return paths;
        }, true);
    }
}

QStringList PhotoAlbumsWindow::droppedPictures(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        // Only local files are taken; other URLs are skipped.
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        // A dropped folder adds its entries, listed and sorted as the folder chooser does.
        if (info.isDir()) {
            const QString base = includeTrailingSlash(info.absoluteFilePath());
            QStringList names = listFolder(base, u"*"_s);
            sortNaturally(names);
            for (const QString &entry : std::as_const(names))
                paths.append(base + entry);
        } else if (info.isFile()) {
            paths.append(info.absoluteFilePath());
        }
    }
    return paths;
}

void PhotoAlbumsWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QStringList paths = droppedPictures(event->mimeData());
    // A drag is accepted only when at least one path has a picture name by
    // Album::isFolderPictureEntry().
    const bool anyPicture = std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) {
        return Album::isFolderPictureEntry(fileNamePart(path));
    });
    if (anyPicture && !m_adding)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PhotoAlbumsWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedPictures(event->mimeData());
    // A drop takes any non-empty list; the album filters the entries.
    if (paths.isEmpty() || m_adding) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The import lets window events run; it must not do that inside the drop itself.
    QTimer::singleShot(0, this, [this, paths] { addDroppedFiles(paths); });
}

void PhotoAlbumsWindow::addDroppedFiles(const QStringList &paths)
{
    // Checked again, as the queued call runs after the drop and an import may have started since.
    if (m_adding || paths.isEmpty())
        return;
    if (!m_gallery || !m_currentAlbum) {
        MessageBox::information(this, u"Fotovia"_s, NoAlbumMessage);
        return;
    }
    // Dropped paths are passed as folder entries.
    runAdd([paths] { return paths; }, true);
}

void PhotoAlbumsWindow::runAdd(const std::function<QStringList()> &choosePaths, bool folderEntries)
{
    // The import lets events run, so the window or the album may be destroyed meanwhile; the
    // QPointers tell whether they still exist.
    QPointer<PhotoAlbumsWindow> self(this);
    QPointer<Album> album = m_currentAlbum;
    m_adding = true;
    setCommandsEnabled(false);

    // The progress shows once there is something to load, for this run alone.
    const QStringList paths = choosePaths();
    // The progress opens only when there are paths to load.
    if (m_dialogs.progress && !paths.isEmpty()) {
        m_dialogs.progress->setTotal(int(paths.size()));
        m_dialogs.progress->showFor(this);
    }
    AddImagesResult result;
    if (!paths.isEmpty() && album) {
        AddImagesOptions options;
        options.progress = m_dialogs.progress;
        options.folderEntries = folderEntries;
        // Dropped photos too are scaled as the chooser last said.
        if (m_dialogs.chooser) {
            // The chooser's last size and order apply even to dropped photos.
            options.resize = m_dialogs.chooser->resizeSettings();
            if (m_dialogs.chooser->orderByCaptureTime())
                options.order = AddImagesOptions::Order::CaptureTime;
        }
        result = album->addImages(paths, options);
    }
    if (m_dialogs.progress && !paths.isEmpty())
        m_dialogs.progress->closeProgress();
    // If the window was destroyed during the import, none of its members may be touched.
    if (!self)
        return;
    m_adding = false;
    setCommandsEnabled(true);
    // The thumbnails are refreshed only when the album still exists and is still the current one.
    if (album && album == m_currentAlbum) {
        showCurrentThumbnails();
        refreshImageControls();
    }
    // Files that could not be decoded are listed in one warning after the run.
    if (!result.undecodable.isEmpty())
        MessageBox::warning(this, u"Fotovia"_s, ImportFailure::message(result.undecodable, false));
}

GalleryDocument *PhotoAlbumsWindow::gallery() const
{
    return m_gallery;
}

Album *PhotoAlbumsWindow::currentAlbum() const
{
    return m_currentAlbum;
}
