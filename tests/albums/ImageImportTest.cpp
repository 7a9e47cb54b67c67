/*
 * Exercises the single-photo import through Album::addImage and AlbumPhoto::processImage on the
 * shared ImportTest fixture: how working names are made, which sizes the big picture and thumbnail
 * get, when a source JPEG is copied byte for byte and when it is re-encoded as baseline at quality
 * 80, EXIF orientation, progress calls, thumbnails lying beside a source, and how missing,
 * undecodable and oversized files are kept. Lower-level steps, AlbumPhoto::namesFor,
 * ImageProcessor::process and applyOutcome, are also driven directly. Helpers near the end build
 * PNG files by hand so a header can claim a size its data does not hold.
 */
#include "ImportTestSupport.h"
#include "JpegMarkers.h"
#include "Utils.h"

#include <QDir>
#include <QImageReader>

using namespace Qt::StringLiterals;

// --- names ---------------------------------------------------------------------------------

TEST_F(ImportTest, NamesAreCleanedLowerCasedAndUnique)
{
    // The space becomes an underscore and the name is lower-cased, extension included.
    const QString path = makeJpeg(photo(u"My Photo.JPG"_s), 320, 240);
    AlbumPhoto *first = album->addImage(path);
    EXPECT_EQ(first->bigFileName(), u"my_photo.jpg"_s);
    EXPECT_EQ(first->thumbFileName(), u"my_photo_s.jpg"_s);
    EXPECT_EQ(first->sourcePath(), path);
    // Importing the same source again inserts "(2)" before the suffix, and the thumbnail name
    // follows the big name.
    AlbumPhoto *second = album->addImage(path);
    EXPECT_EQ(second->bigFileName(), u"my_photo(2).jpg"_s);
    EXPECT_EQ(second->thumbFileName(), u"my_photo(2)_s.jpg"_s);
}

TEST_F(ImportTest, StemEndsAtTheFirstDotAndMediaCharactersGo)
{
    // "holiday.2007.png" keeps only "holiday" before the first dot; the '&' of "a&b" is dropped.
    AlbumPhoto *holiday = album->addImage(makePicture(photo(u"holiday.2007.png"_s), markedPicture(64, 48), "png"));
    EXPECT_EQ(holiday->bigFileName(), u"holiday.jpg"_s);
    EXPECT_EQ(holiday->thumbFileName(), u"holiday_s.jpg"_s);
    AlbumPhoto *ab = album->addImage(makePicture(photo(u"a&b.gif"_s), markedPicture(64, 48), "gif"));
    EXPECT_EQ(ab->bigFileName(), u"ab.jpg"_s);
    EXPECT_EQ(ab->thumbFileName(), u"ab_s.jpg"_s);
    EXPECT_TRUE(hasFiles(holiday));
    EXPECT_TRUE(hasFiles(ab));
}

TEST_F(ImportTest, NamesForMatchesUniqueFileName)
{
    // With x.jpg and x(2).jpg taken the big name is x(3).jpg; its thumbnail name x(3)_s.jpg is
    // also taken, so the thumbnail gets a suffix of its own: x(3)_s(2).jpg.
    writeFile(work(u"x.jpg"_s));
    writeFile(work(u"x(2).jpg"_s));
    writeFile(work(u"x(3)_s.jpg"_s));
    const auto names = AlbumPhoto::namesFor(u"X.png"_s);
    EXPECT_EQ(names.big, u"x(3).jpg"_s);
    EXPECT_EQ(names.thumb, u"x(3)_s(2).jpg"_s);
    // Names passed in the list count as taken even though no file exists, so x(3).jpg being
    // reserved pushes the big name to x(4).jpg, whose thumbnail name is free.
    const auto promised = AlbumPhoto::namesFor(u"x.png"_s, {u"x(3).jpg"_s});
    EXPECT_EQ(promised.big, u"x(4).jpg"_s);
    EXPECT_EQ(promised.thumb, u"x(4)_s.jpg"_s);
}

// --- sizes ---------------------------------------------------------------------------------

struct ImportSizeCase
{
    // Source size, then the expected big picture and thumbnail sizes.
    int w, h;
    int bigW, bigH;
    int thumbW, thumbH;
};

class ImportSizeTest : public ImportTest, public ::testing::WithParamInterface<ImportSizeCase>
{
};

