/*
 * Implements the gallery as the root canvas object, which is its own document and owns its
 * components, album menu parts, undo history, sounds and background. The constructor builds a
 * default layout of an image display, three toggle buttons and a thumbnail strip, then clears the
 * modified flag so a new gallery has nothing to save. Setters go through assign or noteChange,
 * which mark the gallery modified. setModified reports every mark to the history so it can tell
 * recorded from unrecorded changes, and clearModified also makes the current state the history's
 * saved point. The gallery also keeps the z-order, the selected object, the published files to
 * remove later and the lists of files to upload.
 */
#include "GalleryDocument.h"

#include "AlbumMenuStyle.h"
#include "Album.h"
#include "AlbumMenuBackground.h"
#include "AppFolders.h"
#include "EditHistory.h"
#include "Utils.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

GalleryDocument::GalleryDocument(QObject *owner) : CanvasObject(owner)
{
    // The history must exist first: setModified reports to it, and clearModified at the end of the
    // constructor calls it.
    m_history = new EditHistory(this);
    // Being its own document, the gallery's own markModified sets its flag through setModified.
    setDocument(this);
    // The stored last size matches the bounds set next, so sizeChanged returns at once instead of
    // marking the new gallery modified.
    m_lastWidth = 500;
    m_lastHeight = 462;
    setBounds(0, 0, 500, 462);
    setMovable(false);
    // Album menu style and background live as long as this gallery.
    m_menuStyle = new AlbumMenuStyle(this, this);
    m_menuPanel = new AlbumMenuBackground(this);
    m_menuPanel->setDocument(this);
    // Each sound setter copies its default file into the temporary folder.
    setMouseOverSound(AppFolders::appFile(u"MouseOver Sounds/default.mp3"_s));
    setBackgroundSound(AppFolders::appFile(u"Background Sounds/butteryLoop1.mp3"_s));
    buildDefaultLayout();
    showGalleryProperties();
    clearModified();
}

GalleryDocument::~GalleryDocument()
{
}

void GalleryDocument::addComponent(StyledComponent *component)
{
    // Stored geometry makes moving a component mark the gallery modified. Appending puts each
    // component in front of the earlier ones, since index 0 is the back.
    component->setDocument(this);
    component->setGeometryStored(true);
    m_components.append(component);
    m_zOrder.append(component);
}

void GalleryDocument::buildDefaultLayout()
{
    const int w = width();
    const int h = height();

    m_imageDisplay = new ImageDisplay(this);
    addComponent(m_imageDisplay);
    // Example: width 500 gives a display 480 wide at left 10, and height 462 gives it a height of
    // 347.
    const int displayWidth = w - 20;
    m_imageDisplay->setBounds((w - displayWidth) / 2, 10, displayWidth, h - 115);

    // Each button starts as a 25-pixel toggle with neither solid nor gradient fill.
    auto makeButton = [this](int left, int top, const QString &text, const QString &toggled, const QString &action) {
        auto *button = new GalleryButton(this);
        addComponent(button);
        button->setBounds(left, top, 25, 25);
        button->setGradientFill(false);
        button->setSolidFill(false);
        button->setText(text);
        button->setToggleText(toggled);
        button->setToggle(true);
        button->setAction(action);
        button->setShowThrough(true);
        button->setBorderSolid(true);
        return button;
    };
    // The buttons share one column 38 pixels in from the right edge; with height 462 their tops
    // are 375, 405 and 432.
    m_playButton = makeButton(w - 38, h - 87, u"Play Slideshow"_s, u"Pause Slideshow"_s, u"toggleplaypause"_s);
    m_soundsButton = makeButton(w - 38, h - 57, u"Audio Off"_s, u"Audio On"_s, u"togglesounds"_s);
    m_albumsButton = makeButton(w - 38, h - 30, u"Show Albums"_s, u"Hide Albums"_s, u"showcatagories"_s);
    m_albumsButton->setShowBorder(false);

    m_thumbnailStrip = new ThumbnailStrip(this);
    addComponent(m_thumbnailStrip);
    // The strip keeps its own height and shares the play button's top; it ends at w - 40, just
    // left of the buttons at w - 38.
    m_thumbnailStrip->setBounds(10, h - 87, w - 50, m_thumbnailStrip->height());
}

