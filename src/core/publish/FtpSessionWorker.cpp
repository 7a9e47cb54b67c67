/*
 * Carries out the session's requests on the session's worker thread, with one libcurl easy handle
 * driven through a multi handle, both kept from connect until close. Each request resets the easy
 * handle in setup, adds its own options, runs perform, and has translate turn libcurl's result
 * into a session error code and text. Results, listings and the protocol log reach the session
 * only through post, which drops them once the session's generation has moved past the request's.
 * The certificate and host-key checks write into the shared TrustCheck, so a refusal can be
 * reported with the fingerprint the user may then choose to trust.
 */
#include "FtpSessionWorker.h"

#include "FtpListing.h"
#include "ServerProfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// One ex-data slot on every SSL_CTX, created once, where setUpTls leaves the TrustCheck for
// verifyCertificate to find.
int trustIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// The certificate's SHA-256 as colon-separated upper-case hex after "SHA256:", in the form
// "SHA256:AB:CD:…". Empty when there is no certificate or hashing fails.
QString certificateFingerprint(X509 *cert)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!cert || X509_digest(cert, EVP_sha256(), md, &length) != 1)
        return {};
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(md), int(length)).toHex(':').toUpper();
    return u"SHA256:"_s + QString::fromLatin1(hex);
}

// Accepts a certificate that verifies and names the host, or one the user chose to trust;
// anything else is refused before a password is sent.
int verifyCertificate(int preverified, X509_STORE_CTX *store)
{
    // OpenSSL calls this once for each certificate of the chain, and the TrustCheck is reached
    // through the connection's SSL and its context. Without a TrustCheck, OpenSSL's own verdict
    // stands.
    SSL *ssl = static_cast<SSL *>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto *check = ssl ? static_cast<FtpSessionWorker::TrustCheck *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), trustIndex()))
                      : nullptr;
    if (!check)
        return preverified;
    // This is the server's own certificate at whatever depth is being checked, so a trusted
    // fingerprint accepts the whole chain.
    X509 *leaf = X509_STORE_CTX_get0_cert(store);
    const QString fingerprint = certificateFingerprint(leaf);
    if (!fingerprint.isEmpty() && check->trusted.contains(fingerprint)) {
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
    // A chain that does not verify is refused, and the fingerprint is kept for the error message.
    if (!preverified) {
        check->refused = true;
        check->foundFingerprint = fingerprint;
        check->reason = QString::fromUtf8(X509_verify_cert_error_string(X509_STORE_CTX_get_error(store)));
        return 0;
    }
    // The host name is checked only on the server's own certificate, at depth 0. X509_check_ip_asc
    // returns -2 for text that is not an IP address, which then goes to the DNS-name check.
    if (X509_STORE_CTX_get_error_depth(store) == 0) {
        const QByteArray host = check->host.toUtf8();
        int matches = X509_check_ip_asc(leaf, host.constData(), 0);
        if (matches == -2) // not an address
            matches = X509_check_host(leaf, host.constData(), size_t(host.size()), 0, nullptr);
        if (matches != 1) {
            check->refused = true;
            check->foundFingerprint = fingerprint;
            check->reason = u"the certificate is not made out to %1"_s.arg(check->host);
            X509_STORE_CTX_set_error(store, X509_V_ERR_HOSTNAME_MISMATCH);
            return 0;
        }
    }
    return 1;
}

// libcurl calls this with each new SSL_CTX before the handshake. It hands the TrustCheck to the
// context and makes verifyCertificate judge every certificate.
CURLcode setUpTls(CURL *, void *sslContext, void *check)
{
    auto *ctx = static_cast<SSL_CTX *>(sslContext);
    SSL_CTX_set_ex_data(ctx, trustIndex(), check);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, verifyCertificate);
    return CURLE_OK;
}

