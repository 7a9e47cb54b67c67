/*
 * Runs the session's side of an FTP client whose network work happens on a worker thread. Each
 * request gets an id, is tagged with the current generation and is queued to the worker, and its
 * result comes back through finish on the session's thread. Disconnecting raises the shared
 * generation counter, so the worker aborts older requests and their late results are ignored,
 * while every pending request is answered Aborted at once. Path arguments are resolved against the
 * current remote folder before they are queued.
 */
#include "FtpSession.h"

#include "FtpSessionWorker.h"

#include <QThread>

#include <curl/curl.h>

#include <mutex>

using namespace Qt::StringLiterals;

FtpSession::FtpSession(QObject *parent)
    : QObject(parent), m_generation(std::make_shared<std::atomic<int>>(0))
{
    // libcurl's global setup runs once per process, before the first session makes any handle.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The thread is a child of the session. The worker is given no parent, since Qt cannot move an
    // object with a parent to another thread, and the destructor deletes it.
    m_thread = new QThread(this);
    m_thread->setObjectName(u"FtpSession"_s);
    m_worker = new FtpSessionWorker(this, m_generation);
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

FtpSession::~FtpSession()
{
    m_generation->fetch_add(1); // the running request gives up at its next progress call
    m_thread->quit();
    m_thread->wait();
    // The thread has ended, so nothing else touches the worker. A deletion queued to it would be
    // lost when a request was still running at quit(), and the worker and its libcurl handles
    // with it.
    delete m_worker;
}

// Fallback texts for codes raised on this side; results from the worker carry their own text. Any
// code not listed, OtherError included, gets the generic message.
QString FtpSession::errorCodeText(int code)
{
    switch (code) {
    case NoError: return u"No error."_s;
    case HostNotFound: return u"Host not found."_s;
    case CouldNotConnect: return u"Could not connect to the server."_s;
    case LoginDenied: return u"Login denied."_s;
    case TimedOut: return u"The server did not answer in time."_s;
    case Untrusted: return u"The server could not be verified."_s;
    case NotConnected: return u"Not connected."_s;
    case Aborted: return u"Cancelled."_s;
    case LocalFileError: return u"A local file could not be read."_s;
    case ProxyNotSupported: return u"The proxy type is not supported."_s;
    case RemoteFailed: return u"The server refused the request."_s;
    case ConnectionLost: return u"The connection to the server was lost."_s;
    default: return u"The request failed."_s;
    }
}

// An absolute path is returned unchanged. A relative one is joined to the current folder and its
// "." and ".." parts are resolved, with ".." stopping at the root: from /a/b/, "../c" gives /a/c
// and "x/" gives /a/b/x/. An empty path gives the current folder without its final slash.
QString FtpSession::resolve(const QString &path) const
{
    if (path.startsWith(u'/'))
        return path;
    QString base = m_remotePath;
    if (!base.endsWith(u'/'))
        base += u'/';
    QStringList parts;
    for (const QString &part : QString(base + path).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".."_s) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (part != u"."_s) {
            parts.append(part);
        }
    }
    QString resolved = u"/"_s + parts.join(u'/');
    // Keeps a caller's trailing slash, which marks a folder.
    if (path.endsWith(u'/') && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

int FtpSession::submit(int kind, const QString &a, const QString &b)
{
    FtpRequest request;
    request.kind = FtpRequest::Kind(kind);
    request.a = a;
    request.b = b;
    return submit(request);
}

// Refuses every request except Connect while not connected, returning 0 with LastError set. Ids
// start at 1, so 0 is never a real id.
int FtpSession::submit(FtpRequest request)
{
    if (request.kind != FtpRequest::Connect && !m_connected) {
        m_lastError = NotConnected;
        m_lastErrorText = errorCodeText(NotConnected);
        return 0;
    }
    request.id = m_nextId++;
    // The generation at submission: if a disconnect comes before the worker reaches the request,
    // the worker answers it Aborted.
    request.generation = m_generation->load();
    m_pending.insert(request.id);
    FtpSessionWorker *worker = m_worker;
    // The request is copied into the lambda and runs on the worker's thread after the requests
    // queued before it.
    QMetaObject::invokeMethod(worker, [worker, request] { worker->execute(request); }, Qt::QueuedConnection);
    return request.id;
}

// A new connection first ends the old one, so the old one's pending requests are answered Aborted,
// and clears the state that belonged to it.
int FtpSession::connectToServer(const FtpConnectSettings &settings)
{
    if (m_connected)
        disconnectFromServer();
    m_untrustedFingerprint.clear();
    m_untrustedReason.clear();
    m_remotePath = u"/"_s;
    m_listing.clear();
    FtpRequest request;
    request.kind = FtpRequest::Connect;
    request.settings = settings;
    const int id = submit(request);
    // Connected as soon as the request is queued; finish clears this if the connect request fails.
    m_connected = true;
    m_connectId = id;
    return id;
}

int FtpSession::openFolder(const QString &path)
{
    return submit(FtpRequest::Open, resolve(path), {});
}

int FtpSession::enterFolder(const QString &path)
{
    return submit(FtpRequest::Enter, resolve(path), {});
}

int FtpSession::put(const QString &localPath, const QString &remotePath)
{
    return submit(FtpRequest::Put, localPath, resolve(remotePath));
}

int FtpSession::makeFolder(const QString &remotePath)
{
    return submit(FtpRequest::MakeFolder, resolve(remotePath), {});
}

int FtpSession::requestAttributes(const QString &remotePath)
{
    return submit(FtpRequest::Attributes, resolve(remotePath), {});
}

int FtpSession::listFolder(const QString &remotePath)
{
    return submit(FtpRequest::List, resolve(remotePath), {});
}

int FtpSession::refresh()
{
    return submit(FtpRequest::Open, m_remotePath, {});
}

// The Close is queued behind any waiting requests, which the worker then answers Aborted without
// network work. Those answers carry the old generation and are dropped, because their ids end
// here.
void FtpSession::disconnectFromServer()
{
    const bool wasConnected = m_connected;
    m_generation->fetch_add(1);
    m_connected = false;
    FtpSessionWorker *worker = m_worker;
    const int generation = m_generation->load();
    QMetaObject::invokeMethod(worker, [worker, generation] {
        FtpRequest close;
        close.kind = FtpRequest::Close;
        close.generation = generation;
        worker->execute(close);
    }, Qt::QueuedConnection);
    // Requests still waiting end now; their late answers belong to the old generation.
    const QList<int> pending(m_pending.begin(), m_pending.end());
    m_pending.clear();
    if (wasConnected)
        emit disconnected();
    for (int id : pending)
        emit done(id, Aborted, errorCodeText(Aborted));
}

// Runs on the session's thread for every result the worker posts. Results of an older generation
// are dropped, since their ids were already answered at disconnect. Only failures update
// LastError, and the fingerprint and reason are stored only for Untrusted.
void FtpSession::finish(int generation, int id, int code, const QString &text, const QString &fingerprint,
                        const QString &reason)
{
    if (!current(generation))
        return;
    m_pending.remove(id);
    // A failed connect ends the connected state; a failure of any other request leaves it as it
    // is.
    if (id == m_connectId && code != NoError)
        m_connected = false;
    if (code != NoError) {
        m_lastError = code;
        m_lastErrorText = text;
        if (code == Untrusted) {
            m_untrustedFingerprint = fingerprint;
            m_untrustedReason = reason;
        }
    }
    emit done(id, code, text);
}
