/*
 * Produces and inspects phone-style photos for the import tests, either by running command-line
 * tools through QProcess or by writing HEIC and AVIF files directly through libheif. runTool is
 * where processes are started. mustRun, makeHeif and setTags turn a non-zero exit into a test
 * failure, while exiv2Keys and exiv2Value parse the printed output. encodeWithLibheif builds one
 * image with an optional container orientation, EXIF orientation and nclx colour box, and the last
 * helpers extract JPEG scans and compute Display P3 colours.
 */
#include "PhoneFixtures.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <libheif/heif.h>

using namespace Qt::StringLiterals;

ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Standard error is merged into the output, so a failing tool's message reaches the test log.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    // Waits up to 60 seconds. On timeout the process is killed and reaped, exitCode stays -1 and
    // the output names the error.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.output = program + u" did not finish: "_s + process.errorString();
        return run;
    }
    // A crash also gives -1, so only a normal exit with status 0 counts as success.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

void mustRun(const QString &program, const QStringList &arguments)
{
    const ToolRun run = runTool(program, arguments);
    // ASSERT_EQ returns from mustRun alone, and the calling test carries on with a fatal failure
    // recorded.
    ASSERT_EQ(run.exitCode, 0) << program.toStdString() << " " << arguments.join(u' ').toStdString() << ":\n"
                               << run.output.toStdString() << "\n(scripts/install-deps installs the tools)";
}

QString makeHeif(const QString &jpegPath, const QString &target, const QStringList &extra)
{
    // Extra options go before the quality setting and the input and output paths.
    mustRun(u"/usr/bin/heif-enc"_s, extra + QStringList{u"-q"_s, u"90"_s, jpegPath, u"-o"_s, target});
    return target;
}

namespace {

QByteArray tiffWithOrientation(int orientation)
{
    QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18);
    // The orientation follows the fixed header as two bytes, high byte zero, then six zero bytes,
    // making 26 bytes in all. Values above 255 do not fit.
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(6, '\0');
    return tiff;
}

} // namespace

namespace {

struct LibheifFixture
{
    heif_compression_format compression = heif_compression_HEVC;
    int orientation = 1;
    int exifOrientation = 0;
    int nclxPrimaries = 0; // 0: no nclx box
};

QString encodeWithLibheif(const QString &target, const QImage &picture, const LibheifFixture &fixture)
{
    // RGB888 gives exactly three bytes per pixel, matching the interleaved RGB plane below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    EXPECT_EQ(heif_context_get_encoder_for_format(context, fixture.compression, &encoder).code, heif_error_Ok);
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows are copied one at a time because the plane's stride and QImage's padded row length can
    // differ.
    for (int y = 0; y < rgb.height(); ++y)
        memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    // Allocated in every case and freed at the end, but attached only when primaries are given; 0
    // means no nclx box is written.
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    if (fixture.nclxPrimaries) {
        heif_nclx_color_profile_set_color_primaries(nclx, uint16_t(fixture.nclxPrimaries));
        // The transfer curve is sRGB's, the matrix is BT.601 and the range is full, so only the
        // primaries vary between files.
        heif_nclx_color_profile_set_transfer_characteristics(nclx, heif_transfer_characteristic_IEC_61966_2_1);
        heif_nclx_color_profile_set_matrix_coefficients(nclx, heif_matrix_coefficients_ITU_R_BT_601_6);
        nclx->full_range_flag = 1;
        heif_image_set_nclx_color_profile(image, nclx);
    }
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation(fixture.orientation);
    // The profile is also handed to the encoder options, so the written file carries it.
    if (fixture.nclxPrimaries)
        options->output_nclx_profile = nclx;
    heif_image_handle *handle = nullptr;
    // EXPECT rather than ASSERT, so a failed step is recorded and the function still goes on to
    // write and release everything.
    EXPECT_EQ(heif_context_encode_image(context, image, encoder, options, &handle).code, heif_error_Ok);
    // EXIF is added after encoding because it attaches to the handle that encoding returns.
    if (fixture.exifOrientation) {
        const QByteArray tiff = tiffWithOrientation(fixture.exifOrientation);
        EXPECT_EQ(heif_context_add_exif_metadata(context, handle, tiff.constData(), int(tiff.size())).code, heif_error_Ok);
    }
    EXPECT_EQ(heif_context_write_to_file(context, target.toLocal8Bit().constData()).code, heif_error_Ok);
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_nclx_color_profile_free(nclx);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return target;
}

} // namespace

QString makeHeifWithOrientation(const QString &target, const QImage &picture, int orientation, int exifOrientation)
{
    // HEIC with no nclx box. The container orientation and the EXIF orientation are set
    // independently, so the two can disagree.
    return encodeWithLibheif(target, picture, {heif_compression_HEVC, orientation, exifOrientation, 0});
}

QString makeAvifWithPrimaries(const QString &target, const QImage &picture, int nclxPrimaries)
{
    // AVIF with orientation 1 and no EXIF, so only the colour primaries vary.
    return encodeWithLibheif(target, picture, {heif_compression_AV1, 1, 0, nclxPrimaries});
}

void setTags(const QString &path, const QStringList &assignments)
{
    // -overwrite_original keeps exiftool from leaving a backup copy next to the file.
    mustRun(u"/usr/bin/exiftool"_s, QStringList{u"-q"_s, u"-overwrite_original"_s} + assignments + QStringList{path});
}

QStringList exiv2Keys(const QString &path)
{
    // exiv2 fails when a file has no metadata at all: that is an empty list here.
    const ToolRun run = runTool(u"/usr/bin/exiv2"_s, {u"-q"_s, u"-Pk"_s, path});
    QStringList keys;
    for (const QString &line : run.output.split(u'\n', Qt::SkipEmptyParts))
        keys.append(line.trimmed());
    return keys;
}

QString exiv2Value(const QString &path, const QString &key)
{
    const ToolRun run = runTool(u"/usr/bin/exiv2"_s, {u"-q"_s, u"-Pv"_s, u"-K"_s, key, path});
    // A non-zero exit gives empty text rather than whatever the tool printed.
    return run.exitCode == 0 ? run.output.trimmed() : QString();
}

QByteArray scanData(const QByteArray &jpeg)
{
    const qsizetype start = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    // The end search starts at the scan marker, and the result keeps both markers. A scan starting
    // at byte 600 with FF D9 at 5000 gives bytes 600 to 5001, and if either marker is missing the
    // result is empty.
    const qsizetype end = jpeg.indexOf(QByteArray("\xFF\xD9", 2), start);
    return start < 0 || end < 0 ? QByteArray() : jpeg.mid(start, end + 2 - start);
}

QImage displayP3Picture(int width, int height, QColor p3Color)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The colour values are stored as given: setColorSpace only labels the pixels as Display P3
    // and does not convert them.
    image.fill(p3Color);
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    return image;
}

QColor p3InSrgb(QColor p3Color)
{
    // Maps the colour through Qt's Display P3 to sRGB transform, giving the sRGB colour to expect
    // after converting a displayP3Picture.
    return QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace(QColorSpace::SRgb)).map(p3Color);
}