// A key that matches the known-hosts file passes. Otherwise the key's SHA-256 is written in
// unpadded base64 after "SHA256:". A key with a trusted fingerprint passes without being added to
// the file; any other is rejected, and its fingerprint and the reason are recorded.
int checkHostKey(CURL *, const curl_khkey *, const curl_khkey *found, curl_khmatch match, void *data)
{
    auto *check = static_cast<FtpSessionWorker::TrustCheck *>(data);
    if (match == CURLKHMATCH_OK)
        return CURLKHSTAT_FINE;
    // A zero length means libcurl passed the key as NUL-terminated base64 instead of raw bytes.
    const QByteArray raw = found->len ? QByteArray(found->key, qsizetype(found->len))
                                      : QByteArray::fromBase64(QByteArray(found->key));
    QByteArray digest = QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toBase64();
    while (digest.endsWith('='))
        digest.chop(1);
    const QString fingerprint = u"SHA256:"_s + QString::fromLatin1(digest);
    if (check->trusted.contains(fingerprint))
        return CURLKHSTAT_FINE;
    check->refused = true;
    check->foundFingerprint = fingerprint;
    check->reason = match == CURLKHMATCH_MISMATCH ? u"the host key differs from the one known for this host"_s
                                                  : u"the host key is not known"_s;
    return CURLKHSTAT_REJECT;
}

int debug(CURL *, curl_infotype type, char *data, size_t size, void *worker)
{
    static_cast<FtpSessionWorker *>(worker)->onDebug(int(type), QByteArray(data, qsizetype(size)));
    return 0;
}

// Only the upload figures are passed on. When onProgress returns false this returns 1, which
// libcurl reports as CURLE_ABORTED_BY_CALLBACK.
int transferInfo(void *worker, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    return static_cast<FtpSessionWorker *>(worker)->onProgress(ultotal, ulnow) ? 0 : 1;
}

// Collects listing bytes in memory; returning the full count tells libcurl that every byte was
// taken.
size_t receiveChunk(char *data, size_t size, size_t count, void *buffer)
{
    static_cast<QByteArray *>(buffer)->append(data, qsizetype(size * count));
    return size * count;
}

// Feeds an upload from the open file. A read of 0 at the end of the file ends the transfer, and a
// read error aborts it.
size_t sendChunk(char *data, size_t size, size_t count, void *file)
{
    const qint64 read = static_cast<QFile *>(file)->read(data, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Percent-encodes each path part but keeps the slashes: "/a b/c" becomes "/a%20b/c".
QString encode(const QString &path)
{
    QStringList parts = path.split(u'/');
    for (QString &part : parts)
        part = QString::fromLatin1(QUrl::toPercentEncoding(part));
    return parts.join(u'/');
}

// Makes a path absolute with a final slash: "pub" and "/pub/" both give "/pub/", and an empty path
// gives "/".
QString asFolder(QString path)
{
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    if (!path.endsWith(u'/'))
        path.append(u'/');
    return path;
}

QByteArray bytes(const QString &text) { return text.toUtf8(); }

// libcurl reports a failed SFTP request as "... (SFTP status/libssh2 error)": the libssh2
// errors of the socket say that the connection went, not that the server refused.
bool sshConnectionLost(const QString &detail)
{
    // Takes the second number of a trailing "(status/error)": a detail ending in "(4/-7)" yields
    // -7, which is SocketSend.
    static const QRegularExpression codes(u"\\((\\d+)/(-?\\d+)\\)\\s*$"_s);
    const QRegularExpressionMatch match = codes.match(detail);
    if (!match.hasMatch())
        return false;
    constexpr int SocketSend = -7, Timeout = -9, SocketDisconnect = -13, SocketTimeout = -30, SocketRecv = -43;
    const int error = match.captured(2).toInt();
    return error == SocketSend || error == Timeout || error == SocketDisconnect || error == SocketTimeout
        || error == SocketRecv;
}

// What goes out is shown in the log, on screen and on stderr: the password of a login, and the
// credentials of a proxy's CONNECT request (or any other HTTP authorisation), are replaced.
QString maskSecret(const QString &line)
{
    // Matches prefixes case-insensitively and returns the prefix's own spelling: "pass …" comes
    // out as "PASS ****".
    static const QStringList secretPrefixes = {u"PASS"_s, u"ACCT"_s, u"Proxy-Authorization:"_s, u"Authorization:"_s};
    for (const QString &prefix : secretPrefixes) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return prefix + u" ****"_s;
    }
    return line;
}

} // namespace

