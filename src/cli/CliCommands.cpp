/*
 * Runs one fotovia-cli command line. run answers help requests first. It then looks the command up
 * in a table of member pointers or hands it to PublishCommands. Only for a known command does it
 * make the private working folder that AppFolders::assign binds before the command works. Commands
 * that read a gallery go through open, which reports what the load left out and sets m_incomplete;
 * saveAs writes the gallery folder and turns missing files or that flag into status 2. Every error
 * ends in fail, which prints one line and yields status 1, and run's handlers turn any exception
 * into the same.
 */
#include "CliCommands.h"
#include "ComponentRenderer.h"
#include "GalleryFolderWriter.h"
#include "GalleryXmlReader.h"

#include "AppFolders.h"
#include "Errors.h"
#include "Utils.h"
#include "Album.h"
#include "ImageResizeSettings.h"
#include "ImportProgress.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"
#include "GalleryXmlText.h"
#include "PublishCommands.h"
#include "StopSignals.h"

#include <QDir>
#include <QTemporaryFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The exit statuses described here are the values of Incomplete, PhotosLeftOut and build's 128
// plus the signal number; a change to one must be made in both places.
const char *const GeneralHelp =
    "Usage: fotovia-cli [--app-folder DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "Builds Fotovia galleries from scripts.\n"
    "\n"
    "Commands:\n"
    "  new GALLERY.xml  Make a new gallery, as the designer's New command does, and\n"
    "                   save it as GALLERY.xml.\n"
    "  build PHOTOS_DIR GALLERY.xml [--size WxH|none] [--album NAME] [--order name|date]\n"
    "                   Make a new gallery whose first album holds the pictures of\n"
    "                   PHOTOS_DIR, and save it as GALLERY.xml.\n"
    "  resave IN.xml OUT.xml\n"
    "                   Open a gallery and save it as OUT.xml.\n"
    "  info GALLERY.xml Print a gallery's size and its albums.\n"
    "  render GALLERY.xml PICTURE.png\n"
    "                   Draw the gallery as the designer's canvas shows it.\n"
    "  profiles [add]   List the stored server profiles, or add one.\n"
    "  upload GALLERY.xml --profile NAME\n"
    "                   Upload a saved gallery to a profile's server.\n"
    "  help [COMMAND]   Show this help, or the help of one command.\n"
    "\n"
    "Options:\n"
    "  --app-folder DIR  Fotovia's application folder (the player, the default sounds).\n"
    "                    Default: the folder of this program.\n"
    "  --help            Show help; after a command, that command's help.\n"
    "\n"
    "Exit status:\n"
    "  0  everything was done\n"
    "  1  the command failed (wrong arguments, a file that cannot be read or written,\n"
    "     a failed upload); the reason is on standard error\n"
    "  2  the gallery was saved or read, but not completely: standard error names the\n"
    "     files that could not be written or that the gallery file names outside its\n"
    "     folder\n"
    "  3  build: the gallery was saved without the photos that could not be read, which\n"
    "     standard error names\n";

const char *const NewHelp =
    "Usage: fotovia-cli new GALLERY.xml\n"
    "\n"
    "Makes a new gallery exactly as the designer's New command does (default layout, one\n"
    "album \"My Images\", the default sounds) and saves it as GALLERY.xml: the gallery file,\n"
    "its page, the player, the sounds and the images folder.\n";

const char *const BuildHelp =
    "Usage: fotovia-cli build PHOTOS_DIR GALLERY.xml [--size WxH|none] [--album NAME]\n"
    "                                                [--order name|date]\n"
    "\n"
    "Makes a new gallery whose first album holds every picture of PHOTOS_DIR (.jpg, .jpeg,\n"
    ".gif, .bmp, .png, .tif, .tiff, .heic, .heif, .avif, .webp; sub-folders are not read) and\n"
    "saves it as GALLERY.xml, making its folder when it is missing. Progress goes to standard\n"
    "error. Pictures that cannot be read are left out and named; the exit status is then 3.\n"
    "Each photo's caption is its own description, when its metadata has one.\n"
    "\n"
    "  --size WxH    bound for the big images: 640x480, 800x600 (default), 1024x768,\n"
    "                1152x864, 1280x800 or 1440x900; \"none\" keeps their size\n"
    "  --album NAME  name of the album (default \"My Images\")\n"
    "  --order name  photos in the natural order of their names (default)\n"
    "  --order date  photos in the order they were taken (EXIF DateTimeOriginal, else\n"
    "                the file's time)\n"
    "\n"
    "Ctrl-C, SIGTERM or SIGHUP stop the build after the photo being read: nothing is saved,\n"
    "the working copies are removed and the exit status is 128 + the signal's number.\n";

