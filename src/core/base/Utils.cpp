/*
 * Holds file, text and number helpers shared by the program. Files are written through QSaveFile,
 * and only when the bytes would change. Names are cleaned and sorted, paths are split and
 * case-matched, and integers and colours are parsed from decimal or hexadecimal text. Failures
 * come back as an error text that is empty on success, or are thrown as InOutError or
 * ConvertError.
 */
#include "Utils.h"

#include "Errors.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// "*.*" means every entry, as it always has for these folder masks.
QStringList nameFilters(const QString &mask)
{
    // An empty mask matches every entry as well.
    if (mask.isEmpty() || mask == u"*.*"_s)
        return {u"*"_s};
    return {mask};
}

QFileInfoList entries(const QString &folder, const QString &mask)
{
    QDir dir(folder);
    // Hidden and system entries are included, and the order is whatever the file system gives, so
    // callers that need an order sort the result.
    return dir.entryInfoList(nameFilters(mask),
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Unsorted);
}

QString removeChars(const QString &text, QStringView chars)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!chars.contains(c))
            result.append(c);
    }
    return trimText(result);
}

} // namespace

QString includeTrailingSlash(const QString &path)
{
    if (path.isEmpty() || isSeparator(path.back()))
        return path;
    return path + u'/';
}

QString applicationFolder()
{
    return includeTrailingSlash(QCoreApplication::applicationDirPath());
}

QString myDocumentsFolder()
{
    return includeTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString ensureFolder(const QString &path, bool clear)
{
    // mkdir creates only the last level, so a missing parent folder makes this throw. An existing
    // folder is kept as it is.
    if (!QFileInfo(path).isDir() && !QDir().mkdir(QDir::cleanPath(path))) {
        throw InOutError(QCoreApplication::translate("Utils", "Could not create the folder %1.")
                             .arg(QDir::toNativeSeparators(path)));
    }
    if (clear)
        clearFolder(includeTrailingSlash(path), u"*.*"_s);
    return path;
}

void clearFolder(const QString &folder, const QString &mask)
{
    for (const QFileInfo &entry : entries(folder, mask)) {
        // Entries are deleted as files: sub-folders and files we may not delete stay.
        if (!entry.isDir() || entry.isSymLink())
            QFile::remove(entry.filePath());
    }
}

QStringList listFolder(const QString &folder, const QString &mask)
{
    QStringList names;
    for (const QFileInfo &entry : entries(folder, mask))
        names.append(entry.fileName());
    return names;
}

namespace {

// Compares runs of digits by their value and the text between them without regard to case. Done
// by hand: QCollator's numeric mode depends on ICU and the locale and is off in the C locale.
int compareNaturally(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Runs of digits compare as numbers. Leading zeros are dropped (one digit is kept), a
        // longer run is larger, and runs of equal length compare digit by digit. So "img9" sorts
        // before "img10", and "a007" ties with "a7".
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            QStringView da = a.sliced(i, ei - i);
            QStringView db = b.sliced(j, ej - j);
            while (da.size() > 1 && da.front() == u'0')
                da = da.sliced(1);
            while (db.size() > 1 && db.front() == u'0')
                db = db.sliced(1);
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            if (const int order = da.compare(db); order != 0)
                return order;
            i = ei;
            j = ej;
            continue;
        }
        // Other characters compare one UTF-16 unit at a time after case folding, so "B" and "b"
        // are equal here.
        const QChar ca = a[i].toCaseFolded();
        const QChar cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // If one name runs out first, it sorts first. Comparing "ab" with "abc" gives 0 - 1 = -1.
    return int(a.size() - i > 0) - int(b.size() - j > 0);
}

} // namespace

void sortNaturally(QStringList &names)
{
    // Names that compare alike (letter case aside) keep a fixed order.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = compareNaturally(a, b);
        // A tie falls back to plain QString order, so "a01" comes before "a1" and "A" before "a".
        return order != 0 ? order < 0 : a < b;
    });
}

QString uniqueFileName(const QString &folder, const QString &name, const QString &extension)
{
    QString candidate = folder + name + extension;
    // Numbering starts at 2: "photo.jpg", then "photo(2).jpg", then "photo(3).jpg", and so on.
    // Only existing files count. folder must end in a separator, because name is appended to it
    // directly.
    for (qint64 n = 2; QFileInfo(candidate).isFile(); ++n)
        candidate = folder + name + u'(' + QString::number(n) + u')' + extension;
    return candidate;
}

bool sameFileContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    // A file that cannot be opened counts as different, so the caller goes on to write.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 Chunk = 1 << 16;
    while (!a.atEnd()) {
        const QByteArray left = a.read(Chunk);
        // An empty read before the end means the file shrank or could not be read, which counts as
        // a difference.
        if (left.isEmpty() || left != b.read(Chunk))
            return false;
    }
    return true;
}

