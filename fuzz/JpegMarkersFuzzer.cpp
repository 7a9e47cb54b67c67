// Feeds arbitrary bytes to the JPEG marker reader, which reads every picture before it is decoded.

#include "JpegMarkers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact-size copy: reads past the end land outside the allocation, where ASan sees them.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const JpegMarkers markers = JpegMarkers::read(bytes);
    if (markers.exifOrientation < 0 || markers.exifOrientation > 8)
        __builtin_trap();
    return 0;
}
