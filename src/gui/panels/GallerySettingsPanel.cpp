/*
 * Builds the "Gallery Settings" panel, keeps its controls in step with one bound GalleryDocument,
 * and turns control changes into gallery edits. The constructor creates the controls, lays them
 * out in captioned rows, and only then connects their signals. bind hooks the panel to the gallery
 * and its EditHistory so that fill runs after property changes and after every applied step. fill
 * copies gallery values into the controls under a FillingGuard on m_filling, which makes editing()
 * false so the change handlers write nothing back. Most handlers record their change through
 * EditHistory assign or change with a caption, so the change becomes an undoable step.
 */
#include "GallerySettingsPanel.h"

#include "ColorButton.h"
#include "EditHistory.h"
#include "SoundPicker.h"
#include "FillingGuard.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "GalleryDocument.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// One row of the panel: a caption on the left, the controls after it.
QWidget *makeRow(QWidget *parent, const QString &caption, const QList<QWidget *> &controls,
                 QList<QLabel *> &captions)
{
    // The row is parented to the panel at once; its controls are reparented into it below. With an
    // empty caption no label is made, so that row's controls start at the left edge instead of in
    // the caption column.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, row);
        captions.append(label);
        layout->addWidget(label);
    }
    for (QWidget *control : controls) {
        control->setParent(row);
        layout->addWidget(control);
    }
    // The trailing stretch keeps the controls packed against the caption instead of spread across
    // the row's width.
    layout->addStretch(1);
    return row;
}

// The controls of all rows start in one column, just right of the longest caption.
void alignCaptions(const QList<QLabel *> &captions)
{
    // Two passes are needed because every width must be known before any is fixed. For example,
    // captions with hints of 60 and 140 pixels both become 140 wide. An empty list leaves nothing
    // to change.
    int width = 0;
    for (QLabel *caption : captions)
        width = qMax(width, caption->sizeHint().width());
    for (QLabel *caption : captions)
        caption->setFixedWidth(width);
}

// The box is made without a parent; makeRow gives it one. QSpinBox clamps later setValue calls
// into this range.
QSpinBox *makeSpinBox(int minimum, int maximum)
{
    auto *box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setSingleStep(1);
    return box;
}

// The folder part of a path, with its trailing separator.
QString folderPart(const QString &path)
{
    // Only '/' counts as a separator. For example, "/g/a.mp3" gives "/g/", and "a.mp3", having no
    // slash, gives an empty string.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}
} // namespace

// The order matters: layOutControls needs the controls createControls makes, and connecting last
// means building the panel fires no handlers. m_gallery is still null then anyway.
GallerySettingsPanel::GallerySettingsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"gallerySettingsPanel"_s);
    createControls();
    layOutControls();
    connectLookControls();
    connectSoundControls();
    connectPlayerControls();
}

