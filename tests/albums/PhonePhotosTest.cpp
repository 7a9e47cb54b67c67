// Photos as phones and cameras make them: HEIC, AVIF and WebP, colour profiles, captions and
// capture dates in their metadata, and the private metadata that must not be published.

#include "ImportTestSupport.h"
#include "PhoneFixtures.h"

#include "GalleryFolderWriter.h"
#include "GalleryXmlReader.h"
#include "GalleryXmlWriter.h"
#include "JpegMarkers.h"
#include "PrivateMetadata.h"

#include <QColorSpace>
#include <QImageReader>
#include <QTransform>

using namespace Qt::StringLiterals;

namespace {

int colourDistance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

QColor centre(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The four corners' colour classes, which tell how a marked picture was turned.
QString corners(const QImage &image)
{
    const int r = image.width() - 1 - image.width() / 8;
    const int b = image.height() - 1 - image.height() / 8;
    const int l = image.width() / 8;
    const int t = image.height() / 8;
    return QString(QChar::fromLatin1(colourAt(image, l, t))) + QChar::fromLatin1(colourAt(image, r, t))
        + QChar::fromLatin1(colourAt(image, l, b)) + QChar::fromLatin1(colourAt(image, r, b));
}

QImage turned(const QImage &image, int degrees)
{
    return image.transformed(QTransform().rotate(degrees));
}

} // namespace

class PhonePhotos : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        QDir().mkpath(photo(QString()));
    }

    AddImagesResult add(const QStringList &paths, AddImagesOptions options = {})
    {
        options.progress = &progress;
        return album->addImages(paths, options);
    }

    // The gallery saved as a folder: the path of a published file in its images folder.
    QString publish()
    {
        const QString folder = m_dir.path() + u"/site/"_s;
        QDir().mkpath(folder);
        GalleryFolderWriter(*gallery).writeOutput(folder, u"g"_s, false);
        return folder + u"images/"_s;
    }

    // A JPEG from Qt at path, then ImageMagick's or exiftool's hand on it where given.
    QString cameraJpeg(const QString &name, const QImage &picture, const QStringList &tags = {})
    {
        const QString path = makeJpeg(photo(name), picture);
        if (!tags.isEmpty())
            setTags(path, tags);
        return path;
    }
};

// HEIC, AVIF and WebP photos are re-encoded as JPEGs named .jpg, at the sizes every other
// photo gets, and upright.
TEST_F(PhonePhotos, HeicAvifAndWebpBecomeJpegsOfTheUsualSizes)
{
    const QImage picture = markedPicture(1600, 1200);
    const QString source = makeJpeg(m_dir.path() + u"/source.jpg"_s, picture);
    const QStringList paths = {makeHeif(source, photo(u"one.heic"_s)), makeHeif(source, photo(u"two.avif"_s)),
                               makePicture(photo(u"three.webp"_s), picture, "webp")};
    AddImagesOptions options;
    options.folderEntries = true;
    const AddImagesResult result = add(paths, options);
    ASSERT_EQ(result.added.size(), 3);
    ASSERT_TRUE(result.undecodable.isEmpty()) << ImportFailure::message(result.undecodable, false).toStdString();
    const QStringList names = {u"one"_s, u"two"_s, u"three"_s};
    for (int i = 0; i < 3; ++i) {
        const AlbumPhoto *image = result.added[i];
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(image->bigFileName(), names[i] + u".jpg"_s);
        EXPECT_EQ(image->thumbFileName(), names[i] + u"_s.jpg"_s);
        EXPECT_TRUE(JpegMarkers::looksLikeJpeg(bigBytes(image)));
        EXPECT_EQ(big(image).size(), QSize(800, 600));
        EXPECT_EQ(thumb(image).size(), QSize(150, 112));
        EXPECT_EQ(corners(big(image)), u"rgbb"_s);
        EXPECT_EQ(corners(thumb(image)), u"rgbb"_s);
    }
}

