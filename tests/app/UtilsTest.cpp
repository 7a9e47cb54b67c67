/*
 * Tests the free helpers for text, paths, colours, XML attributes and folders. The pure text
 * helpers are checked through expectAll, which runs a table of UTF-16 input and expected pairs
 * through one function. Folder helpers use the UtilsFolders fixture, whose QTemporaryDir gives
 * each test an empty folder that is deleted afterwards. Errors are checked both as returned text
 * and as thrown InOutError or ConvertError.
 */
#include "Errors.h"
#include "Utils.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Holds raw UTF-16 literals so that case tables can be written as brace lists, with controls and
// non-ASCII given as escapes.
struct TextCase
{
    const char16_t *input;
    const char16_t *expected;
};

// Only helpers with exactly the signature QString(const QString &) fit the function pointer, so
// replaceChar and trimText are checked on their own. On failure the input is printed as UTF-8
// through toStdString.
void expectAll(QString (*function)(const QString &), std::initializer_list<TextCase> cases)
{
    for (const TextCase &c : cases) {
        const QString input = QString::fromUtf16(c.input);
        EXPECT_EQ(function(input), QString::fromUtf16(c.expected)) << "input: " << input.toStdString();
    }
}

} // namespace

TEST(Utils, includeTrailingSlash)
{
    // An empty path stays empty rather than becoming a lone slash. A backslash already counts as a
    // trailing separator, so "C:\a\" is left unchanged.
    expectAll(includeTrailingSlash, {
        {u"", u""},
        {u"/home/a", u"/home/a/"},
        {u"/home/a/", u"/home/a/"},
        {u"C:\\a/", u"C:\\a/"},
        {u"C:\\a\\", u"C:\\a\\"},
        {u"a", u"a/"},
    });
}

TEST(Utils, FileBaseNameCutsAtTheFirstDotOfTheFileName)
{
    // Only the last path segment is cut, at its first dot. A dot in a folder name, as in
    // "/x.y/file", is ignored, and a name that starts with a dot gives an empty base.
    expectAll(fileBaseName, {
        {u"/pics/my.photo.jpg", u"my"},
        {u"archive.tar.gz", u"archive"},
        {u"/x.y/file", u"file"},
        {u"/pics/.hidden", u""},
        {u"noext", u"noext"},
        {u"", u""},
    });
}

TEST(Utils, NameCleaning)
{
    // Each cleaner trims the outer blanks and drops its own set of characters. The file name
    // cleaner removes slashes, colons and wildcards but keeps "&".
    expectAll(stripFileNameChars, {
        {u"  my*gal/le:ry<>?\\|.xml \t", u"mygallery.xml"},
        {u"plain", u"plain"},
        {u"a&b", u"a&b"},
    });
    // Path cleaning keeps slashes, backslashes and colons, and keeps inner spaces such as "web
    // site".
    expectAll(stripPathChars, {
        {u"  /home/me/web site/ ", u"/home/me/web site/"},
        {u"/home/me?/out", u"/home/me/out"},
        {u"C:\\a*<b>|/c:", u"C:\\ab/c:"},
    });
    // The media name cleaner also drops "&" but keeps both kinds of slash. In " Rock & Roll?.MP3"
    // only the "&" and "?" go, which leaves two spaces between the words.
    expectAll(stripMediaNameChars, {
        {u" Rock & Roll?.MP3\n", u"Rock  Roll.MP3"},
        {u"a*:<>|b", u"ab"},
        {u"keep/slash\\", u"keep/slash\\"},
    });
    // Trimming takes every control character, not only blanks.
    EXPECT_EQ(trimText(u"\x01\x1f x \x7f"_s), u"x \x7f"_s);
    // Every matching character is replaced, not just the first: three spaces become three
    // underscores.
    EXPECT_EQ(replaceChar(u"my song name.mp3"_s, u' ', u'_'), u"my_song_name.mp3"_s);
}