void GallerySettingsPanel::createControls()
{
    // Both pickers are children of the panel. The remaining controls stay parentless until
    // layOutControls places them in rows.
    m_backgroundSoundPicker = new SoundPicker(SoundPicker::Kind::Background, this);
    m_mouseOverSoundPicker = new SoundPicker(SoundPicker::Kind::MouseOver, this);

    // fill's setValue clamps gallery values into these ranges. For example, a gallery 1200 wide
    // shows as 1000. Because fill holds the guard, the clamped value is not written back.
    m_width = makeSpinBox(0, 1000);
    m_height = makeSpinBox(0, 5000);
    m_backgroundColor = new ColorButton;
    m_showBorder = new QCheckBox(u"Show Border:"_s);
    m_dashed = new QCheckBox(u"Dashed:"_s);
    m_borderColor = new ColorButton;
    m_backgroundSoundBrowse = new QPushButton(u"Browse"_s);
    m_backgroundSoundRemove = new QPushButton(u"Remove Sound"_s);
    m_mouseOverSoundBrowse = new QPushButton(u"Browse"_s);
    m_mouseOverSoundRemove = new QPushButton(u"Remove Sound"_s);
    m_noSounds = new QCheckBox(u"Don't Play Any Sounds"_s);
    m_showAudioButton = new QCheckBox(u"Show Audio Button"_s);
    m_showAlbumsButton = new QCheckBox(u"Show Albums Button"_s);
    m_showPlayButton = new QCheckBox(u"Show Play Button"_s);
    m_albumsOnStartup = new QCheckBox(u"Show Albums on Startup"_s);
    m_playOnStartup = new QCheckBox(u"Play SlideShow on Startup"_s);
    m_clickFullSize = new QCheckBox(u"Open Full Image On Click"_s);
    m_largeCopies = new QCheckBox(u"Large copies for full screen and sharp screens"_s);
    m_largeCopies->setObjectName(u"largeCopies"_s);
    m_largeCopies->setToolTip(u"Each photo is also published at twice its size; the gallery's folder grows accordingly."_s);
    m_keepMetadata = new QCheckBox(u"Keep photo metadata"_s);
    m_keepMetadata->setObjectName(u"keepPhotoMetadata"_s);
    m_keepMetadata->setToolTip(u"Off: photos are published without where they were taken, the camera's serial number, the owner's name and the camera maker's notes.\nOn: photos copied as they are keep all their metadata."_s);
    m_slideshowSpeed = makeSpinBox(1, 120);
    m_slideshowSpeed->setToolTip(u"Slideshow Speed:\nThe number of seconds each slide is shown."_s);
    m_scrollSpeed = makeSpinBox(1, 120);
    m_scrollSpeed->setToolTip(u"Scroll Speed:\nSmaller Numbers are Faster"_s);
}

void GallerySettingsPanel::layOutControls()
{
    QList<QLabel *> captions;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 5, 4, 4);
    layout->addWidget(makeRow(this, u"Width:"_s, {m_width}, captions));
    layout->addWidget(makeRow(this, u"Height:"_s, {m_height}, captions));
    // The row is kept so that fill can hide it when the gallery's background is a gradient.
    m_backgroundColorRow = makeRow(this, u"Background Color:"_s, {m_backgroundColor}, captions);
    layout->addWidget(m_backgroundColorRow);
    layout->addWidget(makeRow(this, QString(), {m_showBorder, m_dashed}, captions));
    layout->addWidget(makeRow(this, u"Border Color:"_s, {m_borderColor}, captions));
    layout->addWidget(makeRow(this, u"Background Sound:"_s, {m_backgroundSoundBrowse, m_backgroundSoundRemove}, captions));
    layout->addWidget(makeRow(this, u"Mouse Over Sound:"_s, {m_mouseOverSoundBrowse, m_mouseOverSoundRemove}, captions));
    layout->addWidget(makeRow(this, QString(), {m_noSounds}, captions));
    layout->addWidget(makeRow(this, QString(), {m_showAudioButton}, captions));
    layout->addWidget(makeRow(this, QString(), {m_showAlbumsButton}, captions));
    layout->addWidget(makeRow(this, QString(), {m_showPlayButton}, captions));
    layout->addWidget(makeRow(this, QString(), {m_albumsOnStartup}, captions));
    layout->addWidget(makeRow(this, QString(), {m_playOnStartup}, captions));
    layout->addWidget(makeRow(this, QString(), {m_clickFullSize}, captions));
    layout->addWidget(makeRow(this, QString(), {m_largeCopies}, captions));
    layout->addWidget(makeRow(this, QString(), {m_keepMetadata}, captions));
    layout->addWidget(makeRow(this, u"SlideShow Speed"_s, {m_slideshowSpeed}, captions));
    layout->addWidget(makeRow(this, u"Thumbnail Scroll Speed:"_s, {m_scrollSpeed}, captions));
    alignCaptions(captions);
    // The vertical Maximum policy stops the panel from growing taller than its rows need.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void GallerySettingsPanel::connectLookControls()
{
    // The document's resize handling refills this panel and marks the gallery modified.
    connect(m_width, &QSpinBox::valueChanged, this, [this](int value) {
        // The new bounds keep the origin at 0,0 and the gallery's current height. Only the width
        // comes from the box.
        if (editing())
            history()->setBounds(m_gallery, QRect(0, 0, value, m_gallery->height()), tr("Gallery Width"),
                                 history()->seriesOf(m_width));
    });
    connect(m_height, &QSpinBox::valueChanged, this, [this](int value) {
        if (editing())
            history()->setBounds(m_gallery, QRect(0, 0, m_gallery->width(), value), tr("Gallery Height"),
                                 history()->seriesOf(m_height));
    });
    connect(m_backgroundColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (editing())
            history()->assign(tr("Background Color"), m_gallery.data(), &GalleryDocument::fillColor,
                              &GalleryDocument::setFillColor, color);
    });
    connect(m_showBorder, &QCheckBox::toggled, this, [this](bool on) {
        if (editing())
            history()->assign(tr("Show Border"), m_gallery.data(), &GalleryDocument::borderOn,
                              &GalleryDocument::setBorderOn, on);
    });
    connect(m_dashed, &QCheckBox::toggled, this, [this](bool on) {
        // The box shows dashed, while the gallery stores solid, so the value is inverted both here
        // and in fill.
        if (editing())
            history()->assign(tr("Dashed Border"), m_gallery.data(), &GalleryDocument::borderSolid,
                              &GalleryDocument::setBorderSolid, !on);
    });
    connect(m_borderColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (editing())
            history()->assign(tr("Border Color"), m_gallery.data(), &GalleryDocument::borderColor,
                              &GalleryDocument::setBorderColor, color);
    });
}

