/*
 * Reads a gallery XML file into a GalleryDocument and reports what could not be used. load records
 * the file's base name and folder, then readDocument opens the file; checkLimits streams through
 * it to cap its size, nesting, albums and elements before QDomDocument parses it. Each
 * imagegallery element under a top-level pelliconimagegallery node goes to applyGallery, and its
 * children are sent by tag name to the image display, album, album menu and button readers. Every
 * file path in the file passes through resolve, which keeps refused values in m_refused for the
 * report; m_recordedThumbs carries thumbnail names from the albums to the album menu's covers, so
 * the menu can only reach albums read before it. finish runs after reading, even when an error
 * stopped it.
 */
#include "GalleryXmlReader.h"

#include "AlbumMenuStyle.h"
#include "Album.h"
#include "AlbumMenuBackground.h"
#include "AlbumPhoto.h"
#include "AppFolders.h"
#include "Errors.h"
#include "GalleryDocument.h"
#include "GalleryXmlText.h"
#include "Utils.h"
#include "GalleryButton.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;

// Only "t", in either case, is true; any other value, including a missing attribute, reads as
// false.
bool GalleryXmlReader::flag(const QDomElement &e, const QString &name)
{
    return readXmlAttr(e, name).toLower() == u"t"_s;
}

// The result, fallback included, is clamped to -MaxNumber..MaxNumber, so a huge number in the file
// cannot reach the setters.
int GalleryXmlReader::intAttribute(const QDomElement &e, const QString &name, int fallback)
{
    return std::clamp(readXmlIntAttr(e, name, fallback), -MaxNumber, MaxNumber);
}

// Like intAttribute, but a negative size becomes 0.
int GalleryXmlReader::sizeAttribute(const QDomElement &e, const QString &name, int fallback)
{
    return std::clamp(readXmlIntAttr(e, name, fallback), 0, MaxNumber);
}

// The size is checked before any parsing, so an oversized file is refused without being read.
void GalleryXmlReader::checkLimits(QIODevice &file)
{
    if (file.size() > MaxFileBytes)
        throw ConvertError(u"The gallery file is too large (%1 bytes; at most %2 are read)"_s
                               .arg(file.size()).arg(MaxFileBytes));
    QXmlStreamReader xml(&file);
    int depth = 0;
    qint64 elements = 0;
    qint64 albums = 0;
    // Besides the albums, a gallery has a handful of elements.
    const qint64 maxElements = MaxAlbums + 100;
    // Each start element raises the depth and the element count, and an end element lowers the
    // depth; a "thumbnailer" element also counts as an album, matched by its exact letter case as
    // readDocument matches it.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > MaxDepth)
                throw ConvertError(u"The gallery file is nested too deeply (line %1; at most %2 levels)"_s
                                       .arg(xml.lineNumber()).arg(MaxDepth));
            if (xml.name() == u"thumbnailer"_s && ++albums > MaxAlbums)
                throw ConvertError(u"The gallery file has too many albums (at most %1)"_s.arg(MaxAlbums));
            if (++elements > maxElements)
                throw ConvertError(u"The gallery file has too many elements (at most %1)"_s.arg(maxElements));
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Syntax errors are left to the document builder, which names them as before.
    if (!file.seek(0))
        throw InOutError(u"Could not read the gallery file again: %1"_s.arg(file.errorString()));
}

// An empty or missing attribute leaves the current colour alone; text that is not a number makes
// hexTextToColor throw ConvertError, which ends the read and reaches load as the report's error.
template <typename Setter>
void GalleryXmlReader::color(const QDomElement &e, const QString &name, Setter set)
{
    const QString text = readXmlAttr(e, name);
    if (!text.isEmpty())
        set(hexTextToColor(text));
}

