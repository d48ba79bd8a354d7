/*
 * Counts the running saves and, at shutdown, spins a nested event loop until the count is zero or
 * the time is up. The count is a plain int without a lock, so tracking and waiting belong on one
 * thread.
 */
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace movra::features::wordbook {

namespace {

int wordLearningRunningFlushes = 0;

QCoro::Task<void> followWordLearningFlush(QCoro::Task<bool> save)
{
    ++wordLearningRunningFlushes;
    // Errors are swallowed so that the decrement below is reached; a missed one would make later
    // waits use their whole limit.
    try {
        co_await std::move(save);
    } catch (...) {
    }
    --wordLearningRunningFlushes;
}

} // namespace

void WordLearningProgressFlushes::track(QCoro::Task<bool> save)
{
    followWordLearningFlush(std::move(save));
}

int WordLearningProgressFlushes::running()
{
    return wordLearningRunningFlushes;
}

bool WordLearningProgressFlushes::waitForRunning(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    // The nested loop lets the saves go on; every 10 ms the timer looks whether it can stop.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (wordLearningRunningFlushes == 0 || deadline.hasExpired())
            loop.quit();
    });
    while (wordLearningRunningFlushes > 0 && !deadline.hasExpired()) {
        poll.start();
        loop.exec();
    }
    return wordLearningRunningFlushes == 0;
}

} // namespace movra::features::wordbook
