/*
 * Turns typed values into the gallery file's attribute lines and its final bytes. Every attribute
 * helper ends in xmlAttr, which indents, quotes and ends the line with CR LF. Flags become "t" or
 * "f", colours become hex text, and texts are escaped first.
 */
#include "GalleryXmlText.h"

#include "Utils.h"

using namespace Qt::StringLiterals;

QString xmlAttr(int indent, QStringView name, const QString &value)
{
    return QString(indent, u' ') + name + u"=\"" + value + u'"' + XmlEol;
}

QString xmlAttr(int indent, QStringView name, int value)
{
    return xmlAttr(indent, name, QString::number(value));
}

QString xmlFlag(bool value)
{
    return value ? u"t"_s : u"f"_s;
}

QString xmlFlagAttr(int indent, QStringView name, bool value)
{
    return xmlAttr(indent, name, xmlFlag(value));
}

QString xmlColorAttr(int indent, QStringView name, PackedColor value)
{
    return xmlAttr(indent, name, colorToHexText(value));
}

QString xmlTextAttr(int indent, QStringView name, const QString &text)
{
    return xmlAttr(indent, name, escapeXmlText(text));
}

QString xmlPathAttr(int indent, QStringView name, const QString &fileName)
{
    return xmlTextAttr(indent, name, u"images/"_s + fileName);
}

QByteArray encodeGalleryText(const QString &text)
{
    QString bmp;
    bmp.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate()) {
            bmp.append(c);
            continue;
        }
        // A valid pair, such as U+1F600 stored as D83D DE00, yields one U+FFFD. A lone high or low
        // surrogate also yields one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one replacement for the whole pair
        bmp.append(QChar::ReplacementCharacter);
    }
    return bmp.toUtf8();
}