namespace {

// A folder a gallery file may name files in: as it is written, and where it really is. The real
// place of a sub-folder is taken below the real parent, so that a link in the gallery's folder
// cannot stand in for it.
struct AllowedFolder
{
    // The folder as the gallery names it, cleaned: compared with the parent of a file that does
    // not exist.
    QString written;
    // The canonical place of the folder, compared with the canonical parent of a file that exists;
    // empty when the folder itself does not exist, so no existing file matches it.
    QString real;
};

// For folder "/g/" and subFolder "images", written is "/g/images", and real is the canonical "/g"
// with "/images" appended.
AllowedFolder allowedFolder(const QString &folder, const QString &subFolder = {})
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    return {QDir::cleanPath(folder + subFolder), real.isEmpty() ? QString() : QDir::cleanPath(real + u'/' + subFolder)};
}

// Whether path lies directly in one of folders. A file that exists is judged by where it really
// is, so that a link cannot lead out of the folder.
bool liesDirectlyIn(const QString &path, const QList<AllowedFolder> &folders)
{
    // The comparison is exact and case-sensitive; an entry whose wanted form is empty or "." never
    // matches, so a list with no entries always refuses.
    const QFileInfo file(path);
    const bool exists = file.exists();
    const QString parent = exists ? QFileInfo(file.canonicalFilePath()).absolutePath() : file.absolutePath();
    for (const AllowedFolder &folder : folders) {
        const QString &wanted = exists ? folder.real : folder.written;
        if (!wanted.isEmpty() && wanted != u"."_s && parent == wanted)
            return true;
    }
    return false;
}

} // namespace

QString GalleryLoadReport::refusedMessage(const QStringList &refused)
{
    return QCoreApplication::translate("GalleryXmlReader",
                                       "The gallery file names files outside its folder; they were not used:")
        + u"\n\n"_s + refused.join(u'\n');
}

// An empty value is neither resolved nor refused. An absolute path is allowed only directly in the
// two sound library folders; a relative one, unless it starts with "~", is joined to the gallery's
// folder and allowed directly in it or in its images folder. After cleanPath, "images/../../x.jpg"
// under "/g/" lands outside both and is refused. With no folder set, every relative value is
// refused.
QString GalleryXmlReader::resolve(const QString &value)
{
    if (value.isEmpty())
        return {};
    const QString folder = m_gallery.getFolder();
    QString path;
    QList<AllowedFolder> allowed;
    if (QDir::isAbsolutePath(value)) {
        path = QDir::cleanPath(value);
        for (const QString &library : {AppFolders::backgroundSoundsFolder(), AppFolders::mouseOverSoundsFolder()}) {
            if (!library.isEmpty())
                allowed.append(allowedFolder(library));
        }
    } else if (!value.startsWith(u'~') && !folder.isEmpty()) {
        path = QDir::cleanPath(folder + value);
        allowed = {allowedFolder(folder), allowedFolder(folder, u"images"_s)};
    }
    if (!path.isEmpty() && liesDirectlyIn(path, allowed))
        return path;
    // Each refused value is listed once, however often the file names it.
    if (!m_refused.contains(value))
        m_refused.append(value);
    return {};
}

// A bare name that exists in the images folder is taken from there; anything else is resolved as
// written, relative to the gallery's folder.
QString GalleryXmlReader::resolvePicture(const QString &value)
{
    const QString saved = m_gallery.getFolder() + u"images/"_s + value;
    if (!value.contains(u'/') && QFileInfo(saved).isFile())
        return resolve(u"images/"_s + value);
    return resolve(value);
}

GalleryLoadReport GalleryXmlReader::load(const QString &path)
{
    GalleryLoadReport report;
    // A missing path changes nothing: no base name, no folder, no finish.
    if (!QFileInfo(path).isFile()) {
        report.recognised = true; // a file that is not there is not reported
        return report;
    }
    // The folder must be set before reading, because resolve judges every path against
    // getFolder().
    m_gallery.setBaseNameFromFileName(fileBaseName(path));
    m_gallery.setFolderFromPath(includeTrailingSlash(QFileInfo(path).absolutePath()));
    // An error derived from FotoviaError stops the read but not the load: what was applied so far
    // stays, and finish still shows it.
    try {
        readDocument(path, report);
    } catch (const FotoviaError &e) {
        report.error = e.message();
    }
    report.refused = m_refused;
    finish();
    return report;
}

