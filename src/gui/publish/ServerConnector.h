#pragma once

#include "ServerProfile.h"

#include <QObject>
#include <QPointer>
#include <QString>

class GalleryUploader;
class QWidget;

// Connects an uploader with a profile on behalf of a window: the questions on the way (a
// certificate or host key that cannot be verified, a host folder that is missing) are asked in
// message boxes, and a connection that fails is shown in one with the reason, in the server's own
// words when it gave any.
class ServerConnector : public QObject
{
    Q_OBJECT
public:
    ServerConnector(GalleryUploader *uploader, QWidget *window, const QString &title);

    // True when connected. A login whose password is not stored is asked for it first. No
    // message follows a failure the user chose, by cancelling a question or by cancel().
    bool connectProfile(ServerProfile &profile);
    bool isConnecting() const { return m_connecting; }
    // Ends the connection attempt that is running; it fails without a message.
    void cancel();
    // Why the last connection failed, as its message said; empty when it did not fail.
    QString failureText() const { return m_failure; }

    static const QString FailedText;
    // The port a protocol's servers listen on unless told otherwise.
    static int defaultPort(int protocol);

private:
    void askQuestions();
    bool askPassword(ServerProfile &profile);
    void noteLogLine(const QString &text, int kind);
    QString failureMessage(const QString &host) const;

    GalleryUploader *m_uploader;
    QPointer<QWidget> m_window;
    QString m_title;
    bool m_connecting = false;
    bool m_declined = false;
    bool m_loginRefused = false;
    bool m_siteNotFound = false;
    QString m_lastError; // the uploader's last error line
    QString m_lastReply; // the server's last reply line
    QString m_failure;
};
