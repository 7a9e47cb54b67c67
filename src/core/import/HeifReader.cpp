/*
 * Reads HEIF pictures through libheif and hands back Qt images scaled to a requested size. open()
 * loads the bytes and rejects pictures with no pixels or too many. It also reads the EXIF
 * orientation, unless the file carries its own rotation or mirror properties. decode() then asks
 * libheif for interleaved 8-bit RGB or RGBA, averages blocks of pixels down when the picture is at
 * least twice the stored target size, scales smoothly to that size, turns it upright and attaches
 * the colour space. A small ISO box walker serves hasOwnTransformations. The metadata readers pull
 * the EXIF and XMP blocks from the primary image handle.
 */
#include "HeifReader.h"

#include "ImageProcessor.h"
#include "JpegMarkers.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Reads bytes most significant first. For example, bytes 00 00 01 10 with bytes 4 give 272.
quint64 bigEndian(const uchar *p, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// One ISO base media box inside [from, end): its type and its contents.
struct Box
{
    QByteArray type;
    const uchar *body = nullptr;
    const uchar *next = nullptr;
};

// The box at from, or one with an empty type when it does not fit in [from, end).
Box boxAt(const uchar *from, const uchar *end)
{
    Box box;
    const size_t room = size_t(end - from);
    if (room < 8)
        return box;
    // A size of 1 means a 64-bit size follows the type, making a 16-byte header. A size of 0 means
    // the box runs to the end of its parent.
    quint64 size = bigEndian(from, 4);
    size_t header = 8;
    if (size == 1) {
        if (room < 16)
            return box;
        size = bigEndian(from + 8, 8);
        header = 16;
    } else if (size == 0) {
        size = room; // to the end of its parent
    }
    // A box smaller than its own header or larger than the remaining room is treated as absent.
    // Since size is then at least 8, next always lies past from.
    if (size < header || size > room)
        return box;
    box.type = QByteArray(reinterpret_cast<const char *>(from + 4), 4);
    box.body = from + header;
    box.next = from + size;
    return box;
}

// The first child of that type among the boxes in [from, end), or an empty box.
Box findBox(const uchar *from, const uchar *end, const char *type)
{
    // The walk ends at the first box that does not fit. Because each box's next is at least 8
    // bytes further on, the loop always advances.
    for (Box box = boxAt(from, end); !box.type.isEmpty(); box = boxAt(box.next, end)) {
        if (box.type == type)
            return box;
    }
    return {};
}

// The picture libheif decoded, averaged over blocks of factor x factor pixels, as RGB32 (ARGB32
// with alpha). Done straight from libheif's buffer, a large photo never exists a second time at
// full size, and the smooth scaling that follows works on a picture of about its output's size.
QImage shrunk(const uchar *pixels, QSize size, int stride, bool alpha, int factor)
{
    const int channels = alpha ? 4 : 3;
    const int width = size.width() / factor;
    const int height = size.height() / factor;
    QImage result(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (result.isNull())
        return result;
    // There are four running sums per output pixel, one for each of red, green, blue and alpha,
    // reused for every output row.
    std::vector<quint32> sums(size_t(width) * 4);
    const quint32 area = quint32(factor) * quint32(factor);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int dy = 0; dy < factor; ++dy) {
            // The output row y gathers the source rows y*factor to y*factor+factor-1, stepping by
            // libheif's stride rather than by width times channels.
            const uchar *row = pixels + qsizetype(y * factor + dy) * stride;
            for (int x = 0; x < width; ++x) {
                quint32 *sum = &sums[size_t(x) * 4];
                const uchar *p = row + qsizetype(x) * factor * channels;
                for (int dx = 0; dx < factor; ++dx, p += channels) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    // Without an alpha channel each source pixel counts as fully opaque, so an RGB
                    // picture averages to alpha 255.
                    sum[3] += alpha ? p[3] : 255;
                }
            }
        }
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 *sum = &sums[size_t(x) * 4];
            // With factor 2 the area is 4, so the four source values 10, 20, 30 and 40 give
            // (10+20+30+40)/4 = 25. Any source columns or rows left over after the last whole
            // block are dropped.
            line[x] = qRgba(int(sum[0] / area), int(sum[1] / area), int(sum[2] / area), int(sum[3] / area));
        }
    }
    return result;
}

