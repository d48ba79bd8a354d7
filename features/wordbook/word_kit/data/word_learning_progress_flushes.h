#pragma once

// The progress saves of learning pages (word learning, the spelling
// exercise's wrong words) that are still on the wire. A page starts a save
// and does not wait for it; the application, before it quits, waits a
// little for the saves that are still running.

#include <qcoro/qcorotask.h>

#include <chrono>

namespace movra::features::wordbook {

class WordLearningProgressFlushes
{
public:
    WordLearningProgressFlushes() = delete;

    // Follows `save` until it ends; its result and errors are dropped.
    static void track(QCoro::Task<bool> save);
    static int running();
    // Runs the event loop until no save is running or `limit` has passed
    // (real time: the application is quitting). False when saves remain.
    static bool waitForRunning(std::chrono::milliseconds limit);
};

} // namespace movra::features::wordbook