// The working names Fotovia makes carry nothing a gallery file cannot hold, and never start
// with their extension.
TEST(Utils, WorkingNamesKeepOnlyWhatAGalleryFileCanCarry)
{
    // The stem is lower-cased and its spaces become underscores. Control characters, DEL, U+0085
    // and characters outside the BMP such as the emoji are dropped, while é is kept. "Rock &
    // Roll?" loses "&" and "?", and its two spaces become "__". A stem left empty, as in
    // ".hidden.jpg" or "...", falls back to "file".
    expectAll(workingNameStem, {
        {u"My Photo.JPG", u"my_photo"},
        {u"esc\x1b[31m.jpg", u"esc[31m"},
        {u"cr\rlf\n.jpg", u"crlf"},
        {u"tab\there\x7f\x85.jpg", u"tabhere"},
        {u".hidden.jpg", u"file"},
        {u"...", u"file"},
        {u"Rock & Roll?.mp3", u"rock__roll"},
        {u"smile\U0001F600.jpg", u"smile"},
        {u"caf\u00e9.jpg", u"caf\u00e9"},
    });
    // The extension keeps its case. A control character inside it is removed, and a name with no
    // dot gives a null string.
    EXPECT_EQ(workingExtension(u"/a/b.Mp3"_s), u".Mp3"_s);
    EXPECT_EQ(workingExtension(u"/a/b.mp\x1b" u"3"_s), u".mp3"_s);
    EXPECT_EQ(workingExtension(u"/a/b"_s), QString());
}

TEST(Utils, escapeXmlText)
{
    // Controls other than tab, CR and LF are removed. All five XML entities are escaped, the
    // apostrophe included. "&" is escaped even when it already starts an entity, so escaping twice
    // changes the text again.
    expectAll(escapeXmlText, {
        {u"esc\x1b bell\x07 nul\x01", u"esc bell nul"},
        {u"tab\tcr\rlf\n", u"tab\tcr\rlf\n"},
        {u"It's <b>", u"It&apos;s &lt;b&gt;"},
        {u"&amp;", u"&amp;amp;"},
        {u"say \"hi\" & go", u"say &quot;hi&quot; &amp; go"},
        {u"", u""},
        {u"\u00e9t\u00e9 \u65e5", u"\u00e9t\u00e9 \u65e5"},
    });
}

TEST(Utils, ColourTextForm)
{
    struct Case { PackedColor color; const char16_t *text; };
    // The text form is "0x" followed by six upper-case hex digits in red, green, blue order,
    // zero-padded as in 0x0A0B0C. Each case is also read back to check the round trip.
    const Case cases[] = {
        {Colors::Red, u"0xFF0000"},
        {Colors::Blue, u"0x0000FF"},
        {Colors::White, u"0xFFFFFF"},
        {Colors::Black, u"0x000000"},
        {Colors::Gray, u"0x808080"},
        {rgbColor(0x12, 0x34, 0x56), u"0x123456"},
        {rgbColor(0x0A, 0x0B, 0x0C), u"0x0A0B0C"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(colorToHexText(c.color), QString::fromUtf16(c.text));
        EXPECT_EQ(hexTextToColor(QString::fromUtf16(c.text)), c.color);
    }
    // Other number forms read the same digits.
    EXPECT_EQ(hexTextToColor(u"$FF0000"_s), Colors::Red);
    // Bare numbers are read as the packed value: 255 and 0xff both give 0x0000FF, which is blue. A
    // "$" prefix and a leading "+" are accepted.
    EXPECT_EQ(hexTextToColor(u"0xff"_s), Colors::Blue);
    EXPECT_EQ(hexTextToColor(u"255"_s), Colors::Blue);
    EXPECT_EQ(hexTextToColor(u"+0x00FF00"_s), rgbColor(0, 255, 0));
    // A system colour is written as its current value, never as the marker.
    const QString face = colorToHexText(Colors::BtnFace);
    EXPECT_TRUE(face.startsWith(u"0x"_s));
    EXPECT_EQ(face.size(), 8);
}

TEST(Utils, HexTextToColorRejectsTextThatIsNoNumber)
{
    // Rejected inputs include empty text, a prefix with no digits, bad hex digits, leading
    // whitespace, trailing units and fractions. Each one must throw ConvertError instead of giving
    // a partial value.
    for (const QString &bad : {u""_s, u"red"_s, u"0x"_s, u"$"_s, u"0xGG0000"_s, u" 12"_s, u"12px"_s, u"1.5"_s}) {
        EXPECT_THROW(hexTextToColor(bad), ConvertError) << bad.toStdString();
    }
}

TEST(Utils, ReadXmlAttributes)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(u"<e a=\"12\" hex=\"0x10\" dollar=\"$10\" neg=\"-7\" empty=\"\" word=\"ten\" t=\"x &amp; y\"/>"_s));
    const QDomElement e = doc.documentElement();
    struct Case { const char16_t *name; int expected; };
    // Decimal, 0x, $ and negative values are parsed. An empty, non-numeric or missing attribute
    // falls back to the default 99.
    const Case cases[] = {
        {u"a", 12}, {u"hex", 16}, {u"dollar", 16}, {u"neg", -7},
        {u"empty", 99}, {u"word", 99}, {u"missing", 99},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readXmlIntAttr(e, QString::fromUtf16(c.name), 99), c.expected) << QString::fromUtf16(c.name).toStdString();
    // The value comes back with entities decoded. A missing attribute, or a null element, gives a
    // null QString.
    EXPECT_EQ(readXmlAttr(e, u"t"_s), u"x & y"_s);
    EXPECT_EQ(readXmlAttr(e, u"missing"_s), QString());
    EXPECT_EQ(readXmlAttr(QDomElement(), u"a"_s), QString());
}

