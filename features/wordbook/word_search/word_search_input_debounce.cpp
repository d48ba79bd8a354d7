/*
 * Holds back typed text with a single restartable timer, whose id in timer_ is 0 when nothing is
 * pending.
 */
#include "features/wordbook/word_search/word_search_input_debounce.h"

namespace movra::features::wordbook {

WordSearchInputDebounce::WordSearchInputDebounce(std::function<void(const QString &)> onText)
    : onText_(std::move(onText))
{
}

WordSearchInputDebounce::~WordSearchInputDebounce()
{
    stop();
}

void WordSearchInputDebounce::changed(const QString &text)
{
    stop();
    timer_ = platform::Clock::instance().startTimer(kPause, [this, text] {
        // Zeroed before the callback, so a changed() made inside it does not stop the timer that
        // has just fired.
        timer_ = 0;
        onText_(text);
    });
}

void WordSearchInputDebounce::cleared()
{
    stop();
    onText_(QString());
}

void WordSearchInputDebounce::stop()
{
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(timer_);
    timer_ = 0;
}

} // namespace movra::features::wordbook
