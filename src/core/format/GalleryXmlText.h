#pragma once

// Pieces of the gallery file's fixed text layout: one attribute per line, CR LF line ends.

#include "Color.h"
#include "FillStyle.h"

#include <QString>

inline constexpr QStringView XmlEol = u"\r\n";

// indent spaces, name="value", CR LF. The value is written as given (escape texts first).
QString xmlAttr(int indent, QStringView name, const QString &value);
QString xmlAttr(int indent, QStringView name, int value);
QString xmlFlagAttr(int indent, QStringView name, bool value);
QString xmlColorAttr(int indent, QStringView name, PackedColor value);
QString xmlTextAttr(int indent, QStringView name, const QString &text); // escaped
QString xmlFlag(bool value);
// An "images/" path, escaped like any text: a name may hold "&", "<" or a quotation mark (an
// album cover chosen by hand is not cleaned).
QString xmlPathAttr(int indent, QStringView name, const QString &fileName);

// The gallery file's bytes: UTF-8 without byte-order mark; characters outside the Basic
// Multilingual Plane (and stray surrogates) become U+FFFD.
QByteArray encodeGalleryText(const QString &text);

// Where a fill's attributes are named: prefix + "dogradient", prefix + "fillclr" and so on; the
// solid flag's name does not follow the pattern everywhere, so it is given whole.
struct FillAttributeNames
{
    QStringView prefix;
    QStringView solid;
    QString name(QStringView suffix) const
    {
        QString whole = prefix.toString();
        whole += suffix;
        return whole;
    }
};
inline constexpr FillAttributeNames BackgroundNames{u"bk", u"bkdobk"};
inline constexpr FillAttributeNames StripHeaderNames{u"thumbhdrbk", u"thumbhdrbkdo"};
inline constexpr FillAttributeNames AlbumTileNames{u"cat", u"catdobk"};
