#include "GalleryUploader.h"

#include "ParallelTransfer.h"
#include "Utils.h"

#include <QDateTime>
#include <QFileInfo>
#include <QEventLoop>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

const QString GalleryUploader::AnonymousPassword = u"PelliconFTP@"_s;
const QString GalleryUploader::LoginErrorText =
    u"Login Error: The Username and/or Password supplied are incorrect.\n\rPlease check your server settings and try again."_s;
const QString GalleryUploader::SiteNotFoundText =
    u"Site not found. Make sure you are connected to the internet and your hostname is spelled correctly."_s;

GalleryUploader::GalleryUploader(QObject *parent) : QObject(parent), m_session(new FtpSession(this))
{
    connect(m_session, &FtpSession::done, this, &GalleryUploader::onDone);
    connect(m_session, &FtpSession::progress, this, &GalleryUploader::onProgress);
    connect(m_session, &FtpSession::attributes, this, [this](qint64 size) { m_attributeMarker = size; });
    connect(m_session, &FtpSession::listItems, this, [this] { emit remotePathChanged(m_session->remotePath()); });
    connect(m_session, &FtpSession::preTranslateCommand, this,
            [this](const QString &command) { emit logLine(m_lineTag + command, LogCommand); });
    connect(m_session, &FtpSession::ftpReply, this, [this](const QString &, int code, const QString &text) {
        emit logLine(m_lineTag + text, LogReply);
        if (code == 530)
            emit loginFailed();
    });
    connect(m_session, &FtpSession::connected, this, [this] {
        if (!m_initialFolder.isEmpty())
            m_openAfterConnect = m_showsFolders ? m_session->openFolder(m_initialFolder)
                                                : m_session->enterFolder(m_initialFolder);
    });
    connect(m_session, &FtpSession::disconnected, this, [this] { emit statusText(u"Disconnected"_s); });
}

GalleryUploader::~GalleryUploader() = default;

QString GalleryUploader::sizeText(qint64 n)
{
    const QLocale locale;
    if (n < 1)
        return u"0"_s;
    if (n < 1024)
        return QString::number(n) + u" Bytes"_s;
    if (n < 1048576)
        return QString::number(n / 1024) + u" KB"_s;
    if (n < 1073741824)
        return locale.toString(double(n) / 1048576.0, 'f', 2) + u" MB"_s;
    return locale.toString(double(n) / 1073741824.0, 'f', 2) + u" GB"_s;
}

void GalleryUploader::onProgress(qint64 position, qint64 total)
{
    emit progressText(sizeText(position) + u" of "_s + sizeText(total) + u" complete"_s);
    emit progressBar(int(std::max<qint64>(0, total / 1000)), int(std::max<qint64>(0, position / 1000)));
    if (m_uploading && !m_parallel) {
        m_bytesMoving = std::clamp<qint64>(position, 0, total);
        reportProgress();
    }
}

void GalleryUploader::startProgress(const QStringList &files)
{
    m_summary = UploadSummary();
    m_filesDone = 0;
    m_filesTotal = int(files.size());
    m_bytesDone = 0;
    m_bytesMoving = 0;
    m_bytesTotal = 0;
    m_bytesShown = 0;
    for (const QString &file : files)
        m_bytesTotal += std::max<qint64>(0, QFileInfo(m_galleryFolder + file).size());
    emit uploadProgress(0, m_filesTotal, 0, m_bytesTotal);
}

// A file that is sent again after its connection broke would take the bar back: it stays where
// it was until the bytes have caught up.
void GalleryUploader::reportProgress()
{
    m_bytesShown = std::clamp(m_bytesDone + m_bytesMoving, m_bytesShown, m_bytesTotal);
    emit uploadProgress(m_filesDone, m_filesTotal, m_bytesShown, m_bytesTotal);
}

void GalleryUploader::fileDone(const QString &localPath, bool sent, bool skipped)
{
    if (sent)
        ++m_summary.sent;
    else if (skipped)
        ++m_summary.skipped;
    else {
        ++m_summary.failed;
        m_summary.failedFiles.append(localPath);
    }
    ++m_filesDone;
    if (!m_parallel)
        m_bytesMoving = 0;
    m_bytesDone = std::min(m_bytesTotal, m_bytesDone + std::max<qint64>(0, QFileInfo(m_galleryFolder + localPath).size()));
    reportProgress();
}

void GalleryUploader::onDone(int id, int code, const QString &text)
{
    m_finished.insert(id);
    m_results.insert(id, {code, text});
    if (id == m_waitingFor)
        m_completed = true;
    emit logLine(QString(), LogText);
}

