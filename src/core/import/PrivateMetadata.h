#pragma once

#include <QByteArray>
#include <QString>

// Takes what a photo tells about its owner out of a JPEG file before it is published, without
// touching its picture: only the metadata segments before and between the scans are rewritten,
// and the compressed picture data is copied byte for byte.
//
// Kept: the JFIF and Adobe segments (they tell how to decode the colours), the ICC colour
// profile, and an EXIF block rebuilt with only the orientation, the capture date (with its
// time zone and fractions of a second), the copyright and the EXIF colour space with its
// interoperability index (which names Adobe RGB on cameras that embed no profile). A copyright
// that only the XMP (dc:rights) or IPTC (Copyright Notice) holds is moved into that EXIF block.
// Removed: everything else of EXIF (GPS position, camera and lens serial numbers, owner and
// artist names, maker notes, the embedded preview, camera settings), XMP, IPTC and the other
// Photoshop resources, comments, the other application segments (multi-picture indexes,
// FlashPix, vendor blocks) and whatever follows the end of the picture (a phone's second
// pictures, which carry their own metadata).
class PrivateMetadata
{
public:
    // The JPEG without the private metadata; an empty array with the reason in failure when
    // the file is not a complete JPEG.
    static QByteArray removeFromJpeg(const QByteArray &jpeg, QString *failure = nullptr);
    // The EXIF block of an APP1 segment body ("Exif\0\0" + TIFF, or empty) with only the kept
    // tags, in the same form, and the copyright given when it has none; empty when none of them
    // is there.
    static QByteArray keptExif(const QByteArray &app1Body, const QString &copyright = {});
};
