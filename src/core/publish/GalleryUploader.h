#pragma once

#include "FtpSession.h"
#include "ServerProfile.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

// What one upload did, for the summary shown at its end. Every file of the upload is counted in
// exactly one of sent, skipped (its remote copy was already there) or failed.
struct UploadSummary
{
    int sent = 0;
    int skipped = 0;
    int failed = 0;
    QStringList failedFiles;
};

// The publishing work of the "Remote Server" window, without the window: connecting with a
// profile, and putting a saved gallery into the current remote folder, with the log, status and
// progress texts the window shows. The command-line tool drives it the same way.
class GalleryUploader : public QObject
{
    Q_OBJECT
public:
    enum LogKind { LogText, LogCommand, LogReply, LogUploading, LogError };
    enum class TrustChoice { Cancel, Once, Always };
    using UploadSummary = ::UploadSummary;
    // Asked when a server's certificate or host key cannot be verified.
    using TrustQuestion = std::function<TrustChoice(const QString &fingerprint, const QString &reason)>;
    // Asked when the profile's initial folder is not on the server: true to create it.
    using CreateFolderQuestion = std::function<bool(const QString &folder)>;

    static const QString AnonymousPassword;
    static const QString LoginErrorText;
    static const QString SiteNotFoundText;
    static constexpr int NoAttributes = -666;

    explicit GalleryUploader(QObject *parent = nullptr);
    ~GalleryUploader() override;

    FtpSession *session() const { return m_session; }
    void setTrustQuestion(TrustQuestion question) { m_trustQuestion = std::move(question); }
    void setCreateFolderQuestion(CreateFolderQuestion question) { m_createFolderQuestion = std::move(question); }
    // The proxy used for the next connections; the window reads the stored settings for each.
    void setProxy(const ProxySettings &proxy) { m_proxy = proxy; }
    void setKnownHostsFile(const QString &path) { m_knownHosts = path; }
    // Without a window showing the remote folders (the command-line tool), folders are entered
    // without being listed, which saves a data connection each.
    void setShowsFolders(bool shows) { m_showsFolders = shows; }

    // Connects with the profile's own login and waits until the session is open and the
    // profile's initial folder shown; false, with the session closed, when that folder is
    // missing and not created. A certificate or host key the user trusts always is added to the
    // profile; one trusted once serves this connection only. The profile's simultaneous
    // transfers tell how many connections the images of the next uploads go over.
    bool connectProfile(ServerProfile &profile);
    void disconnectFromServer();

    // Puts the gallery into the current remote folder: the images first, over several
    // connections at once, then, once every image has arrived, the top-level files one after
    // the other with the gallery file and the page last. An image whose remote copy has the
    // local size is not sent again. Returns the files that could not be uploaded: all of them when not
    // connected, and every file after the server stopped answering.
    QStringList upload(const QString &galleryFolder, const QStringList &uploadFiles,
                       const QStringList &uploadImageFiles);
    bool isUploading() const { return m_uploading; }
    // What the last upload() did; empty before the first.
    const UploadSummary &lastSummary() const { return m_summary; }

    bool uploadFile(const QString &remotePath, const QString &localPath);
    void remoteFileExists(const QString &remotePath);
    qint64 attributeMarker() const { return m_attributeMarker; }
    void prepareWait();
    // Runs the event loop until the request has ended; returns its error code.
    int doFTPwait(int requestId);

    static QString sizeText(qint64 bytes);

signals:
    void logCleared();
    void logLine(const QString &text, int kind);
    void statusText(const QString &text);
    void progressText(const QString &text);
    void progressBar(int maximum, int position);
    void progressVisible(bool visible);
    void remotePathChanged(const QString &path);
    void connectedTo(const QString &itemName);
    void loginFailed();
    void siteNotFound();
    // The whole upload's advance: files sent, skipped or given up count as done, with all their
    // bytes; the bytes of a file being sent count as they move.
    void uploadProgress(int filesDone, int filesTotal, qint64 bytesDone, qint64 bytesTotal);

private:
    void onDone(int id, int code, const QString &text);
    bool openInitialFolder();
    bool createFolder(const QString &folder);
    QHash<QString, qint64> listImages(const QString &images, bool *listed);
    void onProgress(qint64 position, qint64 total);
    void sendImages(const QStringList &names, const QString &images, QStringList &failed, bool &stalled);
    void startProgress(const QStringList &files);
    void fileDone(const QString &localPath, bool sent, bool skipped);
    void reportProgress();

    FtpSession *m_session;
    TrustQuestion m_trustQuestion;
    CreateFolderQuestion m_createFolderQuestion;
    ProxySettings m_proxy;
    QString m_knownHosts;
    FtpConnectSettings m_settings; // of the session's connection, for the extra ones
    int m_transfers = ServerProfile::DefaultTransfers;
    bool m_showsFolders = true;
    QString m_lineTag; // names the session's connection while others send too
    QString m_initialFolder;
    int m_openAfterConnect = 0;
    bool m_completed = true;
    int m_waitingFor = 0;
    int m_lastCode = 0;
    QString m_lastText;
    QSet<int> m_finished; // ended requests not yet collected by doFTPwait
    QHash<int, QPair<int, QString>> m_results;
    qint64 m_attributeMarker = NoAttributes;
    bool m_uploading = false;
    QString m_galleryFolder;
    UploadSummary m_summary;
    int m_filesDone = 0;
    int m_filesTotal = 0;
    qint64 m_bytesDone = 0;
    qint64 m_bytesTotal = 0;
    qint64 m_bytesMoving = 0; // of the files being sent
    qint64 m_bytesShown = 0;
    bool m_parallel = false;
};
