#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

class GalleryDocument;
class ImageResizeSettings;

// fotovia-cli: builds and converts galleries from scripts. Works in a private working folder
// of its own, so it never disturbs a running designer.
class CliCommands
{
public:
    CliCommands(QTextStream &out, QTextStream &err);

    // Runs one command line (program name excluded); returns the exit status.
    int run(const QString &appFolder, const QStringList &arguments);

private:
    int help(const QString &command);
    int fail(const QString &message);
    bool prepareWorkFolder(const QString &appFolder);
    int saveAs(GalleryDocument &gallery, const QString &path);
    // Loads a gallery file; 0, or the exit status of a failure already reported.
    int open(GalleryDocument &gallery, const QString &path);
    static bool applySize(const QString &size, ImageResizeSettings &settings);
    int newGallery(const QStringList &arguments);
    int build(const QStringList &arguments);
    int resave(const QStringList &arguments);
    int info(const QStringList &arguments);
    int render(const QStringList &arguments);

    // The exit status of a command that was done, but not completely (see the help).
    static constexpr int Incomplete = 2;
    // build: the gallery was saved, but some photos could not be read and were left out.
    static constexpr int PhotosLeftOut = 3;
    // Makes the folder a gallery file goes to and tries writing there; why not, or the empty text.
    static QString prepareOutputFolder(const QString &galleryFile);
    // Set when the gallery that was read named files that were left out.
    bool m_incomplete = false;

    // The tool's own working folder, removed when it ends.
    QTemporaryDir m_work;

    QTextStream &m_out;
    QTextStream &m_err;
};
