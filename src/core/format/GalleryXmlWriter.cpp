/*
 * Builds the gallery file's text from attribute lines made by GalleryXmlText. text() writes the
 * XML header and the gallery element, whose attributes join the gallery's own settings with the
 * strip's header fill and cell style. Then comes one element per component, in the gallery's
 * component order. A button or image display becomes one element. The strip expands into one
 * thumbnailer element per album, followed by the catagories element that lists the same albums
 * again for the menu. Everything is read from a const GalleryDocument, so writing never changes
 * the gallery.
 */
#include "GalleryXmlWriter.h"

#include "Album.h"
#include "AlbumMenuBackground.h"
#include "AlbumMenuStyle.h"
#include "AlbumPhoto.h"
#include "GalleryButton.h"
#include "GalleryDocument.h"
#include "GalleryXmlText.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"

using namespace Qt::StringLiterals;

QString GalleryXmlWriter::text() const
{
    QString xml;
    // The blank lines and the version text are part of the fixed layout and are written unchanged
    // every time.
    xml += u"<?xml version=\"1.0\"?>"_s + XmlEol + XmlEol;
    xml += u"<pelliconimagegallery version=\"3.5\">"_s + XmlEol + XmlEol;
    xml += u"  <imagegallery"_s + XmlEol;
    xml += galleryAttributes();
    xml += stripAttributes();
    xml += u"  >"_s + XmlEol;
    // Hidden components are left out entirely, so a hidden button or display has no element in the
    // file.
    for (const StyledComponent *component : m_gallery.components()) {
        // The strip carries the albums and is always written.
        if (component->visible() || component == m_gallery.thumbnailStrip())
            xml += componentElement(*component);
    }
    xml += u"</imagegallery>"_s + XmlEol;
    xml += u"</pelliconimagegallery>"_s;
    return xml;
}

QString GalleryXmlWriter::galleryAttributes() const
{
    const GalleryDocument &g = m_gallery;
    const QString picture = g.backgroundImageName();
    QString xml;
    // The gallery's position is always written as 0,0. Only its size comes from the document.
    xml += xmlAttr(4, u"x", 0);
    xml += xmlAttr(4, u"y", 0);
    xml += xmlAttr(4, u"w", g.width());
    xml += xmlAttr(4, u"h", g.height());
    // The picture name is passed, so this fill also writes the doimg and img attributes.
    xml += fill(4, BackgroundNames, g.fillStyle(), &picture);
    xml += xmlTextAttr(4, u"bkmp3", g.backgroundSoundName());
    xml += xmlTextAttr(4, u"overclick", g.mouseOverSoundName());
    xml += xmlAttr(4, u"playspeed", g.slideshowSpeed());
    xml += xmlAttr(4, u"thumbspeed", g.thumbScrollSpeed());
    xml += xmlAttr(3, u"captionfontsize", g.captionFontSize());
    xml += xmlColorAttr(3, u"captionfontcolor", g.captionFontColor());
    xml += xmlColorAttr(3, u"captionfontbkcolor", g.captionFontBkColor());
    xml += xmlTextAttr(3, u"captionfont", g.captionFont());
    xml += xmlFlagAttr(4, u"docatsonstartup", g.albumsOnStartup());
    xml += xmlFlagAttr(4, u"docplayonstartup", g.playOnStartup());
    // Written only when on, so that galleries without large copies keep their old text.
    if (g.largeCopies())
        xml += xmlFlagAttr(4, u"largecopies", true);
    if (g.keepPhotoMetadata())
        xml += xmlFlagAttr(4, u"keepmetadata", true);
    return xml;
}

