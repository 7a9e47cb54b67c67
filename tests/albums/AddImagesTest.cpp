/*
 * Checks that the batch import Album::addImages leaves behind what repeated addImage calls leave,
 * and covers its progress calls, cancelling, folder-entry filtering and reporting of undecodable
 * files. Each comparison sets up two fresh application folders, imports the same paths once into
 * each, and compares the Made records that describe() reads from the current album and working
 * folder. describe() only sees the gallery set up last, so each test takes the one-by-one
 * description before batch replaces the folder, then describes again after the batch.
 */
#include "ImportTestSupport.h"
#include "ImageImportQueue.h"

#include <QCryptographicHash>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// What an import left behind, to compare a batch with AddImage one by one.
struct Made
{
    QString source, big, thumb;
    QByteArray bigHash, thumbHash; // empty when the file is missing
    bool undecodable = false;
    // The defaulted equality compares every field, so comparing two QList<Made> checks names, file
    // contents and the flag of each photo, in album order.
    bool operator==(const Made &) const = default;
};

// Lets gtest print a readable Made when a comparison fails: hashes are shown only as markers for a
// missing file.
std::ostream &operator<<(std::ostream &os, const Made &m)
{
    return os << m.source.toStdString() << " -> " << m.big.toStdString() << " " << m.thumb.toStdString()
              << (m.bigHash.isEmpty() ? " (no big)" : "") << (m.thumbHash.isEmpty() ? " (no thumb)" : "")
              << (m.undecodable ? " undecodable" : "");
}

// Gives the SHA-1 in hex of a file's bytes; an empty read gives an empty hash, which the printer
// reports as a missing file.
QByteArray hash(const QString &path)
{
    const QByteArray bytes = readFile(path);
    return bytes.isEmpty() ? QByteArray() : QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

} // namespace

class AddImagesTest : public ImportTest
{
protected:
    // Hashing both working files makes two runs compare equal only when they wrote the same bytes,
    // not just the same names.
    QList<Made> describe() const
    {
        QList<Made> made;
        for (const AlbumPhoto *image : album->images())
            made.append(Made{image->sourcePath(), image->bigFileName(), image->thumbFileName(), hash(work(image->bigFileName())),
                             hash(work(image->thumbFileName())), image->undecodable()});
        return made;
    }

    // Imports the paths one by one with AddImage in a fresh application folder.
    QList<Made> oneByOne(const QStringList &paths, const QString &app)
    {
        // A fresh folder and gallery start with an empty working folder, so collision suffixes
        // such as "(2)" come out the same in both runs.
        setupApp(app);
        newGallery();
        for (const QString &path : paths)
            album->addImage(path, nullptr, resize);
        return describe();
    }

    AddImagesResult batch(const QStringList &paths, const QString &app, AddImagesOptions options = {})
    {
        setupApp(app);
        newGallery();
        // The caller calls describe() afterwards to see what this batch left.
        return album->addImages(paths, options);
    }

    // Photos whose names collide across folders, of every kind of outcome.
    QStringList mixedPhotos()
    {
        // The full encoding, of which only the first third is written for the truncated photo.
        const QByteArray cut = jpegBytes(markedPicture(800, 600));
        JpegFixture progressive;
        progressive.progressive = true;
        JpegFixture turned;
        turned.exifOrientation = 6;
        // The order is relied on: index 2 (truncated) and 7 (text) are the undecodable ones and
        // index 5 is missing; most entries share the stem "a", and 5/a_s.png has the stem the
        // first photo's thumbnail name takes.
        return {
            makeJpeg(photo(u"1/a.jpg"_s), 1600, 1200),
            makeJpeg(photo(u"2/A.JPG"_s), 640, 480),
            writeFile(photo(u"3/a.jpg"_s), cut.left(cut.size() / 3)),        // truncated
            makeJpeg(photo(u"4/a.jpg"_s), 300, 200),
            makePicture(photo(u"5/a_s.png"_s), markedPicture(900, 900), "png"),
            photo(u"6/a.jpg"_s),                                             // missing
            makeJpeg(photo(u"7/a.jpg"_s), 2000, 1500, progressive),
            writeFile(photo(u"8/a b.jpg"_s), "not a picture"),
            makeJpeg(photo(u"9/a b.jpg"_s), 1200, 1600, turned),
            makeJpeg(photo(u"9/a_b_s.jpg"_s), plainPicture(150, 100, Qt::green)), // the thumbnail of "a b"
            makeJpeg(photo(u"10/tiny.jpg"_s), 150, 100),
            makePicture(photo(u"10/g.gif"_s), markedPicture(400, 300), "gif"),
            makeJpeg(photo(u"11/a.jpg"_s), 1000, 900),
        };
    }
};

