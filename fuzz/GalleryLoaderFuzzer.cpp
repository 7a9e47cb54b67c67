// Opens arbitrary bytes as a gallery file, as the designer and fotovia-cli do, in a private
// application folder.

#include "AppFolders.h"
#include "GalleryDocument.h"
#include "GalleryXmlReader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir *appFolder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    appFolder = new QTemporaryDir;
    AppFolders::setup(appFolder->path());
    QDir().mkpath(appFolder->path() + QStringLiteral("/gallery"));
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
