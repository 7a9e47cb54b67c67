#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// One request per line: "open PATH" for each file, then "activate".
const QByteArray ActivateMessage = "activate\n";
const QByteArray OpenPrefix = "open ";
}

SingleInstance::SingleInstance(const QString &appFolder, QObject *parent) : QObject(parent)
{
    const QByteArray folder = QDir(appFolder).canonicalPath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16);
    m_name = u"fotovia-%1-%2"_s.arg(QString::number(getuid()), QString::fromLatin1(hash));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::notifyRunningInstance(const QStringList &files) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000))
        return false;
    for (const QString &file : files) {
        // A line break in a path would end the request early; such a file is not handed over.
        if (!file.contains(u'\n'))
            socket.write(OpenPrefix + file.toUtf8() + '\n');
    }
    socket.write(ActivateMessage);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::claim(const QStringList &files)
{
    if (notifyRunningInstance(files))
        return false;
    // Nobody answered: a socket file left behind by a crashed instance is stale.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return true; // cannot guard against a second start; run anyway
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, this, [this, client] { readMessages(client); });
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    return true;
}

void SingleInstance::readMessages(QLocalSocket *client)
{
    while (client->canReadLine()) {
        const QByteArray line = client->readLine().trimmed();
        if (line == ActivateMessage.trimmed())
            emit activationRequested();
        else if (line.startsWith(OpenPrefix))
            emit openRequested(QString::fromUtf8(line.mid(OpenPrefix.size())));
    }
}
