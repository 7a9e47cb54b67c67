#pragma once

#include "Color.h"
#include "CanvasObject.h"
#include "FillStyle.h"
#include "StyledComponent.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <functional>

class ImageDisplay;
class GalleryButton;
class ThumbnailStrip;
class AlbumMenuStyle;
class AlbumMenuBackground;
class EditHistory;

// The gallery: the design canvas and the document at once. It holds every gallery-wide
// setting, owns the five components, knows its file, tracks unsaved changes and keeps the
// selection.
class GalleryDocument : public CanvasObject
{
    Q_OBJECT
public:
    explicit GalleryDocument(QObject *owner = nullptr);
    ~GalleryDocument() override;

    // What New adds after construction: the first album and the 4:3 display.
    void resetAsNewGallery();

    // Settings.
    const FillStyle &fillStyle() const { return m_background; }
    bool backgroundSolid() const { return m_background.solid; }
    bool backgroundGradient() const { return m_background.gradient; }
    bool backgroundImageOn() const { return m_background.picture; }
    PackedColor fillColor() const { return m_background.fillColor; }
    int fillAlpha() const { return m_background.fillAlpha; }
    PackedColor gradientColor() const { return m_background.gradientColor; }
    int gradientAlpha() const { return m_background.gradientAlpha; }
    int gradientAngle() const { return m_background.gradientAngle; }
    QString backgroundImageSource() const { return m_backgroundImageSource; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    const QImage &backgroundImage() const { return m_backgroundImage; }
    bool borderOn() const { return m_background.border; }
    bool borderSolid() const { return m_background.borderSolid; }
    PackedColor borderColor() const { return m_background.borderColor; }
    QString backgroundSoundName() const { return m_backgroundSoundName; }
    QString backgroundSoundWorkPath() const { return m_backgroundSoundWorkPath; }
    QString mouseOverSoundName() const { return m_mouseOverSoundName; }
    QString mouseOverSoundWorkPath() const { return m_mouseOverSoundWorkPath; }
    bool albumsOnStartup() const { return m_albumsOnStartup; }
    bool playOnStartup() const { return m_playOnStartup; }
    // Each photo is also published at twice its size, for full screen and sharp screens.
    bool largeCopies() const { return m_largeCopies; }
    // The photos copied as they are are published with all their metadata (place, camera
    // serial numbers, ...); off, only what is not private stays in them.
    bool keepPhotoMetadata() const { return m_keepPhotoMetadata; }

    int slideshowSpeed() const { return m_slideshowSpeed; } // in 1/24 seconds
    int thumbScrollSpeed() const { return m_thumbScrollSpeed; }
    QString captionFont() const { return m_captionFont; }
    int captionFontSize() const { return m_captionFontSize; }
    PackedColor captionFontColor() const { return m_captionFontColor; }
    PackedColor captionFontBkColor() const { return m_captionFontBkColor; }

    // Each setter that changes its value marks the gallery modified and sends changed() once.
    void setSlideshowSpeed(int value);
    void setThumbScrollSpeed(int value);
    void setCaptionFont(const QString &value);
    void setCaptionFontSize(int value);
    void setCaptionFontColor(PackedColor value);
    void setCaptionFontBkColor(PackedColor value);

    void setFillStyle(const FillStyle &fill);
    void setBackgroundSolid(bool value);
    void setBackgroundGradient(bool value);
    void setBackgroundImageOn(bool value);
    void setFillColor(PackedColor value);
    void setFillAlpha(int value);
    void setGradientColor(PackedColor value);
    void setGradientAlpha(int value);
    void setGradientAngle(int value);
    void setBorderOn(bool value);
    void setBorderSolid(bool value);
    void setBorderColor(PackedColor value);
    void setAlbumsOnStartup(bool value);
    void setPlayOnStartup(bool value);
    void setLargeCopies(bool value);
    void setKeepPhotoMetadata(bool value);
    void setBackgroundImage(const QString &path);
    void setBackgroundSound(const QString &path);
    void setMouseOverSound(const QString &path);
    void setBackgroundSoundName(const QString &name);
    // Deletes the working copies of the two sounds; a load that brings its own sounds calls
    // this first, so that reopening and saving a gallery keeps its sound names.
    void releaseSoundWorkCopies();
    void setMouseOverSoundName(const QString &name);
    // The two sounds as they stand (working copy and name of each), and putting them back so,
    // for undo: no new working copy is made.
    struct Sounds
    {
        QString backgroundWorkPath;
        QString backgroundName;
        QString mouseOverWorkPath;
        QString mouseOverName;
        bool operator==(const Sounds &) const = default;
    };
    Sounds sounds() const;
    void restoreSounds(const Sounds &sounds);

    // File identity.
    QString baseName() const { return m_baseName; }
    QString getFolder() const { return m_folder; }
    void setBaseNameFromFileName(const QString &name);
    void setFolderFromPath(const QString &path);

    // Components, in their fixed order, and the z-order (bottom first).
    const QList<StyledComponent *> &components() const { return m_components; }
    const QList<CanvasObject *> &zOrder() const { return m_zOrder; }
    void sendToBack(CanvasObject *object);
    ImageDisplay *imageDisplay() const { return m_imageDisplay; }
    GalleryButton *playButton() const { return m_playButton; }
    GalleryButton *soundsButton() const { return m_soundsButton; }
    GalleryButton *albumsButton() const { return m_albumsButton; }
    ThumbnailStrip *thumbnailStrip() const { return m_thumbnailStrip; }
    AlbumMenuStyle *menuStyle() const { return m_menuStyle; }
    AlbumMenuBackground *menuPanel() const { return m_menuPanel; }
    // The album menu's size as the file records it.
    QSize menuSize() const;

    // Selection.
    CanvasObject *selectedObject() const { return m_selectedObject; }
    void select(CanvasObject *object, bool on);
    int lastWidth() const { return m_lastWidth; }
    int lastHeight() const { return m_lastHeight; }

    void setModified(bool value) override;
    // Clears the modified flags of the gallery and of every component: the gallery was saved
    // or loaded, and its history takes this as the unmodified state.
    void clearModified();
    // The undo history of the edits made on the canvas and in the property panels.
    EditHistory *history() const { return m_history; }

    // Upload lists and files of the published gallery.
    const QStringList &uploadFiles() const { return m_uploadFiles; }
    const QStringList &uploadImageFiles() const { return m_uploadImageFiles; }
    // Rebuilds both upload lists for the gallery's folder and base name.
    void fillUploadLists();
    // Every picture a save copies into the images folder, in the order of the components.
    QList<PublishedImage> publishedImages() const;
    // An image file that the published gallery no longer needs (removed at the next save).
    void forgetPublishedImageFile(const QString &name);
    // The forgotten names of a published folder, taken off the list.
    QStringList takeForgottenPublishedImageFiles(const QString &folder);

    void showGalleryProperties() override;

signals:
    void modifiedChanged(bool modified);
    void selectionChanged(CanvasObject *selected);
    void focusRequested(CanvasObject *object);
    void galleryPropertiesChanged();
    void zOrderChanged();
    // The Files to Upload window should show this gallery's code and lists.
    void requiredFilesRequested();
    // A save could not put these files into the gallery's folder, one line each with the reason
    // (a photo whose working file is gone: "No Src Big Image Found").
    void imageFilesMissing(const QStringList &paths);

protected:
    void sizeChanged() override;

private:
    void buildDefaultLayout();
    void addComponent(StyledComponent *component);
    // Copies a sound into the working folder under a cleaned, unique name. A sound that cannot
    // be copied keeps its name, so that the next save names it as missing.
    void assignSound(const QString &path, QString &workPath, QString &name);

    FillStyle m_background{.solid = true, .gradient = false, .picture = false, .fillColor = Colors::Black,
                           .fillAlpha = 100, .gradientColor = Colors::White, .gradientAlpha = 100,
                           .gradientAngle = 70, .border = true, .borderSolid = true, .borderColor = Colors::Gray};
    QString m_backgroundImageSource;
    QString m_backgroundImageName;
    QImage m_backgroundImage;
    QString m_backgroundSoundName;
    QString m_backgroundSoundWorkPath;
    QString m_mouseOverSoundName;
    QString m_mouseOverSoundWorkPath;
    bool m_albumsOnStartup = false;
    bool m_playOnStartup = false;
    bool m_largeCopies = false;
    bool m_keepPhotoMetadata = false;
    int m_slideshowSpeed = 100;
    int m_thumbScrollSpeed = 15;
    QString m_captionFont = QStringLiteral("Arial");
    int m_captionFontSize = 10;
    PackedColor m_captionFontColor = Colors::Black;
    PackedColor m_captionFontBkColor = Colors::White;
    QStringList m_uploadFiles;
    QStringList m_uploadImageFiles;

    EditHistory *m_history = nullptr;
    QString m_baseName;
    QString m_folder;
    QList<StyledComponent *> m_components;
    QList<CanvasObject *> m_zOrder;
    ImageDisplay *m_imageDisplay = nullptr;
    GalleryButton *m_playButton = nullptr;
    GalleryButton *m_soundsButton = nullptr;
    GalleryButton *m_albumsButton = nullptr;
    ThumbnailStrip *m_thumbnailStrip = nullptr;
    AlbumMenuStyle *m_menuStyle = nullptr;
    AlbumMenuBackground *m_menuPanel = nullptr;
    CanvasObject *m_selectedObject = nullptr;
    int m_lastWidth = 500;
    int m_lastHeight = 462;
    QList<QPair<QString, QString>> m_forgottenImageFiles; // published folder, file name
};