namespace {

// A link at the target would have the copy written through it, changing whatever it points to:
// the link itself goes. Why that failed, or the empty text.
QString removeLinkAt(const QString &target)
{
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return QCoreApplication::translate("Utils", "the link %1 could not be replaced").arg(QDir::toNativeSeparators(target));
    return {};
}

// Ends a save: QSaveFile buffers, and a full disk may show only when the buffer is written out,
// which commit() does not always notice.
QString finishSave(QSaveFile &out)
{
    if (!out.flush()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return reason;
    }
    if (!out.commit())
        return out.errorString();
    return {};
}

} // namespace

QString copyFileReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    // Checked before opening, so a missing source or a folder gets its own message.
    if (!QFileInfo(source).isFile())
        return QCoreApplication::translate("Utils", "%1 is not there").arg(QDir::toNativeSeparators(source));
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (const QString failure = removeLinkAt(target); !failure.isEmpty())
        return failure;
    const QFileInfo existing(target);
    // Nothing is written when the target is the source itself (by canonical path) or already holds
    // the same bytes, so the target's modification time stays unchanged.
    if (existing.isFile()
        && (existing.canonicalFilePath() == QFileInfo(source).canonicalFilePath() || sameFileContent(source, target)))
        return {};
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // copy leaves the old target in place.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    constexpr qint64 Chunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(Chunk);
        // An empty read without an error ends the file and adds nothing to the output.
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return in.errorString();
        }
        if (out.write(bytes) != bytes.size()) {
            const QString reason = out.errorString();
            out.cancelWriting();
            return reason;
        }
    }
    return finishSave(out);
}

QString writeFileReplacing(const QByteArray &bytes, const QString &target)
{
    if (const QString failure = removeLinkAt(target); !failure.isEmpty())
        return failure;
    const QFileInfo existing(target);
    // Only a file of the same size is read back for comparison.
    if (existing.isFile() && existing.size() == bytes.size()) {
        QFile old(target);
        if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
            return {};
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    if (out.write(bytes) != bytes.size()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return reason;
    }
    return finishSave(out);
}

QString fileNamePart(const QString &path)
{
    // Only "/" separates parts here, so a path written with backslashes is taken as a single name.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QString fileBaseName(const QString &path)
{
    const QString name = fileNamePart(path);
    // The base name stops at the first dot: "a.tar.gz" gives "a", and ".hidden" gives the empty
    // text.
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString fileExtension(const QString &path)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension keeps its dot and starts at the last one, so "a.tar.gz" gives ".gz".
    return dot < 0 ? QString() : name.mid(dot);
}

QString resolvePathCase(const QString &path)
{
    // An existing path is returned unchanged. Otherwise, each part that does not exist is looked
    // up without regard to case in its parent folder.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool trailing = isSeparator(path.back());
    const QStringList parts = QDir::cleanPath(path).split(u'/');
    // An absolute path splits with an empty first part, which becomes the root.
    QString resolved = parts.first().isEmpty() ? u"/"_s : parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.isEmpty())
            continue;
        QString next = includeTrailingSlash(resolved) + part;
        if (!QFileInfo::exists(next)) {
            const QStringList names = QDir(resolved).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            // When several entries differ only in case, the first one listed wins.
            auto match = std::find_if(names.begin(), names.end(), [&](const QString &n) {
                return n.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == names.end())
                return path;
            next = includeTrailingSlash(resolved) + *match;
        }
        resolved = next;
    }
    // Puts back the trailing separator that cleanPath removed.
    return trailing ? includeTrailingSlash(resolved) : resolved;
}

bool shellOpen(const QString &target)
{
    // A relative path is resolved against the current folder before the desktop opens it.
    const QUrl url = QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

QString trimText(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Everything at or below U+0020 counts as blank, so control characters are trimmed along with
    // spaces.
    while (start < end && text[start].unicode() <= u' ')
        ++start;
    while (end > start && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(start, end - start);
}

QString stripFileNameChars(const QString &text)
{
    // Both path separators go as well, so the result is a single name.
    return removeChars(text, u"*/:<>?\\|");
}

QString stripPathChars(const QString &text)
{
    return removeChars(text, u"*<>?|");
}

QString stripMediaNameChars(const QString &text)
{
    return removeChars(text, u"&*:<>?|");
}

// A gallery file cannot carry control characters, and its text keeps to the Basic Multilingual
// Plane: a name with such characters would not match its file after a reload.
QString stripUnwritableChars(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Drops C0 and C1 control codes, Unicode non-characters and every surrogate half. A
        // character outside the Basic Multilingual Plane therefore vanishes whole.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || c.isSurrogate() || c.isNonCharacter())
            continue;
        kept.append(c);
    }
    return kept;
}

QString workingNameStem(const QString &fileName)
{
    // The name is cleaned, trimmed and lower-cased before the base name is taken. "My Photo.JPG"
    // becomes "my photo.jpg", then "my photo", then "my_photo".
    const QString cleaned = trimText(stripUnwritableChars(stripMediaNameChars(fileName))).toLower();
    const QString stem = replaceChar(fileBaseName(cleaned), u' ', u'_');
    // A name that is only an extension (".hidden.jpg") would leave nothing before its dot.
    return stem.isEmpty() ? u"file"_s : stem;
}

QString workingExtension(const QString &path)
{
    // Unlike the stem, the extension keeps its case, so "My Photo.JPG" gives ".JPG".
    return stripUnwritableChars(stripMediaNameChars(fileExtension(path)));
}

QString replaceChar(const QString &text, QChar from, QChar to)
{
    QString result = text;
    result.replace(from, to);
    return result;
}

QString escapeXmlText(const QString &text)
{
    // XML 1.0 cannot carry the other control characters, not even as references: a file with
    // one would not open again.
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        result.append(c);
    }
    // "&" is replaced first so that the ampersands of the later entities are not escaped again.
    result.replace(u"&"_s, u"&amp;"_s);
    result.replace(u"<"_s, u"&lt;"_s);
    result.replace(u">"_s, u"&gt;"_s);
    result.replace(u"'"_s, u"&apos;"_s);
    result.replace(u"\""_s, u"&quot;"_s);
    return result;
}

QString colorToHexText(PackedColor color)
{
    const PackedColor rgb = resolveColor(color);
    const uint written = (uint(redOf(rgb)) << 16) | (uint(greenOf(rgb)) << 8) | uint(blueOf(rgb));
    // Packs red, green and blue into six upper-case hex digits. Red 255, green 128 and blue 0 give
    // "0xFF8000", and pure blue is padded to "0x0000FF".
    return u"0x"_s + QString::number(written, 16).toUpper().rightJustified(6, u'0');
}

int parseIntText(const QString &text, bool *ok)
{
    *ok = false;
    QStringView rest(text);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    int base = 10;
    // The hex prefix follows the sign. "-$1F" gives a magnitude of 31 and then -31, which passes
    // the int range check below.
    if (rest.startsWith(u'$')) {
        rest = rest.mid(1);
        base = 16;
    } else if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        rest = rest.mid(2);
        base = 16;
    }
    // toLongLong would accept blanks and its own prefixes; only plain digits are numbers here.
    if (rest.isEmpty())
        return 0;
    for (QChar c : rest) {
        // Only ASCII digits count, so other Unicode digits fail here.
        const bool digit = base == 16 ? std::isxdigit(c.unicode()) && c.unicode() < 128
                                      : c.isDigit() && c.unicode() < 128;
        if (!digit)
            return 0;
    }
    bool parsed = false;
    const qlonglong magnitude = rest.toLongLong(&parsed, base);
    if (!parsed)
        return 0;
    const qlonglong value = negative ? -magnitude : magnitude;
    // Hexadecimal texts may spell the full 32 bits (0xFFFFFFFF is -1), decimal ones may not.
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL) {
        *ok = true;
        return int(quint32(value));
    }
    // Decimal values, and negative hex ones, must fit in int as written, so "2147483648" fails.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    *ok = true;
    return int(value);
}

