/*
 * Tests ImageProcessor's pure helpers against fixed expectations: half-to-even rounding, the
 * big-image and thumbnail size rules under a default ImportJob (800 x 600, resizing on), the
 * case-sensitive .jpg check, the JPEG encoder's output and the text built from a list of import
 * failures. The size rules are table-driven, with each SizeCase row run through both bigImageSize
 * and thumbnailSize. The encoder's output is checked by reading it back with JpegMarkers and
 * comparing its first quantisation table, not by decoding pixels.
 */
#include "PhotoFixtures.h"
#include "ImageProcessor.h"
#include "JpegMarkers.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ImageProcessorTest, RoundHalfToEven)
{
    // Exact halves go to the even neighbour, so 112.5 gives 112 and 113.5 gives 114. Other values
    // round to the nearest, so 742.857 gives 743, as the 700 x 650 size row needs.
    EXPECT_EQ(ImageProcessor::roundHalfEven(112.5), 112);
    EXPECT_EQ(ImageProcessor::roundHalfEven(113.5), 114);
    EXPECT_EQ(ImageProcessor::roundHalfEven(0.5), 0);
    EXPECT_EQ(ImageProcessor::roundHalfEven(1.5), 2);
    EXPECT_EQ(ImageProcessor::roundHalfEven(742.857), 743);
    EXPECT_EQ(ImageProcessor::roundHalfEven(138.4), 138);
    EXPECT_EQ(ImageProcessor::roundHalfEven(600.0), 600);
}

// One table row: the source size, the expected big-image size and scaled flag, and the expected
// thumbnail size.
struct SizeCase
{
    QSize source;
    QSize big;
    bool bigScaled;
    QSize thumb;
};

class SizeRuleTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(SizeRuleTest, BoundsOf800x600AndThumbnails)
{
    const SizeCase c = GetParam();
    ImportJob job; // 800 x 600, resizing on
    bool scaled = false;
    // Per the rows, a source outside 800 x 600 that is wider than tall gets width 800 and its
    // height scaled by the same factor, even past 600 or upward: 700 x 650 becomes 800 x 743 (650
    // * 800 / 700 = 742.857). Otherwise the height becomes 600, so 3000 x 4000 becomes 450 x 600
    // and 1000 x 1000 becomes 600 x 600.
    EXPECT_EQ(ImageProcessor::bigImageSize(c.source, job, &scaled), c.big);
    EXPECT_EQ(scaled, c.bigScaled);
    bool thumbScaled = false;
    EXPECT_EQ(ImageProcessor::thumbnailSize(c.source, job, &thumbScaled), c.thumb);
    // The thumbnail flag is expected true for every row except 150 x 100, so 150 x 112 reports
    // scaled while keeping its size.
    EXPECT_EQ(thumbScaled, c.source != QSize(150, 100));
}

// Thumbnails follow the same rule within 150 x 100 and round half to even. 4000 x 3000 gives 3000
// * 150 / 4000 = 112.5, hence 112, while 800 x 601 gives 112.69, hence 113.
INSTANTIATE_TEST_SUITE_P(SizeRules, SizeRuleTest,
                         ::testing::Values(SizeCase{{4000, 3000}, {800, 600}, true, {150, 112}},
                                           SizeCase{{3000, 4000}, {450, 600}, true, {75, 100}},
                                           SizeCase{{1000, 1000}, {600, 600}, true, {100, 100}},
                                           SizeCase{{1000, 900}, {800, 720}, true, {150, 135}},
                                           SizeCase{{700, 650}, {800, 743}, true, {150, 139}},
                                           SizeCase{{640, 480}, {640, 480}, false, {150, 112}},
                                           SizeCase{{800, 600}, {800, 600}, false, {150, 112}},
                                           SizeCase{{801, 600}, {800, 599}, true, {150, 112}},
                                           SizeCase{{800, 601}, {800, 601}, true, {150, 113}},
                                           SizeCase{{150, 100}, {150, 100}, false, {150, 100}},
                                           SizeCase{{150, 112}, {150, 112}, false, {150, 112}}));

