#include "GalleryFolderWriter.h"

#include "GalleryDocument.h"
#include "GalleryXmlText.h"
#include "GalleryXmlWriter.h"
#include "AppFolders.h"
#include "Errors.h"
#include "Utils.h"
#include "StyledComponent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

const QString PlayerMovie = u"PNImageGallery.swf"_s;
const QString PlayerScript = u"fotovia-player.js"_s;

QString translated(const char *text)
{
    return QCoreApplication::translate("GalleryWriter", text);
}

} // namespace

QString GalleryFolderWriter::buildOutputPath(const QString &folder, const QString &baseName, const QString &extension)
{
    // Linux takes long paths and any character but "/" in a folder name: the gallery goes where
    // it was asked to, or the write fails and says why.
    return folder + baseName + extension;
}

QString GalleryFolderWriter::buildSnippet(const QString &width, const QString &height, const QString &movie)
{
    const QStringList lines = {
        u"<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\""_s,
        u" codebase=\"http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=7,0,0,0\""_s,
        u" width=\""_s + width + u"\" height=\""_s + height + u"\" id=\"Pellicon\" align=\"middle\">"_s,
        u"<param name=\"movie\" value=\""_s + movie + u"\"/>"_s,
        u"<param name=\"quality\" value=\"high\" />"_s,
        u"<param name=\"scale\" value=\"noscale\" />"_s,
        u"<param name=\"salign\" value=\"lt\" />"_s,
        u"<param name=\"bgcolor\" value=\"#ffffff\" />"_s,
        u"<embed src=\""_s + movie + u"\" quality=\"high\" bgcolor=\"#ffffff\" width=\""_s + width
            + u"\" height=\""_s + height + u'"',
        u" name=\"Pellicon\" scale=\"noscale\" salign=\"lt\" align=\"middle\" type=\"application/x-shockwave-flash\""_s,
        u" pluginspage=\"http://www.macromedia.com/go/getflashplayer\" /></object>"_s,
        // Browsers no longer play the movie: the player script replaces the object with the gallery.
        u"<script src=\""_s + PlayerScript + u"\"></script>"_s,
    };
    return lines.join(XmlEol);
}

QString GalleryFolderWriter::buildPage(const QString &snippet)
{
    // The page is written as UTF-8, so that is what it declares.
    return u"<html>\r\n"
           "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /></head>\r\n"
           "<body bgcolor=\"#FFFFFF\"><p align=\"center\"></br>\r\n"
           "\r\n\r\n\r\n\r\n"
           "<!-- Here is the HTML that you need to copy and paste into your page -->\r\n"_s
        + snippet + u"\r\n\r\n\r\n\r\n\r\n</p></body></html>"_s;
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
    for (const PublishedImage &image : m_gallery.publishedImages()) {
        if (image.photo && !QFileInfo(image.source).isFile())
            m_missing.append(translated("No Src Big Image Found: %1").arg(QDir::toNativeSeparators(image.source)));
        else
            copyInto(image.source, images + image.name, u"images/"_s + image.name);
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
    writeTextFile(html, htmlPage(baseName + u".swf"_s));
    copyPlayer(folder, baseName);
    copyMedia(folder, images);
    // Pictures of deleted images go only once the new gallery file no longer names them.
    if (!forPreview)
        removeForgottenImages(folder, images);
    if (!m_missing.isEmpty())
        emit m_gallery.imageFilesMissing(m_missing);
    return m_missing;
}

QString GalleryFolderWriter::snippet(const QString &movie) const
{
    return buildSnippet(QString::number(m_gallery.width()), QString::number(m_gallery.height()), movie);
}

QString GalleryFolderWriter::htmlPage(const QString &movie) const
{
    return buildPage(snippet(movie));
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
    return snippet(m_gallery.baseName() + u".swf"_s);
}

int GalleryFolderWriter::collectUploadFiles(const SaveFileChooser &chooser)
{
    // Save already shows the Files to Upload window; it is not shown a second time.
    if (m_gallery.baseName().isEmpty() || m_gallery.modified())
        save(chooser);
    m_gallery.fillUploadLists();
    return int(m_gallery.uploadFiles().size() + m_gallery.uploadImageFiles().size());
}