FtpSessionWorker::FtpSessionWorker(FtpSession *session, std::shared_ptr<std::atomic<int>> generation)
    : m_session(session), m_generation(std::move(generation))
{
}

FtpSessionWorker::~FtpSessionWorker()
{
    close();
}

// Queues f to the session's thread, tagged with the generation of the request being run; there f
// is dropped unless the session is still at that generation. The generation is read when the
// result is made, not when it arrives.
template <typename F> void FtpSessionWorker::post(F &&f)
{
    FtpSession *session = m_session;
    const int generation = m_requestGeneration;
    QMetaObject::invokeMethod(
        session, [session, generation, f = std::forward<F>(f)]() {
            if (session->current(generation))
                f();
        },
        Qt::QueuedConnection);
}

bool FtpSessionWorker::sftp() const { return m_settings.protocol == ServerProfile::Sftp; }

QString FtpSessionWorker::baseUrl() const
{
    const QString scheme = sftp() ? u"sftp"_s
        : m_settings.protocol == ServerProfile::FtpSslImplicit ? u"ftps"_s : u"ftp"_s;
    QString host = m_settings.hostname;
    if (host.contains(u':'))
        host = u'[' + host + u']';
    return scheme + u"://"_s + host + u':' + QString::number(m_settings.port);
}

// Paths are absolute: "%2F" makes the first folder the root for FTP, where a plain path would
// be taken relative to the login folder.
QString FtpSessionWorker::folderUrl(const QString &path) const
{
    // For FTP, "/pub/x" gives baseUrl + "/%2Fpub/x/"; for SFTP it gives baseUrl + "/pub/x/". The
    // final slash makes libcurl treat the URL as a folder.
    const QString folder = asFolder(path);
    return sftp() ? QString(baseUrl() + encode(folder)) : QString(baseUrl() + u"/%2F"_s + encode(folder.mid(1)));
}

// Same as folderUrl but without a final slash, so the URL names a file.
QString FtpSessionWorker::fileUrl(const QString &path) const
{
    QString file = path;
    if (!file.startsWith(u'/'))
        file.prepend(u'/');
    return sftp() ? QString(baseUrl() + encode(file)) : QString(baseUrl() + u"/%2F"_s + encode(file.mid(1)));
}