const char *const ResaveHelp =
    "Usage: fotovia-cli resave IN.xml OUT.xml\n"
    "\n"
    "Opens the gallery IN.xml (its photos are read from its images folder) and saves it as\n"
    "OUT.xml, with its page, player, sounds and images folder.\n";

const char *const InfoHelp =
    "Usage: fotovia-cli info GALLERY.xml\n"
    "\n"
    "Prints the gallery's size and, for each album, its name and number of images.\n";

const char *const RenderHelp =
    "Usage: fotovia-cli render GALLERY.xml PICTURE.png\n"
    "\n"
    "Opens the gallery and draws it as the designer's canvas shows it, at its own size, with the\n"
    "first album's first photo in the image display; writes the picture as PNG.\n";

// These are the accepted --size values, also listed in build's error message. applySize splits
// every entry but "none" at 'x' and reads both halves as integers, so a new entry must keep the
// WIDTHxHEIGHT form.
const QStringList SizeEntries = {u"640x480"_s, u"800x600"_s, u"1024x768"_s, u"1152x864"_s,
                                 u"1280x800"_s, u"1440x900"_s, u"none"_s};

// The extension is lowercased before the lookup, so "IMG_1.JPG" counts as a picture, while the
// list itself must stay in lower case.
bool isPictureName(const QString &name)
{
    // Built once, on the first call.
    static const QStringList extensions = {u".jpg"_s, u".jpeg"_s, u".gif"_s,  u".bmp"_s,  u".png"_s,  u".tif"_s,
                                           u".tiff"_s, u".heic"_s, u".heif"_s, u".avif"_s, u".webp"_s};
    return extensions.contains(fileExtension(name).toLower());
}

// Prints "[i/n] name" on standard error as each photo of a build is taken in.
class BuildProgress : public ImportProgress
{
public:
    // Holds a reference to the error stream, which must outlive the progress object; build keeps
    // both in its own scope.
    explicit BuildProgress(QTextStream &err) : m_err(err) {}
    void setTotal(int count) override { m_total = count; }
    void step() override { ++m_step; }
    // Polls the stop flag, which gives addImages a way to end after the photo being read when
    // Ctrl-C, SIGTERM or SIGHUP arrives.
    bool cancelled() const override { return StopSignals::received() != 0; }
    void setCurrentImage(const QString &name) override
    {
        // Prints the step count as it stands when the name arrives, so whether the first line
        // reads [0/n] or [1/n] depends on the order in which addImages calls step and
        // setCurrentImage.
        m_err << "[" << m_step << "/" << m_total << "] " << name << "\n";
        // Flushed on every line, so progress shows at once even when the stream buffers.
        m_err.flush();
    }

private:
    QTextStream &m_err;
    int m_total = 0;
    int m_step = 0;
};

} // namespace

