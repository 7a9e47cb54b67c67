/*
 * Implements the gallery's push button. The text setters record through assign, and setShowText
 * widens the button, and the gallery with it, to fit the caption. The icon setters copy the chosen
 * file into the working images folder, and the published-image lists report that copy's path and
 * name.
 */
#include "GalleryButton.h"

#include "AppFolders.h"
#include "Utils.h"
#include "GalleryDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

using namespace Qt::StringLiterals;

GalleryButton::GalleryButton(QObject *owner) : StyledComponent(owner)
{
    setHasFont(true);
    setGradientFill(true);
    setGradientColor(Colors::Gray);
    setFillColor(Colors::Silver);
    setFontColor(Colors::White);
    setShowText(false);
    setSendToBackAfterMove(false);
    // Clears the modified flag that the setters above raised through noteChange, so a new button
    // starts unchanged.
    setModified(false);
}

void GalleryButton::setText(const QString &text) { assign(m_textOn, text); }
void GalleryButton::setToggleText(const QString &text) { assign(m_textOff, text); }
void GalleryButton::setToggle(bool value) { assign(m_toggle, value, false); }
void GalleryButton::setAction(const QString &action) { assign(m_action, action, false); }

void GalleryButton::setShowText(bool value)
{
    // Turning text mode off, or passing the value it already has, leaves the size alone.
    if (!assign(m_showText, value) || !value)
        return;
    // Text mode widens a button that is too narrow for its caption, and the gallery with it;
    // a toggle shows either of its two captions, so the longer one counts.
    const QFontMetrics metrics(previewFont());
    int measured = metrics.horizontalAdvance(m_textOn);
    if (m_toggle)
        measured = qMax(measured, metrics.horizontalAdvance(m_textOff));
    // Example: a caption 60 pixels wide gives 70; on a 25-pixel button 70 > 25, so the width
    // becomes 73, while an 80-pixel button keeps its width.
    if (measured + 10 > width())
        setWidth(measured + 13);
    GalleryDocument *gallery = document();
    // The gallery only grows, so the widened button's right edge stays inside it.
    if (gallery && left() + width() > gallery->width())
        gallery->setWidth(left() + width());
}

void GalleryButton::setIcon(const QString &file, QString &given, QString &path, QString &name)
{
    // The same file again keeps its working copy.
    if (file == given && (file.isEmpty() ? path.isEmpty() : QFileInfo::exists(path)))
        return;
    given = file;
    QString source = file;
    // A name that is not a file as given is looked up in the gallery's folder.
    if (!QFileInfo(source).isFile() && document())
        source = includeTrailingSlash(document()->getFolder()) + file;
    if (!file.isEmpty() && QFileInfo(source).isFile()) {
        const QString stem = workingNameStem(fileNamePart(file));
        const QString copy = uniqueFileName(AppFolders::imagesWorkFolder(), stem, u".jpg"_s);
        // A copy that fails keeps the icon's name: the next save names it as missing.
        if (const QString failure = copyFileReplacing(source, copy); !failure.isEmpty())
            qWarning("Could not copy the icon %s: %s", qPrintable(source), qPrintable(failure));
        path = copy;
        name = fileNamePart(copy);
        // The preview keeps its previous picture when the copy cannot be decoded.
        QImage picture(copy);
        if (!picture.isNull())
            m_iconPicture = picture;
    } else {
        // An empty or unfound file leaves the icon without a working copy, so neither list below
        // reports it.
        path.clear();
        name.clear();
    }
    noteChange();
}

void GalleryButton::setOnIcon(const QString &file)
{
    setIcon(file, m_onIconFile, m_onIconPath, m_onIconName);
}

void GalleryButton::setOffIcon(const QString &file)
{
    setIcon(file, m_offIconFile, m_offIconPath, m_offIconName);
}

QList<PublishedImage> GalleryButton::publishedImages() const
{
    QList<PublishedImage> images = StyledComponent::publishedImages();
    // An icon is published only when it has both a working path and a name.
    if (!m_offIconPath.isEmpty() && !m_offIconName.isEmpty())
        images.append(PublishedImage{m_offIconPath, m_offIconName});
    if (!m_onIconPath.isEmpty() && !m_onIconName.isEmpty())
        images.append(PublishedImage{m_onIconPath, m_onIconName});
    return images;
}

QStringList GalleryButton::imageFileNames() const
{
    QStringList names = StyledComponent::imageFileNames();
    if (!m_onIconName.isEmpty())
        names.append(m_onIconName);
    if (!m_offIconName.isEmpty())
        names.append(m_offIconName);
    return names;
}
