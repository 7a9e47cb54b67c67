#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// What a photo's own metadata tells the import (read with exiv2): its description, which
// becomes its caption, and when it was taken, by which a folder can be ordered.
struct PhotoMetadata
{
    QString caption;      // empty when the photo has none, or only a camera maker's filler text
    QDateTime captureTime; // EXIF DateTimeOriginal, local time; invalid when it has none
    int orientation = 0;   // EXIF orientation, 1 to 8; 0 when it has none

    // From a whole picture file in memory (JPEG, PNG, TIFF, WebP, ...). HEIF files give their
    // blocks through fromBlocks instead.
    static PhotoMetadata fromFile(const QByteArray &data);
    // From an EXIF block (from its TIFF header on) and an XMP packet, either may be empty.
    static PhotoMetadata fromBlocks(const QByteArray &exif, const QByteArray &xmp);
    // The photo file's metadata, for ordering before it is imported.
    static PhotoMetadata read(const QString &path);

    // The words cameras write where the owner's description belongs ("OLYMPUS DIGITAL CAMERA").
    static bool isFillerCaption(const QString &text);
    // Orders paths by capture time (a photo without one by its file's time), oldest first;
    // photos taken at the same time keep their order.
    static void sortByCaptureTime(QStringList &paths);
    // Makes exiv2 safe to use on the import's worker threads; called before the first use.
    static void prepareLibrary();
};
