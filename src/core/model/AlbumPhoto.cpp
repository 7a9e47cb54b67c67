#include "AlbumPhoto.h"

#include "Album.h"
#include "ImageProcessor.h"
#include "ImportProgress.h"
#include "AppFolders.h"
#include "Utils.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// UniqueFileName, with the names a batch has promised counting as existing files.
//
// The same picture in many albums would probe every earlier number again for each copy, which
// makes opening such a gallery quadratic; so the number last given for each name is remembered
// and probing goes on from there while the name before it is still taken. (A name freed below
// it is then not reused, which only costs a higher number.)
QString uniqueName(const QString &folder, const QString &stem, const QString &extension, const QSet<QString> &taken)
{
    static QMutex mutex;
    static QHash<QString, qint64> lastNumber;
    const auto numbered = [&](qint64 n) -> QString {
        if (n < 2)
            return stem + extension;
        return stem + u'(' + QString::number(n) + u')' + extension;
    };
    const auto isTaken = [&](const QString &name) { return taken.contains(name) || QFileInfo(folder + name).isFile(); };
    const QString key = folder + stem + extension;
    const QMutexLocker lock(&mutex);
    qint64 n = 1;
    if (const qint64 last = lastNumber.value(key); last >= 2 && isTaken(numbered(last - 1)))
        n = last;
    while (isTaken(numbered(n)))
        ++n;
    lastNumber.insert(key, n);
    return numbered(n);
}

// Writes bytes as a file through a temporary one, so that an interrupted write leaves no half
// picture. Returns why that failed, or the empty text.
QString writeNewFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return {};
    return file.errorString();
}

QString copyNewFile(const QString &source, const QString &path)
{
    // QFile::copy goes through a temporary file, so a copy that fails leaves no half file.
    QFile in(source);
    return in.copy(path) ? QString() : in.errorString();
}

void reportUnwritten(const QString &path, const QString &reason)
{
    if (!reason.isEmpty())
        qWarning("Could not write %s: %s", qPrintable(path), qPrintable(reason));
}

} // namespace

QString AlbumPhoto::galleryFolder() const
{
    GalleryDocument *document = m_album ? m_album->document() : nullptr;
    return document ? document->getFolder() : QString();
}

QString AlbumPhoto::resolveSourcePath(const QString &path) const
{
    return QFileInfo(path).isFile() ? path : includeTrailingSlash(galleryFolder()) + fileNamePart(path);
}

AlbumPhoto::WorkingNames AlbumPhoto::namesFor(const QString &fileName, const QSet<QString> &taken)
{
    const QString work = AppFolders::imagesWorkFolder();
    const QString stem = workingNameStem(fileName);
    WorkingNames names;
    names.big = uniqueName(work, stem, u".jpg"_s, taken);
    const QString thumbStem = replaceChar(fileBaseName(names.big), u' ', u'_') + u"_s"_s;
    names.thumb = uniqueName(work, thumbStem, u".jpg"_s, taken);
    return names;
}

void AlbumPhoto::reportLoading(ImportProgress *progress, const QString &name)
{
    progress->setStatus(ImportProgress::loadingText());
    progress->setCurrentImage(name);
    progress->setPercent(10);
}

void AlbumPhoto::importImage(const QString &path, ImportProgress *progress, const ImageResizeSettings &resize)
{
    const QString name = fileNamePart(path);
    reportLoading(progress, name);
    m_sourcePath = resolveSourcePath(path);
    const WorkingNames names = namesFor(name);
    m_bigFileName = names.big;
    m_thumbFileName = names.thumb;
    const ImportOutcome outcome = ImageProcessor::process(ImportJob::make(m_sourcePath, QString(), resize));
    applyOutcome(outcome, progress);
    // A photo the user adds is captioned with its own description.
    if (outcome.result == ImportOutcome::Result::Made)
        m_caption = outcome.metadata.caption;
    refreshStripPreview();
}

void AlbumPhoto::processImage(const QString &source, ImportProgress *progress, const ImageResizeSettings &resize)
{
    // A file beside the photo that has the thumbnail's working name may be any picture: the
    // thumbnail is made from the photo.
    applyOutcome(ImageProcessor::process(ImportJob::make(source, QString(), resize)), progress);
}

QString AlbumPhoto::applyOutcome(const ImportOutcome &outcome, ImportProgress *progress)
{
    setUndecodable(outcome.result == ImportOutcome::Result::Undecodable, outcome.failure);
    if (outcome.result != ImportOutcome::Result::Made)
        return {};
    const QString work = AppFolders::imagesWorkFolder();
    progress->setPercent(30);
    if (outcome.bigScaled) {
        progress->setStatus(ImportProgress::scalingText());
        progress->setPercent(40);
        progress->setPercent(60);
    }
    const QString bigPath = work + m_bigFileName;
    QString failure;
    if (!QFileInfo::exists(bigPath)) {
        // byte for byte when no encoding was needed; never replaces a file
        failure = outcome.bigEncoded ? writeNewFile(bigPath, outcome.bigJpeg) : copyNewFile(outcome.source, bigPath);
        reportUnwritten(bigPath, failure);
    }
    if (outcome.thumbScaled) {
        progress->setStatus(ImportProgress::creatingThumbnailText());
        progress->setPercent(70);
        progress->setPercent(100);
        progress->setStatus(ImportProgress::doneText());
    }
    const QString thumbPath = work + m_thumbFileName;
    if (!QFileInfo::exists(thumbPath)) {
        const QString thumbFailure = outcome.thumbEncoded ? writeNewFile(thumbPath, outcome.thumbJpeg)
                                                          : copyNewFile(outcome.thumbCopyFrom, thumbPath);
        reportUnwritten(thumbPath, thumbFailure);
        if (failure.isEmpty())
            failure = thumbFailure;
    }
    return failure;
}

void AlbumPhoto::refreshStripPreview() const
{
    GalleryDocument *document = m_album ? m_album->document() : nullptr;
    if (document && document->thumbnailStrip())
        document->thumbnailStrip()->refreshPreview();
}

QString AlbumPhoto::thumbnailPath() const
{
    return AppFolders::imagesWorkFolder() + m_thumbFileName;
}

QImage AlbumPhoto::loadThumbnail() const
{
    return m_thumbFileName.isEmpty() ? QImage() : QImage(thumbnailPath());
}

void AlbumPhoto::deletePublishedFiles()
{
    GalleryDocument *document = m_album ? m_album->document() : nullptr;
    if (!document || document->getFolder().isEmpty())
        return;
    document->forgetPublishedImageFile(m_bigFileName);
    document->forgetPublishedImageFile(m_thumbFileName);
}

void AlbumPhoto::assign(QString &member, const QString &value)
{
    if (member == value)
        return;
    member = value;
    if (GalleryDocument *document = m_album ? m_album->document() : nullptr)
        document->setModified(true);
    emit changed();
}

void AlbumPhoto::setSourcePath(const QString &path) { assign(m_sourcePath, path); }
void AlbumPhoto::setBigFileName(const QString &name) { assign(m_bigFileName, name); }
void AlbumPhoto::setThumbFileName(const QString &name) { assign(m_thumbFileName, name); }
void AlbumPhoto::setCaption(const QString &text) { assign(m_caption, text); }
void AlbumPhoto::setLink(const QString &link) { assign(m_link, link); }

void AlbumPhoto::setUndecodable(bool value, const QString &reason)
{
    m_undecodable = value;
    m_undecodableReason = reason;
}
