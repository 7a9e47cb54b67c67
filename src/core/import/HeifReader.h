#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QSize>
#include <QString>

struct heif_context;
struct heif_image_handle;

// Reads the primary picture of a HEIF file (HEIC from phones, AVIF) through libheif: its
// upright size, its pixels at a given size, its colour space and its EXIF and XMP blocks.
//
// The container's own rotation and mirroring (irot, imir) are applied by libheif. The EXIF
// orientation is applied only to a file that has neither: phones write both, the same, and
// the EXIF one must not turn the picture a second time, while converters that know no irot
// leave the orientation in EXIF alone.
class HeifReader
{
public:
    // The most pixels a HEIF picture may have (a 48-megapixel phone photo fits). HEVC and AV1
    // cannot decode at a reduced size: the whole picture and its RGB copy are in memory at once,
    // about 4.5 bytes a pixel.
    static constexpr qint64 MaxPixels = qint64(64) * 1000 * 1000;

    HeifReader();
    ~HeifReader();
    HeifReader(const HeifReader &) = delete;
    HeifReader &operator=(const HeifReader &) = delete;

    // Whether data starts like a HEIF or AVIF file (its ftyp box).
    static bool isHeif(const QByteArray &data);

    // Parses the file's boxes; data must stay alive and unchanged while the reader is used.
    bool open(const QByteArray &data);
    QString failure() const { return m_failure; }
    QSize uprightSize() const { return m_upright; }
    // The upright picture at exactly size (RGB32, or ARGB32 when it has transparency), in the
    // file's colour space; a null image on failure.
    QImage decode(QSize size);
    // The EXIF block from its TIFF header on, and the XMP packet; empty when the file has none.
    QByteArray exif() const;
    QByteArray xmp() const;
    // The colour space the file names (an ICC profile or nclx colour description); invalid when
    // it names none, which is taken as sRGB.
    QColorSpace colorSpace() const;

    // The ftyp/meta/iprp/ipco property types of the file, for its irot and imir boxes.
    static bool hasOwnTransformations(const QByteArray &data);

private:
    bool fail(const QString &text);
    QByteArray metadataBlock(const char *type, const char *contentType) const;

    heif_context *m_context = nullptr;
    heif_image_handle *m_handle = nullptr;
    int m_exifOrientation = 1; // applied after libheif's transformations
    QSize m_decoded;           // the size libheif gives, before the EXIF orientation
    QSize m_upright;
    QString m_failure;
};