TEST_P(ImportSizeTest, BigImageAndThumbnailSizes)
{
    const ImportSizeCase c = GetParam();
    AlbumPhoto *image = album->addImage(makeJpeg(photo(u"photo.jpg"_s), c.w, c.h));
    const QImage big = this->big(image);
    const QImage thumb = this->thumb(image);
    EXPECT_EQ(big.size(), QSize(c.bigW, c.bigH));
    EXPECT_EQ(thumb.size(), QSize(c.thumbW, c.thumbH));
    // Every re-encoded file is baseline at quality 80.
    for (const QByteArray &jpeg : {bigBytes(image), thumbBytes(image)}) {
        // Checked on both files even where a source might have been copied: every case here is
        // scaled, so both are re-encoded.
        EXPECT_TRUE(JpegMarkers::read(jpeg).isBaseline());
        EXPECT_EQ(firstQuantTable(jpeg), standardLuminanceTable(80));
    }
    // The picture is scaled, not cropped: the corners keep their colours.
    for (const QImage &picture : {big, thumb}) {
        // The marked picture is red at its top-left, green at its top-right and blue at the bottom
        // middle.
        EXPECT_EQ(colourAt(picture, 2, 2), 'r');
        EXPECT_EQ(colourAt(picture, picture.width() - 3, 2), 'g');
        EXPECT_EQ(colourAt(picture, picture.width() / 2, picture.height() - 3), 'b');
    }
}

// A wider source gets width 800 and thumbnail width 150 (4000 x 3000 gives 800 x 600 and 150 x
// 112), a taller or square one gets height 600 and 100 (3000 x 4000 gives 450 x 600 and 75 x 100);
// 700 x 650 exceeds the 600 height, so it is enlarged to 800 x 743 and stays taller than 600.
INSTANTIATE_TEST_SUITE_P(EdgeSizes, ImportSizeTest,
                         ::testing::Values(ImportSizeCase{4000, 3000, 800, 600, 150, 112},
                                           ImportSizeCase{3000, 4000, 450, 600, 75, 100},
                                           ImportSizeCase{1000, 1000, 600, 600, 100, 100},
                                           ImportSizeCase{1000, 900, 800, 720, 150, 135},
                                           ImportSizeCase{700, 650, 800, 743, 150, 139}));

// --- copy or encode ------------------------------------------------------------------------

TEST_F(ImportTest, JpgWithinTheBoundsIsCopiedByteForByte)
{
    // A lower-case .jpg within both bounds is copied unchanged; only the thumbnail is made.
    const QString path = makeJpeg(photo(u"a.jpg"_s), 640, 480);
    AlbumPhoto *image = album->addImage(path);
    EXPECT_EQ(bigBytes(image), readFile(path));
    EXPECT_EQ(thumb(image).size(), QSize(150, 112));
}

TEST_F(ImportTest, UpperCaseJpgAndJpegAreReEncoded)
{
    // Only a lower-case .jpg suffix earns the copy: the same 640 x 480 picture named .JPG or .jpeg
    // is re-encoded at its size.
    for (const QString &name : {u"a.JPG"_s, u"a.jpeg"_s}) {
        const QString path = makeJpeg(photo(name), 640, 480);
        AlbumPhoto *image = album->addImage(path);
        const QByteArray big = bigBytes(image);
        EXPECT_NE(big, readFile(path)) << name.toStdString();
        EXPECT_EQ(this->big(image).size(), QSize(640, 480));
        EXPECT_TRUE(JpegMarkers::read(big).isBaseline());
        EXPECT_EQ(firstQuantTable(big), standardLuminanceTable(80));
    }
}

TEST_F(ImportTest, ProgressiveInputComesOutBaseline)
{
    JpegFixture progressive;
    progressive.progressive = true;
    const QString path = makeJpeg(photo(u"wide.jpg"_s), 4000, 3000, progressive);
    // Makes sure the fixture really wrote a progressive file before checking that the output is
    // baseline.
    ASSERT_TRUE(JpegMarkers::readFile(path).isProgressive());
    AlbumPhoto *image = album->addImage(path);
    EXPECT_TRUE(JpegMarkers::read(bigBytes(image)).isBaseline());
    EXPECT_TRUE(JpegMarkers::read(thumbBytes(image)).isBaseline());
    EXPECT_EQ(big(image).size(), QSize(800, 600));
    EXPECT_EQ(thumb(image).size(), QSize(150, 112));
}