class UtilsFolders : public ::testing::Test
{
protected:
    // Joins a name under the fixture's temporary folder with a forward slash.
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }
    QTemporaryDir m_dir;
};

TEST_F(UtilsFolders, UniqueFileNameCountsUpFromTwoAndIgnoresFolders)
{
    const QString folder = includeTrailingSlash(m_dir.path());
    // A free name is returned as is. Once it is taken the counting starts at "(2)". With (2) and
    // (4) taken the result is (3), because the first free number is used, not one past the
    // highest. A folder called album.jpg does not count as taking the name.
    EXPECT_EQ(uniqueFileName(folder, u"photo"_s, u".jpg"_s), folder + u"photo.jpg"_s);

    writeFile(path(u"photo.jpg"_s));
    EXPECT_EQ(uniqueFileName(folder, u"photo"_s, u".jpg"_s), folder + u"photo(2).jpg"_s);

    writeFile(path(u"photo(2).jpg"_s));
    writeFile(path(u"photo(4).jpg"_s));
    EXPECT_EQ(uniqueFileName(folder, u"photo"_s, u".jpg"_s), folder + u"photo(3).jpg"_s);

    QDir().mkdir(path(u"album.jpg"_s));
    EXPECT_EQ(uniqueFileName(folder, u"album"_s, u".jpg"_s), folder + u"album.jpg"_s);
}

TEST_F(UtilsFolders, EnsureFolderCreatesOneLevelAndReportsFailure)
{
    const QString made = path(u"new"_s);
    // Creates a single level and returns its argument unchanged; an existing folder with a
    // trailing slash is accepted as well.
    EXPECT_EQ(ensureFolder(made, false), made);
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(ensureFolder(made + u'/', false), made + u'/'); // existing, with a trailing slash

    const QString deep = path(u"missing/child"_s);
    try {
        ensureFolder(deep, false);
        FAIL() << "no error for a folder whose parent is missing";
    } catch (const InOutError &e) {
        EXPECT_TRUE(e.message().contains(deep)) << e.message().toStdString();
    }
    writeFile(path(u"plainfile"_s));
    EXPECT_THROW(ensureFolder(path(u"plainfile"_s), false), InOutError);
}

TEST_F(UtilsFolders, ClearFolderDeletesFilesButNotSubFolders)
{
    writeFile(path(u"a.jpg"_s));
    writeFile(path(u".hidden"_s));
    writeFile(path(u"noext"_s));
    writeFile(path(u"sub/inner.jpg"_s));
    // With its flag true, ensureFolder on an existing folder deletes the files in it. Hidden and
    // extensionless files go too, while the subfolder and its contents stay. The check expects
    // listFolder with "*.*" to name folders as well as files.
    ensureFolder(m_dir.path(), true);
    EXPECT_EQ(listFolder(includeTrailingSlash(m_dir.path()), u"*.*"_s), QStringList{u"sub"_s});
    EXPECT_TRUE(QFileInfo::exists(path(u"sub/inner.jpg"_s)));
}

TEST_F(UtilsFolders, ClearAndListFolderHonourTheMask)
{
    writeFile(path(u"a.jpg"_s));
    writeFile(path(u"b.JPG"_s));
    writeFile(path(u"c.png"_s));
    const QString folder = includeTrailingSlash(m_dir.path());
    // Mask matching ignores case, so b.JPG matches "*.jpg". The order of the listing is not fixed,
    // hence the sort.
    QStringList jpegs = listFolder(folder, u"*.jpg"_s);
    jpegs.sort();
    EXPECT_EQ(jpegs, (QStringList{u"a.jpg"_s, u"b.JPG"_s}));
    EXPECT_TRUE(listFolder(folder, u"*.gif"_s).isEmpty());
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(listFolder(path(u"nothere/"_s), u"*.*"_s).isEmpty());
    // Only c.png matches the mask, so two files remain.
    clearFolder(folder, u"*.png"_s);
    EXPECT_EQ(listFolder(folder, u"*.*"_s).size(), 2);
}

