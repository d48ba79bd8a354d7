#pragma once

// The pause between typing and searching: every change restarts one timer
// of 300 ms on the process clock, and only the text standing when it fires
// is handed on; clearing hands the empty text on at once. Destroying it
// drops a pending text.

#include "platform/async/clock.h"

#include <QString>

#include <functional>

namespace movra::features::wordbook {

class WordSearchInputDebounce
{
public:
    static constexpr platform::Millis kPause{300};

    explicit WordSearchInputDebounce(std::function<void(const QString &)> onText);
    ~WordSearchInputDebounce();
    WordSearchInputDebounce(const WordSearchInputDebounce &) = delete;
    WordSearchInputDebounce &operator=(const WordSearchInputDebounce &) = delete;

    void changed(const QString &text);
    void cleared();
    bool pending() const { return timer_ != 0; }

private:
    void stop();

    std::function<void(const QString &)> onText_;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::features::wordbook
