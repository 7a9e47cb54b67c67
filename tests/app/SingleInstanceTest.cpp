/*
 * Checks that SingleInstance objects built on the same folder compete for one claim. The first
 * claim wins. A later claim loses and hands its request to the winner as signals, which only
 * arrive while the Qt event loop runs. Objects on different folders get different server names and
 * both win. An owner that has been destroyed leaves the claim free for the next object.
 */
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pumps events in slices of up to 20 ms until the flag turns true or the deadline passes. The flag
// is taken by reference so that lambdas connected to signals can set it during processEvents. It
// returns the last value seen, so false means the wait timed out.
bool waitFor(const bool &flag, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!flag && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return flag;
}

} // namespace

TEST(SingleInstance, ASecondStartHandsOverToTheFirst)
{
    QTemporaryDir app;
    SingleInstance first(app.path());
    ASSERT_TRUE(first.claim());
    bool activated = false;
    // The connection is made before the second object exists, so the activation sent by its claim
    // cannot be missed.
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { activated = true; });

    SingleInstance second(app.path());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(waitFor(activated));
}

TEST(SingleInstance, FilesGivenToASecondStartOpenInTheFirst)
{
    QTemporaryDir app;
    SingleInstance first(app.path());
    ASSERT_TRUE(first.claim());
    QStringList opened;
    bool activated = false;
    QObject::connect(&first, &SingleInstance::openRequested, [&](const QString &path) { opened.append(path); });
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { activated = true; });

    SingleInstance second(app.path());
    const QStringList files = {QStringLiteral("/home/me/trip é.xml"), QStringLiteral("/srv/b.xml")};
    EXPECT_FALSE(second.claim(files));
    EXPECT_TRUE(waitFor(activated));
    EXPECT_EQ(opened, files); // in order, before the window comes to the front
}

TEST(SingleInstance, InstancesOfOtherApplicationFoldersAreIndependent)
{
    QTemporaryDir appA;
    QTemporaryDir appB;
    SingleInstance a(appA.path());
    SingleInstance b(appB.path());
    EXPECT_NE(a.serverName(), b.serverName());
    EXPECT_TRUE(a.claim());
    EXPECT_TRUE(b.claim());
}

TEST(SingleInstance, AnInstanceThatEndedLeavesNothingBehind)
{
    QTemporaryDir app;
    {
        SingleInstance gone(app.path());
        ASSERT_TRUE(gone.claim());
    }
    // The inner scope has already destroyed the first owner, so this claim only succeeds if
    // destruction freed the name.
    SingleInstance next(app.path());
    EXPECT_TRUE(next.claim());
}
