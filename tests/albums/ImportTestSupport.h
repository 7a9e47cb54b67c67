/*
 * Shared fixture for the import tests. RecordingProgress stands in for the progress display: it
 * logs each call as text so tests can compare the sequence, and it can act as if Cancel were
 * pressed at a chosen step. ImportTest gives each test a temporary directory holding its own
 * application folder, a new gallery whose first album receives imports, and helpers that turn an
 * AlbumPhoto's file names into paths, images and bytes in the images work folder.
 */
#pragma once

#include "PhotoFixtures.h"
#include "Album.h"
#include "AlbumPhoto.h"
#include "ImageResizeSettings.h"
#include "ImportProgress.h"
#include "AppFolders.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Records every progress call as text ("status:Loading...", "image:a.jpg", "percent:10", ...).
class RecordingProgress : public ImportProgress
{
public:
    QStringList calls;
    int total = -1;
    int counter = 0;
    int cancelAfterSteps = -1; // Cancel "pressed" while the file of that step imports

    // Resets the step counter, so cancelAfterSteps counts from the latest setTotal call.
    void setTotal(int count) override { total = count; counter = 0; calls << QStringLiteral("total:%1").arg(count); }
    void step() override { ++counter; calls << QStringLiteral("step:%1").arg(counter); }
    // Never true at the default of -1. With 2, it turns true once the second step has been counted
    // and stays true.
    bool cancelled() const override { return cancelAfterSteps >= 0 && counter >= cancelAfterSteps; }
    void setStatus(const QString &text) override { calls << QStringLiteral("status:") + text; }
    void setCurrentImage(const QString &name) override { calls << QStringLiteral("image:") + name; }
    void setPercent(int percent) override { calls << QStringLiteral("percent:%1").arg(percent); }

    QStringList import() const // the calls without those of the add-images flow
    {
        QStringList import;
        for (const QString &call : calls)
            if (!call.startsWith(QStringLiteral("step:")) && !call.startsWith(QStringLiteral("total:")))
                import << call;
        return import;
    }
};

// A new gallery with its first album, its own application folder and a folder for photos.
class ImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application folder is set up inside the temporary directory before the gallery is
        // created, so each test gets its own.
        setupApp(m_dir.path() + QStringLiteral("/app"));
        newGallery();
    }

    // AppFolders::Setup in a fresh application folder.
    static void setupApp(const QString &app)
    {
        QDir().mkpath(app);
        AppFolders::setup(app);
    }

    void newGallery()
    {
        // Replacing the unique_ptr destroys any previous gallery, which is why album is read again
        // here. A test that calls newGallery a second time must drop any pointers into the old
        // gallery.
        gallery = std::make_unique<GalleryDocument>();
        gallery->resetAsNewGallery();
        album = gallery->thumbnailStrip()->albums().first();
    }

    QString photo(const QString &name) const { return m_dir.path() + QStringLiteral("/photos/") + name; }
    // The name is appended to imagesWorkFolder() directly, and no separator is added here.
    QString work(const QString &name) const { return AppFolders::imagesWorkFolder() + name; }
    QImage big(const AlbumPhoto *image) const { return QImage(work(image->bigFileName())); }
    QImage thumb(const AlbumPhoto *image) const { return QImage(work(image->thumbFileName())); }
    QByteArray bigBytes(const AlbumPhoto *image) const { return readFile(work(image->bigFileName())); }
    QByteArray thumbBytes(const AlbumPhoto *image) const { return readFile(work(image->thumbFileName())); }
    bool hasFiles(const AlbumPhoto *image) const
    {
        // True only when both the big image and the thumbnail exist as regular files.
        return QFileInfo(work(image->bigFileName())).isFile() && QFileInfo(work(image->thumbFileName())).isFile();
    }

    // Declared first so it is destroyed last: the gallery is destroyed before the temporary
    // directory is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<GalleryDocument> gallery;
    Album *album = nullptr;
    RecordingProgress progress;
    ImageResizeSettings resize; // resizing on, 800 x 600
};