// The container's own rotation is applied once, even when the EXIF block says the same (as
// phones write it); a converter that left the orientation in EXIF alone is followed too.
TEST_F(PhonePhotos, HeifPhotosComeOutUpright)
{
    const QImage picture = markedPicture(320, 240);
    const QString exifOnly = makeJpeg(m_dir.path() + u"/exif6.jpg"_s, picture, JpegFixture{90, false, 6});
    struct Case { QString path; int degrees; };
    std::vector<Case> cases = {
        {makeHeifWithOrientation(photo(u"phone.heic"_s), picture, 6, 6), 90},
        {makeHeifWithOrientation(photo(u"container.heic"_s), picture, 8, 0), 270},
        {makeHeifWithOrientation(photo(u"upside.heic"_s), picture, 3, 3), 180},
        {makeHeif(exifOnly, photo(u"converted.heic"_s)), 90},
    };
    // Qt leaves a WebP's EXIF orientation alone.
    const QString webp = makePicture(photo(u"phone.webp"_s), picture, "webp");
    setTags(webp, {u"-Orientation#=6"_s});
    cases.push_back({webp, 90});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const AddImagesResult result = add({c.path});
        ASSERT_EQ(result.added.size(), 1);
        const QImage expected = turned(picture, c.degrees);
        EXPECT_EQ(big(result.added[0]).size(), expected.size());
        EXPECT_EQ(corners(big(result.added[0])), corners(expected));
    }
}

// Only a JPEG may be copied as it is: a phone's HEIC saved under a .jpg name is converted.
TEST_F(PhonePhotos, HeifNamedJpgIsConverted)
{
    const QString source = makeJpeg(m_dir.path() + u"/source.jpg"_s, markedPicture(320, 240));
    const QString heic = makeHeif(source, m_dir.path() + u"/real.heic"_s);
    const QString misnamed = writeFile(photo(u"misnamed.jpg"_s), readFile(heic));
    const AddImagesResult result = add({misnamed});
    ASSERT_EQ(result.added.size(), 1);
    EXPECT_TRUE(JpegMarkers::looksLikeJpeg(bigBytes(result.added[0])));
    EXPECT_EQ(big(result.added[0]).size(), QSize(320, 240));
}

TEST_F(PhonePhotos, DamagedHeifIsReportedAndNotAdded)
{
    const QString source = makeJpeg(m_dir.path() + u"/source.jpg"_s, markedPicture(320, 240));
    const QByteArray heic = readFile(makeHeif(source, m_dir.path() + u"/whole.heic"_s));
    const QString cut = writeFile(photo(u"cut.heic"_s), heic.left(heic.size() / 2));
    const AddImagesResult result = add({cut});
    EXPECT_TRUE(result.added.isEmpty());
    ASSERT_EQ(result.undecodable.size(), 1);
    EXPECT_FALSE(result.undecodable[0].reason.isEmpty());
}

