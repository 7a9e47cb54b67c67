/*
 * Keeps an album's photos in order and lays out its menu tile and thumbnails panel. Photos arrive
 * one at a time through addImage, or in batches through addImages, which keeps a few imports
 * running on ImageImportQueue workers ahead of the photo it is finishing and adds the photos
 * strictly in path order. Both paths end in finishAddedImage, which sets the cover for the first
 * photo, lays out the thumbnails, selects the new photo, marks the gallery modified and sends
 * imagesChanged. Taking, moving and selecting photos likewise lay out again and signal. The album
 * owns its AlbumPhoto objects.
 */
#include "Album.h"

#include "AlbumMenuStyle.h"
#include "AlbumPhoto.h"
#include "ImageImportQueue.h"
#include "ImportProgress.h"
#include "LargeCopy.h"
#include "PhotoMetadata.h"
#include "AppFolders.h"
#include "Utils.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QSet>

#include <deque>

using namespace Qt::StringLiterals;

Album::Album(GalleryDocument *document, QObject *owner)
    : StyledComponent(owner)
{
    setDocument(document);
    setMovable(false);
    setResizable(false);
    // Without a document the tile keeps the component's default bounds.
    if (document)
        setBounds(0, 0, document->menuStyle()->tileWidth(), document->menuStyle()->tileHeight());
    // Called after the setters, so a new album starts unmodified.
    setModified(false);
}

Album::~Album()
{
    // A photo removed by takeImage is no longer in m_images, so it is not deleted here.
    qDeleteAll(m_images);
}

void Album::markDocumentModified()
{
    if (document())
        document()->setModified(true);
}

void Album::setName(const QString &text)
{
    assign(m_name, text);
}

void Album::setDescription(const QString &text)
{
    assign(m_description, text);
}

void Album::setLinkId(const QString &id)
{
    assign(m_linkId, id, false);
}

void Album::setCover(const QString &path)
{
    const bool changed = path != m_coverPath;
    m_coverPath = path;
    // The same file is read again: its thumbnail may have been made anew.
    m_coverPicture = path.isEmpty() ? QImage() : QImage(path);
    m_coverFileName = fileNamePart(path);
    // Only a new path goes through noteChange; the same path is reloaded and only repainted.
    if (changed)
        noteChange();
    else
        repaint();
}

void Album::refreshCover()
{
    // The cover follows the first photo's thumbnail; an empty album gets an empty path, which
    // clears the picture.
    if (m_images.isEmpty())
        setCover(QString());
    else
        setCover(AppFolders::imagesWorkFolder() + m_images.first()->thumbFileName());
}

AlbumPhoto *Album::addImage(const QString &path, ImportProgress *progress, const ImageResizeSettings &resize)
{
    // With no progress given, the calls go to this local object, which nobody reads.
    ImportProgress silent;
    auto *image = new AlbumPhoto;
    m_images.append(image);
    // The album is set before importing so that the source path resolves against this gallery's
    // folder.
    image->setAlbum(this);
    image->importImage(path, progress ? progress : &silent, resize); // also refreshes the strip's preview
    finishAddedImage(image);
    return image;
}

void Album::finishAddedImage(AlbumPhoto *image)
{
    // A new photo has no caption: a hint text would be published if nobody changed it.
    if (m_images.size() == 1)
        setCover(AppFolders::imagesWorkFolder() + image->thumbFileName());
    // The panel starts at zero height and takes a thumbnail's height once a photo is there.
    m_thumbnailsPanelHeight = AlbumPhoto::ViewHeight;
    layoutThumbnails();
    // Without extend, the new photo becomes the only selected one.
    selectImage(image, false);
    markDocumentModified();
    emit imagesChanged();
}

AlbumPhoto *Album::addNamedImage(const QString &sourcePath, const QString &bigName,
                                                      const QString &thumbName)
{
    auto *image = new AlbumPhoto;
    // The album is set first, so the setters below reach the document; there is no layout,
    // selection or imagesChanged here.
    image->setAlbum(this);
    image->setSourcePath(sourcePath);
    image->setBigFileName(bigName);
    image->setThumbFileName(thumbName);
    m_images.append(image);
    return image;
}

bool Album::isFolderPictureEntry(const QString &name)
{
    static const QStringList extensions = {u".jpg"_s,  u".jpeg"_s, u".gif"_s,  u".bmp"_s,  u".png"_s,
                                           u".tif"_s,  u".heic"_s, u".heif"_s, u".avif"_s, u".webp"_s};
    // The extension is lower-cased before the look-up, so upper-case extensions match too.
    return extensions.contains(fileExtension(name).toLower());
}