// The colour space an nclx box describes, or an invalid one for sRGB and what Qt cannot express
// (BT.2020 and the HDR transfer curves are then shown as sRGB).
QColorSpace nclxColorSpace(const heif_color_profile_nclx &nclx)
{
    // When the transfer characteristic is not matched below, it is taken as sRGB. Only the gamma
    // cases set a gamma value.
    QColorSpace::TransferFunction transfer = QColorSpace::TransferFunction::SRgb;
    float gamma = 0;
    switch (nclx.transfer_characteristics) {
    case heif_transfer_characteristic_linear:
        transfer = QColorSpace::TransferFunction::Linear;
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        transfer = QColorSpace::TransferFunction::Gamma;
        gamma = 2.2f;
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        transfer = QColorSpace::TransferFunction::Gamma;
        gamma = 2.8f;
        break;
    default:
        break;
    }
    QColorSpace::Primaries primaries;
    switch (nclx.color_primaries) {
    case heif_color_primaries_SMPTE_EG_432_1:
        primaries = QColorSpace::Primaries::DciP3D65;
        break;
    case heif_color_primaries_ITU_R_BT_709_5:
    case heif_color_primaries_unspecified:
        primaries = QColorSpace::Primaries::SRgb;
        break;
    default:
        // Primaries other than the DCI-P3 D65 and BT.709 or unspecified cases yield an invalid
        // colour space, whatever the transfer curve.
        return {};
    }
    // Plain sRGB returns an invalid space, which leaves the picture without an explicit colour
    // space.
    if (primaries == QColorSpace::Primaries::SRgb && transfer == QColorSpace::TransferFunction::SRgb)
        return {};
    return QColorSpace(primaries, transfer, gamma);
}

} // namespace

HeifReader::HeifReader() = default;

HeifReader::~HeifReader()
{
    // The handle is released before the context that owns it is freed. Either may be null when
    // open() failed early.
    if (m_handle)
        heif_image_handle_release(m_handle);
    if (m_context)
        heif_context_free(m_context);
}

bool HeifReader::isHeif(const QByteArray &data)
{
    // The "ftyp" check at byte 4 rejects other files before libheif looks at up to 64 bytes.
    if (data.size() < 12 || std::memcmp(data.constData() + 4, "ftyp", 4) != 0)
        return false;
    const heif_filetype_result kind =
        heif_check_filetype(reinterpret_cast<const uint8_t *>(data.constData()), int(std::min<qsizetype>(data.size(), 64)));
    return kind == heif_filetype_yes_supported || kind == heif_filetype_yes_unsupported;
}

bool HeifReader::hasOwnTransformations(const QByteArray &data)
{
    const auto *begin = reinterpret_cast<const uchar *>(data.constData());
    const uchar *end = begin + data.size();
    const Box meta = findBox(begin, end, "meta");
    // The meta box must hold at least its 4 bytes of version and flags before its children.
    if (!meta.body || meta.next - meta.body < 4)
        return false;
    const Box iprp = findBox(meta.body + 4, meta.next, "iprp"); // meta is a full box
    if (!iprp.body)
        return false;
    const Box ipco = findBox(iprp.body, iprp.next, "ipco");
    if (!ipco.body)
        return false;
    // Either an irot or an imir property in ipco counts. The walk goes meta, then iprp, then ipco,
    // and any missing level gives false.
    return findBox(ipco.body, ipco.next, "irot").body || findBox(ipco.body, ipco.next, "imir").body;
}