// A Display P3 photo comes out with the sRGB colour its P3 colour is, not with its numbers
// taken as sRGB; a photo copied as it is keeps its profile.
TEST_F(PhonePhotos, ColourProfilesAreConvertedToSrgb)
{
    const QColor p3(200, 100, 50);
    const QColor expected = p3InSrgb(p3);
    ASSERT_GT(colourDistance(expected, p3), 12) << "the fixture's colour must tell converted from untagged";

    const QString taggedJpeg = makeJpeg(m_dir.path() + u"/p3-source.jpg"_s, displayP3Picture(1000, 800, p3), JpegFixture{100});
    ASSERT_TRUE(QImageReader(taggedJpeg).read().colorSpace().isValid());
    const QStringList paths = {
        makeJpeg(photo(u"scaled.jpg"_s), displayP3Picture(1000, 800, p3), JpegFixture{100}),
        makePicture(photo(u"png.png"_s), displayP3Picture(400, 300, p3), "png"),
        makeHeif(taggedJpeg, photo(u"icc.heic"_s)),
        makeAvifWithPrimaries(photo(u"nclx.avif"_s), plainPicture(400, 300, p3), 12),
    };
    const AddImagesResult result = add(paths);
    ASSERT_EQ(result.added.size(), paths.size());
    for (const AlbumPhoto *image : result.added) {
        SCOPED_TRACE(image->bigFileName().toStdString());
        EXPECT_LE(colourDistance(centre(big(image)), expected), 5) << centre(big(image)).name().toStdString();
        EXPECT_LE(colourDistance(centre(thumb(image)), expected), 5) << centre(thumb(image)).name().toStdString();
        // Untagged sRGB: nothing for a browser to convert a second time.
        EXPECT_FALSE(big(image).colorSpace().isValid());
    }

    const QString copied = makeJpeg(photo(u"copied.jpg"_s), displayP3Picture(400, 300, p3), JpegFixture{95});
    const AddImagesResult copy = add({copied});
    ASSERT_EQ(copy.added.size(), 1);
    EXPECT_EQ(bigBytes(copy.added[0]), readFile(copied));
    const QString images = publish();
    EXPECT_EQ(QImageReader(images + u"copied.jpg"_s).read().colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

// The caption is the photo's own description: XMP, then IPTC, then EXIF, passing over what
// cameras write there by themselves.
TEST_F(PhonePhotos, CaptionsComeFromThePhotosDescriptions)
{
    const QImage picture = markedPicture(320, 240);
    const struct { QString name; QStringList tags; QString caption; } cases[] = {
        {u"xmp.jpg"_s, {u"-XMP-dc:Description=Harbour at dawn"_s, u"-EXIF:ImageDescription=Other"_s}, u"Harbour at dawn"_s},
        {u"iptc.jpg"_s, {u"-IPTC:Caption-Abstract=Grandma's 80th"_s, u"-EXIF:ImageDescription=Other"_s}, u"Grandma's 80th"_s},
        {u"exif.jpg"_s, {u"-EXIF:ImageDescription=Ørsted Park, Copenhagen"_s}, u"Ørsted Park, Copenhagen"_s},
        {u"olympus.jpg"_s, {u"-EXIF:ImageDescription=OLYMPUS DIGITAL CAMERA         "_s}, QString()},
        {u"filler.jpg"_s, {u"-XMP-dc:Description=SONY DSC"_s, u"-EXIF:ImageDescription=Lake Bled"_s}, u"Lake Bled"_s},
        {u"none.jpg"_s, {u"-EXIF:Artist=Somebody"_s}, QString()},
    };
    QStringList paths;
    for (const auto &c : cases)
        paths.append(cameraJpeg(c.name, picture, c.tags));
    paths.append(makeHeif(paths.first(), photo(u"phone.heic"_s)));
    const AddImagesResult result = add(paths);
    ASSERT_EQ(result.added.size(), paths.size());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(result.added[qsizetype(i)]->caption(), cases[i].caption) << cases[i].name.toStdString();
    EXPECT_EQ(result.added.last()->caption(), u"Harbour at dawn"_s);

    // A gallery being opened has its captions from its own file.
    AddImagesOptions opening;
    opening.addFlow = false;
    EXPECT_EQ(add({paths.first()}, opening).added.first()->caption(), QString());
}

// Ordered by capture time: EXIF DateTimeOriginal, else the file's time; by name otherwise.
TEST_F(PhonePhotos, PhotosCanBeOrderedByCaptureTime)
{
    const QImage picture = markedPicture(320, 240);
    const QString a = cameraJpeg(u"a.jpg"_s, picture, {u"-DateTimeOriginal=2021:05:01 10:00:00"_s});
    const QString b = cameraJpeg(u"b.jpg"_s, picture, {u"-DateTimeOriginal=2019:05:01 10:00:00"_s});
    const QString c = cameraJpeg(u"c.jpg"_s, picture);
    QFile file(c);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();
    const QString dSource = cameraJpeg(u"d-source.jpg"_s, picture, {u"-DateTimeOriginal=2018:05:01 10:00:00"_s});
    const QString d = makeHeif(dSource, photo(u"d.heic"_s));
    QFile::remove(dSource);

    AddImagesOptions options;
    options.order = AddImagesOptions::Order::CaptureTime;
    QStringList order;
    for (const AlbumPhoto *image : add({a, b, c, d}, options).added)
        order.append(image->bigFileName());
    EXPECT_EQ(order, (QStringList{u"d.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"a.jpg"_s}));

    const QString site = m_dir.path() + u"/cli/g.xml"_s;
    ProcessResult run = runProgram(u"fotovia-cli"_s, {u"build"_s, photo(QString()), site, u"--order"_s, u"date"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray xml = readFile(site);
    const qsizetype positions[] = {xml.indexOf("images/d.jpg"), xml.indexOf("images/b.jpg"), xml.indexOf("images/c.jpg"),
                                   xml.indexOf("images/a.jpg")};
    EXPECT_TRUE(std::is_sorted(std::begin(positions), std::end(positions)) && positions[0] >= 0) << xml.toStdString();

    run = runProgram(u"fotovia-cli"_s, {u"build"_s, photo(QString()), site, u"--order"_s, u"size"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"unknown order 'size'"_s)) << run.err.toStdString();
}

// A photo copied as it is is published without its private metadata; its compressed picture
// stays bit for bit what it was, and its orientation, capture date, copyright and profile stay.
TEST_F(PhonePhotos, PrivateMetadataIsRemovedFromPublishedPhotos)
{
    const QStringList privateTags = {
        u"-GPSLatitude=48.8584"_s, u"-GPSLatitudeRef=N"_s, u"-GPSLongitude=2.2945"_s, u"-GPSLongitudeRef=E"_s,
        u"-SerialNumber=CAM-123456"_s, u"-LensSerialNumber=LENS-987"_s, u"-OwnerName=Jo Private"_s,
        u"-Artist=Jo Private"_s, u"-XMP-dc:Description=Our house"_s, u"-XMP-aux:SerialNumber=CAM-123456"_s,
        u"-IPTC:Caption-Abstract=Our house"_s, u"-Comment=Jo's camera"_s, u"-Make=Canon"_s, u"-Model=EOS"_s,
    };
    const QStringList keptTags = {u"-Orientation#=6"_s, u"-DateTimeOriginal=2024:07:14 09:30:00"_s, u"-Copyright=(c) Jo"_s};
    // Within the 800 x 600 bounds once turned upright: copied as it is.
    const QString original = makeJpeg(photo(u"house.jpg"_s), displayP3Picture(400, 300, QColor(90, 140, 200)), JpegFixture{92});
    setTags(original, privateTags + keptTags);
    // The phone's second picture behind the first, which carries metadata of its own.
    writeFile(original, readFile(original) + jpegBytes(markedPicture(40, 30)));
    const QString thumbSized = cameraJpeg(u"tiny.jpg"_s, markedPicture(150, 100), privateTags);
    const QString heic = makeHeif(original, photo(u"phone.heic"_s));
    // Scaled, so encoded anew: the decoder's copy of its comment must not be written back.
    const QString scaled = cameraJpeg(u"scaled.jpg"_s, markedPicture(1200, 900), privateTags);
    ASSERT_TRUE(exiv2Keys(original).contains(u"Exif.GPSInfo.GPSLatitude"_s));
    ASSERT_TRUE(exiv2Keys(heic).contains(u"Exif.GPSInfo.GPSLatitude"_s));

    const AddImagesResult result = add({original, thumbSized, heic, scaled});
    ASSERT_EQ(result.added.size(), 4);
    ASSERT_EQ(bigBytes(result.added[0]), readFile(original)); // the working copy is the photo itself
    QString images = publish();

    const QStringList published = {u"house.jpg"_s, u"house_s.jpg"_s, u"tiny.jpg"_s, u"tiny_s.jpg"_s, u"phone.jpg"_s, u"phone_s.jpg"_s,
                                    u"scaled.jpg"_s, u"scaled_s.jpg"_s};
    for (const QString &name : published) {
        SCOPED_TRACE(name.toStdString());
        const QStringList keys = exiv2Keys(images + name);
        for (const QString &key : keys) {
            EXPECT_FALSE(key.startsWith(u"Exif.GPSInfo."_s) || key.contains(u"SerialNumber"_s) || key.contains(u"Owner"_s)
                         || key.startsWith(u"Exif.Canon"_s) || key.contains(u"MakerNote"_s) || key == u"Exif.Image.Artist"_s
                         || key.startsWith(u"Xmp."_s) || key.startsWith(u"Iptc."_s) || key == u"Exif.Image.Make"_s)
                << key.toStdString();
        }
        EXPECT_FALSE(readFile(images + name).contains("Jo's camera"));
        EXPECT_FALSE(readFile(images + name).contains("CAM-123456"));
    }

    const QByteArray house = readFile(images + u"house.jpg"_s);
    EXPECT_EQ(scanData(house), scanData(readFile(original)));
    EXPECT_EQ(house.size(), house.indexOf(QByteArray("\xFF\xD9", 2), house.indexOf(QByteArray("\xFF\xDA", 2))) + 2)
        << "nothing may follow the picture";
    EXPECT_EQ(QImageReader(images + u"house.jpg"_s).read(), QImageReader(original).read());
    EXPECT_EQ(exiv2Value(images + u"house.jpg"_s, u"Exif.Image.Orientation"_s), u"6"_s);
    EXPECT_EQ(exiv2Value(images + u"house.jpg"_s, u"Exif.Photo.DateTimeOriginal"_s), u"2024:07:14 09:30:00"_s);
    EXPECT_EQ(exiv2Value(images + u"house.jpg"_s, u"Exif.Image.Copyright"_s), u"(c) Jo"_s);
    EXPECT_EQ(QImageReader(images + u"house.jpg"_s).read().colorSpace(), QColorSpace(QColorSpace::DisplayP3));

    // "Keep photo metadata": the copies are published exactly as they are.
    gallery->setKeepPhotoMetadata(true);
    QDir(m_dir.path() + u"/site"_s).removeRecursively();
    images = publish();
    EXPECT_EQ(readFile(images + u"house.jpg"_s), readFile(original));
    EXPECT_EQ(readFile(images + u"tiny_s.jpg"_s), readFile(thumbSized));
    EXPECT_TRUE(readFile(m_dir.path() + u"/site/g.xml"_s).contains("keepmetadata=\"t\""));
}

// A copyright that only the XMP or the IPTC holds stays, in the EXIF block.
TEST_F(PhonePhotos, CopyrightFromXmpOrIptcIsKept)
{
    const struct { QString name; QStringList tags; } cases[] = {
        {u"xmp.jpg"_s, {u"-XMP-dc:Rights=(c) Xmp Owner"_s, u"-GPSLatitude=1"_s, u"-GPSLatitudeRef=N"_s}},
        {u"iptc.jpg"_s, {u"-IPTC:CopyrightNotice=(c) Xmp Owner"_s, u"-EXIF:Orientation#=1"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = cameraJpeg(c.name, markedPicture(64, 48), c.tags);
        const QByteArray original = readFile(path);
        const QByteArray cleaned = PrivateMetadata::removeFromJpeg(original);
        ASSERT_FALSE(cleaned.isEmpty());
        EXPECT_EQ(scanData(cleaned), scanData(original));
        const QString published = writeFile(m_dir.path() + u"/published-"_s + c.name, cleaned);
        EXPECT_EQ(exiv2Value(published, u"Exif.Image.Copyright"_s), u"(c) Xmp Owner"_s);
        EXPECT_FALSE(exiv2Keys(published).join(u' ').contains(u"GPS"_s));
    }
}

TEST(PrivateMetadata, ProgressiveScansAndKeptSegmentsStayAsTheyAre)
{
    QImage picture = markedPicture(96, 64);
    picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    QByteArray jpeg = jpegBytes(picture, JpegFixture{85, true, 3});
    // Comments, a multi-picture index and a vendor segment go; so does what follows the end.
    const QByteArray extra = QByteArray("\xFF\xFE\x00\x07secret", 9) + QByteArray("\xFF\xE2\x00\x08MPF\0\0\0", 10)
        + QByteArray("\xFF\xEB\x00\x06" "abcd", 8);
    jpeg.insert(2, extra);
    jpeg += "trailing bytes";
    QString failure;
    const QByteArray cleaned = PrivateMetadata::removeFromJpeg(jpeg, &failure);
    ASSERT_FALSE(cleaned.isEmpty()) << failure.toStdString();
    EXPECT_EQ(scanData(cleaned), scanData(jpeg));
    EXPECT_TRUE(cleaned.endsWith(QByteArray("\xFF\xD9", 2)));
    for (const char *gone : {"secret", "MPF", "abcd"})
        EXPECT_FALSE(cleaned.contains(gone)) << gone;
    EXPECT_TRUE(cleaned.contains("ICC_PROFILE"));
    EXPECT_EQ(JpegMarkers::read(cleaned).exifOrientation, 3);
    EXPECT_TRUE(JpegMarkers::read(cleaned).isProgressive());
    EXPECT_EQ(QImage::fromData(cleaned), QImage::fromData(jpeg));
}

TEST(PrivateMetadata, IncompleteOrForeignFilesAreRefused)
{
    const QByteArray jpeg = jpegBytes(markedPicture(64, 48));
    const QByteArray cases[] = {jpeg.left(jpeg.size() / 2), jpeg.left(40), QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray()};
    for (const QByteArray &bytes : cases) {
        QString failure;
        EXPECT_TRUE(PrivateMetadata::removeFromJpeg(bytes, &failure).isEmpty());
        EXPECT_FALSE(failure.isEmpty());
    }
}

// The setting is written only when it is on, so that other galleries' files stay as they were.
TEST_F(PhonePhotos, KeepPhotoMetadataIsStoredOnlyWhenOn)
{
    EXPECT_FALSE(gallery->keepPhotoMetadata());
    EXPECT_FALSE(GalleryXmlWriter(*gallery).text().contains(u"keepmetadata"_s));
    gallery->setKeepPhotoMetadata(true);
    const QString text = GalleryXmlWriter(*gallery).text();
    EXPECT_TRUE(text.contains(u"keepmetadata=\"t\""_s));
    const QString path = writeFile(m_dir.path() + u"/kept.xml"_s, text.toUtf8());
    GalleryDocument opened;
    GalleryXmlReader(opened).load(path);
    EXPECT_TRUE(opened.keepPhotoMetadata());
}
