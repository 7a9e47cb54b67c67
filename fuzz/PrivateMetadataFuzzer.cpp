// Feeds arbitrary bytes to the metadata remover, which rewrites every JPEG a gallery publishes:
// its segment walk, and exiv2 reading what it finds in the EXIF, XMP and IPTC segments.

#include "PrivateMetadata.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString failure;
    const QByteArray cleaned = PrivateMetadata::removeFromJpeg(bytes, &failure);
    // What comes out is never larger than a picture with a rebuilt EXIF block of a few tags.
    if (cleaned.size() > bytes.size() + 4096)
        __builtin_trap();
    return 0;
}