// Prepares the easy handle for one request. curl_easy_reset drops every option of the last
// request, such as upload, NOBODY or a quote list, while its open connection stays, so each
// request sets only what it needs after this. The received data, error buffer and trust record are
// cleared too.
void FtpSessionWorker::setup(const QString &url)
{
    CURL *c = m_curl;
    curl_easy_reset(c);
    m_received.clear();
    m_errorBuffer[0] = '\0';
    m_trust.refused = false;
    m_trust.foundFingerprint.clear();
    m_trust.reason.clear();
    // A fresh copy for each request, taken from the settings of the last connect.
    m_trust.trusted = m_settings.trustedFingerprints;
    m_trust.host = m_settings.hostname;

    curl_easy_setopt(c, CURLOPT_URL, bytes(url).constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Verbose output is what feeds onDebug with the commands and replies for the log.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    // Progress reporting must be on for transferInfo to run, and with it the abort in onProgress.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, transferInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receiveChunk);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &m_received);

    // A timeout below 1 second, 0 included, becomes 1. The low-speed pair aborts a transfer moving
    // under 1 byte a second for that long, which libcurl reports as CURLE_OPERATION_TIMEDOUT.
    const long timeout = std::max(1, m_settings.timeout);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout);

    if (!m_settings.login.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, bytes(m_settings.login).constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, bytes(m_settings.password).constData());
    }

    // Commands name full paths instead of changing folder first: after a CWD, this libcurl
    // (7.88) waits a second for each passive data connection of a transfer in the same folder.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // For active mode, "-" lets libcurl use its default local address.
    if (!m_settings.passive)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    switch (m_settings.protocol) {
    case ServerProfile::FtpSsl:
        // Explicit TLS on the control connection only; data connections stay plain.
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_CONTROL));
        break;
    case ServerProfile::FtpSslData:
    case ServerProfile::FtpSslImplicit:
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        // Servers want every data connection to resume the control connection's TLS session.
        // A TLS 1.3 session ticket resumes once, and libcurl takes no fresh ticket from a data
        // connection it only uploads on, so the one after an upload is refused ("522 ... session
        // reuse required"). TLS 1.2 sessions resume as often as needed.
        curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_DEFAULT) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        break;
    default:
        break;
    }
    // Peer verification stays on, so OpenSSL's verdict on the chain reaches verifyCertificate as
    // preverified.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L); // checked in VerifyCertificate
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, setUpTls);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &m_trust);

    if (sftp()) {
        // Without a configured file, the user's own known-hosts file under the home folder is
        // used.
        const QString knownHosts = m_settings.knownHostsFile.isEmpty()
            ? QDir::homePath() + u"/.ssh/known_hosts"_s : m_settings.knownHostsFile;
        curl_easy_setopt(c, CURLOPT_SSH_KNOWNHOSTS, bytes(knownHosts).constData());
        curl_easy_setopt(c, CURLOPT_SSH_KEYFUNCTION, checkHostKey);
        curl_easy_setopt(c, CURLOPT_SSH_KEYDATA, &m_trust);
    }

    const ProxySettings &proxy = m_settings.proxy;
    if (proxy.hostName.trimmed().isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, ""); // not the environment's either
    } else {
        curl_easy_setopt(c, CURLOPT_PROXY, bytes(proxy.hostName.trimmed()).constData());
        // A port that is empty or not a number reads as 0 and leaves libcurl's default.
        const long port = proxy.port.trimmed().toLong();
        if (port > 0)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, port);
        // "Web Standard", and any type not named below, is an HTTP proxy; doConnect has already
        // refused other types. The Socks5 type leaves name resolution to the proxy.
        long type = CURLPROXY_HTTP;
        if (proxy.type == u"Socks4"_s)
            type = CURLPROXY_SOCKS4;
        else if (proxy.type == u"Socks4a"_s)
            type = CURLPROXY_SOCKS4A;
        else if (proxy.type == u"Socks5"_s)
            type = CURLPROXY_SOCKS5_HOSTNAME;
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, type);
        // FTP goes through an HTTP proxy as a CONNECT tunnel instead of proxied HTTP requests.
        if (type == CURLPROXY_HTTP)
            curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!proxy.login.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, bytes(proxy.login).constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, bytes(proxy.password).constData());
        }
    }
}

// Strings given to curl_easy_setopt are copied by libcurl, so Setup's temporaries are safe.
FtpSessionWorker::Outcome FtpSessionWorker::perform()
{
    // Fails at once with OtherError if the easy handle cannot join the multi handle.
    if (curl_multi_add_handle(m_multi, m_curl) != CURLM_OK)
        return {FtpSession::OtherError, u"The request could not be started."_s};
    // This libcurl (7.88) now and then leaves a passive data connection that is still being made
    // out of the sockets it waits on, and only notices it at its next timer, a second later. Short
    // waits keep such a stall short; while data flows, the sockets wake the wait anyway.
    constexpr int LongestWaitMs = 10;
    int running = 1;
    CURLMcode status = CURLM_OK;
    while (status == CURLM_OK) {
        // Drives the transfer until nothing is running or the multi interface fails.
        status = curl_multi_perform(m_multi, &running);
        if (status != CURLM_OK || running == 0)
            break;
        long due = -1;
        curl_multi_timeout(m_multi, &due);
        // curl_multi_timeout gives -1 when libcurl has no timer set. A due time of -1 or 250 waits
        // 10 ms, and a due time of 3 waits 3 ms.
        const int wait = due < 0 || due > LongestWaitMs ? LongestWaitMs : int(due);
        status = curl_multi_poll(m_multi, nullptr, 0, wait, nullptr);
    }
    // A failure of the multi interface itself counts as CURLE_FAILED_INIT; otherwise the easy
    // handle's result comes from its DONE message.
    CURLcode result = status == CURLM_OK ? CURLE_OK : CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl)
            result = message->data.result;
    }
    // The handle is taken out after every request, so the next request repeats the same add,
    // perform and remove cycle on a freshly reset handle.
    curl_multi_remove_handle(m_multi, m_curl);
    return translate(result);
}

