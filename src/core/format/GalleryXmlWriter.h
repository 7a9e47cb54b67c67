#pragma once

#include <QString>

class GalleryDocument;
class GalleryButton;
class ImageDisplay;
class ThumbnailStrip;
class StyledComponent;
struct FillStyle;
struct FillAttributeNames;

// The gallery file's text, in the fixed layout the player and older readers expect: one
// attribute per line, CR LF line ends, the gallery element, then each visible component (the
// strip, which carries the albums, always) and the album menu.
class GalleryXmlWriter
{
public:
    explicit GalleryXmlWriter(const GalleryDocument &gallery) : m_gallery(gallery) {}

    QString text() const;

private:
    QString galleryAttributes() const;
    QString stripAttributes() const;
    QString componentElement(const StyledComponent &component) const;
    QString buttonElement(const GalleryButton &button) const;
    QString displayElement(const ImageDisplay &display) const;
    QString albumElements(const ThumbnailStrip &strip) const;
    QString albumMenuElement(const ThumbnailStrip &strip) const;

    static QString element(const QString &name, const QString &attributes);
    static QString geometry(const StyledComponent &component);
    static QString font(const StyledComponent &component);
    // The fill and border; picture is the picture's file name, or null for a style with none.
    static QString fill(int indent, const FillAttributeNames &names, const FillStyle &fill,
                        const QString *picture);
    static QString componentFill(const StyledComponent &component);

    const GalleryDocument &m_gallery;
};
