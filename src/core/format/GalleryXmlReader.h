#pragma once

#include "ImageProcessor.h"

#include <QDomElement>
#include <QHash>
#include <QList>

class Album;
class AlbumPhoto;
class GalleryDocument;
class StyledComponent;
class GalleryButton;
class ImportProgress;
struct FillStyle;
struct FillAttributeNames;

// How a load takes in the albums' photos. NamesOnly gives each photo the names its gallery file
// gives it without reading any picture: for looking at or uploading a saved gallery, whose
// images folder holds the files already. Such a gallery has no working files and is not saved.
enum class PhotoLoading { Import, NamesOnly };

// What a load found, for the window to tell the user.
struct GalleryLoadReport
{
    bool recognised = false;    // false: "This file cannot be opened in Fotovia!"
    QString error;              // the parser's or a conversion error, empty when none
    QList<ImportFailure> undecodable; // photos that exist but could not be read (kept in their albums)
    // Paths of the gallery file that lie outside its folder and the sound libraries: not read.
    QStringList refused;

    // The one message that names the refused paths.
    static QString refusedMessage(const QStringList &refused);
};

// Rebuilds a fresh gallery from its gallery file through the same setters the panels use.
class GalleryXmlReader
{
public:
    // progress: where the import of the photos reports (nullptr: nowhere).
    explicit GalleryXmlReader(GalleryDocument &gallery, PhotoLoading photos = PhotoLoading::Import,
                              ImportProgress *progress = nullptr)
        : m_gallery(gallery), m_photos(photos), m_progress(progress)
    {
    }

    // Rebuilds the (fresh) gallery from the file at path.
    GalleryLoadReport load(const QString &path);

    // What a gallery file may hold. A real gallery is a few levels deep and a few megabytes
    // long; a crafted one must not cost minutes or gigabytes, so anything past these limits is
    // refused with a message before the document is built.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
    static constexpr int MaxDepth = 16;
    static constexpr int MaxAlbums = 5000;
    static constexpr int MaxPhotosPerAlbum = 10000;
    // Every number of a gallery file is brought into -MaxNumber..MaxNumber as it is read, and
    // sizes (of the gallery, components, cells, tiles and covers) into 0..MaxNumber: no real
    // gallery comes near it, and the layouts' sums and products of such values (menu rows times
    // tile heights for MaxAlbums albums, positions plus widths) stay far inside int.
    static constexpr int MaxNumber = 100000;

private:
    void readDocument(const QString &path, GalleryLoadReport &report);
    void applyGallery(const QDomElement &e);
    void applyStripHeader(const QDomElement &e);
    void applyCellStyle(const QDomElement &e);
    void applyImageDisplay(const QDomElement &e);
    void applyAlbum(const QDomElement &e, GalleryLoadReport &report);
    void applyAlbumMenu(const QDomElement &e);
    void applyButton(const QDomElement &e);
    void applyGeometry(StyledComponent *c, const QDomElement &e);
    // A component's fill, border and picture, and its mask when it has one.
    void applyBackground(StyledComponent *c, const QDomElement &e, const FillAttributeNames &names,
                         bool withMask);
    // Reads the fill and border under names into fill (what the file leaves out stays) and hands
    // it to set, also when a value turns out unreadable: what came before it is kept, as for
    // every other setting. withPicture reads the picture flag too.
    template <typename Setter>
    static void applyFill(const QDomElement &e, const FillAttributeNames &names, FillStyle fill,
                          bool withPicture, Setter set);
    static void readFill(const QDomElement &e, const FillAttributeNames &names, FillStyle &fill,
                         bool withPicture);
    void applyPicture(StyledComponent *c, const QDomElement &e, const QString &name);
    void finish();

    // Attribute readers: a colour that is missing or empty leaves the property alone; one
    // that is not a number throws ConvertError.
    static bool flag(const QDomElement &e, const QString &name);
    static int intAttribute(const QDomElement &e, const QString &name, int fallback);
    static int sizeAttribute(const QDomElement &e, const QString &name, int fallback);
    // Refuses a file past the limits above, reading it as a stream: a deep nesting costs the
    // document builder time and stack out of all proportion.
    static void checkLimits(QIODevice &file);
    // The cover of an album named in the album menu: one of this album's own thumbnails.
    QString coverFor(Album *album, const QString &recordedName);
    template <typename Setter> static void color(const QDomElement &e, const QString &name, Setter set);
    // The file a path of the gallery file names, when it lies in the gallery's folder or its
    // images folder, or (given whole) in one of the sound libraries; anything else would let a
    // gallery file publish any readable file of the machine, so it is refused: the empty text,
    // and the value is listed in the report.
    QString resolve(const QString &value);
    // A component picture: saved into the images folder, but older galleries have it beside
    // the gallery file.
    QString resolvePicture(const QString &value);

    GalleryDocument &m_gallery;
    PhotoLoading m_photos;
    ImportProgress *m_progress;
    // Each album's photos by the thumbnail name its gallery file records for them.
    QHash<const Album *, QHash<QString, AlbumPhoto *>> m_recordedThumbs;
    QStringList m_refused;
};