// Both streams are held by reference and must outlive this object.
CliCommands::CliCommands(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

// Returns 1 so that a command can end with return fail(...).
int CliCommands::fail(const QString &message)
{
    m_err << "fotovia-cli: " << message << "\n";
    m_err.flush();
    return 1;
}

int CliCommands::help(const QString &command)
{
    // Picks the help text of the commands handled here; it is nullptr for any other name.
    const char *text = command == u"new"_s ? NewHelp
        : command == u"build"_s            ? BuildHelp
        : command == u"resave"_s           ? ResaveHelp
        : command == u"info"_s             ? InfoHelp
        : command == u"render"_s           ? RenderHelp
                                           : nullptr;
    // Publish commands are asked first, so profiles and upload get their own help rather than the
    // general text.
    if (PublishCommands::handles(command)) {
        m_out << PublishCommands::help(command);
        m_out.flush();
        return 0;
    }
    if (text) {
        m_out << text;
        m_out.flush();
        return 0;
    }
    // An empty name or help itself shows the general help; any other unknown name is an error with
    // status 1, even though it came as a help request.
    if (!command.isEmpty() && command != u"help"_s)
        return fail(u"unknown command '%1'; see fotovia-cli --help"_s.arg(command));
    m_out << GeneralHelp;
    m_out.flush();
    return 0;
}

bool CliCommands::prepareWorkFolder(const QString &appFolder)
{
    // Fails when the temporary folder could not be made or its images subfolder cannot be created;
    // AppFolders::assign is reached only with both in place.
    if (!m_work.isValid() || !QDir().mkdir(m_work.path() + u"/images"_s))
        return false;
    AppFolders::assign(appFolder, m_work.path());
    return true;
}

// Unlike build's prepareOutputFolder, the target's folder must already exist here.
int CliCommands::saveAs(GalleryDocument &gallery, const QString &path)
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return fail(u"the folder of %1 does not exist"_s.arg(path));
    GalleryFolderWriter writer(gallery);
    // The writer asks for the file name through this callback; whatever it is passed, the answer
    // is the absolute path of the target.
    writer.save([&](const QString &) { return target.absoluteFilePath(); });
    // Missing files give status 2 on their own; otherwise the status carries any incompleteness
    // found earlier by open.
    if (!writer.missingFiles().isEmpty()) {
        m_err << "fotovia-cli: " << GalleryFolderWriter::missingFilesMessage(writer.missingFiles()) << "\n";
        m_err.flush();
        return Incomplete;
    }
    return m_incomplete ? Incomplete : 0;
}

int CliCommands::newGallery(const QStringList &arguments)
{
    if (arguments.size() != 1)
        return fail(u"new needs one argument, the gallery file; see fotovia-cli help new"_s);
    GalleryDocument gallery;
    // Starts from the same state as the designer's New command, then saves it straight away.
    gallery.resetAsNewGallery();
    return saveAs(gallery, arguments.first());
}

bool CliCommands::applySize(const QString &size, ImageResizeSettings &settings)
{
    // Expects lower-case input: build lowercases the option, so "1024X768" and "None" are accepted
    // too.
    if (!SizeEntries.contains(size))
        return false;
    if (size == u"none"_s) {
        // Only the switch is turned off; maxWidth and maxHeight keep whatever they held.
        settings.resizeImages = false;
        return true;
    }
    // For example, "1024x768" splits into "1024" and "768", giving maxWidth 1024 and maxHeight
    // 768.
    const QStringList parts = size.split(u'x');
    settings.resizeImages = true;
    settings.maxWidth = parts[0].toInt();
    settings.maxHeight = parts[1].toInt();
    return true;
}

