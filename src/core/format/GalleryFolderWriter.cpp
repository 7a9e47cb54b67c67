#include "GalleryFolderWriter.h"

#include "GalleryDocument.h"
#include "GalleryXmlText.h"
#include "ImageProcessor.h"
#include "JpegMarkers.h"
#include "LargeCopy.h"
#include "PrivateMetadata.h"
#include "GalleryXmlWriter.h"
#include "AppFolders.h"
#include "Errors.h"
#include "Utils.h"
#include "StyledComponent.h"
#include "Album.h"
#include "AlbumPhoto.h"
#include "ThumbnailStrip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString PlayerMovie = u"PNImageGallery.swf"_s;
const QString PlayerScript = u"fotovia-player.js"_s;

bool isHexPair(QStringView text)
{
    const auto hex = [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); };
    return text.size() == 2 && hex(text[0]) && hex(text[1]);
}

QString translated(const char *text)
{
    return QCoreApplication::translate("GalleryWriter", text);
}

// A JPEG whose metadata segments cannot be told apart from its picture: its pixels are encoded
// anew, which leaves every piece of metadata behind.
QByteArray reencoded(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    reader.setAllocationLimit(ImageProcessor::AllocationLimitMB);
    const QImage picture = reader.read();
    return picture.isNull() ? QByteArray() : ImageProcessor::encodeJpeg(ImageProcessor::inSrgb(picture));
}

} // namespace

QString GalleryFolderWriter::buildOutputPath(const QString &folder, const QString &baseName, const QString &extension)
{
    // Linux takes long paths and any character but "/" in a folder name: the gallery goes where
    // it was asked to, or the write fails and says why.
    return folder + baseName + extension;
}

QString GalleryFolderWriter::buildSnippet(const QString &width, const QString &height, const QString &galleryFile)
{
    // The container holds the gallery's room before the script runs, so the page does not jump:
    // it fills its column down to a phone's width and up to twice the designed size, while the
    // window keeps 120 px of its height for what is around the gallery.
    const double w = qMax(1, width.toInt()), h = qMax(1, height.toInt());
    const QString room = u"width:min(100%,max(%1px,min(%2px,calc(%3vh - %4px))));aspect-ratio:%1/%5"_s.arg(
        QString::number(int(w)), QString::number(int(2 * w)), QString::number(100 * w / h, 'f', 1),
        QString::number(120 * w / h, 'f', 1), QString::number(int(h)));
    const QStringList lines = {
        u"<div class=\"fotovia-gallery\" data-gallery=\""_s + galleryFile.toHtmlEscaped() + u"\" data-width=\""_s
            + width + u"\" data-height=\""_s + height + u"\""_s,
        u" style=\"display:block;margin:0 auto;"_s + room + u"\"></div>"_s,
        u"<script src=\""_s + PlayerScript + u"\" defer></script>"_s,
    };
    return lines.join(XmlEol);
}

QString GalleryFolderWriter::pageAddress(const QString &path)
{
    // The player asks for pictures as the gallery file names them, where %, # and ? are plain
    // characters: the hint must name the same address or the browser fetches the picture twice.
    QString address;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        const bool escapeSign = c == u'%' && !isHexPair(QStringView(path).mid(i + 1, 2));
        if (escapeSign || c == u'#' || c == u'?')
            address += u'%' + QString::number(c.unicode(), 16).toUpper();
        else
            address += c == u'\\' ? u'/' : c;
    }
    return address;
}

QString GalleryFolderWriter::buildPage(const QString &galleryName, const QString &firstPhoto, const QString &snippet)
{
    const QString name = galleryName.toHtmlEscaped();
    const QString xmlAddress = QString::fromLatin1(QUrl::toPercentEncoding(galleryName + u".xml"_s));
    QStringList lines = {
        u"<!DOCTYPE html>"_s,
        u"<html lang=\"en\">"_s,
        u"<head>"_s,
        u"<meta charset=\"utf-8\">"_s,
        u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"_s,
        u"<title>"_s + name + u"</title>"_s,
        u"<meta name=\"description\" content=\"Photo gallery: "_s + name + u"\">"_s,
        // No icon of its own, and no request for one that is not there.
        u"<link rel=\"icon\" href=\"data:,\">"_s,
        // Both requests start with the page instead of after the player and the gallery file.
        u"<link rel=\"preload\" href=\""_s + xmlAddress + u"\" as=\"fetch\" crossorigin=\"anonymous\">"_s,
    };
    if (!firstPhoto.isEmpty()) {
        lines += u"<link rel=\"preload\" href=\""_s + pageAddress(u"images/"_s + firstPhoto).toHtmlEscaped()
            + u"\" as=\"image\" fetchpriority=\"high\">"_s;
    }
    lines += {
        u"<style>html,body{margin:0;background:#fff}main{padding:8px 0}</style>"_s,
        u"</head>"_s,
        u"<body>"_s,
        u"<main>"_s,
        u"<!-- Here is the HTML that you need to copy and paste into your page -->"_s,
        snippet,
        u"</main>"_s,
        u"</body>"_s,
        u"</html>"_s,
    };
    return lines.join(XmlEol);
}