// This dereferences m_gallery without a check. Callers must have a bound gallery, which they
// ensure through editing() or their own m_gallery test.
EditHistory *GallerySettingsPanel::history() const
{
    return m_gallery->history();
}

void GallerySettingsPanel::connectSoundControls()
{
    // The sound commands are the user's own even while the panels are being filled.
    connect(m_backgroundSoundBrowse, &QPushButton::clicked, this, &GallerySettingsPanel::browseBackgroundSound);
    connect(m_mouseOverSoundBrowse, &QPushButton::clicked, this, &GallerySettingsPanel::browseMouseOverSound);
    connect(m_backgroundSoundRemove, &QPushButton::clicked, this, &GallerySettingsPanel::removeBackgroundSound);
    connect(m_mouseOverSoundRemove, &QPushButton::clicked, this, &GallerySettingsPanel::removeMouseOverSound);
    connect(m_noSounds, &QCheckBox::toggled, this, &GallerySettingsPanel::removeAllSounds);
}

void GallerySettingsPanel::connectPlayerControls()
{
    // The button is chosen through a GalleryDocument getter passed as a member pointer, so the
    // three checkboxes share one handler.
    auto showButton = [this](QCheckBox *box, GalleryButton *(GalleryDocument::*button)() const) {
        connect(box, &QCheckBox::toggled, this, [this, box, button](bool on) {
            if (!editing())
                return;
            GalleryButton *target = (m_gallery->*button)();
            // A gallery without this button makes the box do nothing.
            if (!target)
                return;
            // Visibility decides whether the button is in the saved gallery.
            auto show = [this](GalleryButton *b, bool visible) {
                // This lambda serves as the setter for both the change and its undo, so both
                // directions mark the gallery modified.
                b->setVisible(visible);
                m_gallery->setModified(true);
            };
            // The step's caption is the checkbox's own text.
            history()->assign(box->text(), target, &CanvasObject::visible, show, on);
        });
    };
    showButton(m_showAudioButton, &GalleryDocument::soundsButton);
    showButton(m_showAlbumsButton, &GalleryDocument::albumsButton);
    showButton(m_showPlayButton, &GalleryDocument::playButton);

    connect(m_albumsOnStartup, &QCheckBox::toggled, this, [this](bool on) {
        if (editing())
            history()->assign(m_albumsOnStartup->text(), m_gallery.data(), &GalleryDocument::albumsOnStartup,
                              &GalleryDocument::setAlbumsOnStartup, on);
    });
    connect(m_playOnStartup, &QCheckBox::toggled, this, [this](bool on) {
        if (editing())
            history()->assign(m_playOnStartup->text(), m_gallery.data(), &GalleryDocument::playOnStartup,
                              &GalleryDocument::setPlayOnStartup, on);
    });
    connect(m_largeCopies, &QCheckBox::toggled, this, [this](bool on) {
        if (editing())
            history()->assign(tr("Large Copies"), m_gallery.data(), &GalleryDocument::largeCopies,
                              &GalleryDocument::setLargeCopies, on);
    });
    connect(m_keepMetadata, &QCheckBox::toggled, this, [this](bool on) {
        // This edit goes straight to the gallery, without a history step.
        if (editing())
            m_gallery->setKeepPhotoMetadata(on);
    });
    connect(m_clickFullSize, &QCheckBox::toggled, this, [this](bool on) {
        // Nothing happens when the gallery has no image display.
        if (editing() && m_gallery->imageDisplay())
            history()->assign(m_clickFullSize->text(), m_gallery->imageDisplay(), &ImageDisplay::clickFullSize,
                              &ImageDisplay::setClickFullSize, on);
    });
    connect(m_slideshowSpeed, &QSpinBox::valueChanged, this, [this](int seconds) {
        if (!editing())
            return;
        history()->change(tr("Slideshow Speed"), m_gallery.data(), &GalleryDocument::slideshowSpeed,
                          &GalleryDocument::setSlideshowSpeed, [this, seconds] {
                              // The gallery stores 24 times the seconds shown. For example, 5 in
                              // the box is stored as 120.
                              m_gallery->setSlideshowSpeed(seconds * 24);
                              m_gallery->setModified(true);
                          }, history()->seriesOf(m_slideshowSpeed));
    });
    connect(m_scrollSpeed, &QSpinBox::valueChanged, this, [this](int speed) {
        if (!editing())
            return;
        history()->change(tr("Thumbnail Scroll Speed"), m_gallery.data(), &GalleryDocument::thumbScrollSpeed,
                          &GalleryDocument::setThumbScrollSpeed, [this, speed] {
                              // The scroll speed is stored as shown, with no scaling.
                              m_gallery->setThumbScrollSpeed(speed);
                              m_gallery->setModified(true);
                          }, history()->seriesOf(m_scrollSpeed));
    });
}