int CliCommands::build(const QStringList &arguments)
{
    QStringList positional;
    QString size = u"800x600"_s;
    QString albumName = u"My Images"_s;
    QString order = u"name"_s;
    // An option that takes a value consumes the next argument; when it is the last argument, it
    // falls through to the unknown-option error. A repeated option keeps its last value.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // The conditional picks which variable receives the value.
        if ((arg == u"--size"_s || arg == u"--album"_s) && i + 1 < arguments.size())
            (arg == u"--size"_s ? size : albumName) = arguments[++i];
        else if (arg == u"--order"_s && i + 1 < arguments.size())
            order = arguments[++i];
        else if (arg.startsWith(u"--"_s))
            return fail(u"unknown option %1; see fotovia-cli help build"_s.arg(arg));
        else
            positional.append(arg);
    }
    // Exactly two plain arguments: the photo folder, then the gallery file.
    if (positional.size() != 2)
        return fail(u"build needs a photo folder and a gallery file; see fotovia-cli help build"_s);
    AddImagesOptions options;
    // The error shows the size as typed, not lowercased.
    if (!applySize(size.toLower(), options.resize))
        return fail(u"unknown size '%1'; use one of %2"_s.arg(size, SizeEntries.join(u", "_s)));
    if (order != u"name"_s && order != u"date"_s)
        return fail(u"unknown order '%1'; use name or date"_s.arg(order));
    if (order == u"date"_s)
        options.order = AddImagesOptions::Order::CaptureTime;
    // Ends with a slash so file names can be appended directly when filtering and when building
    // the paths.
    const QString photos = includeTrailingSlash(QDir(positional[0]).absolutePath());
    if (!QFileInfo(photos).isDir())
        return fail(u"%1 is not a folder"_s.arg(positional[0]));

    // The gallery's folder is made and tried before any photo is read, not after all of them.
    if (const QString problem = prepareOutputFolder(positional[1]); !problem.isEmpty())
        return fail(problem);

    // The natural sort comes first, then remove_if, which keeps the order of what remains. It
    // drops entries without a picture extension and anything that is not a regular file, such as a
    // folder named x.jpg. With --order date, the order is left to addImages through its options.
    QStringList names = listFolder(photos, u"*"_s);
    sortNaturally(names);
    names.erase(std::remove_if(names.begin(), names.end(), [&](const QString &n) {
                    return !isPictureName(n) || !QFileInfo(photos + n).isFile();
                }), names.end());

    GalleryDocument gallery;
    gallery.resetAsNewGallery();
    // Relies on the new gallery holding at least one album, the one renamed here.
    Album *album = gallery.thumbnailStrip()->albums().first();
    album->setName(albumName);
    QStringList paths;
    for (const QString &name : std::as_const(names))
        paths.append(photos + name);
    BuildProgress progress(m_err);
    options.progress = &progress;
    // Kept alive across addImages; the progress object's cancelled and the check below both read
    // StopSignals::received.
    const StopSignals stopSignals;
    const AddImagesResult result = album->addImages(paths, options);
    // A stop skips the save entirely: with SIGINT, number 2, the status is 130. fail is used here
    // only for its message.
    if (const int signal = StopSignals::received()) {
        fail(u"stopped by signal %1; nothing was saved"_s.arg(signal));
        return 128 + signal;
    }
    if (!result.undecodable.isEmpty())
        m_err << "fotovia-cli: " << ImportFailure::message(result.undecodable, false) << "\n";
    const int saved = saveAs(gallery, positional[1]);
    // A save status of 1 or 2 takes precedence; 3 is returned only when the save itself succeeded
    // but photos were left out.
    return saved == 0 && !result.undecodable.isEmpty() ? PhotosLeftOut : saved;
}

QString CliCommands::prepareOutputFolder(const QString &galleryFile)
{
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    const QString folder = QFileInfo(galleryFile).absolutePath();
    if (!QDir().mkpath(folder))
        return u"cannot make the folder %1"_s.arg(folder);
    // A real file is created to prove the folder is writable; QTemporaryFile removes it when probe
    // goes out of scope at return.
    QTemporaryFile probe(folder + u"/.fotovia-XXXXXX"_s);
    if (!probe.open())
        return u"cannot write in %1: %2"_s.arg(folder, probe.errorString());
    // The empty text means the folder is ready.
    return {};
}

int CliCommands::open(GalleryDocument &gallery, const QString &path)
{
    // A missing file is reported here, before the reader is involved.
    if (!QFileInfo(path).isFile())
        return fail(u"%1 does not exist"_s.arg(path));
    const GalleryLoadReport report = GalleryXmlReader(gallery).load(path);
    // Checks run from the most to the least severe: an unrecognised file or a load error stops
    // with status 1.
    if (!report.recognised)
        return fail(u"This file cannot be opened in Fotovia! (%1)"_s.arg(path));
    if (!report.error.isEmpty())
        return fail(report.error);
    // Undecodable photos are only reported; they do not make the command incomplete.
    if (!report.undecodable.isEmpty()) {
        m_err << "fotovia-cli: " << ImportFailure::message(report.undecodable, true) << "\n";
        m_err.flush();
    }
    if (!report.refused.isEmpty()) {
        m_err << "fotovia-cli: " << GalleryLoadReport::refusedMessage(report.refused) << "\n";
        m_err.flush();
        // Refused files mark the command incomplete, so saveAs, info and render later return 2
        // even when they succeed.
        m_incomplete = true;
    }
    return 0;
}