void GalleryDocument::resetAsNewGallery()
{
    // A new gallery gets one album, and select(nullptr) drops any selection.
    m_thumbnailStrip->addAlbum(u"My Images"_s);
    select(nullptr, false);
    // The division comes first: a width of 480 gives 120 * 3 = 360.
    m_imageDisplay->setHeight(m_imageDisplay->width() / 4 * 3);
    // A gallery nobody has touched yet has nothing to save.
    clearModified();
}

void GalleryDocument::setModified(bool value)
{
    // The change is measured before the base setter stores the value, so modifiedChanged goes out
    // only on a real flip.
    const bool changed = value != modified();
    // The history counts the mark as unrecorded unless a step is being applied.
    if (value && m_history)
        m_history->noteModification();
    CanvasObject::setModified(value);
    if (changed)
        emit modifiedChanged(value);
}

void GalleryDocument::clearModified()
{
    // Component flags are cleared first. By the time markSaved sets the clean point, followClean
    // finds the gallery already unmodified.
    for (StyledComponent *component : std::as_const(m_components))
        component->setModified(false);
    setModified(false);
    m_history->markSaved();
}

void GalleryDocument::setFillStyle(const FillStyle &fill)
{
    assign(m_background, fill);
}

void GalleryDocument::setBackgroundSolid(bool value)
{
    // The FillStyle switch reports whether anything flipped, so a repeated call notes nothing.
    if (m_background.setSolid(value))
        noteChange();
}

void GalleryDocument::setBackgroundGradient(bool value)
{
    if (m_background.setGradient(value))
        noteChange();
}

void GalleryDocument::setBackgroundImageOn(bool value)
{
    if (m_background.setPicture(value))
        noteChange();
}

void GalleryDocument::setFillColor(PackedColor value) { assign(m_background.fillColor, value); }
// Passing false notes the change without asking for a repaint.
void GalleryDocument::setFillAlpha(int value) { assign(m_background.fillAlpha, value, false); }
void GalleryDocument::setGradientColor(PackedColor value) { assign(m_background.gradientColor, value); }
void GalleryDocument::setGradientAlpha(int value) { assign(m_background.gradientAlpha, value, false); }
void GalleryDocument::setGradientAngle(int value) { assign(m_background.gradientAngle, value, false); }
void GalleryDocument::setBorderOn(bool value) { assign(m_background.border, value); }
void GalleryDocument::setBorderSolid(bool value) { assign(m_background.borderSolid, value); }
void GalleryDocument::setBorderColor(PackedColor value) { assign(m_background.borderColor, value); }
void GalleryDocument::setAlbumsOnStartup(bool value) { assign(m_albumsOnStartup, value, false); }
void GalleryDocument::setPlayOnStartup(bool value) { assign(m_playOnStartup, value, false); }
void GalleryDocument::setLargeCopies(bool value) { assign(m_largeCopies, value, false); }
void GalleryDocument::setKeepPhotoMetadata(bool value) { assign(m_keepPhotoMetadata, value, false); }

void GalleryDocument::setBackgroundImage(const QString &path)
{
    // The same path again does nothing, even when the file on disk has changed.
    if (path == m_backgroundImageSource)
        return;
    m_backgroundImageSource = path;
    const QString name = stripUnwritableChars(fileNamePart(path));
    if (name != m_backgroundImageName)
        m_backgroundImageName = name;
    // A missing file keeps the previous picture.
    if (QFileInfo(path).isFile()) {
        // A file that cannot be decoded also keeps the previous picture.
        QImage picture(path);
        if (!picture.isNull())
            m_backgroundImage = picture;
    }
    // The change is noted even when no picture loaded, because the source and name were updated.
    noteChange();
}

