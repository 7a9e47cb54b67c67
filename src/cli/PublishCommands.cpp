/*
 * Carries out the profiles and upload commands of fotovia-cli. CliCommands asks handles to route a
 * name here, help for its text and run for the work, passing in standard input for passwords.
 * Profiles are read and written through ServerProfileStore. upload copies one stored profile,
 * applies the command's overrides to the copy, reads the saved gallery by file names only and
 * drives GalleryUploader, whose log goes to standard error. Text that comes from galleries,
 * settings or servers passes through terminalSafe before it is printed, and every failure ends in
 * fail with status 1.
 */
#include "PublishCommands.h"
#include "GalleryXmlReader.h"

#include "GalleryUploader.h"
#include "ProxySettings.h"
#include "ServerProfileStore.h"
#include "GalleryDocument.h"

#include <QFileInfo>

#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The protocol names listed here must be those of ProtocolOptions.
const char *const ProfilesHelp =
    "Usage: fotovia-cli profiles\n"
    "       fotovia-cli profiles add NAME --host HOST [--port N] [--user USER]\n"
    "           [--protocol ftp|sftp|ftps|ftps-data|ftps-implicit] [--folder DIR]\n"
    "           [--anonymous] [--active] [--trust-fingerprint FP]\n"
    "\n"
    "Lists the stored server profiles (name, host:port, connection type, user), or stores a new\n"
    "one as the designer's wizard does. The password is asked for without echo on a terminal,\n"
    "and read from standard input (one line) otherwise. It is kept in the desktop's secret\n"
    "store; where none answers, in the settings file, and the command says so.\n"
    "--trust-fingerprint records a server certificate or host key as trusted for the site.\n";

// The connection range stated here must match ServerProfile::MinTransfers and MaxTransfers, which
// upload checks.
const char *const UploadHelp =
    "Usage: fotovia-cli upload GALLERY.xml --profile NAME [--remote-dir DIR] [--connections N]\n"
    "\n"
    "Uploads a saved gallery to the profile's server, into DIR or else the profile's initial\n"
    "folder, as the designer's \"Upload Files Here\" does. The images go over N connections at\n"
    "once (1 to 8; default: the profile's simultaneous transfers). The log goes to standard error; the\n"
    "exit status is 1 when anything could not be uploaded, when the remote folder does not\n"
    "exist, or when the connection failed.\n";

// A name's index in this list is stored as the profile's protocol number and compared with
// ServerProfile::Sftp, so the order must follow ServerProfile's numbering; "ftps", for example, is
// 2.
const QStringList ProtocolOptions{u"ftp"_s, u"sftp"_s, u"ftps"_s, u"ftps-data"_s, u"ftps-implicit"_s};

// Names come from galleries, settings and servers: a control character in one must not reach
// the terminal, where an escape sequence could rewrite what the user sees.
QString terminalSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            out += u"\\u{%1}"_s.arg(c.unicode(), 0, 16);
        else
            out += c;
    }
    return out;
}

// From a terminal the password is typed without being shown; from a pipe it is the first line.
QString readPassword(QTextStream &in, QTextStream &err)
{
    // Piped input is read as is: the first line is the password, with no prompt.
    if (!isatty(STDIN_FILENO))
        return in.readLine();
    err << "Password: ";
    err.flush();
    termios saved{};
    // Echo is turned off only when the terminal's settings can be read; otherwise the password is
    // read with echo still on.
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so it cannot end up in the
        // password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    const QString password = in.readLine();
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The Enter key was not echoed, so the line break is written here.
    err << "\n";
    err.flush();
    return password;
}

} // namespace

PublishCommands::PublishCommands(QTextStream &in, QTextStream &out, QTextStream &err) : m_in(in), m_out(out), m_err(err) {}

bool PublishCommands::handles(const QString &command)
{
    // CliCommands uses this both for help and to route a command here.
    return command == u"profiles"_s || command == u"upload"_s;
}

QString PublishCommands::help(const QString &command)
{
    // Any name but upload gets the profiles text.
    return QString::fromUtf8(command == u"upload"_s ? UploadHelp : ProfilesHelp);
}

int PublishCommands::fail(const QString &message)
{
    // Messages can carry host or profile names, so they are filtered too.
    m_err << "fotovia-cli: " << terminalSafe(message) << "\n";
    m_err.flush();
    return 1;
}

int PublishCommands::run(const QString &command, const QStringList &arguments)
{
    // Anything but upload is treated as profiles; CliCommands calls run only for names accepted by
    // handles.
    if (command == u"upload"_s)
        return upload(arguments);
    if (!arguments.isEmpty() && arguments.first() == u"add"_s)
        return addProfile(arguments.mid(1));
    // A bare profiles lists the profiles; any other first word is an error.
    if (!arguments.isEmpty())
        return fail(u"unknown profiles command '%1'; see fotovia-cli help profiles"_s.arg(arguments.first()));
    return profiles(arguments);
}

