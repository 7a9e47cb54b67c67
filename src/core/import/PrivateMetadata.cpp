#include "PrivateMetadata.h"

#include "JpegMarkers.h"
#include "PhotoMetadata.h"

#include <exiv2/exiv2.hpp>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int SOI = 0xD8;
constexpr int EOI = 0xD9;
constexpr int SOS = 0xDA;
constexpr int APP0 = 0xE0;
constexpr int APP1 = 0xE1;
constexpr int APP2 = 0xE2;
constexpr int APP14 = 0xEE;
constexpr int APP15 = 0xEF;
constexpr int COM = 0xFE;

const QByteArray ExifHeader("Exif\0\0", 6);

// These are the only EXIF tags that survive. Every other tag is dropped, and the tags that are
// found are added in this order.
const char *const KeptTags[] = {
    "Exif.Image.Orientation",
    "Exif.Image.Copyright",
    "Exif.Photo.ExifVersion",
    "Exif.Photo.DateTimeOriginal",
    "Exif.Photo.OffsetTimeOriginal",
    "Exif.Photo.SubSecTimeOriginal",
    "Exif.Photo.ColorSpace",
    "Exif.Iop.InteroperabilityIndex",
};

bool startsWith(const uchar *body, qsizetype size, const char *text, qsizetype length)
{
    return size >= length && std::memcmp(body, text, size_t(length)) == 0;
}

// The length field is big-endian and counts its own two bytes: a 10-byte APP1 body gives FF E1 00
// 0C, followed by the body.
QByteArray segment(int marker, const QByteArray &body)
{
    QByteArray bytes;
    const qsizetype length = body.size() + 2;
    bytes += char(0xFF);
    bytes += char(marker);
    bytes += char(length >> 8);
    bytes += char(length & 0xFF);
    return bytes + body;
}

// The first marker at or after from that is not inside entropy-coded data: 0xFF followed by
// 0x00 (a stuffed byte) or a restart marker belongs to the data.
qsizetype nextMarker(const uchar *p, qsizetype from, qsizetype size)
{
    // FF 00, FF FF and FF D0 to FF D7 are passed over. In FF 00 FF D9 the result is the position
    // of the second FF, and -1 means the data ended without a marker.
    for (qsizetype q = from; q + 1 < size; ++q) {
        if (p[q] != 0xFF)
            continue;
        const int next = p[q + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
            return q;
    }
    return -1;
}

// The copyright that the XMP or IPTC of a JPEG names, for a file whose EXIF has none.
QString otherCopyright(const QByteArray &jpeg)
{
    PhotoMetadata::prepareLibrary();
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(jpeg.constData()), long(jpeg.size()));
        if (!image.get())
            return {};
        image->readMetadata();
        const Exiv2::XmpData &xmp = image->xmpData();
        if (const auto it = xmp.findKey(Exiv2::XmpKey("Xmp.dc.rights")); it != xmp.end()) {
            const auto *alternatives = dynamic_cast<const Exiv2::LangAltValue *>(&it->value());
            const std::string text = alternatives && !alternatives->value_.empty()
                ? (alternatives->value_.count("x-default") ? alternatives->value_.at("x-default")
                                                           : alternatives->value_.begin()->second)
                : it->toString();
            if (!text.empty())
                return QString::fromStdString(text).simplified();
        }
        const Exiv2::IptcData &iptc = image->iptcData();
        if (const auto it = iptc.findKey(Exiv2::IptcKey("Iptc.Application2.Copyright")); it != iptc.end())
            return QString::fromStdString(it->toString()).simplified();
    } catch (const std::exception &) {
    }
    return {};
}

// What becomes of an application segment or comment before or between the scans: the segment
// to write in its place (empty: it goes).
QByteArray replacement(int marker, const uchar *body, qsizetype bodySize, bool *exifSeen, const QString &copyright)
{
    // APP0, APP14 and ICC-profile APP2 segments are rewritten unchanged. Only the first EXIF APP1
    // goes through keptExif, and it sets exifSeen even when nothing is kept. A later EXIF segment,
    // other APP1 data, any other APPn and comments give the empty text and vanish.
    if (marker == APP0 || marker == APP14)
        return segment(marker, QByteArray(reinterpret_cast<const char *>(body), bodySize));
    if (marker == APP2 && startsWith(body, bodySize, "ICC_PROFILE\0", 12))
        return segment(marker, QByteArray(reinterpret_cast<const char *>(body), bodySize));
    if (marker == APP1 && !*exifSeen && startsWith(body, bodySize, "Exif\0\0", 6)) {
        *exifSeen = true;
        const QByteArray exif =
            PrivateMetadata::keptExif(QByteArray(reinterpret_cast<const char *>(body), bodySize), copyright);
        return exif.isEmpty() ? QByteArray() : segment(APP1, exif);
    }
    return {};
}

