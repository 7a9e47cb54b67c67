/*
 * Reads a photo's caption, capture time and orientation with exiv2. read sends a HEIF file's EXIF
 * and XMP blocks from HeifReader to fromBlocks and every other file to fromFile, and both end in
 * fromData. prepareLibrary's one-time setup runs before each exiv2 use here, and an exiv2
 * exception gives empty metadata. sortByCaptureTime reads each path once and orders the paths by
 * the result.
 */
#include "PhotoMetadata.h"

#include "HeifReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// exiv2's XMP toolkit calls lockXmpToolkit to lock and unlock around its work, so this one mutex
// serializes that work across the import threads.
std::mutex xmpToolkitMutex;

void lockXmpToolkit(void *, bool lock)
{
    if (lock)
        xmpToolkitMutex.lock();
    else
        xmpToolkitMutex.unlock();
}

// Metadata text is meant to be UTF-8 (XMP) or ASCII (EXIF), but older cameras and programs
// wrote Latin-1.
QString decodedText(const std::string &bytes)
{
    // A replacement character means the bytes were not valid UTF-8, so they are read as Latin-1
    // instead: a lone byte E9 becomes é.
    const QByteArray raw = QByteArray::fromStdString(bytes);
    QString text = QString::fromUtf8(raw);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(raw);
    // Fixed-size EXIF fields are padded with NULs or blanks.
    text.replace(QChar(0), u' ');
    return text.simplified();
}

QString xmpDescription(const Exiv2::XmpData &xmp)
{
    const auto it = xmp.findKey(Exiv2::XmpKey("Xmp.dc.description"));
    if (it == xmp.end())
        return {};
    // A language-alternative value prefers its x-default entry and otherwise takes its first
    // entry; an empty set gives the empty text. Any other value type is read whole.
    if (const auto *alternatives = dynamic_cast<const Exiv2::LangAltValue *>(&it->value())) {
        const auto preferred = alternatives->value_.find("x-default");
        if (preferred != alternatives->value_.end())
            return decodedText(preferred->second);
        return alternatives->value_.empty() ? QString() : decodedText(alternatives->value_.begin()->second);
    }
    return decodedText(it->toString());
}

template<typename Data, typename Key>
QString textOf(const Data &data, const char *key)
{
    const auto it = data.findKey(Key(key));
    return it == data.end() ? QString() : decodedText(it->toString());
}

QDateTime captureTimeOf(const Exiv2::ExifData &exif)
{
    const QString text = textOf<Exiv2::ExifData, Exiv2::ExifKey>(exif, "Exif.Photo.DateTimeOriginal");
    // Only the first 19 characters, the length of the format, are parsed, so any trailing text is
    // ignored. A blank or malformed stamp gives an invalid time.
    return QDateTime::fromString(text.left(19), u"yyyy:MM:dd HH:mm:ss"_s);
}

PhotoMetadata fromData(const Exiv2::ExifData &exif, const Exiv2::IptcData &iptc, const Exiv2::XmpData &xmp)
{
    PhotoMetadata metadata;
    // The sources in order of preference. The first that is non-empty and not camera filler
    // becomes the caption; if every source is filler, the caption stays empty.
    const QString candidates[] = {
        xmpDescription(xmp),
        textOf<Exiv2::IptcData, Exiv2::IptcKey>(iptc, "Iptc.Application2.Caption"),
        textOf<Exiv2::ExifData, Exiv2::ExifKey>(exif, "Exif.Image.ImageDescription"),
    };
    for (const QString &candidate : candidates) {
        if (!candidate.isEmpty() && !PhotoMetadata::isFillerCaption(candidate)) {
            metadata.caption = candidate;
            break;
        }
    }
    metadata.captureTime = captureTimeOf(exif);
    if (const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")); it != exif.end() && it->count() > 0) {
        const long value = it->toLong();
        metadata.orientation = value >= 1 && value <= 8 ? int(value) : 0;
    }
    return metadata;
}

} // namespace

