#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away FTP server on 127.0.0.1 (pyftpdlib), serving a temporary folder, with a user
// "tester"/"secret" and optionally anonymous access and TLS with a self-signed certificate made
// for it. Stopped when the object goes, or earlier by Stop to play a server that goes away.
class FtpTestServer
{
public:
    struct Options
    {
        QString tls = QStringLiteral("none"); // none, explicit, explicit-data, implicit
        bool anonymous = false;
        bool noMlsd = false;
        int maxConnections = 0; // control connections at once; 0 for no limit
        int dropStor = 0; // the Nth upload breaks its connection off; 0 for none
    };

    explicit FtpTestServer(const Options &options);
    FtpTestServer() : FtpTestServer(Options{}) {}
    ~FtpTestServer();

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    QString root() const { return m_dir.path() + QStringLiteral("/root"); }
    // "SHA256:AB:CD:..." of the server's certificate.
    QString certificateFingerprint() const { return m_fingerprint; }
    QString error() const { return m_error; }
    // To freeze the server (SIGSTOP) and play one that hangs.
    qint64 processId() const { return m_process.processId(); }
    void stop();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_fingerprint;
    QString m_error;
};