void GalleryFolderWriter::writeTextFile(const QString &path, const QString &text) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeGalleryText(text)) < 0 || !file.flush()
        || !file.commit()) {
        throw InOutError(translated("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

void GalleryFolderWriter::copyInto(const QString &source, const QString &target, const QString &shownName)
{
    if (const QString failure = copyFileReplacing(source, target); !failure.isEmpty())
        m_missing.append(translated("%1: %2").arg(shownName, failure));
}

void GalleryFolderWriter::publishPicture(const QString &source, const QString &target, const QString &shownName)
{
    if (m_gallery.keepPhotoMetadata()) {
        copyInto(source, target, shownName);
        return;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        m_missing.append(translated("%1: %2").arg(shownName, in.errorString()));
        return;
    }
    const QByteArray bytes = in.readAll();
    if (!JpegMarkers::looksLikeJpeg(bytes)) {
        copyInto(source, target, shownName); // a picture of another kind, as the user chose it
        return;
    }
    QByteArray published = PrivateMetadata::removeFromJpeg(bytes);
    if (published.isEmpty())
        published = reencoded(bytes);
    // Never published with its metadata by mistake: a picture that cannot be cleaned stays out.
    const QString failure = published.isEmpty() ? translated("the picture cannot be read to remove its private metadata")
                                                : writeFileReplacing(published, target);
    if (!failure.isEmpty())
        m_missing.append(translated("%1: %2").arg(shownName, failure));
}

void GalleryFolderWriter::copyPlayer(const QString &folder, const QString &baseName)
{
    // No player movie ships with Fotovia any more; one is copied only where the library has it.
    const QString movie = AppFolders::swfFolder() + PlayerMovie;
    if (QFileInfo(movie).isFile())
        copyInto(movie, buildOutputPath(folder, baseName, u".swf"_s), baseName + u".swf"_s);
    // The player script is rewritten like the movie, so a gallery always has the current one.
    const QString script = AppFolders::swfFolder() + PlayerScript;
    if (QFileInfo(script).isFile())
        copyInto(script, folder + PlayerScript, PlayerScript);
}

void GalleryFolderWriter::copyMedia(const QString &folder, const QString &images)
{
    // A file of the same name left by another gallery, or by an earlier save of this one, is
    // replaced when its bytes differ: the folder must show this gallery's pictures and sounds.
    if (m_gallery.backgroundImageOn() && !m_gallery.backgroundImageName().isEmpty())
        copyInto(m_gallery.backgroundImageSource(), folder + m_gallery.backgroundImageName(),
                 m_gallery.backgroundImageName());
    if (!m_gallery.mouseOverSoundName().isEmpty())
        copyInto(m_gallery.mouseOverSoundWorkPath(), folder + m_gallery.mouseOverSoundName(),
                 m_gallery.mouseOverSoundName());
    if (!m_gallery.backgroundSoundName().isEmpty())
        copyInto(m_gallery.backgroundSoundWorkPath(), folder + m_gallery.backgroundSoundName(),
                 m_gallery.backgroundSoundName());
    makeLargeCopies();
    for (const PublishedImage &image : m_gallery.publishedImages()) {
        if (image.photo && !QFileInfo(image.source).isFile())
            m_missing.append(translated("No Src Big Image Found: %1").arg(QDir::toNativeSeparators(image.source)));
        else
            publishPicture(image.source, images + image.name, u"images/"_s + image.name);
    }
}

void GalleryFolderWriter::makeLargeCopies()
{
    if (!m_gallery.largeCopies() || !m_gallery.thumbnailStrip())
        return;
    // Made once in the working folder and kept there, so that later saves only copy them.
    const QString work = AppFolders::imagesWorkFolder();
    for (const Album *album : m_gallery.thumbnailStrip()->albums()) {
        for (const AlbumPhoto *photo : album->images()) {
            const QString big = work + photo->bigFileName();
            const QString large = work + LargeCopy::nameFor(photo->bigFileName());
            if (photo->bigFileName().isEmpty() || !QFileInfo(big).isFile() || QFileInfo(large).isFile())
                continue;
            if (const QString problem = LargeCopy::make(photo->sourcePath(), big, large); !problem.isEmpty())
                m_missing.append(translated("Could not write %1: %2").arg(QDir::toNativeSeparators(large), problem));
        }
    }
}

void GalleryFolderWriter::removeForgottenImages(const QString &folder, const QString &images)
{
    m_gallery.fillUploadLists();
    const QStringList stillUsed = m_gallery.uploadImageFiles();
    for (const QString &name : m_gallery.takeForgottenPublishedImageFiles(folder)) {
        const QString path = images + name;
        // A picture that stays behind is harmless; it is named so that nobody wonders.
        if (!stillUsed.contains(name) && QFileInfo::exists(path) && !QFile::remove(path))
            qWarning("Could not remove %s", qPrintable(QDir::toNativeSeparators(path)));
    }
}

QString GalleryFolderWriter::missingFilesMessage(const QStringList &missing)
{
    // A full disk can leave hundreds out: the first ones tell the story.
    constexpr qsizetype Shown = 20;
    QString text = translated("The gallery was saved, but these files are missing from it:") + u"\n\n"_s
        + missing.mid(0, Shown).join(u'\n');
    if (missing.size() > Shown)
        text += u'\n' + QCoreApplication::translate("GalleryWriter", "and %n more", nullptr, int(missing.size() - Shown));
    return text;
}

QStringList GalleryFolderWriter::writeOutput(const QString &folder, const QString &baseName, bool forPreview)
{
    m_missing.clear();
    const QString html = buildOutputPath(folder, baseName, u".html"_s);
    const QString xml = buildOutputPath(folder, baseName, u".xml"_s);
    const QString images = folder + u"images/"_s;
    if (!QFileInfo(images).isDir() && !QDir().mkdir(images))
        throw InOutError(translated("Could not create the folder %1.").arg(QDir::toNativeSeparators(images)));

    writeTextFile(xml, GalleryXmlWriter(m_gallery).text());
    writeTextFile(html, htmlPage(baseName));
    copyPlayer(folder, baseName);
    copyMedia(folder, images);
    // Pictures of deleted images go only once the new gallery file no longer names them.
    if (!forPreview)
        removeForgottenImages(folder, images);
    if (!m_missing.isEmpty())
        emit m_gallery.imageFilesMissing(m_missing);
    return m_missing;
}

QString GalleryFolderWriter::snippet(const QString &galleryName) const
{
    return buildSnippet(QString::number(m_gallery.width()), QString::number(m_gallery.height()),
                        galleryName + u".xml"_s);
}

QString GalleryFolderWriter::firstPhoto() const
{
    // The photo the player shows first: the first album's first photo.
    const ThumbnailStrip *strip = m_gallery.thumbnailStrip();
    if (!strip)
        return {};
    for (const Album *album : strip->albums())
        return album->images().isEmpty() ? QString() : album->images().first()->bigFileName();
    return {};
}

QString GalleryFolderWriter::htmlPage(const QString &galleryName) const
{
    return buildPage(galleryName, firstPhoto(), snippet(galleryName));
}

bool GalleryFolderWriter::save(const SaveFileChooser &chooser)
{
    const QString folder = m_gallery.getFolder();
    const QString baseName = m_gallery.baseName();
    const QString proposed = folder + (baseName.isEmpty() ? u"myalbum.xml"_s : baseName + u".xml"_s);
    const QString chosen = chooser ? chooser(proposed) : QString();
    if (chosen.isEmpty())
        return false;
    const QFileInfo file(chosen);
    m_gallery.setFolderFromPath(includeTrailingSlash(file.absolutePath()));
    m_gallery.setBaseNameFromFileName(file.fileName());
    writeOutput(m_gallery.getFolder(), m_gallery.baseName(), false);
    m_gallery.clearModified();
    emit m_gallery.requiredFilesRequested();
    return true;
}

QString GalleryFolderWriter::htmlSnippet(const SaveFileChooser &chooser)
{
    if (m_gallery.baseName().isEmpty())
        save(chooser);
    if (m_gallery.baseName().isEmpty())
        return {};
    return snippet(m_gallery.baseName());
}

int GalleryFolderWriter::collectUploadFiles(const SaveFileChooser &chooser)
{
    // Save already shows the Files to Upload window; it is not shown a second time.
    if (m_gallery.baseName().isEmpty() || m_gallery.modified())
        save(chooser);
    m_gallery.fillUploadLists();
    return int(m_gallery.uploadFiles().size() + m_gallery.uploadImageFiles().size());
}