void GalleryXmlReader::readDocument(const QString &path, GalleryLoadReport &report)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InOutError(u"Could not read %1: %2"_s.arg(path, file.errorString()));
    checkLimits(file);
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, &message, &line, &column))
        throw ConvertError(u"%1 (line %2, column %3)"_s.arg(message).arg(line).arg(column));

    // Only top-level nodes named pelliconimagegallery are read; when there is none, the report
    // stays unrecognised and the gallery keeps its current content.
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != u"pelliconimagegallery"_s)
            continue;
        report.recognised = true;
        // Hidden first so that only buttons the file describes come back, through applyButton.
        m_gallery.albumsButton()->setVisible(false);
        m_gallery.playButton()->setVisible(false);
        m_gallery.soundsButton()->setVisible(false);
        for (QDomElement e = node.firstChildElement(u"imagegallery"_s); !e.isNull();
             e = e.nextSiblingElement(u"imagegallery"_s)) {
            applyGallery(e);
            // Children are applied in document order, so a catagories element sees only the albums
            // of thumbnailer elements before it.
            for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
                const QString name = child.tagName();
                if (name == u"imagedisplay"_s)
                    applyImageDisplay(child);
                else if (name == u"thumbnailer"_s)
                    applyAlbum(child, report);
                else if (name == u"catagories"_s)
                    applyAlbumMenu(child);
                else if (name == u"button"_s)
                    applyButton(child);
            }
        }
    }
}

void GalleryXmlReader::applyGallery(const QDomElement &e)
{
    GalleryDocument &g = m_gallery;
    // Without attributes the gallery is 400 by 300.
    g.setWidth(sizeAttribute(e, u"w"_s, 400));
    g.setHeight(sizeAttribute(e, u"h"_s, 300));
    applyFill(e, BackgroundNames, g.fillStyle(), true, [&g](const FillStyle &fill) { g.setFillStyle(fill); });
    // The background image goes through resolve, not resolvePicture, so a bare name is looked for
    // in the gallery's folder itself.
    if (const QString image = resolve(readXmlAttr(e, u"bkimg"_s)); !image.isEmpty())
        g.setBackgroundImage(image);
    g.setAlbumsOnStartup(flag(e, u"docatsonstartup"_s));
    g.setPlayOnStartup(flag(e, u"docplayonstartup"_s));
    g.setLargeCopies(flag(e, u"largecopies"_s));
    g.setKeepPhotoMetadata(flag(e, u"keepmetadata"_s));
    color(e, u"captionfontcolor"_s, [&](PackedColor c) { g.setCaptionFontColor(c); });
    color(e, u"captionfontbkcolor"_s, [&](PackedColor c) { g.setCaptionFontBkColor(c); });
    g.setCaptionFontSize(intAttribute(e, u"captionfontsize"_s, 10));
    if (const QString font = readXmlAttr(e, u"captionfont"_s); !font.isEmpty())
        g.setCaptionFont(font);
    // An empty sound name ends with no sound at all.
    g.releaseSoundWorkCopies();
    // A refused or missing sound name resolves to the empty text, which the setter receives as
    // well.
    g.setBackgroundSound(resolve(readXmlAttr(e, u"bkmp3"_s)));
    g.setMouseOverSound(resolve(readXmlAttr(e, u"overclick"_s)));
    g.setSlideshowSpeed(intAttribute(e, u"playspeed"_s, 100));
    g.setThumbScrollSpeed(intAttribute(e, u"thumbspeed"_s, 15));
    applyStripHeader(e);
    applyCellStyle(e);
}

void GalleryXmlReader::applyStripHeader(const QDomElement &e)
{
    // The strip's own background lives on the gallery element, under "thumbhdr" names.
    applyBackground(m_gallery.thumbnailStrip(), e, StripHeaderNames, false);
}