int PublishCommands::profiles(const QStringList &)
{
    ServerProfileStore profiles;
    // A load error does not stop the listing: whatever was read is printed, and the error then
    // gives status 1.
    const QString error = profiles.loadProfiles();
    const QStringList types = ServerProfile::protocolNames();
    for (const ServerProfile &p : profiles.items()) {
        // A profile flagged secure is shown as sftp, whatever its protocol number holds.
        const int protocol = p.secure ? int(ServerProfile::Sftp) : p.protocol;
        // One line per profile, with tab-separated name, host:port, connection type and user; a
        // protocol number outside the names list is printed as the number itself.
        m_out << terminalSafe(p.itemName) << "\t" << terminalSafe(p.hostName) << ":" << p.port << "\t"
              << types.value(protocol, QString::number(protocol)) << "\t"
              << terminalSafe(p.anonymous ? u"anonymous"_s : p.username) << "\n";
    }
    m_out.flush();
    return error.isEmpty() ? 0 : fail(error);
}

int PublishCommands::addProfile(const QStringList &arguments)
{
    QString name, host, user, folder, protocolText = u"ftp"_s, portText, fingerprint;
    bool anonymous = false, active = false;
    // Flags without values are set at once. An option that needs a value but comes last falls
    // through to the unknown or incomplete option error. The first plain argument is the name, and
    // a second one is an error.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (arg == u"--anonymous"_s)
            anonymous = true;
        else if (arg == u"--active"_s)
            active = true;
        else if (arg == u"--host"_s && hasValue)
            host = arguments[++i];
        else if (arg == u"--port"_s && hasValue)
            portText = arguments[++i];
        else if (arg == u"--user"_s && hasValue)
            user = arguments[++i];
        else if (arg == u"--protocol"_s && hasValue)
            protocolText = arguments[++i].toLower();
        else if (arg == u"--folder"_s && hasValue)
            folder = arguments[++i];
        else if (arg == u"--trust-fingerprint"_s && hasValue)
            fingerprint = arguments[++i];
        else if (arg.startsWith(u"--"_s))
            return fail(u"unknown or incomplete option %1; see fotovia-cli help profiles"_s.arg(arg));
        else if (name.isEmpty())
            name = arg;
        else
            return fail(u"profiles add takes one name; see fotovia-cli help profiles"_s);
    }
    if (name.isEmpty() || host.isEmpty())
        return fail(u"profiles add needs a name and --host; see fotovia-cli help profiles"_s);
    // Slashes are refused before the store is consulted; isStorableName below applies the store's
    // own rules.
    if (name.contains(u'/') || name.contains(u'\\'))
        return fail(u"a profile name cannot contain / or \\"_s);
    // For example, --protocol FTPS is lowercased to "ftps", index 2; an unknown name gives -1.
    const int protocol = int(ProtocolOptions.indexOf(protocolText));
    if (protocol < 0)
        return fail(u"unknown protocol '%1'; use one of %2"_s.arg(protocolText, ProtocolOptions.join(u", "_s)));
    // The default port is 22 for sftp and 21 for every other protocol. A given port must be an
    // integer from 1 to 65535, so "0", "70000" and "abc" are rejected.
    int port = protocol == ServerProfile::Sftp ? 22 : 21;
    if (!portText.isEmpty()) {
        bool ok = false;
        port = portText.toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            return fail(u"invalid port '%1'"_s.arg(portText));
    }

    ServerProfileStore profiles;
    // Unlike the listing, a load error stops here, before anything is asked for or saved.
    const QString error = profiles.loadProfiles();
    if (!error.isEmpty())
        return fail(error);
    if (profiles.siteNameExists(name))
        return fail(ServerProfileStore::NameTakenText);
    if (!ServerProfileStore::isStorableName(name))
        return fail(ServerProfileStore::BadNameText);
    // The password is asked for only after every check has passed, so a bad argument never
    // prompts.
    QString password;
    if (anonymous) {
        user = u"anonymous"_s;
        // An anonymous profile gets the uploader's anonymous password and the user name anonymous,
        // whatever --user said.
        password = GalleryUploader::AnonymousPassword;
    } else {
        password = readPassword(m_in, m_err);
    }
    ServerProfile p = ServerProfile::makeNew(name, host, user, password, folder, anonymous, true);
    // The parsed protocol, port and passive mode overwrite what makeNew set.
    p.protocol = protocol;
    p.port = port;
    p.passiveMode = !active;
    if (!fingerprint.isEmpty())
        p.trustedFingerprints.append(fingerprint);
    profiles.addProfile(p);
    if (!profiles.saveProfiles())
        return fail(ServerProfileStore::SaveErrorText);
    // The fallback to the settings file is only a warning: the status stays 0.
    if (profiles.passwordsInSettingsFile()) {
        m_err << "fotovia-cli: " << terminalSafe(ServerProfileStore::PasswordInSettingsFileText.arg(profiles.settingsFilePath())) << "\n";
        m_err.flush();
    }
    return 0;
}

