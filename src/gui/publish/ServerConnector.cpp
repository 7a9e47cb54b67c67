#include "ServerConnector.h"

#include "GalleryUploader.h"
#include "MessageBox.h"
#include "PasswordPrompt.h"

#include <QScopedValueRollback>

#include <algorithm>

using namespace Qt::StringLiterals;

const QString ServerConnector::FailedText = u"Could not connect to the server."_s;

namespace {

// Server replies and certificate details are the server's to choose: they are shown as one short
// line of plain characters. Message boxes guess rich text from their first line, so that line is
// always the program's own.
QString plainLine(const QString &text)
{
    constexpr int MaxLength = 300;
    QString line = text.simplified();
    std::replace_if(line.begin(), line.end(), [](QChar c) { return !c.isPrint(); }, u' ');
    if (line.size() > MaxLength)
        line = line.left(MaxLength) + u"..."_s;
    return line;
}

// "530 Login incorrect.": a final reply line with a code saying the request was refused.
bool isRefusal(const QString &reply)
{
    return reply.size() >= 4 && reply.at(3) == u' ' && reply.left(3).toInt() >= 400;
}

} // namespace

int ServerConnector::defaultPort(int protocol)
{
    switch (protocol) {
    case ServerProfile::Sftp:
        return 22;
    case ServerProfile::FtpSslImplicit:
        return 990; // implicit TLS has a port of its own; explicit TLS starts as plain FTP on 21
    default:
        return 21;
    }
}

ServerConnector::ServerConnector(GalleryUploader *uploader, QWidget *window, const QString &title)
    : QObject(uploader), m_uploader(uploader), m_window(window), m_title(title)
{
    connect(m_uploader, &GalleryUploader::logLine, this, &ServerConnector::noteLogLine);
    connect(m_uploader, &GalleryUploader::loginFailed, this, [this] { m_loginRefused = m_connecting; });
    connect(m_uploader, &GalleryUploader::siteNotFound, this, [this] { m_siteNotFound = m_connecting; });
    askQuestions();
}

void ServerConnector::noteLogLine(const QString &text, int kind)
{
    if (!m_connecting || text.isEmpty())
        return;
    if (kind == GalleryUploader::LogError)
        m_lastError = text;
    else if (kind == GalleryUploader::LogReply)
        m_lastReply = text;
}

void ServerConnector::askQuestions()
{
    m_uploader->setTrustQuestion([this](const QString &fingerprint, const QString &reason) {
        const auto answer = MessageBox::question(
            m_window, m_title,
            u"The server could not be verified.\n\n%1\n\nFingerprint:\n%2\n\n"
            "Yes: trust it for this connection only.\nYes to All: always trust it for this site.\n"
            "Cancel: do not connect."_s.arg(plainLine(reason), plainLine(fingerprint)),
            QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::YesToAll)
            return GalleryUploader::TrustChoice::Always;
        if (answer == QMessageBox::Yes)
            return GalleryUploader::TrustChoice::Once;
        m_declined = true;
        return GalleryUploader::TrustChoice::Cancel;
    });
    // Uploading into the login folder instead would put the gallery where nobody looks for it.
    m_uploader->setCreateFolderQuestion([this](const QString &folder) {
        const bool create = MessageBox::question(m_window, m_title,
                                                 u"A folder is missing on the server:\n%1\n\nCreate it?"_s
                                                     .arg(plainLine(folder)),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
        m_declined = !create;
        return create;
    });
}

bool ServerConnector::connectProfile(ServerProfile &profile)
{
    if (m_connecting || !askPassword(profile))
        return false;
    m_declined = m_loginRefused = m_siteNotFound = false;
    m_lastError.clear();
    m_lastReply.clear();
    m_failure.clear();
    bool connected = false;
    {
        const QScopedValueRollback connecting(m_connecting, true);
        connected = m_uploader->connectProfile(profile);
    }
    if (connected || m_declined)
        return connected;
    m_failure = failureMessage(profile.hostName);
    MessageBox::warning(m_window, m_title, m_failure);
    return false;
}

// A login whose password is not kept is asked for it each time rather than sent without one;
// the answer serves this connection only. False when the user cancelled.
bool ServerConnector::askPassword(ServerProfile &profile)
{
    if (profile.anonymous || profile.savePassword || profile.username.trimmed().isEmpty()
        || !profile.password.isEmpty())
        return true;
    const QString text = u"Enter the password to log in with.\n\nSite: %1\nUser name: %2"_s.arg(
        plainLine(profile.itemName.isEmpty() ? profile.hostName : profile.itemName), plainLine(profile.username));
    const std::optional<QString> password = PasswordPrompt::ask(m_window, m_title, text);
    if (!password)
        return false;
    profile.password = *password;
    return true;
}

// The reason, and what the server said last when that was a refusal.
QString ServerConnector::failureMessage(const QString &host) const
{
    const QString hostLine = u"\n\nHost: "_s + plainLine(host);
    if (m_siteNotFound)
        return GalleryUploader::SiteNotFoundText + hostLine;
    QString text = m_loginRefused ? GalleryUploader::LoginErrorText : FailedText + hostLine;
    if (!m_loginRefused && !m_lastError.isEmpty())
        text += u"\n\n"_s + plainLine(m_lastError);
    if (isRefusal(m_lastReply))
        text += u"\n\nThe server replied: "_s + plainLine(m_lastReply);
    return text;
}

void ServerConnector::cancel()
{
    if (!m_connecting)
        return;
    m_declined = true;
    m_uploader->disconnectFromServer();
}
