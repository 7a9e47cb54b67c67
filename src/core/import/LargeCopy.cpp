/*
 * Makes a photo's double-size copy. readUpright decodes the source upright within twice the big
 * image's size, HEIF through HeifReader and other formats through QImageReader. make encodes that
 * picture as JPEG when it is larger than the big image in either side, and otherwise copies the
 * big image's bytes.
 */
#include "LargeCopy.h"

#include "HeifReader.h"
#include "ImageProcessor.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// QSaveFile replaces target only on commit, so a failed write or flush leaves any existing target
// as it was.
QString writeAll(const QString &target, const QByteArray &bytes)
{
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return {};
    return file.errorString();
}

// Shrinks to fit while keeping the aspect ratio, and never enlarges: within 1600 x 1200, a 4000 x
// 3000 picture gives 1600 x 1200, a 3000 x 4000 one gives 900 x 1200, and 1000 x 500 stays as it
// is.
QSize within(QSize upright, QSize bound)
{
    return upright.width() > bound.width() || upright.height() > bound.height() ? upright.scaled(bound, Qt::KeepAspectRatio)
                                                                                : upright;
}

QImage readHeif(const QString &source, const QSize &bound)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || !HeifReader::isHeif(file.peek(64)))
        return {};
    const QByteArray data = file.readAll();
    HeifReader heif;
    if (!heif.open(data))
        return {};
    return heif.decode(within(heif.uprightSize(), bound));
}

// The source decoded upright at the given upright size, or a null image.
QImage readUpright(const QString &source, const QSize &bound)
{
    if (QImage heif = readHeif(source, bound); !heif.isNull())
        return heif;
    QImageReader reader(source);
    reader.setAutoTransform(true);
    QSize stored = reader.size();
    if (!stored.isValid())
        return {};
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    // Only JPEG decodes straight to a smaller size; other formats are decoded whole first.
    const qint64 pixels = qint64(upright.width()) * upright.height();
    // A source over these pixel limits gives a null image, so make copies the big image instead.
    if (pixels > ImageProcessor::MaxSourcePixels
        || (reader.format() != "jpeg" && pixels > ImageProcessor::MaxWholeDecodePixels))
        return {};
    const QSize wanted = within(upright, bound);
    reader.setScaledSize(turned ? wanted.transposed() : wanted);
    return reader.read();
}

} // namespace

QString LargeCopy::nameFor(const QString &bigName)
{
    const qsizetype dot = bigName.lastIndexOf(u'.');
    if (dot <= 0)
        return bigName + u"_2x"_s;
    return bigName.left(dot) + u"_2x"_s + bigName.mid(dot);
}

QString LargeCopy::make(const QString &source, const QString &bigImage, const QString &target)
{
    // With a big image of 800 x 600, a 4000 x 3000 source decodes at 1600 x 1200 and is encoded. A
    // 700 x 525 source fits within the big image, so the big image is copied. An unreadable big
    // image or a missing source also leaves picture null.
    const QSize big = QImageReader(bigImage).size();
    QImage picture;
    if (big.isValid() && QFileInfo(source).isFile())
        picture = readUpright(source, big * 2);
    // Less than the big image would be no gain: the big image itself serves then.
    if (picture.isNull() || (picture.width() <= big.width() && picture.height() <= big.height())) {
        QFile in(bigImage);
        if (!in.open(QIODevice::ReadOnly))
            return in.errorString();
        return writeAll(target, in.readAll());
    }
    const QByteArray jpeg = ImageProcessor::encodeJpeg(ImageProcessor::inSrgb(ImageProcessor::onWhite(picture)));
    if (jpeg.isEmpty())
        return u"the picture could not be encoded"_s;
    return writeAll(target, jpeg);
}