int PublishCommands::upload(const QStringList &arguments)
{
    QString galleryPath, profileName, remoteDir, connectionsText;
    // Tells an explicitly empty --remote-dir, which still replaces the profile's folder, apart
    // from no option at all.
    bool haveRemoteDir = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--profile"_s && i + 1 < arguments.size()) {
            profileName = arguments[++i];
        } else if (arg == u"--remote-dir"_s && i + 1 < arguments.size()) {
            remoteDir = arguments[++i];
            haveRemoteDir = true;
        } else if (arg == u"--connections"_s && i + 1 < arguments.size()) {
            connectionsText = arguments[++i];
        } else if (arg.startsWith(u"--"_s)) {
            return fail(u"unknown or incomplete option %1; see fotovia-cli help upload"_s.arg(arg));
        } else if (galleryPath.isEmpty()) {
            galleryPath = arg;
        } else {
            return fail(u"upload takes one gallery file; see fotovia-cli help upload"_s);
        }
    }
    if (galleryPath.isEmpty() || profileName.isEmpty())
        return fail(u"upload needs a gallery file and --profile; see fotovia-cli help upload"_s);
    if (!QFileInfo(galleryPath).isFile())
        return fail(u"%1 does not exist"_s.arg(galleryPath));
    // 0 means the profile's own number of simultaneous transfers is kept.
    int connections = 0;
    if (!connectionsText.isEmpty()) {
        bool ok = false;
        connections = connectionsText.toInt(&ok);
        if (!ok || connections < ServerProfile::MinTransfers || connections > ServerProfile::MaxTransfers)
            return fail(u"invalid number of connections '%1'; use 1 to %2"_s.arg(connectionsText).arg(ServerProfile::MaxTransfers));
    }

    ServerProfileStore profiles;
    const QString error = profiles.loadProfiles();
    // A load error is reported only when the profile is not found; a profile that was read despite
    // the error is still used.
    const int index = profiles.indexOf(profileName);
    if (index < 0)
        return fail(error.isEmpty() ? u"no profile named '%1'; see fotovia-cli profiles"_s.arg(profileName) : error);
    // A copy: the overrides below affect this upload only and are not saved.
    ServerProfile profile = profiles.items().at(index);
    if (haveRemoteDir)
        profile.hostDirName = remoteDir;
    if (connections > 0)
        profile.simultaneousTransfers = connections;

    GalleryDocument gallery;
    // The saved images folder holds every picture already: none needs reading.
    const GalleryLoadReport report
        = GalleryXmlReader(gallery, PhotoLoading::NamesOnly).load(QFileInfo(galleryPath).absoluteFilePath());
    // A file the reader does not recognise, or one it reports an error for, ends the command with
    // status 1.
    if (!report.recognised)
        return fail(u"This file cannot be opened in Fotovia! (%1)"_s.arg(galleryPath));
    if (!report.error.isEmpty())
        return fail(report.error);
    // Must run before upload, which takes the file lists it fills.
    gallery.fillUploadLists();

    GalleryUploader uploader;
    uploader.setShowsFolders(false);
    ProxySettings proxy;
    proxy.load();
    uploader.setProxy(proxy);
    // Every non-empty log line goes to standard error, filtered, as it arrives.
    QObject::connect(&uploader, &GalleryUploader::logLine, [this](const QString &text) {
        if (!text.isEmpty()) {
            m_err << terminalSafe(text) << "\n";
            m_err.flush();
        }
    });
    QObject::connect(&uploader, &GalleryUploader::loginFailed, [this] { m_err << GalleryUploader::LoginErrorText << "\n"; });
    QObject::connect(&uploader, &GalleryUploader::siteNotFound, [this] { m_err << GalleryUploader::SiteNotFoundText << "\n"; });
    QString status;
    // Only the last status text is kept; it is printed once the upload ends.
    QObject::connect(&uploader, &GalleryUploader::statusText, [&status](const QString &text) { status = text; });
    // A failed connection or a missing remote folder ends the command here with status 1.
    if (!uploader.connectProfile(profile))
        return fail(u"could not connect to %1 or open its folder '%2'"_s.arg(profile.hostName, profile.hostDirName));
    const QStringList failed = uploader.upload(gallery.getFolder(), gallery.uploadFiles(), gallery.uploadImageFiles());
    const QString outcome = status; // before the disconnect changes it
    uploader.disconnectFromServer();
    m_err << terminalSafe(outcome) << "\n";
    m_err.flush();
    // Any file left in the failed list makes the status 1.
    return failed.isEmpty() ? 0 : 1;
}