// A JPEG already at thumbnail size is copied for both files, and the progress calls end at 30 with
// no thumbnail stage and no "Done" status.
TEST_F(ImportTest, ExactThumbnailSizeJpgIsCopiedAndLeavesTheBarAt30)
{
    const QString path = makeJpeg(photo(u"tiny.jpg"_s), 150, 100);
    AlbumPhoto *image = album->addImage(path, &progress);
    EXPECT_EQ(thumbBytes(image), readFile(path));
    EXPECT_EQ(bigBytes(image), readFile(path));
    EXPECT_EQ(progress.calls, (QStringList{u"status:Loading..."_s, u"image:tiny.jpg"_s, u"percent:10"_s, u"percent:30"_s}));
}

// The same size as a PNG cannot be copied, so the thumbnail is encoded as a baseline JPEG.
TEST_F(ImportTest, ExactThumbnailSizePngIsEncoded)
{
    const QString path = makePicture(photo(u"tiny.png"_s), markedPicture(150, 100), "png");
    AlbumPhoto *image = album->addImage(path);
    EXPECT_EQ(thumb(image).size(), QSize(150, 100));
    EXPECT_TRUE(JpegMarkers::read(thumbBytes(image)).isBaseline());
}

// With resizing off even a 4000 x 3000 JPEG is copied as the big picture, while the thumbnail is
// still scaled to 150 x 112.
TEST_F(ImportTest, ResizingOffCopiesALargeJpgButStillMakesTheThumbnail)
{
    resize.resizeImages = false;
    const QString path = makeJpeg(photo(u"large.jpg"_s), 4000, 3000);
    AlbumPhoto *image = album->addImage(path, &progress, resize);
    EXPECT_EQ(bigBytes(image), readFile(path));
    EXPECT_EQ(thumb(image).size(), QSize(150, 112));
    EXPECT_EQ(colourAt(thumb(image), 2, 2), 'r');
}

// The full sequence of a scaled photo, adding a scaling stage between 30 and 70 before "Done".
TEST_F(ImportTest, ProgressCallsOfAScaledPhoto)
{
    album->addImage(makeJpeg(photo(u"big.jpg"_s), 4000, 3000), &progress);
    EXPECT_EQ(progress.calls, (QStringList{u"status:Loading..."_s, u"image:big.jpg"_s, u"percent:10"_s, u"percent:30"_s,
                                           u"status:Scaling..."_s, u"percent:40"_s, u"percent:60"_s,
                                           u"status:Creating Thumbnail..."_s, u"percent:70"_s, u"percent:100"_s,
                                           u"status:Done"_s}));
}

TEST_F(ImportTest, OtherFormatsAreConverted)
{
    // Both .tif and .tiff import here, although the folder-entry filter accepts only .tif.
    const QList<std::pair<QString, const char *>> formats = {
        {u"p.png"_s, "png"}, {u"g.gif"_s, "gif"}, {u"b.bmp"_s, "bmp"}, {u"t.tif"_s, "tiff"}, {u"t2.tiff"_s, "tiff"}};
    for (const auto &[name, format] : formats) {
        AlbumPhoto *image = album->addImage(makePicture(photo(name), markedPicture(1000, 750), format));
        EXPECT_FALSE(image->undecodable()) << name.toStdString() << " " << image->undecodableReason().toStdString();
        EXPECT_EQ(big(image).size(), QSize(800, 600)) << name.toStdString();
        EXPECT_EQ(thumb(image).size(), QSize(150, 112)) << name.toStdString();
        EXPECT_EQ(colourAt(big(image), 5, 5), 'r') << name.toStdString();
        EXPECT_TRUE(JpegMarkers::read(bigBytes(image)).isBaseline());
    }
}

TEST_F(ImportTest, TransparentPartsComeOutWhite)
{
    // A fully transparent picture comes out white in both files, checked at the centre of each.
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    AlbumPhoto *image = album->addImage(makePicture(photo(u"clear.png"_s), picture, "png"));
    EXPECT_EQ(colourAt(big(image), 100, 50), 'w');
    EXPECT_EQ(colourAt(thumb(image), 75, 37), 'w');
}

// --- a thumbnail beside the source ---------------------------------------------------------