// Both conditions are needed: nothing is written while fill runs, or while no gallery is bound or
// the bound gallery has been destroyed, since QPointer then reads null.
bool GallerySettingsPanel::editing() const
{
    return !m_filling && m_gallery;
}

void GallerySettingsPanel::bind(GalleryDocument *gallery)
{
    // Every connection from the previous gallery and its history to this panel is cut, so its
    // later signals cannot refill the panel.
    if (m_gallery) {
        disconnect(m_gallery, nullptr, this, nullptr);
        disconnect(m_gallery->history(), nullptr, this, nullptr);
    }
    m_gallery = gallery;
    // Passing null leaves the panel unbound. Its controls keep their last values, and the handlers
    // do nothing.
    if (!gallery)
        return;
    connect(gallery, &GalleryDocument::galleryPropertiesChanged, this, &GallerySettingsPanel::fill);
    // Listening to stepApplied also refreshes the controls after undo and redo, not only after
    // edits made here.
    connect(gallery->history(), &EditHistory::stepApplied, this, &GallerySettingsPanel::fill);
    fill();
}

void GallerySettingsPanel::fill()
{
    if (!m_gallery)
        return;
    // setValue and setChecked below still emit their signals, but the guard makes editing() false,
    // so the handlers return without recording steps.
    const FillingGuard filling(m_filling);
    GalleryDocument *gallery = m_gallery;
    m_width->setValue(gallery->width());
    m_height->setValue(gallery->height());
    // Integer division truncates. For example, a stored 130 shows as 5 seconds.
    m_slideshowSpeed->setValue(gallery->slideshowSpeed() / 24);
    m_scrollSpeed->setValue(gallery->thumbScrollSpeed());

    // The panel offers no gradient colours; with neither fill the row stays as it was.
    if (gallery->backgroundSolid()) {
        m_backgroundColorRow->setVisible(true);
        m_backgroundColor->setColor(gallery->fillColor());
    } else if (gallery->backgroundGradient()) {
        m_backgroundColorRow->setVisible(false);
    }

    m_showBorder->setChecked(gallery->borderOn());
    m_dashed->setChecked(!gallery->borderSolid());
    m_borderColor->setColor(gallery->borderColor());

    // When a button is absent, its checkbox keeps whatever state it had.
    if (gallery->albumsButton())
        m_showAlbumsButton->setChecked(gallery->albumsButton()->visible());
    if (gallery->playButton())
        m_showPlayButton->setChecked(gallery->playButton()->visible());
    if (gallery->soundsButton())
        m_showAudioButton->setChecked(gallery->soundsButton()->visible());

    m_albumsOnStartup->setChecked(gallery->albumsOnStartup());
    m_playOnStartup->setChecked(gallery->playOnStartup());
    m_largeCopies->setChecked(gallery->largeCopies());
    m_keepMetadata->setChecked(gallery->keepPhotoMetadata());
    if (gallery->imageDisplay())
        m_clickFullSize->setChecked(gallery->imageDisplay()->clickFullSize());
}