// Choosing a sound always makes a fresh working copy, even of the same file again.
void GalleryDocument::assignSound(const QString &path, QString &workPath, QString &name)
{
    // An empty path clears both path and name and notes the change without a repaint.
    if (path.isEmpty()) {
        workPath.clear();
        name.clear();
        noteChange(false);
        return;
    }
    const QString stem = workingNameStem(fileNamePart(path));
    // Each call makes a new unique name in the temporary folder with the source's working
    // extension. A copy that fails still keeps that new path and name.
    workPath = uniqueFileName(AppFolders::tempFolder(), stem, workingExtension(path));
    name = fileNamePart(workPath);
    if (const QString failure = copyFileReplacing(path, workPath); !failure.isEmpty())
        qWarning("Could not copy the sound %s: %s", qPrintable(path), qPrintable(failure));
    noteChange(false);
}

void GalleryDocument::setBackgroundSound(const QString &path)
{
    assignSound(path, m_backgroundSoundWorkPath, m_backgroundSoundName);
}

void GalleryDocument::setMouseOverSound(const QString &path)
{
    assignSound(path, m_mouseOverSoundWorkPath, m_mouseOverSoundName);
}

void GalleryDocument::releaseSoundWorkCopies()
{
    // Only files that exist are removed; a failed removal is reported and not retried.
    for (const QString &path : {m_backgroundSoundWorkPath, m_mouseOverSoundWorkPath}) {
        if (QFileInfo(path).isFile() && !QFile::remove(path))
            qWarning("Could not remove the working copy %s", qPrintable(path));
    }
}

void GalleryDocument::setBackgroundSoundName(const QString &name)
{
    assign(m_backgroundSoundName, name, false);
}

void GalleryDocument::setMouseOverSoundName(const QString &name)
{
    assign(m_mouseOverSoundName, name, false);
}

GalleryDocument::Sounds GalleryDocument::sounds() const
{
    // All four values travel together, so restoreSounds can put them back at once.
    return {m_backgroundSoundWorkPath, m_backgroundSoundName, m_mouseOverSoundWorkPath, m_mouseOverSoundName};
}

void GalleryDocument::restoreSounds(const Sounds &sounds)
{
    // Restoring the current sounds notes no change.
    if (sounds == this->sounds())
        return;
    m_backgroundSoundWorkPath = sounds.backgroundWorkPath;
    m_backgroundSoundName = sounds.backgroundName;
    m_mouseOverSoundWorkPath = sounds.mouseOverWorkPath;
    m_mouseOverSoundName = sounds.mouseOverName;
    noteChange(false);
}

void GalleryDocument::setBaseNameFromFileName(const QString &name)
{
    m_baseName = fileBaseName(stripFileNameChars(name));
}

void GalleryDocument::setFolderFromPath(const QString &path)
{
    // Any folder Linux takes is the gallery's: the name cleaning is for the files Fotovia names.
    m_folder = includeTrailingSlash(path);
}

void GalleryDocument::sendToBack(CanvasObject *object)
{
    // Index 0 is the back: an object not found (-1) or already there (0) returns without a signal
    // or repaint.
    const qsizetype at = m_zOrder.indexOf(object);
    if (at <= 0)
        return;
    m_zOrder.move(at, 0);
    emit zOrderChanged();
    repaint();
}

QSize GalleryDocument::menuSize() const
{
    // Before the layout exists, the display height and the album count are taken as 0.
    return m_menuStyle->menuSize(width(), m_imageDisplay ? m_imageDisplay->height() : 0,
                                 int(m_thumbnailStrip ? m_thumbnailStrip->albums().size() : 0));
}

void GalleryDocument::select(CanvasObject *object, bool on)
{
    // The previous selection is cleared unless it is the object itself, which the lines below then
    // set.
    if (m_selectedObject && m_selectedObject != object)
        m_selectedObject->setSelected(false);
    if (object) {
        // Deselecting leaves no selection, and focusRequested goes out only for a visible object
        // being selected.
        m_selectedObject = on ? object : nullptr;
        object->setSelected(on);
        if (on && object->visible())
            emit focusRequested(object);
    } else {
        m_selectedObject = nullptr;
    }
    // Sent on every call, even when the selection stayed the same.
    emit selectionChanged(m_selectedObject);
}