int CliCommands::resave(const QStringList &arguments)
{
    if (arguments.size() != 2)
        return fail(u"resave needs a gallery file to open and one to write; see fotovia-cli help resave"_s);
    GalleryDocument gallery;
    if (const int status = open(gallery, arguments[0]); status != 0)
        return status;
    return saveAs(gallery, arguments[1]);
}

int CliCommands::info(const QStringList &arguments)
{
    if (arguments.size() != 1)
        return fail(u"info needs one gallery file; see fotovia-cli help info"_s);
    GalleryDocument gallery;
    if (const int status = open(gallery, arguments[0]); status != 0)
        return status;
    // For example, a gallery with one album named Trip holding 12 photos prints the size line and
    // then album "Trip" 12 images; names are printed as they are.
    m_out << "size " << gallery.width() << "x" << gallery.height() << "\n";
    for (const Album *album : gallery.thumbnailStrip()->albums())
        m_out << "album \"" << album->name() << "\" " << album->images().size() << " images\n";
    m_out.flush();
    return m_incomplete ? Incomplete : 0;
}

int CliCommands::render(const QStringList &arguments)
{
    if (arguments.size() != 2)
        return fail(u"render needs a gallery file and a picture to write; see fotovia-cli help render"_s);
    GalleryDocument gallery;
    if (const int status = open(gallery, arguments[0]); status != 0)
        return status;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // render leaves an existing picture untouched.
    QSaveFile file(arguments[1]);
    if (!file.open(QIODevice::WriteOnly) || !ComponentRenderer::renderGallery(gallery).save(&file, "PNG")
        || !file.commit())
        return fail(u"cannot write %1: %2"_s.arg(arguments[1], file.errorString()));
    return m_incomplete ? Incomplete : 0;
}

int CliCommands::run(const QString &appFolder, const QStringList &arguments)
{
    // Help is resolved before anything else, so no working folder is made just to print text.
    if (arguments.isEmpty() || arguments.first() == u"--help"_s || arguments.first() == u"-h"_s)
        return help({});
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == u"help"_s)
        return help(rest.value(0));
    // --help or -h anywhere after the command shows that command's help, even among other
    // arguments.
    if (rest.contains(u"--help"_s) || rest.contains(u"-h"_s))
        return help(command);
    using Command = int (CliCommands::*)(const QStringList &);
    // Built on each call; each entry is a member function called with the arguments that follow
    // the command.
    const QHash<QString, Command> commands = {
        {u"new"_s, &CliCommands::newGallery}, {u"build"_s, &CliCommands::build},
        {u"resave"_s, &CliCommands::resave}, {u"info"_s, &CliCommands::info},
        {u"render"_s, &CliCommands::render}};
    // Unknown names fail before the working folder is made.
    if (!commands.contains(command) && !PublishCommands::handles(command))
        return fail(u"unknown command '%1'; see fotovia-cli --help"_s.arg(command));
    if (!prepareWorkFolder(appFolder))
        return fail(u"could not create a working folder"_s);
    // The one place where a command's errors end: each is printed, and the status says so.
    try {
        if (PublishCommands::handles(command)) {
            // Only publish commands get standard input, for the password that profiles add may ask
            // for.
            QTextStream in(stdin);
            return PublishCommands(in, m_out, m_err).run(command, rest);
        }
        // value cannot return a null pointer here: the name was found in the table above, and
        // publish commands have already returned.
        return (this->*commands.value(command))(rest);
    } catch (const FotoviaError &e) {
        return fail(e.message());
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(u"the command stopped on an unexpected error"_s);
    }
}