// Maps a libcurl result to a session code and text, preferring libcurl's error buffer to the
// generic text for the code.
FtpSessionWorker::Outcome FtpSessionWorker::translate(int curlCode)
{
    const auto code = CURLcode(curlCode);
    const QString detail = m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer)
                                            : QString::fromUtf8(curl_easy_strerror(code));
    if (code == CURLE_OK)
        return {};
    // A trust refusal is reported first, whatever code libcurl gave, so the message carries the
    // fingerprint that could be trusted.
    if (m_trust.refused) {
        if (sftp())
            return {FtpSession::Untrusted, u"The server's host key could not be checked: %1 (%2)."_s
                                               .arg(m_trust.reason, m_trust.foundFingerprint)};
        return {FtpSession::Untrusted, u"The server's certificate could not be verified: %1 (%2)."_s
                                           .arg(m_trust.reason, m_trust.foundFingerprint)};
    }
    // An SFTP failure caused by the socket counts as a lost connection, not as a refusal by the
    // server.
    if (sftp() && (code == CURLE_UPLOAD_FAILED || code == CURLE_SSH) && sshConnectionLost(detail))
        return {FtpSession::ConnectionLost, u"The connection to the server was lost: %1"_s.arg(detail)};
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return {FtpSession::HostNotFound, u"Host not found."_s};
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {FtpSession::CouldNotConnect, u"Proxy host not found."_s};
    case CURLE_COULDNT_CONNECT:
        return {FtpSession::CouldNotConnect, u"Could not connect to the server: %1"_s.arg(detail)};
    // Reports the timeout after the clamp that setup applied.
    case CURLE_OPERATION_TIMEDOUT:
        return {FtpSession::TimedOut, u"The server did not answer within %1 seconds."_s
                                          .arg(std::max(1, m_settings.timeout))};
    case CURLE_LOGIN_DENIED:
        return {FtpSession::LoginDenied, u"Login denied."_s};
    // The result when onProgress stops a request whose generation has passed.
    case CURLE_ABORTED_BY_CALLBACK:
        return {FtpSession::Aborted, u"Cancelled."_s};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return {FtpSession::Untrusted, u"The server could not be verified: %1"_s.arg(detail)};
    case CURLE_READ_ERROR:
        return {FtpSession::LocalFileError, detail};
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_PARTIAL_FILE:
        return {FtpSession::ConnectionLost, u"The connection to the server was lost: %1"_s.arg(detail)};
    default:
        // Any other failure counts as the server refusing, with libcurl's text.
        return {FtpSession::RemoteFailed, detail};
    }
}

// Splits each header block into lines. Outgoing lines are masked and forwarded as the command just
// sent; incoming lines are forwarded as replies paired with the last command. Data bodies and
// libcurl's own messages are not logged.
void FtpSessionWorker::onDebug(int type, const QByteArray &data)
{
    if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
        return;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        QString text = QString::fromUtf8(line);
        if (type == CURLINFO_HEADER_OUT) {
            text = maskSecret(text);
            m_lastCommand = text;
            post([s = m_session, text] { emit s->preTranslateCommand(text); });
        } else {
            // A line ends a reply when a space follows its three-digit code: "250 Done" gives 250,
            // while a continuation such as "250-Listing" gives 0 and leaves m_lastReplyCode
            // unchanged.
            const bool final = text.size() >= 4 && text.at(3) == u' ';
            const int code = final ? text.left(3).toInt() : 0;
            const QString command = m_lastCommand;
            m_lastReplyCode = final ? code : m_lastReplyCode;
            // libcurl sends a quote command that starts with "*" without the star, so a prefix
            // such as "MKD " matches the command as logged.
            if (final && !m_quotePrefix.isEmpty() && command.startsWith(m_quotePrefix)) {
                m_quoteReply = code;
                m_quoteReplyText = text;
            }
            post([s = m_session, command, code, text] { emit s->ftpReply(command, code, text); });
        }
    }
}