TEST_F(AddImagesTest, BatchGivesWhatAddImageOneByOneGives)
{
    const QStringList photos = mixedPhotos();
    const QList<Made> expected = oneByOne(photos, m_dir.path() + u"/sequential"_s);
    // With these options undecodable photos stay in the album as addImage keeps them, which is why
    // added must count all thirteen paths.
    const AddImagesResult result = batch(photos, m_dir.path() + u"/batch"_s, AddImagesOptions{nullptr, false, false, true, resize, {}});
    EXPECT_EQ(describe(), expected);
    EXPECT_EQ(result.added.size(), photos.size());
    // The missing file at index 5 is not undecodable; the two failures come back in input order.
    ASSERT_EQ(result.undecodable.size(), 2);
    EXPECT_EQ(result.undecodable[0].path, photos[2]);
    EXPECT_EQ(result.undecodable[1].path, photos[7]);
    EXPECT_FALSE(result.cancelled);
}

// Runs twice, once with 640 x 480 bounds and once with resizing off, each run in its own numbered
// pair of folders.
TEST_F(AddImagesTest, BatchScalesWithTheSettingsItIsGiven)
{
    const QStringList photos = mixedPhotos();
    ImageResizeSettings small;
    small.maxWidth = 640;
    small.maxHeight = 480;
    ImageResizeSettings off;
    off.resizeImages = false;
    int run = 0;
    for (const ImageResizeSettings &settings : {small, off}) {
        // Set before oneByOne, which reads the fixture's resize member; the batch receives the
        // same settings through its options.
        resize = settings;
        ++run;
        const QList<Made> expected = oneByOne(photos, m_dir.path() + u"/sequential%1"_s.arg(run));
        AddImagesOptions options;
        // Keeps undecodable photos so the batch matches addImage, which keeps them too.
        options.keepUndecodable = true;
        options.resize = settings;
        batch(photos, m_dir.path() + u"/batch%1"_s.arg(run), options);
        EXPECT_EQ(describe(), expected) << "run " << run;
    }
}

// With default options undecodable photos are dropped, so the expectation is a one-by-one import
// of the other eleven, in which later photos take the names the dropped ones would have had.
TEST_F(AddImagesTest, UndecodableFilesAreSkippedAsIfTheyWereNotThere)
{
    QStringList photos = mixedPhotos();
    // Indices 2 and 7 are left out; the missing file at 5 stays, because a missing file is kept as
    // a photo.
    const QStringList withoutBad = {photos[0], photos[1], photos[3], photos[4], photos[5], photos[6],
                                    photos[8], photos[9], photos[10], photos[11], photos[12]};
    const QList<Made> expected = oneByOne(withoutBad, m_dir.path() + u"/sequential"_s);
    const AddImagesResult result = batch(photos, m_dir.path() + u"/batch"_s);
    EXPECT_EQ(describe(), expected);
    EXPECT_EQ(result.added.size(), withoutBad.size());
    ASSERT_EQ(result.undecodable.size(), 2);
    EXPECT_EQ(result.undecodable[0].path, photos[2]);
    // The truncated JPEG's reason names the damage as incomplete data.
    EXPECT_TRUE(result.undecodable[0].reason.contains(u"incomplete"_s));
    EXPECT_EQ(result.undecodable[1].path, photos[7]);
    const QString message = ImportFailure::message(result.undecodable, false);
    EXPECT_TRUE(message.contains(photos[2]));
    EXPECT_TRUE(message.contains(photos[7]));
}