void GalleryUploader::prepareWait()
{
    m_completed = false;
}

int GalleryUploader::doFTPwait(int requestId)
{
    m_waitingFor = requestId;
    if (!m_finished.contains(requestId)) {
        QEventLoop loop;
        const auto stop = connect(m_session, &FtpSession::done, &loop, [&loop, requestId](int id) {
            if (id == requestId)
                loop.quit();
        });
        loop.exec();
        disconnect(stop);
    }
    m_completed = true;
    m_waitingFor = 0;
    m_finished.remove(requestId);
    const auto result = m_results.take(requestId);
    m_lastCode = result.first;
    m_lastText = result.second;
    return result.first;
}

bool GalleryUploader::connectProfile(ServerProfile &profile)
{
    m_initialFolder = profile.hostDirName;
    m_openAfterConnect = 0;
    m_transfers = std::clamp(profile.simultaneousTransfers, int(ServerProfile::MinTransfers),
                             int(ServerProfile::MaxTransfers));
    if (m_session->isConnected())
        m_session->disconnectFromServer();
    emit statusText(u"Connecting to "_s + profile.hostName);
    emit logCleared();
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    emit logLine(u"Connecting to "_s + profile.hostName + u"         "_s
                     + locale.toString(now.date(), QLocale::ShortFormat) + u' '
                     + locale.toString(now.time(), QLocale::LongFormat),
                 LogText);

    FtpConnectSettings settings;
    settings.hostname = profile.hostName.trimmed();
    // Only this profile's login: an empty user name or password stays empty rather than
    // falling back to whatever an earlier connection used, which would go to another host.
    if (profile.anonymous) {
        settings.login = u"anonymous"_s;
        settings.password = AnonymousPassword;
    } else {
        settings.login = profile.username.trimmed();
        settings.password = profile.password.trimmed();
    }
    // A profile stored by an older version may say "secure" with a plain protocol number.
    settings.protocol = profile.secure ? int(ServerProfile::Sftp) : profile.protocol;
    settings.port = profile.port;
    settings.passive = profile.passiveMode;
    settings.timeout = profile.timeout;
    settings.proxy = m_proxy;
    settings.knownHostsFile = m_knownHosts;
    // The initial folder is listed right after; the login folder's listing would go unseen.
    settings.listEntryFolder = m_initialFolder.isEmpty() && m_showsFolders;

    QStringList trustedOnce; // for this connection only
    for (;;) {
        settings.trustedFingerprints = profile.trustedFingerprints + trustedOnce;
        prepareWait();
        const int id = m_session->connectToServer(settings);
        const int code = doFTPwait(id);
        if (code == FtpSession::NoError) {
            m_settings = settings;
            break;
        }
        const QString fingerprint = m_session->untrustedFingerprint();
        if (code == FtpSession::Untrusted && m_trustQuestion && !fingerprint.isEmpty()
            && !settings.trustedFingerprints.contains(fingerprint)) {
            emit logLine(m_lastText, LogError);
            const TrustChoice choice = m_trustQuestion(fingerprint, m_session->untrustedReason());
            if (choice == TrustChoice::Always) {
                profile.trustedFingerprints.append(fingerprint);
                continue;
            }
            if (choice == TrustChoice::Once) {
                trustedOnce.append(fingerprint);
                continue;
            }
        }
        m_session->disconnectFromServer();
        emit statusText(u"Error Connecting"_s);
        emit logLine(m_lastText, LogError);
        if (m_lastText == u"Host not found."_s)
            emit siteNotFound();
        return false;
    }
    if (!openInitialFolder()) {
        m_session->disconnectFromServer();
        emit statusText(u"Error Connecting"_s);
        return false;
    }
    emit connectedTo(profile.itemName);
    emit statusText(u"Connected"_s);
    emit logLine(u"Connected."_s, LogText);
    return true;
}

// Uploading into the login folder instead of a folder that is not there would publish the
// gallery where nobody looks for it, and over whatever lies there.
bool GalleryUploader::openInitialFolder()
{
    if (!m_openAfterConnect || doFTPwait(m_openAfterConnect) == FtpSession::NoError)
        return true;
    const QString folder = m_session->resolve(m_initialFolder);
    emit logLine(m_lastText, LogError);
    if (m_createFolderQuestion && m_session->isConnected() && m_lastCode != FtpSession::TimedOut
        && m_createFolderQuestion(folder) && createFolder(folder)) {
        prepareWait();
        if (const int id = m_session->openFolder(folder); id && doFTPwait(id) == FtpSession::NoError)
            return true;
    }
    emit logLine(u"The remote folder %1 does not exist or cannot be opened."_s.arg(folder), LogError);
    return false;
}