TEST_F(UtilsFolders, ResolvePathCaseFindsTheOtherSpelling)
{
    QDir().mkdir(path(u"MouseOver Sounds"_s));
    writeFile(path(u"MouseOver Sounds/Default.mp3"_s));
    // Each path segment is matched to its spelling on disk, and a trailing slash is kept. When
    // nothing matches, the input comes back unchanged.
    EXPECT_EQ(resolvePathCase(path(u"mouseover sounds/default.mp3"_s)), path(u"MouseOver Sounds/Default.mp3"_s));
    EXPECT_EQ(resolvePathCase(path(u"mouseover sounds/"_s)), path(u"MouseOver Sounds/"_s));
    EXPECT_EQ(resolvePathCase(path(u"none/x"_s)), path(u"none/x"_s));
}

TEST_F(UtilsFolders, CopiesReplaceATargetWhoseBytesDiffer)
{
    // An empty string means success; any failure returns non-empty text. The listing includes
    // hidden files, so a leftover temporary file would show up.
    const QString source = writeFile(path(u"new.jpg"_s), "new picture");
    const QString target = writeFile(path(u"out/holiday.jpg"_s), "old picture");
    EXPECT_EQ(copyFileReplacing(source, target), QString());
    EXPECT_EQ(readFile(target), QByteArray("new picture"));
    EXPECT_TRUE(sameFileContent(source, target));
    // Only the target is left: the temporary file was renamed into place.
    EXPECT_EQ(QDir(path(u"out"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"holiday.jpg"_s});

    // The same bytes are not written again.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    QFile probe(target);
    // On some systems the read-only bit does not stop writes, so the content check below only runs
    // where the probe was refused.
    const bool permissionsStopWrites = !probe.open(QIODevice::WriteOnly | QIODevice::Append);
    // Copying equal bytes onto a read-only target still succeeds, and so does copying a file onto
    // itself.
    EXPECT_EQ(copyFileReplacing(source, target), QString());
    EXPECT_EQ(copyFileReplacing(target, target), QString());
    // Write permission is restored so the later copies in this test can write to the target.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (permissionsStopWrites) // unchanged bytes needed no write at all
        EXPECT_EQ(readFile(target), QByteArray("new picture"));

    // A missing source and a target that is a folder both give an error text. The failed copy
    // leaves the existing target as it was.
    EXPECT_NE(copyFileReplacing(path(u"none.jpg"_s), target), QString());
    EXPECT_EQ(readFile(target), QByteArray("new picture"));
    QDir().mkpath(path(u"out/folder.jpg"_s));
    EXPECT_NE(copyFileReplacing(source, path(u"out/folder.jpg"_s)), QString());
    EXPECT_FALSE(sameFileContent(source, path(u"none.jpg"_s)));

    // A link where the copy goes is replaced, never written through.
    const QString elsewhere = writeFile(path(u"elsewhere.txt"_s), "not to be touched");
    ASSERT_TRUE(QFile::link(elsewhere, path(u"out/linked.jpg"_s)));
    // The copy succeeds and the link's target keeps its content. The link is replaced by an
    // ordinary file holding the new bytes.
    EXPECT_EQ(copyFileReplacing(source, path(u"out/linked.jpg"_s)), QString());
    EXPECT_EQ(readFile(elsewhere), QByteArray("not to be touched"));
    EXPECT_FALSE(QFileInfo(path(u"out/linked.jpg"_s)).isSymLink());
    EXPECT_EQ(readFile(path(u"out/linked.jpg"_s)), QByteArray("new picture"));
}

TEST(Utils, FileNameParts)
{
    // The extension is taken from the last dot of the file name only and keeps its case. The dot
    // in the folder "b.c" is ignored.
    EXPECT_EQ(fileNamePart(u"/a/b/My Song.MP3"_s), u"My Song.MP3"_s);
    EXPECT_EQ(fileExtension(u"/a/b.c/My Song.tar.MP3"_s), u".MP3"_s);
    EXPECT_EQ(fileExtension(u"/a/b.c/noext"_s), QString());
}

TEST(Utils, FolderNamesSortAsPeopleCount)
{
    QStringList names = {QStringLiteral("img10.jpg"), QStringLiteral("IMG2.jpg"), QStringLiteral("img1.jpg"),
                         QStringLiteral("beach.png"), QStringLiteral("img2.jpg"), QStringLiteral("Img100.jpg")};
    // Digit runs compare as numbers, so img2 sorts before img10, and letters compare without
    // regard to case. The test also fixes IMG2 before img2.
    sortNaturally(names);
    EXPECT_EQ(names, QStringList({QStringLiteral("beach.png"), QStringLiteral("img1.jpg"), QStringLiteral("IMG2.jpg"),
                                  QStringLiteral("img2.jpg"), QStringLiteral("img10.jpg"), QStringLiteral("Img100.jpg")}));
}
