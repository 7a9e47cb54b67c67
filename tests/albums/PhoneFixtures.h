#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Photos as phones and cameras make them, written by the tools install-deps puts on the
// machine: heif-enc (libheif-examples), ImageMagick's convert, exiftool and exiv2.

// Runs a tool; its exit status and what it printed.
struct ToolRun
{
    int exitCode = -1;
    QString output;
};
ToolRun runTool(const QString &program, const QStringList &arguments);
// Runs a tool and fails the test (with its output) when it does not succeed.
void mustRun(const QString &program, const QStringList &arguments);

// heif-enc: a HEIC (or, for a name ending in .avif, an AVIF) of the JPEG at jpegPath; its
// EXIF, XMP and ICC profile go with it.
QString makeHeif(const QString &jpegPath, const QString &target, const QStringList &extra = {});
// A HEIC written through libheif with the container's own orientation (irot/imir), and an
// EXIF orientation block when exifOrientation is not 0.
QString makeHeifWithOrientation(const QString &target, const QImage &picture, int orientation, int exifOrientation);

// An AVIF whose nclx box names the given colour primaries (12: Display P3) and sRGB's curve.
QString makeAvifWithPrimaries(const QString &target, const QImage &picture, int nclxPrimaries);

// exiftool -overwrite_original with the given tag assignments.
void setTags(const QString &path, const QStringList &assignments);
// The metadata keys exiv2 finds in a file ("Exif.GPSInfo.GPSLatitude", "Xmp.dc.description", ...).
QStringList exiv2Keys(const QString &path);
// The value exiv2 prints for one key, or the empty text.
QString exiv2Value(const QString &path, const QString &key);

// The bytes of a JPEG from its first scan to its end-of-image marker: its compressed picture.
QByteArray scanData(const QByteArray &jpeg);
// A Display P3 profile tagged on a picture of one colour.
QImage displayP3Picture(int width, int height, QColor p3Color);
// What that P3 colour is in sRGB.
QColor p3InSrgb(QColor p3Color);