// Returning false aborts the running transfer. That happens as soon as the session's generation
// moves past the request's, on disconnect or destruction. Positions are posted only during
// uploads, and only when they change.
bool FtpSessionWorker::onProgress(qint64 total, qint64 now)
{
    if (m_generation->load() != m_requestGeneration)
        return false;
    if (m_reportProgress && now != m_lastProgress) {
        m_lastProgress = now;
        post([s = m_session, now, total] { emit s->progress(now, total); });
    }
    return true;
}

// Handles are nulled afterwards, so a second call, such as the destructor's after a Close, does
// nothing.
void FtpSessionWorker::close()
{
    if (m_curl) {
        // The goodbye must not hold up a closing window when the server has stopped answering.
        // The multi handle says it, with the limits of the last handle added to it.
        curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 2L);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 3L);
        curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 0L);
        if (m_multi && curl_multi_add_handle(m_multi, m_curl) == CURLM_OK)
            curl_multi_remove_handle(m_multi, m_curl);
        curl_easy_cleanup(m_curl);
    }
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_curl = nullptr;
    m_multi = nullptr;
}

// Opens a fresh connection: any earlier handles are closed, per-server state is reset, and the
// proxy type is checked before any network work. A NOBODY request on the base URL connects and
// logs in without a transfer.
FtpSessionWorker::Outcome FtpSessionWorker::doConnect(const Request &r)
{
    close();
    m_settings = r.settings;
    m_noMlsd = false;
    m_entryPath = u"/"_s;
    const ProxySettings &proxy = m_settings.proxy;
    if (!proxy.hostName.trimmed().isEmpty()) {
        static const QStringList supported = {u"Socks4"_s, u"Socks4a"_s, u"Socks5"_s, u"Web Standard"_s};
        if (proxy.type == u"Relay"_s)
            return {FtpSession::ProxyNotSupported, u"Relay proxies are not supported."_s};
        if (!supported.contains(proxy.type))
            return {FtpSession::ProxyNotSupported, u"The proxy type \"%1\" is not supported."_s.arg(proxy.type)};
    }
    m_curl = curl_easy_init();
    m_multi = curl_multi_init();
    if (!m_curl || !m_multi) {
        close();
        return {FtpSession::OtherError, u"The connection could not be set up."_s};
    }
    setup(baseUrl() + u"/"_s);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    Outcome result = perform();
    // A failed connect leaves no handles, so execute answers later requests NotConnected.
    if (result.code != FtpSession::NoError) {
        close();
        return result;
    }
    char *entry = nullptr;
    // The login folder reported by libcurl, made an absolute folder; "/" when libcurl reports
    // none.
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry)
        m_entryPath = asFolder(QString::fromUtf8(entry));
    const QString entryPath = m_entryPath;
    // Posted before the listing and before Done, so remotePath is already set when connected
    // arrives.
    post([s = m_session, entryPath] {
        s->m_remotePath = entryPath;
        emit s->connected(0, QString());
    });
    QList<FtpListItem> items;
    // A failed listing does not fail the connect, and the session keeps the listing it cleared.
    if (m_settings.listEntryFolder && doList(m_entryPath, &items).code == FtpSession::NoError) {
        post([s = m_session, entryPath, items] {
            s->m_listing = items;
            emit s->listItems(items);
        });
    }
    return {};
}

// Lists a folder. On FTP it tries MLSD first and switches to LIST for the rest of the connection
// once the server rejects MLSD; SFTP always lists through the folder URL. items is written only on
// success.
FtpSessionWorker::Outcome FtpSessionWorker::doList(const QString &folder, QList<FtpListItem> *items)
{
    if (!sftp() && !m_noMlsd) {
        setup(folderUrl(folder));
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "MLSD");
        // Cleared, so a failure with no reply at all (0) returns the error instead of switching to
        // LIST.
        m_lastReplyCode = 0;
        const Outcome result = perform();
        if (result.code == FtpSession::NoError) {
            *items = FtpListing::parseMlsd(m_received);
            return result;
        }
        // Only a 500 to 504 reply, the codes that refuse the command itself, marks MLSD as
        // unsupported; any other failure is returned as it is.
        if (m_lastReplyCode < 500 || m_lastReplyCode > 504)
            return result;
        m_noMlsd = true; // the server does not know the command
    }
    // A folder URL without a custom request makes libcurl send LIST on FTP.
    setup(folderUrl(folder));
    const Outcome result = perform();
    if (result.code == FtpSession::NoError)
        *items = FtpListing::parseList(m_received);
    return result;
}

