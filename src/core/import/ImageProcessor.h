#pragma once

#include "PhotoMetadata.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class ImageResizeSettings;

// The picture work of one import (everything but the file
// writes): decode the source once, at the smallest size its outputs need (libjpeg's DCT scaling
// through QImageReader::setScaledSize), resample it to exactly the big image's and the
// thumbnail's sizes, and encode them as baseline JPEG at quality 80. The EXIF orientation is
// applied, and every size is decided on the upright picture. HEIC and AVIF are decoded through
// libheif, everything else through Qt's image plugins (WebP among them). A picture with a colour
// profile is converted to sRGB before it is encoded, and what is encoded carries no metadata.
//
// Process touches no shared state and writes no file: workers run it for a batch, and the window
// thread writes its results in order (AlbumPhoto::ApplyOutcome).

// What ProcessImage needs to know, taken on the window thread.
struct ImportJob
{
    QString source;      // the file given to ProcessImage
    QString thumbSource; // the photo's own thumbnail recorded beside it (an opened gallery), or empty
    bool resizeImages = true;
    int maxWidth = 800;
    int maxHeight = 600;
    int thumbWidth = 150;
    int thumbHeight = 100;

    // A job with the bounds of the given settings.
    static ImportJob make(const QString &source, const QString &thumbSource, const ImageResizeSettings &settings);
};

struct ImportOutcome
{
    enum class Result {
        NoSource,    // no file at source: nothing is made
        Undecodable, // the file exists but is no picture that can be decoded: nothing is made
        Made,        // the files can be written
    };
    Result result = Result::NoSource;
    QString source;  // the job's source
    QString failure; // why the file cannot be decoded (Undecodable)
    PhotoMetadata metadata; // the photo's own caption and capture time

    QSize sourceSize;         // upright size of the source picture
    bool bigScaled = false;   // the big image was scaled (progress 40 and 60)
    bool bigEncoded = false;  // false: the big image is a byte-for-byte copy of source
    QSize bigSize;
    QByteArray bigJpeg;

    bool thumbScaled = false; // the thumbnail was scaled (progress 70 and 100, "Done")
    bool thumbEncoded = false;
    bool thumbFromBeside = false; // the thumbnail was made from thumbSource
    QString thumbCopyFrom;        // the file copied as the thumbnail when it is not encoded
    QSize thumbSize;
    QByteArray thumbJpeg;
};

// A file that exists but could not be imported, with the reason.
struct ImportFailure
{
    QString path;
    QString reason;

    // The one message that lists every such file of a run. keptInAlbums: the files stay in their
    // albums without pictures (a gallery being opened); otherwise they were not added.
    static QString message(const QList<ImportFailure> &failures, bool keptInAlbums);
};

class ImageProcessor
{
public:
    static constexpr int JpegQuality = 80;
    // The most memory one decoded picture may take (QImageReader's allocation limit, in MB):
    // with the copy that flattening or converting it makes, an import stays under 150 MB per
    // worker, whatever size a file claims.
    static constexpr int AllocationLimitMB = 128;
    // The largest stored JPEG (in pixels) that is decoded at all: libjpeg decodes it at a
    // reduced size (at most 8 times smaller each way) when its outputs are smaller.
    static constexpr qint64 MaxSourcePixels = qint64(256) * 1024 * 1024;
    // The largest picture of any other format (PNG, GIF, BMP, TIFF), which is decoded whole: a
    // small compressed file can claim a huge size, so it is refused on its header's word
    // before any pixel is decoded (16 million pixels: 64 MB as 32-bit pixels, twice that with
    // the copy made to flatten transparency).
    static constexpr qint64 MaxWholeDecodePixels = qint64(16) * 1024 * 1024;

    static ImportOutcome process(const ImportJob &job);

    // Rounds to the nearest integer, exact halves to the even neighbour.
    static int roundHalfEven(double value);
    // The scaling rule: a picture at least as tall as wide is brought to boundHeight,
    // a wider one to boundWidth, keeping its aspect ratio.
    static QSize scaleByOrientation(QSize size, int boundWidth, int boundHeight);
    // Step 4: the big image's size; scaled tells whether it is scaled at all.
    static QSize bigImageSize(QSize size, const ImportJob &job, bool *scaled);
    // Step 8: the thumbnail's size.
    static QSize thumbnailSize(QSize size, const ImportJob &job, bool *scaled);

    // A baseline (never progressive) JPEG at quality 80, without any metadata (not even the
    // image's text or colour space); empty when encoding fails.
    static QByteArray encodeJpeg(const QImage &image);
    // The picture as an EXIF orientation (1 to 8) says it is to be shown.
    static QImage oriented(const QImage &picture, int orientation);
    // The picture's colours in sRGB, untagged (as a picture without a profile is taken).
    static QImage inSrgb(QImage picture);
    // JPEG has no transparency: transparent parts turn white rather than black.
    static QImage onWhite(const QImage &picture);
    // The case-sensitive extension test that decides whether a file may be copied as it is.
    static bool hasJpgExtension(const QString &path);
};