TEST_F(ImportTest, AFileNamedLikeAThumbnailBesideANewPhotoIsNotItsThumbnail)
{
    // Any picture may lie beside a photo under the name its thumbnail gets.
    const QString path = makeJpeg(photo(u"photo.jpg"_s), 1000, 750);
    // A green picture at the very name the new thumbnail gets; the import must not take it as the
    // thumbnail.
    makeJpeg(photo(u"photo_s.jpg"_s), plainPicture(150, 100, Qt::green));
    AlbumPhoto *image = album->addImage(path);
    EXPECT_EQ(thumb(image).size(), QSize(150, 112));
    EXPECT_EQ(colourAt(thumb(image), 2, 2), 'r');
    EXPECT_EQ(colourAt(big(image), 10, 10), 'r');
}

// As the loader imports the photos of an opened gallery: resizing off, each photo with the
// thumbnail name its gallery file records.
struct RecordedThumbCase
{
    const char *name;
    QSize thumbSize;    // of the picture lying under the recorded name
    bool taken;         // whether it becomes the photo's thumbnail
    QSize expectedSize; // of the thumbnail made
};

// Prints the case name, so a failing case is reported by name rather than as raw bytes.
void PrintTo(const RecordedThumbCase &c, std::ostream *os) { *os << c.name; }

class RecordedThumbTest : public ImportTest, public ::testing::WithParamInterface<RecordedThumbCase>
{
};

// A 900 x 600 source has a 3:2 aspect; a picture under the recorded name is taken as the thumbnail
// when it has that aspect (151 x 101 passes as near enough) and is scaled down to 150 x 100 when
// larger, otherwise the thumbnail is made from the photo.
TEST_P(RecordedThumbTest, OnlyTheRecordedThumbnailOfTheSameAspectIsTaken)
{
    const RecordedThumbCase c = GetParam();
    const QString path = makeJpeg(photo(u"images/photo.jpg"_s), 900, 600);
    const QString beside = makeJpeg(photo(u"images/photo_s.jpg"_s), plainPicture(c.thumbSize.width(), c.thumbSize.height(), Qt::green));
    AddImagesOptions options;
    options.addFlow = false;
    options.resize.resizeImages = false;
    options.recordedThumbs = {u"photo_s.jpg"_s};
    const AddImagesResult result = album->addImages({path}, options);
    ASSERT_EQ(result.added.size(), 1);
    AlbumPhoto *image = result.added.first();
    EXPECT_EQ(bigBytes(image), readFile(path));
    EXPECT_EQ(thumb(image).size(), c.expectedSize);
    EXPECT_EQ(colourAt(thumb(image), 2, 2), c.taken ? 'g' : 'r');
    // Only a taken picture already at 150 x 100 is copied unchanged; a larger one is scaled and
    // re-encoded.
    if (c.taken && c.thumbSize == QSize(150, 100)) // the exact size is copied as it is
        EXPECT_EQ(thumbBytes(image), readFile(beside));
}

INSTANTIATE_TEST_SUITE_P(
    OpenedGallery, RecordedThumbTest,
    ::testing::Values(RecordedThumbCase{"exact", {150, 100}, true, {150, 100}},
                      RecordedThumbCase{"larger", {300, 200}, true, {150, 100}},
                      RecordedThumbCase{"rounded", {151, 101}, true, {150, 100}},
                      RecordedThumbCase{"otherAspect", {100, 150}, false, {150, 100}},
                      RecordedThumbCase{"square", {150, 150}, false, {150, 100}}),
    [](const ::testing::TestParamInfo<RecordedThumbCase> &info) { return std::string(info.param.name); });

TEST_F(ImportTest, OnlyTheRecordedNameBesideAnOpenedPhotoIsTaken)
{
    // The working name would be photo_s.jpg, but the file records another thumbnail.
    const QString path = makeJpeg(photo(u"images/photo.jpg"_s), 800, 600);
    // 150 x 112 matches the 4:3 source, so it is refused only because its name is not the recorded
    // one.
    makeJpeg(photo(u"images/photo_s.jpg"_s), plainPicture(150, 112, Qt::green));
    AddImagesOptions options;
    options.addFlow = false;
    options.resize.resizeImages = false;
    options.recordedThumbs = {u"other_s.jpg"_s};
    const AddImagesResult result = album->addImages({path}, options);
    ASSERT_EQ(result.added.size(), 1);
    EXPECT_EQ(colourAt(thumb(result.added.first()), 2, 2), 'r');
}

// --- EXIF orientation ----------------------------------------------------------------------

