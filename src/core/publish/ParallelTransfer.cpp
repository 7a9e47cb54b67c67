#include "ParallelTransfer.h"

#include "GalleryUploader.h"

#include <QEventLoop>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A file whose connection broke is tried on another one; a file that breaks every connection it
// goes to is given up rather than taking them all down.
constexpr int MostAttempts = 3;

} // namespace

ParallelTransfer::ParallelTransfer(FtpSession *session, const FtpConnectSettings &settings, int connections,
                                   QObject *parent)
    : QObject(parent), m_main(session), m_settings(settings), m_connections(std::clamp(connections, 1, 8))
{
    m_settings.listEntryFolder = false; // nobody looks at these connections' folders
}

ParallelTransfer::~ParallelTransfer()
{
    // Each extra session says goodbye on its own thread; deleting them one after the other then
    // waits for the slowest goodbye rather than for all of them in turn.
    for (Lane &lane : m_lanes) {
        // A login still under way ends as cancelled: not worth a line in the log.
        disconnect(lane.session, nullptr, this, nullptr);
        if (lane.session != m_main)
            lane.session->disconnectFromServer();
    }
    for (Lane &lane : m_lanes) {
        if (lane.session != m_main)
            delete lane.session;
    }
}

QString ParallelTransfer::tag(int number)
{
    return u"[%1] "_s.arg(number);
}

// Lines name their connection only when there are several.
QString ParallelTransfer::prefix(const Lane &lane) const
{
    return m_lanes.size() > 1 ? tag(lane.number) : QString();
}

void ParallelTransfer::addLane(int number)
{
    Lane lane;
    lane.number = number;
    const size_t index = m_lanes.size();
    if (number == 1) {
        lane.session = m_main;
        lane.ready = true;
    } else {
        lane.session = new FtpSession();
        const QString prefix = tag(number);
        connect(lane.session, &FtpSession::preTranslateCommand, this,
                [this, prefix](const QString &command) { emit logLine(prefix + command, GalleryUploader::LogCommand); });
        connect(lane.session, &FtpSession::ftpReply, this, [this, prefix](const QString &, int, const QString &text) {
            emit logLine(prefix + text, GalleryUploader::LogReply);
        });
    }
    connect(lane.session, &FtpSession::done, this,
            [this, index](int id, int code, const QString &text) { onDone(index, id, code, text); });
    connect(lane.session, &FtpSession::progress, this, [this, index](qint64 position, qint64) {
        if (m_lanes[index].request) {
            m_lanes[index].moving = std::max<qint64>(0, position);
            reportMoving();
        }
    });
    m_lanes.push_back(lane);
    if (number > 1) {
        Lane &added = m_lanes.back();
        added.connectRequest = added.session->connectToServer(m_settings);
        if (!added.connectRequest)
            added.retired = true;
    }
}

void ParallelTransfer::run(const QString &galleryFolder, const QList<Job> &jobs)
{
    m_galleryFolder = galleryFolder;
    m_queue = jobs;
    m_stalled = false;
    // More connections than files would only log in for nothing.
    const int count = std::min<int>(m_connections, std::max<int>(1, int(jobs.size())));
    m_lanes.reserve(size_t(count));
    for (int number = 1; number <= count; ++number)
        addLane(number);
    dispatch();
    if (!busy() && (m_queue.isEmpty() || !alive()))
        return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

bool ParallelTransfer::alive() const
{
    return std::any_of(m_lanes.cbegin(), m_lanes.cend(), [](const Lane &l) { return !l.retired; });
}

bool ParallelTransfer::busy() const
{
    return std::any_of(m_lanes.cbegin(), m_lanes.cend(), [](const Lane &l) { return l.request != 0; });
}

qint64 ParallelTransfer::moving() const
{
    qint64 moving = 0;
    for (const Lane &lane : m_lanes)
        moving += lane.moving;
    return moving;
}

void ParallelTransfer::reportMoving()
{
    emit bytesMoving(moving());
}

void ParallelTransfer::dispatch()
{
    if (!m_main->isConnected()) {
        // Closed by the user: nothing more goes out, on any connection.
        for (Lane &lane : m_lanes) {
            const bool wasRetired = std::exchange(lane.retired, true);
            if (!wasRetired && lane.session != m_main)
                lane.session->disconnectFromServer();
        }
    }
    for (Lane &lane : m_lanes) {
        if (m_queue.isEmpty())
            break;
        if (!lane.ready || lane.retired || lane.request)
            continue;
        lane.job = m_queue.takeFirst();
        ++lane.job.attempts;
        lane.moving = 0;
        emit fileStarted(lane.job.local, prefix(lane));
        lane.request = lane.session->put(m_galleryFolder + lane.job.local, lane.job.remote);
        if (!lane.request) {
            m_queue.prepend(lane.job);
            retire(lane, lane.session->lastErrorText());
        }
    }
    if (!alive()) {
        // Nobody left to send the rest.
        const QList<Job> left = std::exchange(m_queue, {});
        for (const Job &job : left)
            emit fileEnded(job.local, false, m_stalled ? u"the server stopped answering"_s
                                                      : u"no connection to the server is left"_s);
    }
    if (m_loop && !busy() && m_queue.isEmpty())
        m_loop->quit();
}

void ParallelTransfer::retire(Lane &lane, const QString &why)
{
    if (lane.retired)
        return;
    lane.retired = true;
    lane.ready = false;
    int left = 0;
    for (const Lane &l : m_lanes)
        left += l.retired ? 0 : 1;
    emit logLine(prefix(lane) + why, GalleryUploader::LogError);
    if (left > 0)
        emit logLine(prefix(lane) + u"This connection is not used any more; the upload goes on with %1."_s
                                             .arg(left == 1 ? u"1 connection"_s : u"%1 connections"_s.arg(left)),
                     GalleryUploader::LogText);
    // The session the user sees stays open for the files that follow; an extra one goes.
    if (lane.session != m_main)
        lane.session->disconnectFromServer();
}

void ParallelTransfer::onDone(size_t index, int id, int code, const QString &text)
{
    if (index >= m_lanes.size())
        return;
    Lane &lane = m_lanes[index];
    if (id == lane.connectRequest && id) {
        lane.connectRequest = 0;
        if (code == FtpSession::NoError)
            lane.ready = !lane.retired;
        else if (!lane.retired)
            retire(lane, text);
    } else if (id == lane.request && id) {
        lane.request = 0;
        lane.moving = 0;
        onPutDone(lane, code, text);
        reportMoving();
    } else {
        return;
    }
    dispatch();
}

void ParallelTransfer::onPutDone(Lane &lane, int code, const QString &text)
{
    if (code == FtpSession::NoError) {
        emit fileEnded(lane.job.local, true, {});
        return;
    }
    const bool lost = code == FtpSession::ConnectionLost || code == FtpSession::TimedOut
        || code == FtpSession::NotConnected || code == FtpSession::Aborted;
    if (!lost) {
        emit fileEnded(lane.job.local, false, text);
        return;
    }
    m_stalled = code == FtpSession::TimedOut;
    retire(lane, text);
    if (lane.job.attempts < MostAttempts && alive()) {
        m_queue.prepend(lane.job);
        return;
    }
    emit fileEnded(lane.job.local, false, text);
}
