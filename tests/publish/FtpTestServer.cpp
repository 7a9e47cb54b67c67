/*
 * Starts a Python FTP server script as a child process, with the options turned into command-line
 * flags, and makes a test certificate when TLS is asked for. It reads the port that the script
 * prints as its first line of output. A failed start, or a first line without PORT, leaves m_port
 * at 0 and puts the reason in m_error. stop kills the process, and the destructor calls it.
 */
#include "FtpTestServer.h"
#include "TestCertificate.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;


FtpTestServer::FtpTestServer(const Options &options)
{
    QDir().mkpath(root());
    QStringList arguments{QStringLiteral(FOTOVIA_FTP_SERVER_SCRIPT), u"--root"_s, root()};
    if (options.anonymous)
        arguments << u"--anonymous"_s;
    if (options.noMlsd)
        arguments << u"--no-mlsd"_s;
    if (options.maxConnections > 0)
        arguments << u"--max-connections"_s << QString::number(options.maxConnections);
    if (options.dropStor > 0)
        arguments << u"--drop-stor"_s << QString::number(options.dropStor);
    if (options.tls != u"none"_s) {
        // The certificate files go into the temporary folder beside root.
        const TestCertificate certificate = TestCertificate::make(m_dir.path());
        m_fingerprint = certificate.fingerprint;
        arguments << u"--tls"_s << options.tls << u"--cert"_s << certificate.cert << u"--key"_s << certificate.key;
    }
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(u"/usr/bin/python3"_s, arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    QByteArray line;
    // Reading goes on until a whole line has arrived, and each wait gives up after 20 s without
    // new output.
    while (!line.contains('\n') && m_process.waitForReadyRead(20000))
        line += m_process.readAllStandardOutput();
    // For example, a line of "PORT 2121" gives port 2121.
    if (line.startsWith("PORT "))
        m_port = line.mid(5).trimmed().toInt();
    else
        m_error = QString::fromUtf8(line + m_process.readAllStandardError());
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

void FtpTestServer::stop()
{
    // A second stop, or a stop after a failed start, does nothing.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}