TEST_F(ImportTest, ExifRotatedPhotoComesOutUpright)
{
    JpegFixture rotated;
    rotated.exifOrientation = 6; // stored landscape, shown turned a quarter clockwise
    AlbumPhoto *image = album->addImage(makeJpeg(photo(u"phone.jpg"_s), 4000, 3000, rotated));
    const QImage big = this->big(image);
    const QImage thumb = this->thumb(image);
    // Upright the photo is 3000 x 4000, so the height bound gives 450 x 600 and a 75 x 100
    // thumbnail.
    EXPECT_EQ(big.size(), QSize(450, 600));
    EXPECT_EQ(thumb.size(), QSize(75, 100));
    for (const QImage &picture : {big, thumb}) {
        // The stored top-left (red) is now top-right, the stored top-right (green) bottom-right.
        EXPECT_EQ(colourAt(picture, picture.width() - 3, 2), 'r');
        EXPECT_EQ(colourAt(picture, picture.width() - 3, picture.height() - 3), 'g');
        EXPECT_EQ(colourAt(picture, 2, 2), 'b');
    }
    // The re-encoded files carry no orientation of their own.
    EXPECT_EQ(JpegMarkers::read(bigBytes(image)).exifOrientation, 0);
}

TEST_F(ImportTest, ScalingIsDecidedOnTheUprightSize)
{
    JpegFixture rotated;
    rotated.exifOrientation = 6;
    // Stored 700 x 800 (would be 525 x 600); upright 800 x 700: wider than tall, so the width
    // bound applies: 800 x 700, taller than 600.
    AlbumPhoto *image = album->addImage(makeJpeg(photo(u"turned.jpg"_s), 700, 800, rotated));
    EXPECT_EQ(big(image).size(), QSize(800, 700));
    // The thumbnail width 150 gives a height of 150 x 700 / 800 = 131.25, stored as 131.
    EXPECT_EQ(thumb(image).size(), QSize(150, 131));
}

// A 400 x 300 JPEG within the bounds is copied, so its orientation tag stays; the thumbnail is
// still made upright.
TEST_F(ImportTest, CopiedJpegKeepsItsOrientationTag)
{
    JpegFixture rotated;
    rotated.exifOrientation = 6;
    const QString path = makeJpeg(photo(u"small.jpg"_s), 400, 300, rotated);
    AlbumPhoto *image = album->addImage(path);
    EXPECT_EQ(bigBytes(image), readFile(path));
    EXPECT_EQ(JpegMarkers::read(bigBytes(image)).exifOrientation, 6);
    EXPECT_EQ(thumb(image).size(), QSize(75, 100)); // upright 300 x 400
    // Red at the top-right of the 75 x 100 thumbnail shows the stored top-left was turned a
    // quarter clockwise.
    EXPECT_EQ(colourAt(thumb(image), 72, 2), 'r');
}

// --- failures ------------------------------------------------------------------------------

TEST_F(ImportTest, MissingFileKeepsItsNamesWithoutFiles)
{
    // A missing source still gets its working names and stays in the album, without files and not
    // marked undecodable; progress ends after 10.
    AlbumPhoto *image = album->addImage(photo(u"gone.jpg"_s), &progress);
    EXPECT_EQ(image->bigFileName(), u"gone.jpg"_s);
    EXPECT_EQ(image->thumbFileName(), u"gone_s.jpg"_s);
    EXPECT_FALSE(hasFiles(image));
    EXPECT_FALSE(image->undecodable());
    EXPECT_EQ(progress.calls, (QStringList{u"status:Loading..."_s, u"image:gone.jpg"_s, u"percent:10"_s}));
    EXPECT_EQ(album->images().size(), 1);
}

TEST_F(ImportTest, MissingFileIsLookedForInTheGalleryFolder)
{
    // The gallery folder is where photo() writes, and it is given with a trailing slash.
    gallery->setFolderFromPath(includeTrailingSlash(m_dir.path() + u"/photos"_s));
    const QString there = makeJpeg(photo(u"found.jpg"_s), 320, 240);
    AlbumPhoto *image = album->addImage(m_dir.path() + u"/elsewhere/found.jpg"_s);
    // The missing path is looked up by its file name in the gallery folder, and the photo's source
    // path becomes the found file.
    EXPECT_EQ(image->sourcePath(), there);
    EXPECT_EQ(bigBytes(image), readFile(there));
}

