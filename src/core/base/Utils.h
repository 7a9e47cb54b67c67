#pragma once

// The shared conventions of the program: folders, unique names, name cleaning, XML text
// escaping, the colour text form of the gallery file, and reading XML attributes.

#include "Color.h"

#include <QChar>
#include <QRect>
#include <QString>
#include <QStringList>

class QDomElement;

QString includeTrailingSlash(const QString &path);
QString applicationFolder();
QString myDocumentsFolder();

// Creates the folder (one level) if missing; throws InOutError when that fails.
// With clear set, deletes every file directly inside it afterwards.
QString ensureFolder(const QString &path, bool clear);
void clearFolder(const QString &folder, const QString &mask);
QStringList listFolder(const QString &folder, const QString &mask);
QString uniqueFileName(const QString &folder, const QString &name, const QString &extension);

// Makes target a copy of source. The bytes go through a temporary file that is renamed into
// place, so an interrupted copy never leaves half a file; a target that already holds the same
// bytes is left alone. Returns why the copy failed, or the empty text.
QString copyFileReplacing(const QString &source, const QString &target);
// Makes target a file of these bytes, as copyFileReplacing does with a file's.
QString writeFileReplacing(const QByteArray &bytes, const QString &target);
// Whether two files hold the same bytes (false when either cannot be read).
bool sameFileContent(const QString &first, const QString &second);

// The file-name part of a path, up to its first dot.
QString fileBaseName(const QString &path);
// The file-name part of a path (after the last separator).
QString fileNamePart(const QString &path);
// The extension of a path's file name, with its dot, as written; empty when there is none.
QString fileExtension(const QString &path);

// Finds an existing file or folder whose path differs from the given one only in letter case;
// returns the path unchanged when there is none.
QString resolvePathCase(const QString &path);

// Sorts file names as people count: "img2" before "img10", letter case aside.
void sortNaturally(QStringList &names);
// Where a picture lands in a box as the player's pictures do: fitted with its proportions,
// stretched to the box, or at its own size; always centred, possibly overflowing the box.
QRect placePicture(const QSize &picture, const QRect &box, bool scaleToFit, bool keepAspect);
// False when the desktop has nothing that opens it.
bool shellOpen(const QString &target);

QString trimText(const QString &text);
QString stripFileNameChars(const QString &text);
QString stripPathChars(const QString &text);
QString stripMediaNameChars(const QString &text);
// The stem of a working file name that Fotovia makes from a picture or sound file name: the
// media characters and the characters a gallery file cannot carry (control characters) gone,
// lower case, blanks as "_", cut at the first dot; "file" when nothing is left (".hidden.jpg").
QString workingNameStem(const QString &fileName);
// text without the characters a gallery file cannot carry (control characters, characters
// outside the Basic Multilingual Plane): for the names of pictures published as they are named.
QString stripUnwritableChars(const QString &text);
// The extension of a working file name made from path, cleaned the same way.
QString workingExtension(const QString &path);
QString replaceChar(const QString &text, QChar from, QChar to);

QString escapeXmlText(const QString &text);
QString colorToHexText(PackedColor color);
// Throws ConvertError when the text is not a number.
PackedColor hexTextToColor(const QString &text);
// Decimal, or hexadecimal after "0x" or "$", with an optional sign; ok is false otherwise.
int parseIntText(const QString &text, bool *ok);

QString readXmlAttr(const QDomElement &element, const QString &name);
int readXmlIntAttr(const QDomElement &element, const QString &name, int defaultValue);