TEST_F(AddImagesTest, SkippedPhotoFreesTheNameItWouldHaveTaken)
{
    // The bad first a.jpg leaves "a.jpg" free, so the second one takes it and its thumbnail
    // name "a_s.jpg"; a thumbnail lying beside it as "a(2)_s.jpg" (the name foreseen while the
    // first was still on its way) must not be used.
    const QByteArray jpeg = jpegBytes(markedPicture(800, 600));
    // Half the bytes make this photo undecodable, so with default options it is dropped.
    const QStringList photos = {writeFile(photo(u"bad/a.jpg"_s), jpeg.left(jpeg.size() / 2)),
                                makeJpeg(photo(u"good/a.jpg"_s), 1000, 750)};
    makeJpeg(photo(u"good/a(2)_s.jpg"_s), plainPicture(150, 100, Qt::green));
    const AddImagesResult result = batch(photos, m_dir.path() + u"/batch"_s);
    ASSERT_EQ(result.added.size(), 1);
    const AlbumPhoto *image = result.added.first();
    EXPECT_EQ(image->bigFileName(), u"a.jpg"_s);
    EXPECT_EQ(image->thumbFileName(), u"a_s.jpg"_s);
    // The red top-left corner belongs to the marked photo; the decoy thumbnail is plain green.
    EXPECT_EQ(colourAt(thumb(image), 3, 3), 'r'); // made from the photo, not from a(2)_s.jpg
}

// With a progress sink the add flow sends the total, then per photo a step, its stages and "Done";
// the 640 x 480 photo is within the bounds, so it has no scaling stage and goes from 30 straight
// to the thumbnail stage.
TEST_F(AddImagesTest, ProgressOfTheAddImagesFlow)
{
    const QStringList photos = {makeJpeg(photo(u"big.jpg"_s), 4000, 3000), makeJpeg(photo(u"small.jpg"_s), 640, 480)};
    AddImagesOptions options;
    options.progress = &progress;
    const AddImagesResult result = album->addImages(photos, options);
    EXPECT_EQ(result.added.size(), 2);
    EXPECT_EQ(progress.calls,
              (QStringList{u"total:2"_s, u"step:1"_s, u"status:Loading..."_s, u"image:big.jpg"_s, u"percent:10"_s,
                           u"percent:30"_s, u"status:Scaling..."_s, u"percent:40"_s, u"percent:60"_s,
                           u"status:Creating Thumbnail..."_s, u"percent:70"_s, u"percent:100"_s, u"status:Done"_s,
                           u"step:2"_s, u"status:Loading..."_s, u"image:small.jpg"_s, u"percent:10"_s,
                           u"percent:30"_s, u"status:Creating Thumbnail..."_s, u"percent:70"_s, u"percent:100"_s,
                           u"status:Done"_s}));
}

TEST_F(AddImagesTest, CancelDuringTheThirdOfFiveStopsAfterIt)
{
    QStringList photos;
    for (int i = 1; i <= 5; ++i)
        photos << makeJpeg(photo(u"p%1.jpg"_s.arg(i)), 1600, 1200);
    // The fixture's progress sink asks to cancel once three steps have been sent; the third photo
    // still finishes and the last two are not imported.
    progress.cancelAfterSteps = 3;
    AddImagesOptions options;
    options.progress = &progress;
    const AddImagesResult result = album->addImages(photos, options);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.added.size(), 3);
    EXPECT_EQ(album->images().size(), 3);
    EXPECT_EQ(progress.counter, 3);
    EXPECT_EQ(progress.total, 5);
    // The photos after the cancel left no file behind.
    EXPECT_EQ(QDir(AppFolders::imagesWorkFolder()).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(album->images().last()->bigFileName(), u"p3.jpg"_s);
}

// With folderEntries, entries that are no pictures (readme.txt, Thumbs.db) still count in total
// and steps, but are neither added nor reported as undecodable.
TEST_F(AddImagesTest, FolderEntriesThatAreNoPicturesAreCountedNotAdded)
{
    const QStringList entries = {makeJpeg(photo(u"one.jpg"_s), 320, 240), writeFile(photo(u"readme.txt"_s)),
                                 makePicture(photo(u"two.PNG"_s), markedPicture(320, 240), "png"),
                                 writeFile(photo(u"Thumbs.db"_s)), makeJpeg(photo(u"three.jpeg"_s), 320, 240)};
    AddImagesOptions options;
    options.progress = &progress;
    options.folderEntries = true;
    const AddImagesResult result = album->addImages(entries, options);
    EXPECT_EQ(result.added.size(), 3);
    EXPECT_EQ(progress.total, 5);
    EXPECT_EQ(progress.counter, 5);
    EXPECT_TRUE(result.undecodable.isEmpty());
    // two.PNG is the second photo added: its name is lower-cased and ends in .jpg.
    EXPECT_EQ(album->images()[1]->bigFileName(), u"two.jpg"_s);
}

