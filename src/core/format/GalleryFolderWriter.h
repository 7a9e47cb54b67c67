#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class GalleryDocument;

// Asks the user where to save: given the proposed path (folder + file name), returns the chosen
// path, or the empty text for Cancel.
using SaveFileChooser = std::function<QString(const QString &proposedPath)>;

// Saves a gallery as its output set in a folder: the gallery file, the HTML page, the player,
// the sounds and the images folder.
class GalleryFolderWriter
{
public:
    explicit GalleryFolderWriter(GalleryDocument &gallery) : m_gallery(gallery) {}

    // Asks chooser for the file and writes the gallery there; false when the user cancelled.
    // A gallery file or folder that cannot be written throws InOutError and leaves the previous
    // files intact. Files that could not be put beside it are listed by missingFiles() and sent
    // once with the gallery's imageFilesMissing().
    bool save(const SaveFileChooser &chooser);
    // Writes the output set without asking; a preview keeps published pictures it no longer
    // needs. Returns what could not be written (as missingFiles()).
    QStringList writeOutput(const QString &folder, const QString &baseName, bool forPreview);
    // What the last save or writeOutput could not put into the folder, one line each: a file
    // whose source is missing, or a file that could not be written, with the reason.
    const QStringList &missingFiles() const { return m_missing; }
    // The one message that names what a save left out.
    static QString missingFilesMessage(const QStringList &missing);
    // The page that shows the gallery of that name (its file without ".xml").
    QString htmlPage(const QString &galleryName) const;
    // The code to paste into a page: the gallery's container and the player; saves first when
    // the gallery has no name yet (empty when cancelled).
    QString htmlSnippet(const SaveFileChooser &chooser);
    // Rebuilds the gallery's upload lists, saving first when it is new or changed; the number
    // of files to upload.
    int collectUploadFiles(const SaveFileChooser &chooser);

    // folder + base name + extension; the file system judges whether it is too long.
    static QString buildOutputPath(const QString &folder, const QString &baseName, const QString &extension);

    // The container for the gallery's designed size and its file name, and the player script.
    static QString buildSnippet(const QString &width, const QString &height, const QString &galleryFile);
    // A page that holds only the snippet and hints the gallery file and its first photo (a name in
    // the images folder, or empty) to the browser.
    static QString buildPage(const QString &galleryName, const QString &firstPhoto, const QString &snippet);
    // A relative path as the player turns it into an address: %, # and ? are taken literally.
    static QString pageAddress(const QString &path);

private:
    QString snippet(const QString &galleryName) const;
    QString firstPhoto() const;
    void writeTextFile(const QString &path, const QString &text) const;
    void copyPlayer(const QString &folder, const QString &baseName);
    void copyMedia(const QString &folder, const QString &images);
    void copyInto(const QString &source, const QString &target, const QString &shownName);
    void publishPicture(const QString &source, const QString &target, const QString &shownName);
    void makeLargeCopies();
    void removeForgottenImages(const QString &folder, const QString &images);

    GalleryDocument &m_gallery;
    QStringList m_missing;
};
