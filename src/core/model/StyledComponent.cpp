/*
 * Implements the style shared by the gallery components. Every setter compares the new value with
 * the stored one, and only a difference is stored and noted as a change, either through assign or
 * through the FillStyle setters, which report whether the fill changed. The font setters also keep
 * m_previewFont, the canvas font, in step with the player settings, mapping player sizes through
 * previewPointSize. The picture members keep a working path, a published name and a preview image,
 * which feed publishedImages and imageFileNames.
 */
#include "StyledComponent.h"

#include "Utils.h"
#include "GalleryDocument.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

StyledComponent::StyledComponent(QObject *owner) : CanvasObject(owner)
{
    m_hasFont = true;
    setSolidFill(true);
    m_mask = true;
    m_previewFont = QFont();
    setFontY(0);
    setFontX(0);
    setFontAlpha(100);
    setFontText(u"Search"_s);
    setFontColor(Colors::Black);
    setBold(false);
    setItalic(false);
    setFontFace(u"Arial"_s);
    setFontSize(10);
    // The setters skip values the members hold already; the preview font must still follow them.
    if (const int points = previewPointSize(m_fontSize); points > 0)
        m_previewFont.setPointSize(points);
    setFillColor(Colors::White);
    setFillAlpha(100);
    setGradientColor(Colors::Gray);
    setGradientAlpha(70);
    setGradientAngle(70);
    m_showThrough = false;
    // The defaults set through the setters above count as changes; clearing the flag makes a fresh
    // component start unmodified.
    setModified(false);
}

StyledComponent::~StyledComponent() = default;

void StyledComponent::setFillStyle(const FillStyle &fill)
{
    assign(m_fill, fill);
}

void StyledComponent::setSolidFill(bool value)
{
    // noteChange runs only when setSolid reports that the fill changed.
    if (m_fill.setSolid(value))
        noteChange();
}

void StyledComponent::setGradientFill(bool value)
{
    if (m_fill.setGradient(value))
        noteChange();
}

void StyledComponent::setPictureFill(bool value)
{
    if (m_fill.setPicture(value))
        noteChange();
}

void StyledComponent::setFillColor(PackedColor value) { assign(m_fill.fillColor, value); }
void StyledComponent::setGradientColor(PackedColor value) { assign(m_fill.gradientColor, value); }
void StyledComponent::setFillAlpha(int value) { assign(m_fill.fillAlpha, value); }
void StyledComponent::setGradientAngle(int value) { assign(m_fill.gradientAngle, value); }
void StyledComponent::setGradientAlpha(int value) { assign(m_fill.gradientAlpha, value); }
void StyledComponent::setBorderSolid(bool value) { assign(m_fill.borderSolid, value); }
void StyledComponent::setShowBorder(bool value) { assign(m_fill.border, value); }
void StyledComponent::setBorderColor(PackedColor value) { assign(m_fill.borderColor, value); }
void StyledComponent::setMask(bool value) { assign(m_mask, value, false); }

void StyledComponent::setPictureFile(const QString &path)
{
    // Choosing the same path again neither rereads the file nor marks the component modified.
    if (path == m_picturePath)
        return;
    m_picturePath = path;
    // The picture is published under this name, which the gallery file must be able to carry.
    const QString name = stripUnwritableChars(fileNamePart(path));
    if (name != m_pictureName)
        m_pictureName = name;
    // A missing file keeps whatever picture was shown before.
    if (QFileInfo(path).isFile()) {
        QImage picture(path);
        if (!picture.isNull())
            m_previewPicture = picture;
    }
    // The path and name did change, so the change is noted even when the file is missing or
    // unreadable.
    noteChange();
}

// Renames the picture that a save writes without choosing another one: the design stays as it is.
void StyledComponent::setPictureName(const QString &name)
{
    // No noteChange: the component is not marked modified and changed() is not sent.
    m_pictureName = name;
}

void StyledComponent::setFontAlpha(int value) { assign(m_fontAlpha, value); }
void StyledComponent::setFontY(int value) { assign(m_fontY, value); }
void StyledComponent::setFontX(int value) { assign(m_fontX, value); }
void StyledComponent::setFontText(const QString &value) { assign(m_fontText, value); }

void StyledComponent::setFontColor(PackedColor value)
{
    assign(m_fontColor, value);
}

void StyledComponent::setItalic(bool value)
{
    // Like assign, but the preview font has to follow as well.
    if (m_italic == value)
        return;
    m_italic = value;
    m_previewFont.setItalic(value);
    noteChange();
}

void StyledComponent::setBold(bool value)
{
    if (m_bold == value)
        return;
    m_bold = value;
    m_previewFont.setBold(value);
    noteChange();
}

void StyledComponent::setFontFace(const QString &value)
{
    if (m_fontFace == value)
        return;
    m_fontFace = value;
    m_previewFont.setFamily(value);
    noteChange();
}

void StyledComponent::setFontSize(int value)
{
    if (m_fontSize == value)
        return;
    m_fontSize = value;
    // A size with no mapping, such as 20, is still recorded in m_fontSize, but the preview keeps
    // its previous point size.
    if (const int points = previewPointSize(value); points > 0)
        m_previewFont.setPointSize(points);
    noteChange();
}

// Canvas sizes are 3 points smaller below 12 and 2 points smaller from 12 up: 10 maps to 7, 12 to
// 10, 36 to 34.
int StyledComponent::previewPointSize(int playerSize)
{
    switch (playerSize) {
    case 8: return 5;
    case 9: return 6;
    case 10: return 7;
    case 11: return 8;
    case 12: return 10;
    case 13: return 11;
    case 14: return 12;
    case 15: return 13;
    case 16: return 14;
    case 17: return 15;
    case 18: return 16;
    case 24: return 22;
    case 36: return 34;
    default: return 0;
    }
}

QList<PublishedImage> StyledComponent::publishedImages() const
{
    // A picture counts only while picture fill is on and it has a name; photo stays false.
    if (m_fill.picture && !m_pictureName.isEmpty())
        return {PublishedImage{m_picturePath, m_pictureName}};
    return {};
}

QStringList StyledComponent::imageFileNames() const
{
    // Unlike publishedImages, this lists the name even while picture fill is off.
    return m_pictureName.isEmpty() ? QStringList() : QStringList{m_pictureName};
}

void StyledComponent::showProperties()
{
    emit propertiesRequested(this);
}

void StyledComponent::moveFinished()
{
    // When a drag ends, the component becomes the gallery's selection.
    if (document())
        document()->select(this, true);
}
