/*
 * Shared set-up for the preview tests. Each test gets its own folder with an app folder that holds
 * two sound files and the player script, XDG_CONFIG_HOME pointed into that folder, and scripted
 * file and message dialogs. The web engine is prepared once, before main, by a static initialiser.
 * Watchdog ends the process when a test outlives its limit, makePhoto writes solid-colour JPEGs,
 * and near compares colours with a tolerance.
 */
#include "PreviewTestSupport.h"

#include "AppFolders.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "PreviewWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Before main: the browser engine reads this when the first view starts.
const bool s_engineReady = [] {
    PreviewWindow::prepareWebEngine();
    return true;
}();

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Chromium frees some of its objects through a base pointer of another size; the check would
// stop every browser test in Qt WebEngine's own destructors.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

Watchdog::Watchdog(std::chrono::seconds limit, const char *what)
{
    // The thread waits on the condition variable until the destructor sets m_finished or the limit
    // passes. On timeout it prints the message and calls _Exit(3), which skips destructors and
    // atexit handlers, so a hung engine cannot hold up the exit.
    m_thread = std::thread([this, limit, what] {
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
            std::fprintf(stderr, "FAILED: %s did not finish within %lld s; the browser engine is not answering\n",
                         what, static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        // m_finished is set under the mutex before the notify, so the waiting thread cannot miss
        // it between its predicate check and its wait.
        m_finished = true;
    }
    m_done.notify_all();
    // join waits for the thread to leave its wait before the object goes.
    m_thread.join();
}

void PreviewTest::SetUp()
{
    (void)s_engineReady;
    ASSERT_TRUE(m_dir.isValid());
    // The old value is kept for TearDown, which treats an empty one as unset.
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(u"config"_s)));

    const QString app = path(u"app/"_s);
    const QString built = builtAppFolder();
    for (const QString &file : {u"background sounds/butteryLoop1.mp3"_s, u"mouseover sounds/default.mp3"_s}) {
        QDir().mkpath(QFileInfo(app + file).absolutePath());
        QFile::copy(built + file, app + file);
    }
    // The player the build installs, or the one in the source tree while it is not installed.
    QString player = built + u"swf/fotovia-player.js"_s;
    // The installed player is taken when it exists; otherwise the path compiled in as
    // FOTOVIA_SOURCE_PLAYER is used, and the copy must succeed either way.
    if (!QFileInfo(player).isFile())
        player = QStringLiteral(FOTOVIA_SOURCE_PLAYER);
    QDir().mkpath(app + u"swf"_s);
    ASSERT_TRUE(QFile::copy(player, app + u"swf/fotovia-player.js"_s)) << player.toStdString();
    AppFolders::setup(app);

    FileDialog::clear();
    MessageBox::clearHistory();
    // Message boxes are answered automatically and their texts recorded, which tests read through
    // shownTexts and lastText.
    MessageBox::setAutoAnswer(true);
}

void PreviewTest::TearDown()
{
    FileDialog::clear();
    MessageBox::setAutoAnswer(false);
    MessageBox::clearHistory();
    // An empty saved value unsets the variable rather than setting it to an empty string.
    if (m_oldConfigHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

QString PreviewTest::makePhoto(const QString &name, QColor colour, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = this->path(u"photos/"_s + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Quality 95 keeps a solid fill close to its colour after JPEG compression, within what near
    // allows.
    EXPECT_TRUE(picture.save(path, "JPG", 95)) << path.toStdString();
    return path;
}

bool near(QColor actual, QColor expected, int tolerance)
{
    // Each channel is compared on its own and alpha is ignored; for example, (250, 5, 3) is near
    // red with a tolerance of 10.
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}