// Makes each missing level of an absolute folder; the levels already there refuse harmlessly.
bool GalleryUploader::createFolder(const QString &folder)
{
    QString path;
    for (const QString &part : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        prepareWait();
        const int id = m_session->makeFolder(path);
        if (!id || doFTPwait(id) == FtpSession::TimedOut)
            return false;
    }
    return true;
}

void GalleryUploader::disconnectFromServer()
{
    m_session->disconnectFromServer();
}

bool GalleryUploader::uploadFile(const QString &remotePath, const QString &localPath)
{
    emit statusText(u"Uploading "_s + localPath + u"..."_s);
    emit logLine(u"UPLOADING: "_s + localPath, LogUploading);
    prepareWait();
    const int id = m_session->put(m_galleryFolder + localPath, remotePath);
    if (!id)
        return false;
    return doFTPwait(id) == FtpSession::NoError;
}

void GalleryUploader::remoteFileExists(const QString &remotePath)
{
    prepareWait();
    m_attributeMarker = NoAttributes;
    const int id = m_session->requestAttributes(remotePath);
    if (id)
        doFTPwait(id);
}

namespace {

// Servers on some systems take a backslash as a folder separator, and a control character could
// end the command it is part of: such names are not sent.
bool sendableName(const QString &name)
{
    return !name.contains(u'\\')
        && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

// The images go over several connections at once; the session's own connection is one of them
// and stays open for the files that follow.
void GalleryUploader::sendImages(const QStringList &names, const QString &images, QStringList &failed, bool &stalled)
{
    if (names.isEmpty())
        return;
    QList<ParallelTransfer::Job> jobs;
    for (const QString &name : names)
        jobs.append({u"images/"_s + name, images + name});
    ParallelTransfer transfer(m_session, m_settings, m_transfers);
    connect(&transfer, &ParallelTransfer::logLine, this, &GalleryUploader::logLine);
    connect(&transfer, &ParallelTransfer::fileStarted, this, [this](const QString &local, const QString &connection) {
        emit statusText(u"Uploading "_s + local + u"..."_s);
        emit logLine(connection + u"UPLOADING: "_s + local, LogUploading);
    });
    connect(&transfer, &ParallelTransfer::fileEnded, this,
            [this, &failed, &transfer](const QString &local, bool sent, const QString &reason) {
                m_bytesMoving = transfer.moving();
                fileDone(local, sent, false);
                if (!sent) {
                    failed.append(local);
                    emit logLine(u"NOT UPLOADED: "_s + local + u" ("_s + reason + u')', LogError);
                }
            });
    connect(&transfer, &ParallelTransfer::bytesMoving, this, [this](qint64 bytes) {
        m_bytesMoving = bytes;
        reportProgress();
    });
    m_parallel = true;
    if (m_transfers > 1 && names.size() > 1)
        m_lineTag = ParallelTransfer::tag(1);
    transfer.run(m_galleryFolder, jobs);
    m_lineTag.clear();
    m_parallel = false;
    // The session's requests of the batch were answered there, not through doFTPwait.
    m_finished.clear();
    m_results.clear();
    if (transfer.stalled() || !m_session->isConnected()) {
        stalled = true;
        emit logLine(u"The server stopped answering; the remaining files are not sent."_s, LogError);
    }
}

// One listing of the images folder answers every existence question at once; the attributes of
// each file are asked only when the listing cannot be had.
QHash<QString, qint64> GalleryUploader::listImages(const QString &images, bool *listed)
{
    QHash<QString, qint64> present;
    QMetaObject::Connection listing = connect(m_session, &FtpSession::folderListed, this,
        [&present](const QString &, const QList<FtpListItem> &items) {
            for (const FtpListItem &item : items) {
                if (!item.isFolder)
                    present.insert(item.name, item.size);
            }
        });
    prepareWait();
    *listed = false;
    m_lastCode = FtpSession::NoError;
    if (const int id = m_session->listFolder(images))
        *listed = doFTPwait(id) == FtpSession::NoError;
    disconnect(listing);
    return present;
}

QStringList GalleryUploader::upload(const QString &galleryFolder, const QStringList &uploadFiles,
                                const QStringList &imageFiles)
{
    // A picture used twice in the gallery is one file: sent twice at once over two connections,
    // the two copies would be written into each other.
    QStringList uploadImageFiles = imageFiles;
    uploadImageFiles.removeDuplicates();
    QStringList failed;
    if (m_uploading)
        return failed;
    m_uploading = true;
    m_galleryFolder = includeTrailingSlash(galleryFolder);
    bool stalled = false;
    const auto notUploaded = [&](const QString &local) {
        failed.append(local);
        const QString reason = m_lastText.isEmpty() ? m_session->lastErrorText() : m_lastText;
        emit logLine(u"NOT UPLOADED: "_s + local + u" ("_s + reason + u')', LogError);
    };
    // Once the server has let a request time out, each further file would wait as long again.
    const auto send = [&](const QString &remote, const QString &local) {
        if (stalled) {
            failed.append(local);
            fileDone(local, false, false);
            return false;
        }
        m_lastText.clear();
        if (!sendableName(fileNamePart(local))) {
            m_lastText = u"the name contains a backslash or a control character"_s;
            notUploaded(local);
            fileDone(local, false, false);
            return false;
        }
        const bool sent = uploadFile(remote, local);
        fileDone(local, sent, false);
        if (sent)
            return true;
        notUploaded(local);
        stalled = m_lastCode == FtpSession::TimedOut || !m_session->isConnected();
        if (stalled)
            emit logLine(u"The server stopped answering; the remaining files are not sent."_s, LogError);
        return false;
    };

    QStringList all = uploadImageFiles;
    for (QString &name : all)
        name.prepend(u"images/"_s);
    all += uploadFiles;
    startProgress(all);
    if (!m_session->isConnected()) {
        failed = all;
        for (const QString &file : all)
            fileDone(file, false, false);
        emit logLine(u"Not connected: nothing was uploaded."_s, LogError);
        emit statusText(u"Not connected: nothing was uploaded."_s);
        m_uploading = false;
        return failed;
    }

    emit progressVisible(true);
    QString folder = m_session->remotePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString images = folder + u"images/"_s;

    // Most uploads go where the images folder is already: its listing comes first, and the
    // folder is made only when the listing shows nothing. Some servers list a missing folder
    // as an empty one.
    bool listed = false;
    QHash<QString, qint64> present = listImages(images, &listed);
    stalled = m_lastCode == FtpSession::TimedOut;
    if (present.isEmpty() && !stalled) {
        prepareWait();
        if (const int id = m_session->makeFolder(folder + u"images"_s)) {
            const int code = doFTPwait(id);
            stalled = code == FtpSession::TimedOut;
            listed = listed || code == FtpSession::NoError; // made now, so empty
        }
    }
    QStringList toSend;
    for (const QString &name : uploadImageFiles) {
        // A remote copy of another size is another picture, or one a broken upload left
        // half-written: only one of the local size is taken as already there.
        const qint64 localSize = QFileInfo(m_galleryFolder + u"images/"_s + name).size();
        qint64 remoteSize = -1;
        if (listed) {
            remoteSize = present.value(name, -1);
        } else if (!stalled && sendableName(name)) {
            remoteFileExists(images + name);
            remoteSize = m_attributeMarker == NoAttributes ? -1 : m_attributeMarker;
        }
        if (!stalled && remoteSize == localSize) {
            emit logLine(u"NOT UPLOADING FILE EXISTS:  images/"_s + name, LogText);
            fileDone(u"images/"_s + name, false, true);
        } else if (stalled || !sendableName(name)) {
            send(images + name, u"images/"_s + name); // reports why not
        } else {
            toSend.append(name);
        }
    }
    sendImages(toSend, images, failed, stalled);

    // The gallery file and the page go last, so that a visitor never gets a page whose
    // pictures are still missing.
    QStringList ordered, last;
    for (const QString &file : uploadFiles) {
        if (file.endsWith(u".xml"_s, Qt::CaseInsensitive))
            last.prepend(file);
        else if (file.endsWith(u".html"_s, Qt::CaseInsensitive))
            last.append(file);
        else
            ordered.append(file);
    }
    for (const QString &file : ordered + last)
        send(folder + fileNamePart(file), file);

    emit progressVisible(false);
    if (m_session->isConnected() && !stalled && m_showsFolders)
        m_session->refresh();
    if (failed.isEmpty()) {
        emit statusText(u"Done."_s);
    } else {
        for (const QString &file : failed)
            emit logLine(u"COULD NOT UPLOAD: "_s + file, LogError);
        emit statusText(u"Done, %1 files could not be uploaded."_s.arg(failed.size()));
    }
    m_uploading = false;
    return failed;
}
