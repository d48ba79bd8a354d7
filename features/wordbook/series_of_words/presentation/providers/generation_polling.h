#pragma once

// Follows an article the server is writing: a progress step every 1500 ms
// up to 99, a status poll every 10 s and a time-out after 300 s, all on the
// process clock. A tick while a poll is in flight is skipped, not queued.
// Every stop advances the generation; a reply or failure that finds it
// changed, or its controller gone, changes nothing and logs nothing. The
// controller passes in how to read and write its state, its status request
// and its reaction to each status; a status without a reaction (or whose
// reaction answers false) is the unhandled-status error.

#include "features/wordbook/data/models/words_writing_beans.h"

#include "platform/async/clock.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace movra::features::wordbook::series_of_words {

class GenerationPolling
{
public:
    using Generation = quint64;
    // True when it handled the status; the reply by value, it may wait.
    using Reaction = std::function<QCoro::Task<bool>(WordWritingArticleBean reply)>;

    struct Hooks
    {
        // The controller's state provider is not disposed.
        std::function<bool()> mounted;
        // The loaded state's percentage; none without a loaded state.
        std::function<std::optional<qint64>()> percentage;
        std::function<void(qint64)> setPercentage;
        // Puts the text into the loaded state's errorMessage.
        std::function<void(const QString &)> setErrorMessage;
        std::function<QCoro::Task<WordWritingArticleBean>()> requestStatus;
        std::map<qint64, Reaction> reactions;
        // Keeps the controller (and so this object) while a poll waits.
        std::function<std::shared_ptr<void>()> retain;
        // "Owner._operation", the start of the failure's debug line.
        QString logName;
    };

    static constexpr platform::Millis kProgressInterval{1500};
    static constexpr platform::Millis kPollInterval{10'000};
    static constexpr platform::Millis kTimeOut{300'000};
    static constexpr qint64 kTopPercentage = 99;

    static QString timeOutText();
    static QString unhandledStatusText();
    static QString pollFailedText();

    explicit GenerationPolling(Hooks hooks);
    ~GenerationPolling();
    GenerationPolling(const GenerationPolling &) = delete;
    GenerationPolling &operator=(const GenerationPolling &) = delete;

    // Stops (as stop()) and starts the three timers from zero.
    void start();
    // Advances the generation, clears the busy flag, cancels every timer.
    void stop();
    // Stops and shows the text in the loaded state.
    void showError(const QString &message);

    Generation generation() const { return generation_; }
    bool busy() const { return busy_; }
    bool running() const { return progressTimer_ || pollTimer_ || timeOutTimer_; }

private:
    using TimerId = platform::Clock::TimerId;

    TimerId arm(platform::Millis delay, void (GenerationPolling::*fire)());
    void cancel(TimerId &timer);
    void onProgress();
    void onPoll();
    void onTimeOut();
    QCoro::Task<void> poll();
    bool current(Generation generation) const { return hooks_.mounted() && generation_ == generation; }

    Hooks hooks_;
    platform::Clock *clock_ = nullptr;
    TimerId progressTimer_ = 0;
    TimerId pollTimer_ = 0;
    TimerId timeOutTimer_ = 0;
    bool busy_ = false;
    Generation generation_ = 0;
};

} // namespace movra::features::wordbook::series_of_words