// Uploads a local file. The QFile stays open in this frame for the whole perform, and the size
// given to libcurl is the total that progress reports.
FtpSessionWorker::Outcome FtpSessionWorker::doPut(const QString &local, const QString &remote)
{
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        return {FtpSession::LocalFileError, u"Cannot read %1: %2"_s.arg(local, file.errorString())};
    setup(fileUrl(remote));
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, sendChunk);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    // SFTP writes go out as many requests at once before their acknowledgements come back, as
    // many as the upload buffer holds: a buffer the size of a typical picture sends it in about
    // one round trip instead of one per 64 KB.
    if (sftp())
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
    // Progress goes out for uploads only; -1 makes sure the first position, even 0, is reported.
    m_reportProgress = true;
    m_lastProgress = -1;
    const Outcome result = perform();
    m_reportProgress = false;
    return result;
}

// Creates a remote folder through a quote command. Trailing slashes are removed but "/" is kept:
// "/a/b//" gives "/a/b".
FtpSessionWorker::Outcome FtpSessionWorker::doMakeFolder(const QString &remote)
{
    QString path = remote;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    // "*": a refused MKD (most of the time the folder is there already) must not make libcurl
    // drop the connection and log in again; the reply tells the outcome instead.
    const QString command = sftp() ? QString(u"mkdir \""_s + path + u'"') : QString(u"*MKD "_s + path);
    Outcome result = quote(command, u"MKD "_s);
    // With the "*" prefix, libcurl succeeds even when MKD is refused, so a reply of 400 or more
    // becomes RemoteFailed with the server's text. For SFTP the "MKD " prefix never matches
    // "mkdir", so m_quoteReply stays 0 and only libcurl's result counts.
    if (result.code == FtpSession::NoError && m_quoteReply >= 400)
        result = {FtpSession::RemoteFailed, m_quoteReplyText};
    return result;
}

// Sends one command on the control connection alone; m_quoteReply holds the reply to the
// command that starts with prefix.
FtpSessionWorker::Outcome FtpSessionWorker::quote(const QString &command, const QString &prefix)
{
    // Points at the entry folder with NOBODY set, so only the quote command runs on the control
    // connection and no listing or transfer follows.
    setup(folderUrl(m_entryPath));
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    const QByteArray text = bytes(command);
    curl_slist *list = curl_slist_append(nullptr, text.constData());
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, list);
    m_quotePrefix = prefix;
    m_quoteReply = 0;
    m_quoteReplyText.clear();
    const Outcome result = perform();
    // The option is cleared before the list is freed, so the handle never points at freed memory.
    m_quotePrefix.clear();
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(list);
    return result;
}

// A folder whose listing cannot be had (a server that refuses the data connection) may still
// be there; only the server's word on entering it tells a missing one apart.
bool FtpSessionWorker::folderExists(const QString &folder)
{
    // SFTP has no reply code to ask for, so such a folder counts as missing.
    if (sftp())
        return false;
    QString path = asFolder(folder);
    // Drops the final slash except on the root: "/pub/" is checked as "/pub", and "/" stays "/".
    if (path.size() > 1)
        path.chop(1);
    return quote(u"*CWD "_s + path, u"CWD "_s).code == FtpSession::NoError && m_quoteReply >= 200 && m_quoteReply < 300;
}

// Asks for a file's size without downloading it; an unknown length reads as 0.
FtpSessionWorker::Outcome FtpSessionWorker::doAttributes(const QString &remote, qint64 *size)
{
    setup(fileUrl(remote));
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_curl, CURLOPT_FILETIME, 1L);
    const Outcome result = perform();
    if (result.code == FtpSession::NoError) {
        curl_off_t length = -1;
        curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        *size = length < 0 ? 0 : qint64(length);
    }
    return result;
}