AddImagesResult Album::addImages(const QStringList &givenPaths, const AddImagesOptions &options)
{
    QStringList paths = givenPaths;
    // Recorded thumbnails belong to a gallery being opened, whose order is its own.
    if (options.order == AddImagesOptions::Order::CaptureTime && options.recordedThumbs.isEmpty())
        PhotoMetadata::sortByCaptureTime(paths);
    ImportProgress silent;
    ImportProgress *progress = options.progress ? options.progress : &silent;
    AddImagesResult result;
    if (options.addFlow)
        progress->setTotal(int(paths.size()));

    // A photo on its way through the workers. Its names are foreseen when it is handed out (the
    // files of the photos before it count as made); they are checked again when it is added,
    // after the photos before it have really been made, and its files are written only then.
    struct Pending
    {
        qsizetype index = 0;
        QString sourcePath;
        AlbumPhoto::WorkingNames names;
        bool reserves = false; // its source exists, so it is expected to make its files
        std::shared_ptr<ImageImportQueue::Task> task;
    };
    std::deque<Pending> pending;
    QSet<QString> promised; // working names of pending photos that are expected to make files
    // The first path handOut has not looked at yet; it runs ahead of the loop index.
    qsizetype next = 0;
    const auto importable = [&](qsizetype i) {
        return !options.folderEntries || isFolderPictureEntry(fileNamePart(paths[i]));
    };
    const auto thumbSourceFor = [&](const QString &sourcePath, qsizetype i) -> QString {
        const QString recorded = options.recordedThumbs.value(i);
        return recorded.isEmpty() ? QString() : includeTrailingSlash(QFileInfo(sourcePath).path()) + recorded;
    };
    // One task more than there are workers is kept in flight, so a worker has work while this
    // thread finishes the front photo.
    const size_t ahead = size_t(ImageImportQueue::workerCount()) + 1;
    const auto handOut = [&] {
        AlbumPhoto probe; // resolves paths against this album's gallery folder
        probe.setAlbum(this);
        while (pending.size() < ahead && next < paths.size()) {
            const qsizetype i = next++;
            if (!importable(i))
                continue;
            Pending p;
            p.index = i;
            p.sourcePath = probe.resolveSourcePath(paths[i]);
            // Promised names count as taken, so two photos in flight with the same stem get
            // different numbers, such as a.jpg and a(2).jpg.
            p.names = AlbumPhoto::namesFor(fileNamePart(paths[i]), promised);
            // A missing source makes no files, so it reserves nothing and does not push later
            // photos to higher numbers.
            p.reserves = QFileInfo(p.sourcePath).isFile();
            if (p.reserves) {
                promised.insert(p.names.big);
                promised.insert(p.names.thumb);
            }
            p.task = ImageImportQueue::start(
                ImportJob::make(p.sourcePath, thumbSourceFor(p.sourcePath, i), options.resize));
            pending.push_back(std::move(p));
        }
    };
    const auto abandonPending = [&] {
        for (const Pending &p : pending)
            p.task->abandon();
    };

    const QPointer<Album> self(this);
    // The loop and handOut skip the same entries in the same order, so the front of the queue is
    // always path i, as the assert checks.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (options.addFlow) {
            if (progress->cancelled()) {
                result.cancelled = true;
                break;
            }
            progress->step();
        }
        if (!importable(i))
            continue;
        handOut();
        Q_ASSERT(!pending.empty() && pending.front().index == i);
        // The entry is copied before pop_front removes it from the queue.
        const Pending p = pending.front();
        pending.pop_front();
        // Releasing the promise before the files exist does no harm: names are worked out again
        // after the wait, once every photo before this one is made.
        if (p.reserves) {
            promised.remove(p.names.big);
            promised.remove(p.names.thumb);
        }
        handOut(); // keep the workers busy while this photo is finished

        const QString name = fileNamePart(paths[i]);
        AlbumPhoto::reportLoading(progress, name);
        // The wait lets window events run, and they may delete the album; the QPointer notices
        // that.
        ImageImportQueue::wait(p.task);
        if (!self) { // the album went (with its images) while window events ran
            abandonPending();
            // The photos added so far went with the album, so none are listed; the failures stay
            // and the run counts as cancelled.
            return AddImagesResult{{}, result.undecodable, true};
        }

        // The names AddImage would give now that every photo before this one is made.
        const AlbumPhoto::WorkingNames names = AlbumPhoto::namesFor(name);
        const ImportOutcome outcome = p.task->outcome();
        // An undecodable file is always listed; with keepUndecodable it still gets an entry with
        // names but no files.
        if (outcome.result == ImportOutcome::Result::Undecodable) {
            result.undecodable.append(ImportFailure{p.sourcePath, outcome.failure});
            if (!options.keepUndecodable)
                continue;
        }

        auto *image = new AlbumPhoto;
        m_images.append(image);
        image->setAlbum(this);
        image->setSourcePath(p.sourcePath);
        image->setBigFileName(names.big);
        image->setThumbFileName(names.thumb);
        // Files are written under these names only for a made photo, and only where no file exists
        // yet.
        image->applyOutcome(outcome, progress);
        // Photos the user adds are captioned with their own descriptions; an opened gallery's
        // captions are those of its file.
        if (options.addFlow && outcome.result == ImportOutcome::Result::Made)
            image->setCaption(outcome.metadata.caption);
        // The strip preview is refreshed for each photo, as importImage does for addImage.
        if (document() && document()->thumbnailStrip())
            document()->thumbnailStrip()->refreshPreview();
        finishAddedImage(image);
        result.added.append(image);
    }
    // Only a cancel leaves tasks queued; after a full run each handed-out task has been taken.
    abandonPending();
    return result;
}

