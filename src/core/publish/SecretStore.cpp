/*
 * Wraps QtKeychain's asynchronous read, write and delete jobs for one service name into blocking
 * static calls. Each call reports Done, NotFound or Unavailable from the job's error, and the
 * availability answer is probed once and then cached.
 */
#include "SecretStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace {

const QString Service = u"Fotovia"_s;

// The jobs report through signals; a local loop turns them into calls that return the answer.
SecretStore::Result run(QKeychain::Job &job)
{
    // The job is a local object, and its error and text are read after it finishes, so it must not
    // delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never quietly into a plain-text file of its own
    QEventLoop loop;
    // Connected before start, so a job that finishes at once still ends the loop; other queued
    // events are handled while it waits.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStore::Result::Done;
    case QKeychain::EntryNotFound:
        return SecretStore::Result::NotFound;
    default:
        return SecretStore::Result::Unavailable;
    }
}

} // namespace

SecretStore::Result SecretStore::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(secret);
    return run(job);
}

SecretStore::Result SecretStore::read(const QString &key, QString *secret)
{
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    const Result result = run(job);
    if (result == Result::Done)
        *secret = job.textData();
    return result;
}

SecretStore::Result SecretStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(key);
    return run(job);
}

bool SecretStore::isAvailable()
{
    static const bool available = [] {
        QString unused;
        // NotFound still shows that a store answered; only Unavailable means none, and the static
        // keeps this first answer for the run.
        return read(u"availability probe"_s, &unused) != Result::Unavailable;
    }();
    return available;
}