// The strip's header background and its cell style live on the gallery element.
QString GalleryXmlWriter::stripAttributes() const
{
    const ThumbnailStrip &s = *m_gallery.thumbnailStrip();
    const QString picture = s.pictureName();
    QString xml;
    // Each empty line separates the attribute groups inside the same opening tag. The result is
    // still one gallery element.
    xml += XmlEol;
    xml += fill(3, StripHeaderNames, s.fillStyle(), &picture);
    xml += XmlEol;
    xml += xmlAttr(3, u"thumbw", s.thumbWidth());
    xml += xmlAttr(3, u"thumbh", s.thumbHeight());
    xml += xmlAttr(3, u"thumbimgw", s.thumbImageWidth());
    xml += xmlAttr(3, u"thumbimgh", s.thumbImageHeight());
    xml += xmlAttr(3, u"thumbimgx", s.thumbImageX());
    xml += xmlAttr(3, u"thumbimgy", s.thumbImageY());
    xml += xmlAttr(3, u"thumbalpha", s.thumbAlpha());
    xml += xmlAttr(3, u"thumbspacing", s.thumbSpacing());
    xml += xmlAttr(3, u"thumbxyoffset", s.thumbOffset());
    xml += xmlFlagAttr(3, u"thumbfxfade", s.thumbFade());
    xml += xmlFlagAttr(3, u"thumbdobdr", s.thumbBorder());
    xml += xmlFlagAttr(3, u"thumbbdrsolid", s.thumbBorderSolid());
    xml += xmlFlagAttr(3, u"thumbhlight", s.thumbHighlight());
    xml += xmlFlagAttr(3, u"thumbshdw", s.thumbShadow());
    xml += xmlFlagAttr(3, u"thumbdobk", s.thumbFill());
    xml += xmlFlagAttr(3, u"thumbdogradient", s.thumbGradient());
    xml += xmlFlagAttr(3, u"thumbimgscale", s.thumbScale());
    xml += xmlFlagAttr(3, u"thumbimgaspect", s.thumbAspect());
    xml += xmlColorAttr(3, u"thumbbdrcolor", s.thumbBorderColor());
    xml += xmlColorAttr(3, u"thumbhlightclr", s.thumbHighlightColor());
    xml += xmlColorAttr(3, u"thumbshdwclr", s.thumbShadowColor());
    xml += xmlColorAttr(3, u"thumbfillclr", s.thumbFillColor());
    xml += xmlColorAttr(3, u"thumbgradclr", s.thumbGradientColor());
    xml += xmlAttr(3, u"thumbhlightwidth", s.thumbHighlightWidth());
    xml += xmlAttr(3, u"thumbgradangle", s.thumbGradientAngle());
    return xml;
}

QString GalleryXmlWriter::componentElement(const StyledComponent &component) const
{
    // The casts decide the element kind. A component that is none of the three kinds yields empty
    // text and is dropped from the file.
    if (const auto *button = qobject_cast<const GalleryButton *>(&component))
        return buttonElement(*button);
    if (const auto *display = qobject_cast<const ImageDisplay *>(&component))
        return displayElement(*display);
    // Albums come first, then the menu, because the menu's catN link attributes name the
    // thumbnailer elements by their myname.
    if (const auto *strip = qobject_cast<const ThumbnailStrip *>(&component))
        return albumElements(*strip) + albumMenuElement(*strip);
    return {};
}

QString GalleryXmlWriter::element(const QString &name, const QString &attributes)
{
    // For example, name "button" with attributes A gives "  <button", CR LF, A, "  >", CR LF, "
    // </button>", then two CR LF. The element never has content between its tags.
    return u"  <"_s + name + XmlEol + attributes + u"  >"_s + XmlEol + u"  </"_s + name + u'>' + XmlEol + XmlEol;
}

QString GalleryXmlWriter::buttonElement(const GalleryButton &b) const
{
    QString xml = geometry(b) + componentFill(b) + font(b);
    xml += xmlTextAttr(3, u"txt", b.text());
    xml += xmlTextAttr(3, u"toggletxt", b.toggleText());
    xml += xmlTextAttr(3, u"action", b.action());
    if (!b.onIconName().isEmpty())
        xml += xmlTextAttr(3, u"upicon", u"images/"_s + b.onIconName());
    if (!b.offIconName().isEmpty())
        xml += xmlTextAttr(3, u"downicon", u"images/"_s + b.offIconName());
    xml += xmlFlagAttr(3, u"showtext", b.showText());
    xml += xmlFlagAttr(3, u"toggle", b.toggle());
    return element(u"button"_s, xml);
}