TEST_F(ImportTest, UndecodableFilesStayAsMissingOnes)
{
    // Half a JPEG and a text file named .jpg are both kept as undecodable photos with a reason,
    // and the working folder stays empty.
    const QByteArray jpeg = jpegBytes(markedPicture(1000, 750));
    const QString truncated = writeFile(photo(u"cut.jpg"_s), jpeg.left(jpeg.size() / 2));
    const QString text = writeFile(photo(u"notes.jpg"_s), "these are not the pixels you are looking for");
    for (const QString &path : {truncated, text}) {
        AlbumPhoto *image = album->addImage(path);
        EXPECT_TRUE(image->undecodable()) << path.toStdString();
        EXPECT_FALSE(image->undecodableReason().isEmpty());
        EXPECT_FALSE(hasFiles(image));
    }
    EXPECT_EQ(album->images().size(), 2);
    EXPECT_TRUE(QDir(AppFolders::imagesWorkFolder()).isEmpty());
}

TEST_F(ImportTest, PictureTooLargeToDecodeIsUndecodable)
{
    // A real JPEG whose frame header claims 20000 x 20000 pixels.
    QByteArray jpeg = jpegBytes(markedPicture(16, 16));
    // Finds the baseline frame header marker; after it come a two-byte length and one precision
    // byte, so offsets 5 and 7 hold the big-endian height and width.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    for (int offset : {5, 7}) {
        jpeg[sof + offset] = char(20000 >> 8);
        jpeg[sof + offset + 1] = char(20000 & 0xFF);
    }
    AlbumPhoto *image = album->addImage(writeFile(photo(u"huge.jpg"_s), jpeg));
    EXPECT_TRUE(image->undecodable());
    EXPECT_TRUE(image->undecodableReason().contains(u"too large"_s)) << image->undecodableReason().toStdString();
    EXPECT_FALSE(hasFiles(image));
}

namespace {

// The usual bitwise CRC-32 that PNG chunks carry; 0u - (crc & 1u) is all ones when the low bit is
// set, so the polynomial is applied only then.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG chunk: four-byte big-endian data length, the kind, the data, then the CRC over kind and
// data.
QByteArray pngChunk(const QByteArray &kind, const QByteArray &data)
{
    QByteArray chunk;
    for (int shift : {24, 16, 8, 0})
        chunk += char((data.size() >> shift) & 0xFF);
    const quint32 crc = crc32(kind + data);
    chunk += kind + data;
    for (int shift : {24, 16, 8, 0})
        chunk += char((crc >> shift) & 0xFF);
    return chunk;
}

// A small PNG file whose header claims width x height RGB pixels; its data holds the first row.
QByteArray claimedPng(quint32 width, quint32 height)
{
    QByteArray header;
    for (quint32 value : {width, height})
        for (int shift : {24, 16, 8, 0})
            header += char((value >> shift) & 0xFF);
    // Bit depth 8, colour type 2 (RGB), then zero compression, filter and interlace bytes,
    // completing the 13-byte IHDR.
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    // One filter byte and three bytes per pixel: the data of the first row only, however many rows
    // the header claims.
    const QByteArray row(1 + 3 * qsizetype(width), '\0');
    // qCompress puts a four-byte length in front of the zlib stream; mid(4) strips it, leaving
    // what IDAT holds.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", qCompress(row).mid(4))
        + pngChunk("IEND", QByteArray());
}

} // namespace

// 5000 x 4000 claims twenty million pixels and is refused from its header, while the same kind of
// file claiming 40 x 1 imports.
TEST_F(ImportTest, PngClaimingTooManyPixelsIsRefusedBeforeDecoding)
{
    // A PNG compresses a plain picture of any size into a few bytes: its header's size is
    // checked before a single pixel is decoded.
    const QString path = writeFile(photo(u"huge.png"_s), claimedPng(5000, 4000));
    // Checks that Qt reads the claimed size from the hand-made header, so the refusal below is due
    // to that size.
    ASSERT_EQ(QImageReader(path).size(), QSize(5000, 4000));
    AlbumPhoto *image = album->addImage(path);
    EXPECT_TRUE(image->undecodable());
    EXPECT_TRUE(image->undecodableReason().contains(u"too large"_s)) << image->undecodableReason().toStdString();
    EXPECT_FALSE(hasFiles(image));
    // Within the limit the same kind of file is read.
    EXPECT_FALSE(album->addImage(writeFile(photo(u"fine.png"_s), claimedPng(40, 1)))->undecodable());
}