bool HeifReader::fail(const QString &text)
{
    m_failure = text;
    return false;
}

bool HeifReader::open(const QByteArray &data)
{
    m_context = heif_context_alloc();
    if (!m_context)
        return fail(u"out of memory"_s);
    // This caps the picture size libheif will accept before anything is decoded. The pixel count
    // is checked against MaxPixels separately below.
    heif_context_set_maximum_image_size_limit(m_context, 1 << 15);
    // libheif reads data in place without copying it, so the bytes given to open() must stay alive
    // while this reader decodes.
    heif_error error = heif_context_read_from_memory_without_copy(m_context, data.constData(), size_t(data.size()), nullptr);
    if (error.code == heif_error_Ok)
        error = heif_context_get_primary_image_handle(m_context, &m_handle);
    if (error.code != heif_error_Ok) {
        // Unsupported file kinds and features get their own message, separate from the one for
        // damaged data.
        if (error.code == heif_error_Unsupported_filetype || error.code == heif_error_Unsupported_feature)
            return fail(u"a HEIF picture of a kind Fotovia cannot decode ("_s + QString::fromUtf8(error.message) + u')');
        return fail(u"the HEIF data is damaged ("_s + QString::fromUtf8(error.message) + u')');
    }
    m_decoded = QSize(heif_image_handle_get_width(m_handle), heif_image_handle_get_height(m_handle));
    if (m_decoded.width() <= 0 || m_decoded.height() <= 0)
        return fail(u"the picture has no pixels"_s);
    // The product is taken in qint64 so that two large sides cannot overflow int before the
    // comparison.
    if (qint64(m_decoded.width()) * m_decoded.height() > MaxPixels)
        return fail(u"the picture is too large to decode (%1 x %2 pixels)"_s.arg(m_decoded.width()).arg(m_decoded.height()));
    // With its own irot or imir the file's geometry is already set, so the EXIF orientation is not
    // read and the picture is not turned twice.
    if (!hasOwnTransformations(data)) {
        const QByteArray tiff = exif();
        if (!tiff.isEmpty())
            m_exifOrientation = std::max(1, JpegMarkers::orientationOfExif(QByteArray("Exif\0\0", 6) + tiff));
    }
    // Orientations 5 to 8 swap width and height. For example, a stored 4000x3000 picture with
    // orientation 6 is 3000x4000 upright.
    m_upright = m_exifOrientation >= 5 ? m_decoded.transposed() : m_decoded;
    return true;
}