void GalleryXmlReader::applyCellStyle(const QDomElement &e)
{
    // Each value has its own default when the attribute is missing; flags read false and colours
    // stay as they are.
    ThumbnailStrip *s = m_gallery.thumbnailStrip();
    s->setThumbWidth(sizeAttribute(e, u"thumbw"_s, 85));
    s->setThumbHeight(sizeAttribute(e, u"thumbh"_s, 110));
    s->setThumbImageWidth(sizeAttribute(e, u"thumbimgw"_s, 100));
    s->setThumbImageHeight(sizeAttribute(e, u"thumbimgh"_s, 75));
    s->setThumbImageX(intAttribute(e, u"thumbimgx"_s, 5));
    s->setThumbImageY(intAttribute(e, u"thumbimgy"_s, 5));
    s->setThumbAlpha(intAttribute(e, u"thumbalpha"_s, 100));
    s->setThumbSpacing(intAttribute(e, u"thumbspacing"_s, 10));
    s->setThumbOffset(intAttribute(e, u"thumbxyoffset"_s, 5));
    s->setThumbBorder(flag(e, u"thumbdobdr"_s));
    s->setThumbBorderSolid(flag(e, u"thumbbdrsolid"_s));
    s->setThumbHighlight(flag(e, u"thumbhlight"_s));
    s->setThumbShadow(flag(e, u"thumbshdw"_s));
    s->setThumbFill(flag(e, u"thumbdobk"_s));
    s->setThumbGradient(flag(e, u"thumbdogradient"_s));
    s->setThumbScale(flag(e, u"thumbimgscale"_s));
    s->setThumbAspect(flag(e, u"thumbimgaspect"_s));
    s->setThumbFade(flag(e, u"thumbfxfade"_s));
    color(e, u"thumbbdrcolor"_s, [&](PackedColor c) { s->setThumbBorderColor(c); });
    color(e, u"thumbhlightclr"_s, [&](PackedColor c) { s->setThumbHighlightColor(c); });
    color(e, u"thumbshdwclr"_s, [&](PackedColor c) { s->setThumbShadowColor(c); });
    color(e, u"thumbfillclr"_s, [&](PackedColor c) { s->setThumbFillColor(c); });
    color(e, u"thumbgradclr"_s, [&](PackedColor c) { s->setThumbGradientColor(c); });
    s->setThumbHighlightWidth(intAttribute(e, u"thumbhlightwidth"_s, 1));
    s->setThumbGradientAngle(intAttribute(e, u"thumbgradangle"_s, 70));
}

void GalleryXmlReader::applyGeometry(StyledComponent *c, const QDomElement &e)
{
    // Width and height are at least 0, while the position may be negative.
    c->setWidth(sizeAttribute(e, u"w"_s, 300));
    c->setHeight(sizeAttribute(e, u"h"_s, 200));
    c->setLeft(intAttribute(e, u"x"_s, 10));
    c->setTop(intAttribute(e, u"y"_s, 10));
}

void GalleryXmlReader::applyPicture(StyledComponent *c, const QDomElement &e, const QString &name)
{
    if (const QString picture = resolvePicture(readXmlAttr(e, name)); !picture.isEmpty())
        c->setPictureFile(picture);
}

template <typename Setter>
void GalleryXmlReader::applyFill(const QDomElement &e, const FillAttributeNames &names, FillStyle fill,
                                 bool withPicture, Setter set)
{
    // fill is a copy; when readFill throws, what was read before the failure is still applied
    // through set before the error goes on.
    try {
        readFill(e, names, fill, withPicture);
    } catch (...) {
        set(fill);
        throw;
    }
    set(fill);
}

