/*
 * Drives a polling run from three one-shot timers that share a clock, a busy flag and a generation
 * number. The progress and poll handlers arm themselves again, while the time-out ends the run
 * through showError. A poll hands the reply to the reaction registered for its status. Because
 * stop raises the generation, a poll that resumes later can tell that its run is over.
 */
#include "features/wordbook/series_of_words/presentation/providers/generation_polling.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <utility>

namespace movra::features::wordbook::series_of_words {

QString GenerationPolling::timeOutText()
{
    return QStringLiteral("生成时间较长，请稍后重试查询");
}

QString GenerationPolling::unhandledStatusText()
{
    return QStringLiteral("暂未获取到生成结果，请重试查询");
}

QString GenerationPolling::pollFailedText()
{
    return QStringLiteral("生成状态查询失败，请重试");
}

GenerationPolling::GenerationPolling(Hooks hooks) : hooks_(std::move(hooks)) {}

GenerationPolling::~GenerationPolling()
{
    cancel(progressTimer_);
    cancel(pollTimer_);
    cancel(timeOutTimer_);
}

void GenerationPolling::start()
{
    stop();
    // Set only after stop() has cancelled the old timers, whose ids belong to the previous clock.
    clock_ = &platform::Clock::instance();
    progressTimer_ = arm(kProgressInterval, &GenerationPolling::onProgress);
    pollTimer_ = arm(kPollInterval, &GenerationPolling::onPoll);
    timeOutTimer_ = arm(kTimeOut, &GenerationPolling::onTimeOut);
}

void GenerationPolling::stop()
{
    ++generation_;
    busy_ = false;
    cancel(progressTimer_);
    cancel(pollTimer_);
    cancel(timeOutTimer_);
}

void GenerationPolling::showError(const QString &message)
{
    stop();
    // Tests whether a percentage is present, not its value, so 0 still counts as loaded.
    if (hooks_.mounted() && hooks_.percentage())
        hooks_.setErrorMessage(message);
}

GenerationPolling::TimerId GenerationPolling::arm(platform::Millis delay, void (GenerationPolling::*fire)())
{
    return clock_->startTimer(delay, [this, fire] { (this->*fire)(); });
}

void GenerationPolling::cancel(TimerId &timer)
{
    // An id of 0 means not armed, which also keeps clock_ unused before the first start.
    if (timer)
        platform::Clock::stopTimerOn(clock_, timer);
    timer = 0;
}

void GenerationPolling::onProgress()
{
    // At 98 this tick arms the next one and writes 99; the next tick finds 99 and leaves the timer
    // off.
    progressTimer_ = 0;
    const auto percentage = hooks_.mounted() ? hooks_.percentage() : std::nullopt;
    if (percentage && *percentage >= kTopPercentage)
        return; // the figure stays; polls and the time-out go on
    // Re-armed before the state changes: a listener may stop the polling.
    progressTimer_ = arm(kProgressInterval, &GenerationPolling::onProgress);
    if (percentage)
        hooks_.setPercentage(*percentage + 1);
}

void GenerationPolling::onPoll()
{
    // Armed before polling, so that a stop reached inside poll() also cancels this new timer.
    pollTimer_ = arm(kPollInterval, &GenerationPolling::onPoll);
    poll();
}

void GenerationPolling::onTimeOut()
{
    timeOutTimer_ = 0;
    showError(timeOutText());
}

QCoro::Task<void> GenerationPolling::poll()
{
    if (!hooks_.mounted() || busy_)
        co_return;
    const Generation generation = generation_;
    if (!hooks_.percentage())
        co_return;
    busy_ = true;
    const auto keep = hooks_.retain ? hooks_.retain() : nullptr;
    try {
        auto asking = hooks_.requestStatus();
        WordWritingArticleBean reply = co_await std::move(asking);
        if (current(generation) && hooks_.percentage()) {
            bool handled = false;
            const auto reaction = hooks_.reactions.find(reply.statusOrMissing());
            if (reaction != hooks_.reactions.end()) {
                auto reacting = reaction->second(std::move(reply));
                handled = co_await std::move(reacting);
            }
            // Checked again because the reaction may have waited or stopped the run itself; its
            // false answer then shows no error.
            if (!handled && current(generation))
                showError(unhandledStatusText());
        }
    } catch (...) {
        if (current(generation)) {
            const auto failure = std::current_exception();
            core::AppLog::debug(hooks_.logName + QStringLiteral(" 失败: ") + core::errorText(failure) + u'\n'
                                + core::errorTypeName(failure));
            showError(pollFailedText());
        }
    }
    // After a restart the flag belongs to the newer run: a poll of generation 4 must not clear it
    // for generation 5.
    if (generation_ == generation)
        busy_ = false;
}

} // namespace movra::features::wordbook::series_of_words
