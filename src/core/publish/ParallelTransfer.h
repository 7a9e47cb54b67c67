#pragma once

#include "FtpSession.h"

#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class QEventLoop;

// Sends a batch of files over several connections to the same server at once: the session the
// user sees, and up to connections - 1 more, each logging in on its own thread while the first
// one already sends. On a real link each file costs a few round trips whatever its size, so the
// connections overlap their waits. A connection the server refuses (421 and the like) is simply
// not used; one that breaks or stops answering hands its file to another connection.
class ParallelTransfer : public QObject
{
    Q_OBJECT
public:
    struct Job
    {
        QString local; // relative to the gallery folder, as the log names it
        QString remote; // absolute remote path
        int attempts = 0;
    };

    ParallelTransfer(FtpSession *session, const FtpConnectSettings &settings, int connections,
                     QObject *parent = nullptr);
    ~ParallelTransfer() override;

    // Runs the event loop until every job has arrived or failed.
    void run(const QString &galleryFolder, const QList<Job> &jobs);
    // True when no connection is left and the last one given up had stopped answering, rather
    // than broken off.
    bool stalled() const { return m_stalled && !alive(); }
    // The number of the connection a tag names: "[2] " for the second.
    static QString tag(int number);
    // The bytes of the files being sent that have gone out so far, over all connections.
    qint64 moving() const;

signals:
    void logLine(const QString &text, int kind);
    // connection: the tag of the connection sending it, empty when there is only one.
    void fileStarted(const QString &local, const QString &connection);
    void fileEnded(const QString &local, bool sent, const QString &reason);
    // The bytes of the files being sent that have gone out so far, over all connections.
    void bytesMoving(qint64 bytes);

private:
    struct Lane
    {
        FtpSession *session = nullptr;
        int number = 0;
        int connectRequest = 0;
        int request = 0;
        Job job;
        qint64 moving = 0;
        bool ready = false;
        bool retired = false;
    };

    QString prefix(const Lane &lane) const;
    void addLane(int number);
    void onDone(size_t lane, int id, int code, const QString &text);
    void onPutDone(Lane &lane, int code, const QString &text);
    void retire(Lane &lane, const QString &why);
    void dispatch();
    bool alive() const;
    bool busy() const;
    void reportMoving();

    FtpSession *m_main;
    FtpConnectSettings m_settings;
    int m_connections;
    QString m_galleryFolder;
    std::vector<Lane> m_lanes;
    QList<Job> m_queue;
    QEventLoop *m_loop = nullptr;
    bool m_stalled = false;
};
