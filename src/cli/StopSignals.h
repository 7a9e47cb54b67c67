#pragma once

// Ctrl-C, SIGTERM and SIGHUP while it lives only ask the run to stop: the work then ends at the
// next photo and the working folder (a copy of every photo taken in so far) is removed as the
// program returns, instead of being left behind by the default action. A second signal acts as
// it would without this object.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The signal received since the object was made, or 0.
    static int received();
};