// Whether an APP1 EXIF segment follows before the first scan, from pos on.
bool hasExifSegment(const uchar *p, qsizetype pos, qsizetype size)
{
    while (pos + 4 <= size && p[pos] == 0xFF && p[pos + 1] != SOS && p[pos + 1] != EOI) {
        const qsizetype length = (p[pos + 2] << 8) | p[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            return false;
        if (p[pos + 1] == APP1 && startsWith(p + pos + 4, length - 2, "Exif\0\0", 6))
            return true;
        pos += 2 + length;
    }
    return false;
}

bool fail(QString *failure, const QString &text)
{
    if (failure)
        *failure = text;
    return false;
}

} // namespace

QByteArray PrivateMetadata::keptExif(const QByteArray &app1Body, const QString &copyright)
{
    const bool hasExif = app1Body.startsWith(ExifHeader) && app1Body.size() > ExifHeader.size();
    if (!hasExif && copyright.isEmpty())
        return {};
    PhotoMetadata::prepareLibrary();
    try {
        Exiv2::ExifData all;
        Exiv2::ByteOrder order = Exiv2::bigEndian;
        if (hasExif) {
            const auto *tiff = reinterpret_cast<const Exiv2::byte *>(app1Body.constData() + ExifHeader.size());
            order = Exiv2::ExifParser::decode(all, tiff, uint32_t(app1Body.size() - ExifHeader.size()));
        }
        if (!copyright.isEmpty() && all.findKey(Exiv2::ExifKey("Exif.Image.Copyright")) == all.end())
            all["Exif.Image.Copyright"] = copyright.toStdString();
        Exiv2::ExifData kept;
        bool any = false;
        for (const char *key : KeptTags) {
            const auto it = all.findKey(Exiv2::ExifKey(key));
            if (it == all.end())
                continue;
            kept.add(*it);
            // ExifVersion alone does not justify a segment: a block whose only kept tag is
            // ExifVersion gives the empty text, and its segment is dropped.
            any = any || std::strcmp(key, "Exif.Photo.ExifVersion") != 0;
        }
        if (!any)
            return {};
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, order == Exiv2::invalidByteOrder ? Exiv2::bigEndian : order, kept);
        // segment adds a 2-byte length that counts itself, so the header and TIFF data together
        // may be at most 0xFFFF - 2 bytes. A 65530-byte blob plus the 6-byte header makes 65536
        // and is refused.
        if (blob.empty() || blob.size() + size_t(ExifHeader.size()) > 0xFFFF - 2)
            return {};
        return ExifHeader + QByteArray(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
    } catch (const std::exception &) {
        return {}; // EXIF that cannot be read: none of it is kept
    }
}

QByteArray PrivateMetadata::removeFromJpeg(const QByteArray &jpeg, QString *failure)
{
    if (!JpegMarkers::looksLikeJpeg(jpeg)) {
        fail(failure, u"not a JPEG file"_s);
        return {};
    }
    const auto *p = reinterpret_cast<const uchar *>(jpeg.constData());
    const qsizetype size = jpeg.size();
    QByteArray out;
    out.reserve(size);
    out += char(0xFF);
    out += char(SOI);
    bool exifSeen = false;
    // Where the EXIF has no copyright, the one the XMP or IPTC names is kept in its place.
    const QString copyright = otherCopyright(jpeg);
    bool exifPlaced = false;
    qsizetype pos = 2;
    while (pos + 2 <= size) {
        if (p[pos] != 0xFF) {
            fail(failure, u"the JPEG data is damaged"_s);
            return {};
        }
        const int marker = p[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == EOI) {
            out += char(0xFF);
            out += char(EOI);
            return out; // what follows the picture goes with the rest of the metadata
        }
        if (marker == 0x01 || marker == SOI || (marker >= 0xD0 && marker <= 0xD7)) {
            out.append(jpeg.constData() + pos, 2);
            pos += 2;
            continue;
        }
        if (pos + 4 > size)
            break;
        const qsizetype length = (p[pos + 2] << 8) | p[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            break;
        if (!exifPlaced && marker != APP0) {
            // A file without an EXIF block gets one for a copyright found elsewhere, after JFIF.
            exifPlaced = true;
            if (!copyright.isEmpty() && !hasExifSegment(p, pos, size)) {
                const QByteArray exif = PrivateMetadata::keptExif({}, copyright);
                if (!exif.isEmpty())
                    out += segment(APP1, exif);
            }
        }
        // Frame headers, tables, scan headers and every other non-application segment are copied
        // whole, length bytes included.
        if ((marker >= APP0 && marker <= APP15) || marker == COM)
            out += replacement(marker, p + pos + 4, length - 2, &exifSeen, copyright);
        else
            out.append(jpeg.constData() + pos, 2 + length);
        pos += 2 + length;
        if (marker == SOS) {
            // The compressed picture: copied as it is up to the marker that ends it.
            const qsizetype end = nextMarker(p, pos, size);
            if (end < 0)
                break;
            out.append(jpeg.constData() + pos, end - pos);
            pos = end;
        }
    }
    // This is reached whenever the data runs out or a segment is cut off before EOI.
    fail(failure, u"the file is incomplete: its picture data is cut off"_s);
    return {};
}