void GallerySettingsPanel::changeSounds(const QString &text, const std::function<void()> &edit)
{
    // Undo puts back the working copies and names the sounds had.
    history()->change(text, m_gallery.data(), &GalleryDocument::sounds, &GalleryDocument::restoreSounds, edit);
}

void GallerySettingsPanel::browseBackgroundSound()
{
    if (!m_gallery)
        return;
    // A cancelled dialog returns an empty path, and nothing changes.
    const QString path = m_backgroundSoundPicker->choose(this);
    if (!path.isEmpty())
        changeSounds(tr("Background Sound"), [this, path] { m_gallery->setBackgroundSound(path); });
}

void GallerySettingsPanel::browseMouseOverSound()
{
    if (!m_gallery)
        return;
    const QString path = m_mouseOverSoundPicker->choose(this);
    if (!path.isEmpty())
        changeSounds(tr("Mouse Over Sound"), [this, path] { m_gallery->setMouseOverSound(path); });
}

void GallerySettingsPanel::dropSound(const QString &work)
{
    // A sound kept in the gallery's own folder goes with it; elsewhere only the name is dropped.
    if (!m_gallery->getFolder().isEmpty() && folderPart(work) == m_gallery->getFolder() && QFileInfo(work).isFile())
        QFile::remove(work);
}

void GallerySettingsPanel::removeBackgroundSound()
{
    if (!m_gallery)
        return;
    changeSounds(tr("Remove Sound"), [this] {
        // The work path is read before the setter clears the sound, so the file to delete is still
        // known.
        dropSound(m_gallery->backgroundSoundWorkPath());
        m_gallery->setBackgroundSound(QString());
    });
}

void GallerySettingsPanel::removeMouseOverSound()
{
    if (!m_gallery)
        return;
    changeSounds(tr("Remove Sound"), [this] {
        dropSound(m_gallery->mouseOverSoundWorkPath());
        m_gallery->setMouseOverSound(QString());
    });
}

void GallerySettingsPanel::removeAllSounds()
{
    if (!m_gallery)
        return;
    // Both sounds go in one step, so a single undo brings both back.
    changeSounds(tr("No Sounds"), [this] {
        dropSound(m_gallery->backgroundSoundWorkPath());
        m_gallery->setBackgroundSound(QString());
        dropSound(m_gallery->mouseOverSoundWorkPath());
        m_gallery->setMouseOverSound(QString());
    });
}

GalleryDocument *GallerySettingsPanel::gallery() const
{
    // This returns null when no gallery is bound or the bound one has been destroyed.
    return m_gallery.data();
}