// The crafted EXIF blocks read as damaged JPEG data, without a crash.
TEST_F(ImportTest, CraftedExifOffsetsAreUndecodable)
{
    for (const QString &name : {u"exif-ifd-wraps.jpg"_s, u"exif-ifd-last.jpg"_s, u"exif-entries-beyond.jpg"_s}) {
        // Each crafted file is copied from the test data into the photo folder before it is
        // imported.
        const QString path = writeFile(photo(name), readFile(testDataPath(u"hostile/"_s + name)));
        AlbumPhoto *image = album->addImage(path);
        EXPECT_TRUE(image->undecodable()) << name.toStdString();
        EXPECT_FALSE(hasFiles(image));
    }
}

// --- the album ---------------------------------------------------------------------------

TEST_F(ImportTest, AddImageSetsCoverCaptionAndSelection)
{
    AlbumPhoto *first = album->addImage(makeJpeg(photo(u"one.jpg"_s), 320, 240));
    AlbumPhoto *second = album->addImage(makeJpeg(photo(u"two.jpg"_s), 320, 240));
    // The first photo's thumbnail becomes the album cover.
    EXPECT_EQ(album->coverFileName(), u"one_s.jpg"_s);
    EXPECT_FALSE(album->coverPicture().isNull());
    EXPECT_TRUE(first->caption().isEmpty());
    EXPECT_TRUE(second->caption().isEmpty());
    EXPECT_FALSE(first->selected());
    EXPECT_TRUE(second->selected());
    EXPECT_EQ(second->viewLeft(), 104);
    // 320 x 240 has a 4:3 aspect, so its thumbnail is 150 x 112.
    EXPECT_EQ(first->loadThumbnail().size(), QSize(150, 112));
    EXPECT_TRUE(gallery->modified());
    // The strip's first preview shows a real picture rather than a placeholder once the photo is
    // imported.
    EXPECT_FALSE(gallery->thumbnailStrip()->preview()[0].placeholder);
}

// Processing a photo again leaves the working file already there untouched, even when its content
// no longer matches the photo.
TEST_F(ImportTest, ExistingWorkingFileIsNeverRewritten)
{
    const QString path = makeJpeg(photo(u"p.jpg"_s), 1000, 750);
    AlbumPhoto *image = album->addImage(path);
    const QByteArray before = bigBytes(image);
    writeFile(work(image->bigFileName()), "kept");
    image->processImage(path, &progress, resize);
    EXPECT_EQ(bigBytes(image), QByteArray("kept"));
    EXPECT_NE(before, QByteArray("kept"));
}

// A working file that cannot be written is reported, and no half-written picture is left.
TEST_F(ImportTest, WorkingFilesThatCannotBeWrittenAreReported)
{
    // The outcome is computed in memory before the working folder is made unwritable, so only
    // applyOutcome meets the failure.
    const QString path = makeJpeg(photo(u"p.jpg"_s), 1000, 750); // scaled, so written from memory
    const AlbumPhoto::WorkingNames names = AlbumPhoto::namesFor(u"p.jpg"_s);
    const ImportOutcome outcome = ImageProcessor::process(ImportJob::make(path, QString(), resize));
    ASSERT_EQ(outcome.result, ImportOutcome::Result::Made);
    std::unique_ptr<SmallFileSystem> disk;
    // Root ignores permissions, so the write is made to fail by mounting a 4 KiB file system over
    // the working folder; without that mount the test is skipped.
    if (runningAsRoot()) {
        // Permissions do not stop root: a working folder too small for the picture does.
        disk = std::make_unique<SmallFileSystem>(AppFolders::imagesWorkFolder(), u"size=4k"_s);
        if (!disk->mounted())
            GTEST_SKIP() << "running as root, where a full disk needs a small tmpfs, which is not allowed here";
    } else {
        ASSERT_TRUE(QFile::setPermissions(AppFolders::imagesWorkFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    AlbumPhoto image;
    image.setBigFileName(names.big);
    image.setThumbFileName(names.thumb);
    // A failure comes back as a non-empty message.
    const QString failure = image.applyOutcome(outcome, &progress);
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(work(names.big)));
    // Hidden files are listed too; any file left behind must be a complete copy of the thumbnail,
    // never a partial one.
    for (const QString &left : QDir(AppFolders::imagesWorkFolder()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(readFile(work(left)), outcome.thumbJpeg) << left.toStdString();
    // Gives the owner write permission back so the fixture can clean up the folder.
    QFile::setPermissions(AppFolders::imagesWorkFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