PackedColor hexTextToColor(const QString &text)
{
    bool ok = false;
    const quint32 value = quint32(parseIntText(text, &ok));
    if (!ok)
        throw ConvertError(QCoreApplication::translate("Utils", "'%1' is not a valid colour value.").arg(text));
    // Only the low 24 bits are used: blue in bits 0 to 7, green in bits 8 to 15 and red in bits 16
    // to 23.
    return rgbColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QString readXmlAttr(const QDomElement &element, const QString &name)
{
    // A missing attribute and an empty one both give the empty text.
    if (element.isNull() || !element.hasAttribute(name))
        return {};
    return element.attribute(name);
}

int readXmlIntAttr(const QDomElement &element, const QString &name, int defaultValue)
{
    if (element.isNull() || !element.hasAttribute(name))
        return defaultValue;
    bool ok = false;
    const int value = parseIntText(element.attribute(name), &ok);
    // An attribute that does not parse falls back to defaultValue rather than 0.
    return ok ? value : defaultValue;
}

QRect placePicture(const QSize &picture, const QRect &box, bool scaleToFit, bool keepAspect)
{
    QSize size = picture;
    // An empty picture size is never scaled and is centred at its own size.
    if (scaleToFit && !picture.isEmpty())
        size = keepAspect ? picture.scaled(box.size(), Qt::KeepAspectRatio) : box.size();
    // The result is centred and may stick out of the box. A 200x100 picture in a 100x100 box at
    // 0,0 gives x -50, y 0 when not scaled. With keepAspect it scales to 100x50 at x 0, y 25.
    return QRect(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                 size.width(), size.height());
}