void PhotoMetadata::prepareLibrary()
{
    static std::once_flag once;
    // call_once lets every worker call this before each read. Only the first caller does the
    // muting, the XMP locking and the BMFF switch, and any concurrent caller waits until it
    // finishes.
    std::call_once(once, [] {
        // Damaged metadata is common and harmless here: exiv2's complaints would only be noise.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(lockXmpToolkit, nullptr);
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(false); // HEIF goes through libheif
#endif
    });
}

bool PhotoMetadata::isFillerCaption(const QString &text)
{
    static const QStringList fillers = {
        u"sony dsc"_s, u"exif_jpeg_picture"_s, u"lead technologies inc. v1.01"_s, u"dcim"_s, u"default"_s,
        u"samsung camera pictures"_s, u"samsung digimax"_s, u"picasa"_s, u"image"_s, u"photo"_s, u"picture"_s,
        u"description"_s, u"<description>"_s, u"untitled"_s, u"camera"_s,
    };
    // "OLYMPUS DIGITAL CAMERA", "KONICA MINOLTA DIGITAL CAMERA", "KODAK DIGITAL STILL CAMERA", ...
    static const QRegularExpression makerCamera(u"^([a-z]+ ){0,3}digital (still )?camera$"_s);
    // The text is compared simplified and lower-cased, so "  Image  " counts as filler, and so
    // does blank text. The pattern allows up to three words of letters before "digital camera" or
    // "digital still camera".
    const QString plain = text.simplified().toLower();
    return plain.isEmpty() || fillers.contains(plain) || makerCamera.match(plain).hasMatch();
}

PhotoMetadata PhotoMetadata::fromFile(const QByteArray &data)
{
    prepareLibrary();
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(data.constData()), long(data.size()));
        if (!image.get())
            return {};
        image->readMetadata();
        return fromData(image->exifData(), image->iptcData(), image->xmpData());
    } catch (const std::exception &) {
        return {}; // no metadata that can be read: no caption, no capture time
    }
}

PhotoMetadata PhotoMetadata::fromBlocks(const QByteArray &exif, const QByteArray &xmp)
{
    prepareLibrary();
    Exiv2::ExifData exifData;
    Exiv2::XmpData xmpData;
    try {
        // Each block is decoded on its own, so damaged EXIF is cleared without losing the XMP, and
        // the other way round. IPTC is always empty here.
        if (!exif.isEmpty())
            Exiv2::ExifParser::decode(exifData, reinterpret_cast<const Exiv2::byte *>(exif.constData()), uint32_t(exif.size()));
    } catch (const std::exception &) {
        exifData.clear();
    }
    try {
        if (!xmp.isEmpty())
            Exiv2::XmpParser::decode(xmpData, xmp.toStdString());
    } catch (const std::exception &) {
        xmpData.clear();
    }
    return fromData(exifData, Exiv2::IptcData(), xmpData);
}

PhotoMetadata PhotoMetadata::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    QByteArray data;
    // fromRawData does not copy, so data points into the mapping, which lasts as long as file
    // does. An empty file or a failed map falls back to readAll.
    if (uchar *mapped = size > 0 ? file.map(0, size) : nullptr)
        data = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
    else
        data = file.readAll();
    if (HeifReader::isHeif(data)) {
        HeifReader heif;
        return heif.open(data) ? fromBlocks(heif.exif(), heif.xmp()) : PhotoMetadata();
    }
    return fromFile(data);
}

void PhotoMetadata::sortByCaptureTime(QStringList &paths)
{
    QList<QPair<QDateTime, QString>> keyed;
    keyed.reserve(paths.size());
    for (const QString &path : std::as_const(paths)) {
        // Each file is read once, before sorting, and not inside the comparator. If a has no
        // capture time and a file time later than b's capture time, the result is b, a; equal
        // times keep their input order.
        QDateTime time = read(path).captureTime;
        if (!time.isValid())
            time = QFileInfo(path).lastModified();
        keyed.append({time, path});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < paths.size(); ++i)
        paths[i] = keyed[i].second;
}