void GalleryXmlReader::readFill(const QDomElement &e, const FillAttributeNames &names, FillStyle &fill,
                                bool withPicture)
{
    const auto name = [&](QStringView suffix) { return names.name(suffix); };
    const auto readColor = [&](QStringView suffix, PackedColor &member) {
        color(e, name(suffix), [&](PackedColor value) { member = value; });
    };
    // Switched in this order, a later fill wins over an earlier one the file also switches on.
    fill.setSolid(flag(e, names.solid.toString()));
    fill.setGradient(flag(e, name(u"dogradient")));
    if (withPicture)
        fill.setPicture(flag(e, name(u"doimg")));
    readColor(u"fillclr", fill.fillColor);
    fill.fillAlpha = intAttribute(e, name(u"fillalpha"), 100);
    readColor(u"gradclr", fill.gradientColor);
    fill.gradientAlpha = intAttribute(e, name(u"gradalpha"), 100);
    fill.gradientAngle = intAttribute(e, name(u"gradangle"), 70);
    fill.border = flag(e, name(u"dobdr"));
    fill.borderSolid = flag(e, name(u"bdrsolid"));
    readColor(u"bdrcolor", fill.borderColor);
}

void GalleryXmlReader::applyBackground(StyledComponent *c, const QDomElement &e, const FillAttributeNames &names,
                                       bool withMask)
{
    applyFill(e, names, c->fillStyle(), true, [c](const FillStyle &fill) { c->setFillStyle(fill); });
    // The picture attribute is the names' "img" name, looked up through resolvePicture.
    applyPicture(c, e, names.name(u"img"));
    if (withMask)
        c->setMask(flag(e, names.name(u"domask")));
}

void GalleryXmlReader::applyImageDisplay(const QDomElement &e)
{
    ImageDisplay *d = m_gallery.imageDisplay();
    applyGeometry(d, e);
    // The image display's background comes from the same attribute names as the gallery's own
    // fill, but on the imagedisplay element, with its mask flag.
    applyBackground(d, e, BackgroundNames, true);
    d->setClickFullSize(flag(e, u"doclickfullsize"_s));
    d->setScaleToFit(flag(e, u"scaletofit"_s));
    d->setKeepAspect(flag(e, u"aspratio"_s));
    d->setLoaderWidth(sizeAttribute(e, u"loaderw"_s, 200));
}

void GalleryXmlReader::applyAlbum(const QDomElement &e, GalleryLoadReport &report)
{
    ThumbnailStrip *s = m_gallery.thumbnailStrip();
    // Every thumbnailer element sets the strip's geometry, even one without "myname"; the last one
    // in the file wins.
    applyGeometry(s, e);
    if (!e.hasAttribute(u"myname"_s))
        return;
    Album *album = s->addAlbum(QString());
    album->setLinkId(readXmlAttr(e, u"myname"_s));
    // The photos' numbers in the file: a refused path leaves its photo out.
    QStringList paths;
    QStringList thumbs;  // the thumbnail names the file records
    QStringList numbers; // the photos' numbers in the file
    // Photos are read as bigimage1, bigimage2 and on; the first missing number ends the list, so a
    // gap drops the photos after it.
    for (int n = 1; e.hasAttribute(u"bigimage"_s + QString::number(n)); ++n) {
        // The limit is checked before resolving, so a file that names too many photos fails even
        // when most are refused.
        if (n > MaxPhotosPerAlbum)
            throw ConvertError(u"The album \"%1\" has too many photos (at most %2 are read)"_s
                                   .arg(album->linkId()).arg(MaxPhotosPerAlbum));
        const QString path = resolve(readXmlAttr(e, u"bigimage"_s + QString::number(n)));
        if (path.isEmpty())
            continue;
        paths.append(path);
        numbers.append(QString::number(n));
        QString thumb = fileNamePart(readXmlAttr(e, u"image"_s + QString::number(n)));
        // For a path ending in "beach.jpg" the name becomes "beach_s.jpg"; fileBaseName cuts at
        // the first dot, so "a.b.jpg" gives "a_s.jpg".
        if (thumb.isEmpty()) // a file written by hand may leave it out: the name a save gives
            thumb = fileBaseName(fileNamePart(path)) + u"_s.jpg"_s;
        thumbs.append(thumb);
    }
    AddImagesResult result;
    // NamesOnly records the paths without reading the pictures; otherwise addImages reads them
    // with the recorded thumbnail names and reports the undecodable ones.
    if (m_photos == PhotoLoading::NamesOnly) {
        for (qsizetype i = 0; i < paths.size(); ++i)
            result.added.append(album->addNamedImage(paths[i], fileNamePart(paths[i]), thumbs[i]));
    } else {
        // A photo that cannot be read keeps its place, as a missing one does, so that a save
        // does not quietly drop it; the window names them all at the end. The photos were
        // scaled when they were first added: they are not scaled again.
        AddImagesOptions options;
        options.progress = m_progress;
        options.addFlow = false;
        options.keepUndecodable = true;
        options.resize.resizeImages = false;
        options.recordedThumbs = thumbs;
        result = album->addImages(paths, options);
        report.undecodable += result.undecodable;
    }
    QHash<QString, AlbumPhoto *> &recorded = m_recordedThumbs[album];
    // numbers, thumbs and result.added are matched by position; the loop stops at the shorter of
    // the added photos and the numbers.
    for (qsizetype i = 0; i < result.added.size() && i < numbers.size(); ++i) {
        const QString &number = numbers[i];
        AlbumPhoto *image = result.added[i];
        // When two photos of an album record the same thumbnail name, the first one keeps it for
        // coverFor.
        if (i < thumbs.size() && !recorded.contains(thumbs[i]))
            recorded.insert(thumbs[i], image);
        if (e.hasAttribute(u"imagecaption"_s + number))
            image->setCaption(readXmlAttr(e, u"imagecaption"_s + number));
        if (e.hasAttribute(u"imagelink"_s + number))
            image->setLink(readXmlAttr(e, u"imagelink"_s + number));
    }
}