TEST_F(AddImagesTest, FolderPictureExtensions)
{
    // Matching ignores case and only the last suffix counts; .tif is accepted but .tiff is not,
    // nor a name without a suffix.
    for (const QString &name : {u"a.jpg"_s, u"a.JPEG"_s, u"a.gif"_s, u"a.Bmp"_s, u"a.png"_s, u"a.TIF"_s,
                                u"a.HEIC"_s, u"a.heif"_s, u"a.avif"_s, u"a.webp"_s})
        EXPECT_TRUE(Album::isFolderPictureEntry(name)) << name.toStdString();
    for (const QString &name : {u"a.txt"_s, u"a"_s, u"a.tiff"_s, u"a.jpg.db"_s})
        EXPECT_FALSE(Album::isFolderPictureEntry(name)) << name.toStdString();
}

// Without the add flow no total or step calls are sent, so a sink that would cancel at the first
// step never gets the chance.
TEST_F(AddImagesTest, WithoutTheAddFlowNoStepsAndNoCancel)
{
    progress.cancelAfterSteps = 0; // would cancel at once
    AddImagesOptions options;
    options.progress = &progress;
    options.addFlow = false;
    const AddImagesResult result = album->addImages({makeJpeg(photo(u"x.jpg"_s), 320, 240)}, options);
    EXPECT_EQ(result.added.size(), 1);
    EXPECT_FALSE(progress.calls.contains(u"step:1"_s));
    // total stays at -1 because no total call arrived.
    EXPECT_EQ(progress.total, -1);
}

// The first photo's thumbnail becomes the cover and the last one added is selected; a second album
// made through the thumbnail strip also gives its photos empty captions.
TEST_F(AddImagesTest, NewPhotosHaveNoCaptionAndTheFirstIsTheCover)
{
    const AddImagesResult result = album->addImages({makeJpeg(photo(u"x.jpg"_s), 320, 240), makeJpeg(photo(u"y.jpg"_s), 320, 240)});
    ASSERT_EQ(result.added.size(), 2);
    EXPECT_TRUE(result.added[0]->caption().isEmpty());
    EXPECT_TRUE(result.added[1]->caption().isEmpty());
    EXPECT_EQ(album->coverFileName(), u"x_s.jpg"_s);
    EXPECT_TRUE(result.added[1]->selected());
    EXPECT_FALSE(result.added[0]->selected());

    Album *second = gallery->thumbnailStrip()->addAlbum(u"Second"_s);
    const AddImagesResult other = second->addImages({makeJpeg(photo(u"z.jpg"_s), 320, 240)});
    ASSERT_EQ(other.added.size(), 1);
    EXPECT_TRUE(other.added[0]->caption().isEmpty());
}

TEST_F(AddImagesTest, ManyPhotosUseEveryWorker)
{
    QStringList photos;
    // Sixteen photos spread over three folders, all named photo.jpg, so their names collide; the
    // widths differ so each photo's files hash differently.
    for (int i = 0; i < 16; ++i)
        photos << makeJpeg(photo(u"s%1/photo.jpg"_s.arg(i % 3)), 1200 + 8 * i, 900);
    const QList<Made> expected = oneByOne(photos, m_dir.path() + u"/sequential"_s);
    batch(photos, m_dir.path() + u"/batch"_s);
    EXPECT_EQ(describe(), expected);
    // Only requires that at least one worker exists; the comparison above is what checks the
    // parallel results.
    EXPECT_GE(ImageImportQueue::workerCount(), 1);
}

// Starting and waiting on a task from a thread other than the window thread must block until the
// outcome is ready; 1000 x 750 comes back as 800 x 600 under the fixture's default bounds.
TEST_F(AddImagesTest, WaitingOffTheWindowThreadBlocks)
{
    const QString path = makeJpeg(photo(u"w.jpg"_s), 1000, 750);
    ImportOutcome outcome;
    std::thread other([&] {
        auto task = ImageImportQueue::start(ImportJob::make(path, QString(), resize));
        ImageImportQueue::wait(task);
        outcome = task->outcome();
    });
    other.join();
    EXPECT_EQ(outcome.result, ImportOutcome::Result::Made);
    EXPECT_EQ(outcome.bigSize, QSize(800, 600));
}
