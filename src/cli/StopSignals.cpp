/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that only stores the signal number in an
 * atomic, saving each earlier action. The destructor puts those actions back, and received() reads
 * the stored number.
 */
#include "StopSignals.h"

#include <atomic>
#include <csignal>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> receivedSignal{0};
struct sigaction previous[std::size(Signals)];

extern "C" void noteSignal(int signal)
{
    // Only what is async-signal-safe: the flag; the handler resets itself to the default.
    receivedSignal.store(signal);
}

} // namespace

StopSignals::StopSignals()
{
    // Cleared so that a signal caught while an earlier instance lived is not reported by this one.
    receivedSignal.store(0);
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(Signals); ++i)
        sigaction(Signals[i], &action, &previous[i]);
}

StopSignals::~StopSignals()
{
    for (size_t i = 0; i < std::size(Signals); ++i)
        sigaction(Signals[i], &previous[i], nullptr);
}

int StopSignals::received()
{
    return receivedSignal.load();
}