void GalleryXmlReader::applyAlbumMenu(const QDomElement &e)
{
    applyBackground(m_gallery.menuPanel(), e, BackgroundNames, true);
    AlbumMenuStyle *m = m_gallery.menuStyle();
    // Tile and cover sizes are non-negative; the font face is set even when empty.
    m->setTileWidth(sizeAttribute(e, u"catw"_s, 100));
    m->setTileHeight(sizeAttribute(e, u"cath"_s, 50));
    m->setTilePadding(sizeAttribute(e, u"catxypadding"_s, 10));
    m->setHighlightOn(flag(e, u"cathlight"_s));
    m->setHighlightWidth(intAttribute(e, u"cathlightwidth"_s, 1));
    color(e, u"cathlightclr"_s, [&](PackedColor c) { m->setHighlightColor(c); });
    m->setCoverHeight(sizeAttribute(e, u"catimgh"_s, 50));
    m->setCoverWidth(sizeAttribute(e, u"catimgw"_s, 50));
    m->setFontSize(intAttribute(e, u"catfontsize"_s, 14));
    color(e, u"catfontclr"_s, [&](PackedColor c) { m->setFontColor(c); });
    m->setFontFace(readXmlAttr(e, u"catfont"_s));
    applyFill(e, AlbumTileNames, m->tileFill(), false, [m](const FillStyle &fill) { m->setTileFill(fill); });

    const QList<Album *> &albums = m_gallery.thumbnailStrip()->albums();
    // Menu entries run from cat1link onward and stop at the first missing number.
    for (int i = 1; e.hasAttribute(u"cat%1link"_s.arg(i)); ++i) {
        const QString link = readXmlAttr(e, u"cat%1link"_s.arg(i));
        // Every album with that link id gets the entry's name, description and cover; an entry
        // that matches no album is ignored.
        for (Album *album : albums) {
            if (album->linkId() != link)
                continue;
            album->setName(readXmlAttr(e, u"cat%1name"_s.arg(i)));
            album->setDescription(readXmlAttr(e, u"cat%1text"_s.arg(i)));
            album->setCover(coverFor(album, fileNamePart(readXmlAttr(e, u"cat%1image"_s.arg(i)))));
        }
    }
}

