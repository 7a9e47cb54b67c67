/*
 * Test helpers for the upload tests: a gallery folder written to disk, a recorder of the
 * uploader's signals, and a profile for the local test servers. GalleryFolder writes every listed
 * file with contents made from its name, so a test can compare what reached the server with
 * fileContent or imageContent of the same name. Recorder must be built before the upload starts,
 * since it only sees signals emitted after its connections are made. Its checks then work on what
 * was collected: matching filters log lines, and progressAdvancedToTheEnd checks the recorded
 * progress.
 */
#include "UploadTestSupport.h"

#include "support/TestSupport.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// The names include a space and thumbnail/photo pairs ending in "_t"; the images go into an
// "images" subfolder.
GalleryFolder::GalleryFolder()
    : files{u"myalbum.swf"_s, u"myalbum.html"_s, u"myalbum.xml"_s, u"back.jpg"_s, u"default.mp3"_s},
      images{u"cover.jpg"_s, u"IMG 1_t.jpg"_s, u"IMG 1.jpg"_s, u"b_t.jpg"_s, u"b.jpg"_s}
{
    for (const QString &f : files)
        writeFile(dir.path() + u'/' + f, fileContent(f));
    for (const QString &f : images)
        writeFile(dir.path() + u"/images/"_s + f, imageContent(f));
}

Recorder::Recorder(GalleryUploader &u)
{
    // A cleared log empties the list, so log only holds lines since the uploader last cleared it.
    QObject::connect(&u, &GalleryUploader::logCleared, [this] { log.clear(); });
    QObject::connect(&u, &GalleryUploader::logLine, [this](const QString &t, int) { log.append(t); });
    QObject::connect(&u, &GalleryUploader::statusText, [this](const QString &t) { status.append(t); });
    QObject::connect(&u, &GalleryUploader::loginFailed, [this] { ++loginFailed; });
    QObject::connect(&u, &GalleryUploader::siteNotFound, [this] { ++siteNotFound; });
    // Each progress signal is kept as one snapshot, in the order they came.
    QObject::connect(&u, &GalleryUploader::uploadProgress, [this](int fd, int ft, qint64 bd, qint64 bt) {
        progress.append({fd, ft, bd, bt});
    });
}

bool Recorder::progressAdvancedToTheEnd() const
{
    if (progress.isEmpty())
        return false;
    // The starting point is zero done with the first snapshot's totals, so every snapshot must
    // keep those totals. For example (0/3, 0/900), (2/3, 600/900), (3/3, 900/900) passes, while a
    // drop from 2 to 1 done, a changed total, or an end at 2/3 fails.
    Progress previous{0, progress.first().filesTotal, 0, progress.first().bytesTotal};
    for (const Progress &p : progress) {
        if (p.filesTotal != previous.filesTotal || p.bytesTotal != previous.bytesTotal
            || p.filesDone < previous.filesDone || p.bytesDone < previous.bytesDone
            || p.filesDone > p.filesTotal || p.bytesDone > p.bytesTotal)
            return false;
        previous = p;
    }
    // Moving forward is not enough: the last snapshot must also be full.
    return previous.filesDone == previous.filesTotal && previous.bytesDone == previous.bytesTotal;
}

QStringList Recorder::matching(const QString &prefix) const
{
    QStringList out;
    // A line may start with the tag of the connection that sent it: "[2] UPLOADING: ...".
    static const QRegularExpression tag(u"^\\[\\d\\] "_s);
    for (const QString &l : log) {
        if (l.startsWith(prefix))
            out.append(l.mid(prefix.size()));
        else if (const auto m = tag.match(l); m.hasMatch() && l.mid(m.capturedLength()).startsWith(prefix))
            out.append(l.mid(m.capturedLength() + prefix.size()));
    }
    return out;
}

ServerProfile testProfile(int port, int protocol)
{
    ServerProfile p = ServerProfile::makeNew(u"Test Site"_s, u"127.0.0.1"_s, u"tester"_s, u"secret"_s, {}, false, true);
    p.port = port;
    p.protocol = protocol;
    // A 20-second time-out keeps a stuck test from waiting on the longer default.
    p.timeout = 20;
    return p;
}

QStringList sorted(QStringList l)
{
    // Takes the list by value and sorts that copy, so callers can compare file lists without
    // regard to order.
    l.sort();
    return l;
}