TEST(ImageProcessorTest, ResizingOffLeavesTheBigImage)
{
    ImportJob job;
    job.resizeImages = false;
    // Starts true so the test shows that bigImageSize writes false rather than leaving the flag
    // alone.
    bool scaled = true;
    EXPECT_EQ(ImageProcessor::bigImageSize(QSize(4000, 3000), job, &scaled), QSize(4000, 3000));
    EXPECT_FALSE(scaled);
}

TEST(ImageProcessorTest, ZeroSizeIsNotScaled)
{
    ImportJob job;
    bool scaled = true;
    // One zero side is enough for the size to come back unchanged and unscaled.
    EXPECT_EQ(ImageProcessor::bigImageSize(QSize(0, 3000), job, &scaled), QSize(0, 3000));
    EXPECT_FALSE(scaled);
    EXPECT_EQ(ImageProcessor::thumbnailSize(QSize(0, 0), job, &scaled), QSize(0, 0));
    EXPECT_FALSE(scaled);
}

TEST(ImageProcessorTest, CaseSensitiveJpgExtension)
{
    EXPECT_TRUE(ImageProcessor::hasJpgExtension(u"/a/b/a.jpg"_s));
    // Only a lower-case .jpg suffix on the file name counts: .JPG, .Jpg and .jpeg are rejected,
    // and a .jpg in a folder name does not count.
    EXPECT_FALSE(ImageProcessor::hasJpgExtension(u"/a/b/a.JPG"_s));
    EXPECT_FALSE(ImageProcessor::hasJpgExtension(u"/a/b/a.jpeg"_s));
    EXPECT_FALSE(ImageProcessor::hasJpgExtension(u"/a/b/a.Jpg"_s));
    EXPECT_TRUE(ImageProcessor::hasJpgExtension(u"/a/b/holiday.2007.jpg"_s));
    EXPECT_FALSE(ImageProcessor::hasJpgExtension(u"/a/b.jpg/noext"_s));
}

TEST(ImageProcessorTest, EncodesBaselineAtQuality80)
{
    // A greyscale copy is encoded too, so the baseline and table checks also cover single-channel
    // input.
    for (const QImage &picture : {markedPicture(320, 240), QImage(markedPicture(64, 64).convertToFormat(QImage::Format_Grayscale8))}) {
        const QByteArray jpeg = ImageProcessor::encodeJpeg(picture);
        const JpegMarkers m = JpegMarkers::read(jpeg);
        EXPECT_TRUE(m.isBaseline());
        EXPECT_EQ(QSize(m.width, m.height), picture.size());
        // Comparing the first quantisation table with the standard luminance table scaled for
        // quality 80 checks the quality setting without decoding.
        EXPECT_EQ(firstQuantTable(jpeg), standardLuminanceTable(80));
    }
}

TEST(ImageProcessorTest, FailureMessageListsEveryFile)
{
    const QList<ImportFailure> two = {{u"/p/a.jpg"_s, u"the file is incomplete"_s}, {u"/p/b.jpg"_s, u"not a picture"_s}};
    // The second argument switches the wording: false says the files were not added, and true says
    // they stay in their albums. Each file appears as its path followed by its reason in brackets,
    // and an empty list gives empty text.
    const QString skipped = ImportFailure::message(two, false);
    EXPECT_TRUE(skipped.contains(u"were not added"_s));
    EXPECT_TRUE(skipped.contains(u"/p/a.jpg (the file is incomplete)"_s));
    EXPECT_TRUE(skipped.contains(u"/p/b.jpg (not a picture)"_s));
    EXPECT_TRUE(ImportFailure::message(two, true).contains(u"stay in their albums"_s));
    EXPECT_TRUE(ImportFailure::message({}, false).isEmpty());
}