QString GalleryXmlWriter::displayElement(const ImageDisplay &d) const
{
    QString xml = geometry(d) + componentFill(d);
    xml += xmlFlagAttr(3, u"doclickfullsize", d.clickFullSize());
    xml += xmlFlagAttr(3, u"scaletofit", d.scaleToFit());
    xml += xmlFlagAttr(3, u"aspratio", d.keepAspect());
    xml += xmlAttr(3, u"loaderw", d.loaderWidth());
    return element(u"imagedisplay"_s, xml);
}

// One element per album, each with the strip's geometry and the album's photos.
QString GalleryXmlWriter::albumElements(const ThumbnailStrip &strip) const
{
    QString xml;
    const QList<Album *> &albums = strip.albums();
    for (qsizetype i = 0; i < albums.size(); ++i) {
        // Every thumbnailer repeats the strip's x, y, w and h, so all albums share the strip's
        // geometry.
        QString attributes = geometry(strip);
        // Album numbering starts at 1. The album at index 0 becomes "thumbs1", and index 2 becomes
        // "thumbs3".
        attributes += xmlAttr(3, u"myname", u"thumbs"_s + QString::number(i + 1));
        const QList<AlbumPhoto *> &photos = albums[i]->images();
        for (qsizetype p = 0; p < photos.size(); ++p) {
            const AlbumPhoto *photo = photos[p];
            // Photo attributes are numbered from 1 within their album. The first photo writes
            // image1 and bigimage1, the second image2 and so on.
            const QString n = QString::number(p + 1);
            attributes += xmlPathAttr(3, QString(u"image"_s + n), photo->thumbFileName());
            attributes += xmlPathAttr(3, QString(u"bigimage"_s + n), photo->bigFileName());
            // Link and caption are written only when non-empty. Thumbnail and big file names are
            // always written, even when empty.
            if (!photo->link().isEmpty())
                attributes += xmlTextAttr(3, QString(u"imagelink"_s + n), photo->link());
            if (!photo->caption().isEmpty())
                attributes += xmlTextAttr(3, QString(u"imagecaption"_s + n), photo->caption());
        }
        attributes += XmlEol;
        xml += element(u"thumbnailer"_s, attributes);
    }
    return xml;
}

QString GalleryXmlWriter::albumMenuElement(const ThumbnailStrip &strip) const
{
    const AlbumMenuStyle &style = *m_gallery.menuStyle();
    // The menu's size comes from the gallery, not from the menu panel. The panel supplies only its
    // fill and mask.
    const QSize size = m_gallery.menuSize();
    QString xml = u"  <catagories"_s + XmlEol;
    xml += componentFill(*m_gallery.menuPanel());
    xml += xmlAttr(3, u"w", size.width());
    xml += xmlAttr(3, u"h", size.height());
    xml += xmlAttr(3, u"catw", style.tileWidth());
    xml += xmlAttr(3, u"cath", style.tileHeight());
    xml += xmlAttr(3, u"catxypadding", style.tilePadding());
    xml += xmlFlagAttr(3, u"cathlight", style.highlightOn());
    xml += xmlAttr(3, u"cathlightwidth", style.highlightWidth());
    xml += xmlColorAttr(3, u"cathlightclr", style.highlightColor());
    xml += xmlAttr(3, u"catimgw", style.coverWidth());
    xml += xmlAttr(3, u"catimgh", style.coverHeight());
    xml += xmlAttr(3, u"catfontsize", style.fontSize());
    xml += xmlColorAttr(3, u"catfontclr", style.fontColor());
    xml += xmlTextAttr(3, u"catfont", style.fontFace());
    xml += XmlEol;
    // Passing nullptr leaves out the doimg and img attributes: album tiles have no picture.
    xml += fill(3, AlbumTileNames, style.tileFill(), nullptr);
    const QList<Album *> &albums = strip.albums();
    for (qsizetype i = 0; i < albums.size(); ++i) {
        const QString number = QString::number(i + 1);
        const QString cat = u"cat"_s + number;
        // catN link always names the matching "thumbsN" of albumElements, since both loops walk
        // the same album list in the same order.
        xml += xmlAttr(3, QString(cat + u"link"_s), u"thumbs"_s + number);
        xml += xmlTextAttr(3, QString(cat + u"name"_s), albums[i]->name());
        xml += xmlTextAttr(3, QString(cat + u"text"_s), albums[i]->description());
        xml += xmlPathAttr(3, QString(cat + u"image"_s), albums[i]->coverFileName());
        xml += XmlEol;
    }
    xml += u"  ></catagories>"_s + XmlEol;
    return xml;
}