AlbumPhoto *Album::takeImage(AlbumPhoto *image)
{
    // A photo that is not in this album gives nullptr and changes nothing.
    if (!m_images.removeOne(image))
        return nullptr;
    // Once its album is cleared, the photo's setters no longer mark this gallery modified.
    image->setAlbum(nullptr);
    layoutThumbnails();
    markDocumentModified();
    emit imagesChanged();
    return image;
}

void Album::deleteImage(AlbumPhoto *image)
{
    if (!m_images.contains(image))
        return;
    // The published files are dropped first, while the photo can still reach the document through
    // its album.
    image->deletePublishedFiles();
    delete takeImage(image);
}

void Album::moveImage(int from, int to)
{
    // Any index out of range, or a move to the same place, is ignored.
    if (from < 0 || from >= m_images.size() || to < 0 || to >= m_images.size() || from == to)
        return;
    m_images.move(from, to);
    layoutThumbnails();
    markDocumentModified();
    emit imagesChanged();
}

void Album::selectImage(AlbumPhoto *image, bool extend)
{
    // Without extend every other photo is cleared, so a null image clears the whole selection.
    if (!extend) {
        for (AlbumPhoto *other : std::as_const(m_images))
            other->setSelected(false);
    }
    if (image)
        image->setSelected(extend ? !image->selected() : true);
    // The signal goes out even when nothing changed.
    emit imageSelectionChanged();
}

QList<AlbumPhoto *> Album::selectedImages() const
{
    QList<AlbumPhoto *> selected;
    for (AlbumPhoto *image : m_images) {
        if (image->selected())
            selected.append(image);
    }
    return selected;
}

void Album::layoutThumbnails()
{
    // One row with a 2-pixel gap before each thumbnail: for three photos of width W, the lefts are
    // 2, 4+W and 6+2W, and the panel width is 8+3W.
    int left = 2;
    for (AlbumPhoto *image : std::as_const(m_images)) {
        image->setViewLeft(left);
        left += AlbumPhoto::ViewWidth + 2;
    }
    m_thumbnailsPanelWidth = left;
}

QFont Album::labelFont(bool bold) const
{
    QFont font;
    // Without a document the default font is returned, whether bold or not.
    if (!document())
        return font;
    const AlbumMenuStyle *style = document()->menuStyle();
    font.setFamily(style->fontFace());
    font.setPointSize(AlbumMenuStyle::labelPointSize(style->fontSize()));
    font.setBold(bold);
    return font;
}

void Album::layoutTile()
{
    if (!document())
        return;
    const AlbumMenuStyle *style = document()->menuStyle();
    const int pad = style->tilePadding();
    m_coverBox = QRect(pad, pad, style->coverWidth(), style->coverHeight());
    // With the default style (padding 10, cover 50 wide) the labels start at x 70.
    const int labelLeft = 2 * pad + style->coverWidth();
    // The name label starts at y 6, is one bold line high and has no negative width; the
    // description starts 4 pixels below it.
    m_nameLabel = QRect(labelLeft, 6, std::max(0, width() - labelLeft), QFontMetrics(labelFont(true)).height());
    const int descriptionTop = m_nameLabel.top() + m_nameLabel.height() + 4;
    m_descriptionLabel = QRect(labelLeft, descriptionTop, width() - labelLeft, height() - descriptionTop);
}

QStringList Album::imageFileNames() const
{
    // With large copies each photo gives three names (thumbnail, big image, large copy); otherwise
    // it gives two.
    const bool large = document() && document()->largeCopies();
    QStringList names;
    for (const AlbumPhoto *image : std::as_const(m_images)) {
        names << image->thumbFileName() << image->bigFileName();
        if (large)
            names << LargeCopy::nameFor(image->bigFileName());
    }
    return names;
}

QList<PublishedImage> Album::publishedPhotos() const
{
    const QString work = AppFolders::imagesWorkFolder();
    const bool large = document() && document()->largeCopies();
    QList<PublishedImage> photos;
    for (const AlbumPhoto *image : m_images) {
        // Each photo gives its big image first, then its thumbnail.
        for (const QString &name : {image->bigFileName(), image->thumbFileName()})
            photos.append(PublishedImage{work + name, name, true});
        // Made by the save from the photo before it is copied.
        if (large) {
            const QString name = LargeCopy::nameFor(image->bigFileName());
            photos.append(PublishedImage{work + name, name, false});
        }
    }
    return photos;
}
