#include "PhotoFixtures.h"
#include "JpegMarkers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(JpegMarkersTest, BaselineFrameAndSize)
{
    const JpegMarkers m = JpegMarkers::read(jpegBytes(markedPicture(64, 48)));
    EXPECT_TRUE(m.isJpeg);
    EXPECT_EQ(m.frameMarker, 0xC0);
    EXPECT_TRUE(m.isBaseline());
    EXPECT_FALSE(m.isProgressive());
    EXPECT_EQ(m.width, 64);
    EXPECT_EQ(m.height, 48);
    EXPECT_EQ(m.exifOrientation, 0);
    EXPECT_TRUE(m.complete);
}

TEST(JpegMarkersTest, ProgressiveFrame)
{
    JpegFixture progressive;
    progressive.progressive = true;
    const JpegMarkers m = JpegMarkers::read(jpegBytes(markedPicture(64, 48), progressive));
    EXPECT_EQ(m.frameMarker, 0xC2);
    EXPECT_TRUE(m.isProgressive());
    EXPECT_FALSE(m.isBaseline());
    EXPECT_TRUE(m.complete);
}

TEST(JpegMarkersTest, exifOrientation)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        JpegFixture options;
        options.exifOrientation = orientation;
        const JpegMarkers m = JpegMarkers::read(jpegBytes(markedPicture(40, 30), options));
        EXPECT_EQ(m.exifOrientation, orientation);
        EXPECT_EQ(m.width, 40); // the stored size
        EXPECT_TRUE(m.complete);
    }
}

TEST(JpegMarkersTest, TruncatedFileIsIncomplete)
{
    const QByteArray jpeg = jpegBytes(markedPicture(200, 150));
    const JpegMarkers cut = JpegMarkers::read(jpeg.left(jpeg.size() / 2));
    EXPECT_TRUE(cut.isJpeg);
    EXPECT_FALSE(cut.complete);
    // Bytes after the end-of-image marker (as some cameras append) leave it complete.
    EXPECT_TRUE(JpegMarkers::read(jpeg + QByteArray(100, 'x')).complete);
}

TEST(JpegMarkersTest, NotAJpeg)
{
    EXPECT_FALSE(JpegMarkers::read(QByteArray("hello, world")).isJpeg);
    EXPECT_FALSE(JpegMarkers::read(QByteArray()).isJpeg);
    EXPECT_FALSE(JpegMarkers::read(jpegBytes(markedPicture(8, 8)).left(20)).isJpeg); // no frame header yet
    EXPECT_FALSE(JpegMarkers::readFile(QStringLiteral("/no/such/file.jpg")).isJpeg);
}

// EXIF blocks whose offsets point past their segment, as crafted files carry them: each is read
// without touching memory outside the file and yields no orientation.
class HostileExifTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(HostileExifTest, OffsetsBeyondTheSegmentGiveNoOrientation)
{
    const QByteArray data = readFile(testDataPath(u"hostile/"_s + QString::fromLatin1(GetParam())));
    ASSERT_FALSE(data.isEmpty());
    const JpegMarkers m = JpegMarkers::read(data);
    EXPECT_EQ(m.exifOrientation, 0);
    EXPECT_FALSE(m.isJpeg);
    // The same block in front of a real picture leaves the picture readable.
    const QByteArray picture = jpegBytes(markedPicture(40, 30));
    const QByteArray app1 = data.mid(2);
    const JpegMarkers framed = JpegMarkers::read(picture.left(2) + app1 + picture.mid(2));
    EXPECT_TRUE(framed.isJpeg);
    EXPECT_EQ(framed.exifOrientation, 0);
    EXPECT_EQ(framed.width, 40);
}

INSTANTIATE_TEST_SUITE_P(CraftedFiles, HostileExifTest,
                         ::testing::Values("exif-ifd-wraps.jpg",      // IFD at 0xFFFFFFFE: offset + 2 wraps to 0
                                           "exif-ifd-last.jpg",       // IFD at 0xFFFFFFFF, little-endian
                                           "exif-entries-beyond.jpg",   // 65,535 entries in a 10-byte block
                                           "fuzz-exif-ifd.jpg"));       // found by the marker reader's fuzz target