QString GalleryXmlWriter::geometry(const StyledComponent &c)
{
    return xmlAttr(3, u"x", c.left()) + xmlAttr(3, u"y", c.top()) + xmlAttr(3, u"w", c.width())
        + xmlAttr(3, u"h", c.height());
}

QString GalleryXmlWriter::font(const StyledComponent &c)
{
    QString xml;
    xml += xmlAttr(3, u"fntx", c.fontX());
    xml += xmlAttr(3, u"fnty", c.fontY());
    xml += xmlAttr(3, u"fntalpha", c.fontAlpha());
    xml += xmlTextAttr(3, u"fnttext", c.fontText());
    xml += xmlAttr(3, u"fntsize", c.fontSize());
    xml += xmlColorAttr(3, u"fntclr", c.fontColor());
    xml += xmlFlagAttr(3, u"fntbold", c.bold());
    xml += xmlFlagAttr(3, u"fntitalic", c.italic());
    xml += xmlTextAttr(3, u"fnt", c.fontFace());
    return xml;
}

QString GalleryXmlWriter::fill(int indent, const FillAttributeNames &names, const FillStyle &fill,
                               const QString *picture)
{
    QString xml;
    xml += xmlFlagAttr(indent, names.solid, fill.solid);
    xml += xmlFlagAttr(indent, names.name(u"dogradient"), fill.gradient);
    xml += xmlColorAttr(indent, names.name(u"fillclr"), fill.fillColor);
    xml += xmlAttr(indent, names.name(u"fillalpha"), fill.fillAlpha);
    xml += xmlColorAttr(indent, names.name(u"gradclr"), fill.gradientColor);
    xml += xmlAttr(indent, names.name(u"gradalpha"), fill.gradientAlpha);
    xml += xmlAttr(indent, names.name(u"gradangle"), fill.gradientAngle);
    // Only fills that have a picture write the doimg flag and the img name, between the gradient
    // and border attributes. The attribute order is fixed.
    if (picture) {
        xml += xmlFlagAttr(indent, names.name(u"doimg"), fill.picture);
        xml += xmlTextAttr(indent, names.name(u"img"), *picture);
    }
    xml += xmlFlagAttr(indent, names.name(u"dobdr"), fill.border);
    xml += xmlFlagAttr(indent, names.name(u"bdrsolid"), fill.borderSolid);
    xml += xmlColorAttr(indent, names.name(u"bdrcolor"), fill.borderColor);
    return xml;
}

// A component's fill carries its picture and ends with the mask flag.
QString GalleryXmlWriter::componentFill(const StyledComponent &c)
{
    const QString picture = c.pictureName();
    // The mask flag always follows the border attributes. Buttons, image displays and the menu
    // panel all end their fill this way.
    return fill(3, BackgroundNames, c.fillStyle(), &picture) + xmlFlagAttr(3, u"bkdomask", c.mask());
}
