// Opens arbitrary bytes as a gallery file, as the designer and fotovia-cli do, in a private
// application folder.

#include "AppFolders.h"
#include "GalleryDocument.h"
#include "GalleryXmlReader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir *appFolder = nullptr;

} // namespace

// Qt's warnings about the odd values of each input would cost more than the load itself.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(dropMessage);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    appFolder = new QTemporaryDir;
    AppFolders::setup(appFolder->path());
    // A few real photos for the albums to name: images/p.jpg and its thumbnail, images/q.png.
    const QString images = appFolder->path() + QStringLiteral("/gallery/images/");
    QDir().mkpath(images);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(images + QStringLiteral("p.jpg")) || !picture.scaled(32, 24).save(images + QStringLiteral("p_s.jpg"))
        || !picture.save(images + QStringLiteral("q.png")))
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = appFolder->path() + QStringLiteral("/gallery/input.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        __builtin_trap();
    file.close();
    GalleryDocument gallery;
    GalleryXmlReader(gallery).load(path);
    return 0;
}