QImage HeifReader::decode(QSize size)
{
    if (!m_handle || size.isEmpty())
        return {};
    const bool alpha = heif_image_handle_has_alpha_channel(m_handle);
    std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options *)> options(heif_decoding_options_alloc(),
                                                                                      heif_decoding_options_free);
    // The HDR-to-8-bit field exists only from options version 2, so older option structs are left
    // as they are.
    if (options && options->version >= 2)
        options->convert_hdr_to_8bit = 1;
    heif_image *image = nullptr;
    const heif_error error = heif_decode_image(m_handle, &image, heif_colorspace_RGB,
                                               alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                               options.get());
    if (error.code != heif_error_Ok || !image) {
        m_failure = error.code == heif_error_Memory_allocation_error
            ? u"the picture is too large to decode (%1 x %2 pixels)"_s.arg(m_decoded.width()).arg(m_decoded.height())
            : u"the picture data cannot be decoded ("_s + QString::fromUtf8(error.message) + u')';
        return {};
    }
    // The decoded picture is released on every return below, including the failure paths.
    const std::unique_ptr<heif_image, void (*)(const heif_image *)> owned(image, heif_image_release);
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    // shrunk and the in-place view both rely on the plane having exactly the size open() recorded.
    if (!pixels || QSize(width, height) != m_decoded) {
        m_failure = u"the picture data cannot be decoded"_s;
        return {};
    }
    // The requested size is upright. For orientations 5 to 8 the picture is built transposed and
    // turned afterwards.
    const QSize stored = m_exifOrientation >= 5 ? size.transposed() : size;
    // For example, a 4000x3000 picture at 900x600 gives min(4, 5) = 4. The result is averaged to
    // 1000x750 and then scaled to 900x600. At 800x600 the factor is 5 and no further scaling is
    // needed.
    const int factor = std::max(1, std::min(width / std::max(1, stored.width()), height / std::max(1, stored.height())));
    QImage picture;
    if (factor >= 2) {
        picture = shrunk(pixels, m_decoded, stride, alpha, factor);
    } else {
        // Read in place; converting makes the copy that outlives libheif's picture.
        const QImage view(pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        picture = view.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    if (!picture.isNull() && picture.size() != stored)
        picture = picture.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A null picture here comes from a failed allocation in shrunk, the conversion or the scaling,
    // and is reported as too large.
    if (picture.isNull()) {
        m_failure = u"the picture is too large to decode (%1 x %2 pixels)"_s.arg(m_decoded.width()).arg(m_decoded.height());
        return {};
    }
    // Orientation is applied after scaling, so the turn works on the small picture.
    picture = ImageProcessor::oriented(picture, m_exifOrientation);
    picture.setColorSpace(colorSpace());
    return picture;
}

QColorSpace HeifReader::colorSpace() const
{
    if (!m_handle)
        return {};
    switch (heif_image_handle_get_color_profile_type(m_handle)) {
    case heif_color_profile_type_prof:
    case heif_color_profile_type_rICC: {
        // An ICC profile is copied raw and parsed by Qt. An empty profile or a failed read yields
        // no colour space.
        QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(m_handle)), Qt::Uninitialized);
        if (icc.isEmpty() || heif_image_handle_get_raw_color_profile(m_handle, icc.data()).code != heif_error_Ok)
            return {};
        return QColorSpace::fromIccProfile(icc);
    }
    case heif_color_profile_type_nclx: {
        heif_color_profile_nclx *nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(m_handle, &nclx).code != heif_error_Ok || !nclx)
            return {};
        const QColorSpace space = nclxColorSpace(*nclx);
        // The nclx profile is freed once its values have been turned into a QColorSpace.
        heif_nclx_color_profile_free(nclx);
        return space;
    }
    default:
        return {};
    }
}

QByteArray HeifReader::metadataBlock(const char *type, const char *contentType) const
{
    if (!m_handle)
        return {};
    heif_item_id id = 0;
    // The first block of that kind is the picture's; others are rare and ignored.
    if (heif_image_handle_get_list_of_metadata_block_IDs(m_handle, type, &id, 1) < 1)
        return {};
    if (contentType && std::strcmp(heif_image_handle_get_metadata_content_type(m_handle, id), contentType) != 0)
        return {};
    const size_t size = heif_image_handle_get_metadata_size(m_handle, id);
    // Empty blocks and blocks over 16 MiB are refused before any memory is allocated for them.
    if (size == 0 || size > 16 * 1024 * 1024)
        return {};
    QByteArray block(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_metadata(m_handle, id, block.data()).code != heif_error_Ok)
        return {};
    return block;
}

QByteArray HeifReader::exif() const
{
    // The block starts with the offset of the TIFF header behind a 4-byte field.
    const QByteArray block = metadataBlock("Exif", nullptr);
    if (block.size() < 4)
        return {};
    const quint64 offset = bigEndian(reinterpret_cast<const uchar *>(block.constData()), 4);
    // The offset must point inside the block. With an offset of 0 the TIFF header starts at byte
    // 4, right after the field.
    if (offset > quint64(block.size() - 4))
        return {};
    return block.mid(4 + qsizetype(offset));
}

QByteArray HeifReader::xmp() const
{
    // XMP is stored as a "mime" block, and only one whose content type is RDF/XML is taken.
    return metadataBlock("mime", "application/rdf+xml");
}