void GalleryDocument::sizeChanged()
{
    // Only a size different from the last one seen refreshes the properties and marks the gallery
    // modified.
    if (width() == m_lastWidth && height() == m_lastHeight)
        return;
    m_lastWidth = width();
    m_lastHeight = height();
    showGalleryProperties();
    setModified(true);
}

void GalleryDocument::showGalleryProperties()
{
    emit galleryPropertiesChanged();
}

void GalleryDocument::setSlideshowSpeed(int value) { assign(m_slideshowSpeed, value, false); }
void GalleryDocument::setThumbScrollSpeed(int value) { assign(m_thumbScrollSpeed, value, false); }
void GalleryDocument::setCaptionFont(const QString &value) { assign(m_captionFont, value, false); }
void GalleryDocument::setCaptionFontSize(int value) { assign(m_captionFontSize, value, false); }
void GalleryDocument::setCaptionFontColor(PackedColor value) { assign(m_captionFontColor, value, false); }
void GalleryDocument::setCaptionFontBkColor(PackedColor value) { assign(m_captionFontBkColor, value, false); }

void GalleryDocument::forgetPublishedImageFile(const QString &name)
{
    // Entries pair folder and name: the same name in two folders is kept twice, and a repeated
    // pair once.
    const QPair<QString, QString> entry(m_folder, name);
    if (!name.isEmpty() && !m_folder.isEmpty() && !m_forgottenImageFiles.contains(entry))
        m_forgottenImageFiles.append(entry);
}

QStringList GalleryDocument::takeForgottenPublishedImageFiles(const QString &folder)
{
    QStringList names;
    // Walking backwards lets takeAt remove entries without skipping any, and prepend keeps the
    // original order. Example: (A,x), (B,y), (A,z) taken for A give x, z and leave (B,y).
    for (qsizetype i = m_forgottenImageFiles.size() - 1; i >= 0; --i) {
        if (m_forgottenImageFiles[i].first == folder)
            names.prepend(m_forgottenImageFiles.takeAt(i).second);
    }
    return names;
}

void GalleryDocument::fillUploadLists()
{
    m_uploadFiles.clear();
    m_uploadImageFiles.clear();
    // Files are named after the base name: for "trip" the list holds trip.html and trip.xml, and
    // trip.swf only when that file is in the folder.
    const QString swf = m_baseName + u".swf"_s;
    // No player movie ships with Fotovia: list one only when the gallery folder has it.
    if (QFileInfo(m_folder + swf).isFile())
        m_uploadFiles.append(swf);
    m_uploadFiles.append(m_baseName + u".html"_s);
    m_uploadFiles.append(m_baseName + u".xml"_s);
    if (QFileInfo(m_folder + u"fotovia-player.js"_s).isFile())
        m_uploadFiles.append(u"fotovia-player.js"_s);
    // The background picture is listed only while the picture fill is on.
    if (m_background.picture && !m_backgroundImageName.isEmpty())
        m_uploadFiles.append(m_backgroundImageName);
    if (!m_mouseOverSoundName.isEmpty())
        m_uploadFiles.append(m_mouseOverSoundName);
    if (!m_backgroundSoundName.isEmpty())
        m_uploadFiles.append(m_backgroundSoundName);
    // Component and album images go into a separate list from the gallery's own files.
    for (const StyledComponent *component : std::as_const(m_components))
        m_uploadImageFiles += component->imageFileNames();
    for (const Album *album : m_thumbnailStrip->albums())
        m_uploadImageFiles += album->imageFileNames();
}

QList<PublishedImage> GalleryDocument::publishedImages() const
{
    QList<PublishedImage> images;
    // Only components contribute here; album images are not gathered by this method.
    for (const StyledComponent *component : std::as_const(m_components))
        images += component->publishedImages();
    return images;
}