// Runs one request and posts a result for it through finish, for every kind except Close.
void FtpSessionWorker::execute(const Request &r)
{
    // Set first, so every post made while this request runs carries its generation.
    m_requestGeneration = r.generation;
    // Close has no id and gets no Done; disconnectFromServer has already answered the requests it
    // ends.
    if (r.kind == FtpRequest::Close) {
        close();
        return;
    }
    Outcome result;
    // A request submitted before a disconnect is answered Aborted without network work, and the
    // session drops that answer as old.
    if (m_generation->load() != r.generation) {
        result = {FtpSession::Aborted, u"Cancelled."_s};
    } else if (r.kind != FtpRequest::Connect && !m_curl) {
        result = {FtpSession::NotConnected, u"Not connected."_s};
    } else {
        switch (r.kind) {
        case FtpRequest::Connect:
            result = doConnect(r);
            break;
        case FtpRequest::Enter:
            // FTP enters a folder with a bare CWD; SFTP falls through to Open and lists the
            // folder.
            if (!sftp()) {
                QString path = asFolder(r.a);
                if (path.size() > 1)
                    path.chop(1);
                result = quote(u"*CWD "_s + path, u"CWD "_s);
                // A reply outside 2xx is a refusal, with a generic text when no reply was
                // captured.
                if (result.code == FtpSession::NoError && (m_quoteReply < 200 || m_quoteReply >= 300))
                    result = {FtpSession::RemoteFailed, m_quoteReplyText.isEmpty() ? u"The folder cannot be opened."_s
                                                                                  : m_quoteReplyText};
                if (result.code == FtpSession::NoError) {
                    const QString folder = asFolder(r.a);
                    post([s = m_session, folder] {
                        s->m_remotePath = folder;
                        s->m_listing.clear();
                        emit s->listItems({});
                    });
                }
                break;
            }
            [[fallthrough]];
        case FtpRequest::Open: {
            QList<FtpListItem> items;
            result = doList(r.a, &items);
            // Entered although unlisted: what is sent there later fails with the server's reason.
            if (result.code == FtpSession::RemoteFailed && folderExists(r.a))
                result = {};
            // After folderExists accepts an unlisted folder, items is still empty, so the folder
            // shows with no entries.
            if (result.code == FtpSession::NoError) {
                const QString folder = asFolder(r.a);
                post([s = m_session, folder, items] {
                    s->m_remotePath = folder;
                    s->m_listing = items;
                    emit s->listItems(items);
                });
            }
            break;
        }
        case FtpRequest::List: {
            QList<FtpListItem> items;
            result = doList(r.a, &items);
            if (result.code == FtpSession::NoError) {
                const QString folder = asFolder(r.a);
                post([s = m_session, folder, items] { emit s->folderListed(folder, items); });
            }
            break;
        }
        case FtpRequest::Put:
            result = doPut(r.a, r.b);
            break;
        case FtpRequest::MakeFolder:
            result = doMakeFolder(r.a);
            break;
        case FtpRequest::Attributes: {
            qint64 size = 0;
            result = doAttributes(r.a, &size);
            if (result.code == FtpSession::NoError)
                post([s = m_session, size] { emit s->attributes(size); });
            break;
        }
        case FtpRequest::Close:
            break;
        }
    }
    if (sftp() && result.code == FtpSession::LoginDenied) {
        // SFTP has no reply codes; the window recognises a refused login by the FTP one.
        const QString command = u"USER "_s + m_settings.login;
        post([s = m_session, command] { emit s->ftpReply(command, 530, u"530 Login denied."_s); });
    }
    const int id = r.id;
    const int generation = r.generation;
    // The fingerprint goes only with an Untrusted result, and finish stores the reason only in
    // that case too.
    const QString fingerprint = result.code == FtpSession::Untrusted ? m_trust.foundFingerprint : QString();
    const QString reason = m_trust.reason;
    // Goes through post like every other result, so a request overtaken by a disconnect gets no
    // second Done.
    post([s = m_session, generation, id, result, fingerprint, reason] {
        s->finish(generation, id, result.code, result.text, fingerprint, reason);
    });
}