QString GalleryXmlReader::coverFor(Album *album, const QString &recordedName)
{
    // The import may have given the photos other working names than the file records (two
    // albums of the same photos), and a file may name any picture: only a thumbnail of this
    // album's own photos becomes its cover, else its first photo's as when photos are added.
    const AlbumPhoto *photo = m_recordedThumbs.value(album).value(recordedName);
    // A recorded name that matches none of this album's photos falls back to the first photo, and
    // an album without photos gets no cover.
    if (!photo && !album->images().isEmpty())
        photo = album->images().first();
    if (!photo)
        return QString();
    // When names only are loaded, the cover is resolved in the gallery's images folder and is
    // refused like any other path; otherwise it is the thumbnail in the working folder.
    if (m_photos == PhotoLoading::NamesOnly)
        return resolve(u"images/"_s + photo->thumbFileName());
    return AppFolders::imagesWorkFolder() + photo->thumbFileName();
}

void GalleryXmlReader::applyButton(const QDomElement &e)
{
    // The action is compared in lower case, and an element with any other action is skipped whole.
    const QString action = readXmlAttr(e, u"action"_s).toLower();
    GalleryButton *b = nullptr;
    if (action == u"showcatagories"_s)
        b = m_gallery.albumsButton();
    else if (action == u"toggleplaypause"_s)
        b = m_gallery.playButton();
    else if (action == u"togglesounds"_s)
        b = m_gallery.soundsButton();
    if (!b)
        return; // no other actions exist; such an element names no button
    b->setAction(action);
    b->setVisible(true);
    // A refused icon path leaves the button's icon as it was.
    if (const QString up = resolve(readXmlAttr(e, u"upicon"_s)); !up.isEmpty())
        b->setOnIcon(up);
    if (const QString down = resolve(readXmlAttr(e, u"downicon"_s)); !down.isEmpty())
        b->setOffIcon(down);
    applyGeometry(b, e);
    applyBackground(b, e, BackgroundNames, true);
    b->setToggle(flag(e, u"toggle"_s));
    // The file holds the sizes that switching the text on gave the button and the gallery when
    // it was done: switched on again here, with the default caption, it must not widen them.
    const int galleryWidth = m_gallery.width();
    // Switching the text on may change the button's geometry and the gallery's width; applying the
    // file's geometry again and putting the width back keeps the sizes the file records.
    b->setShowText(flag(e, u"showtext"_s));
    applyGeometry(b, e);
    m_gallery.setWidth(galleryWidth);
    b->setText(readXmlAttr(e, u"txt"_s));
    b->setToggleText(readXmlAttr(e, u"toggletxt"_s));
    b->setFontX(intAttribute(e, u"fntx"_s, 10));
    b->setFontY(intAttribute(e, u"fnty"_s, 10));
    b->setFontAlpha(intAttribute(e, u"fntalpha"_s, 100));
    b->setFontSize(intAttribute(e, u"fntsize"_s, 10));
    b->setFontText(readXmlAttr(e, u"fnttext"_s));
    b->setFontFace(readXmlAttr(e, u"fnt"_s));
    color(e, u"fntclr"_s, [&](PackedColor c) { b->setFontColor(c); });
    b->setBold(flag(e, u"fntbold"_s));
    b->setItalic(flag(e, u"fntitalic"_s));
}

// Runs after every load of an existing file, even one that stopped with an error; clearing the
// modified state here means loading alone never marks the gallery as changed.
void GalleryXmlReader::finish()
{
    ThumbnailStrip *strip = m_gallery.thumbnailStrip();
    // The album style is applied to the strip and the first album selected before the preview is
    // refreshed and the gallery's properties shown.
    strip->applyAlbumStyle();
    strip->selectFirstAlbum();
    strip->refreshPreview();
    m_gallery.showGalleryProperties();
    m_gallery.select(nullptr, false);
    m_gallery.clearModified();
    m_gallery.repaint();
}
