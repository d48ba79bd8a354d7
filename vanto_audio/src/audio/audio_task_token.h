#pragma once

// The cancellation token of one piece of audio work, with a parent chain
// and ordered end listeners. C++ callbacks have no identity, so adding a
// listener hands out a handle that removes exactly that listener.

#include "platform/async/async.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

namespace movra::vanto_audio {

// Why a token ended.
enum class AudioTaskEnd { cancelled, replaced, disposed, inactive, completed, failed };

const char *toText(AudioTaskEnd reason);

// Raised inside work whose token has ended. It carries nothing; catchers
// turn it into an interrupted result.
class AudioTaskCancelled final : public std::exception
{
public:
    const char *what() const noexcept override { return "AudioTaskCancelled"; }
};

// The one instance every raise uses.
const std::exception_ptr &audioTaskCancelled();
bool isAudioTaskCancelled(const std::exception_ptr &error);

class AudioTaskToken : public std::enable_shared_from_this<AudioTaskToken>
{
    struct Private
    {
    };

public:
    using Ptr = std::shared_ptr<AudioTaskToken>;
    using EndListener = std::function<void(AudioTaskEnd)>;
    // A listener's handle; 0 means nothing was kept.
    using ListenerId = quint64;

    // A fresh token; with a parent it ends when the parent ends, with the
    // parent's reason.
    static Ptr create(const Ptr &parent = nullptr);
    AudioTaskToken(Private, Ptr parent);
    ~AudioTaskToken();
    AudioTaskToken(const AudioTaskToken &) = delete;
    AudioTaskToken &operator=(const AudioTaskToken &) = delete;

    const Ptr &parent() const { return parent_; }
    std::optional<AudioTaskEnd> endReason() const { return endReason_; }
    bool isEnded() const { return endReason_.has_value(); }

    // Records the reason (once), detaches from the parent and calls a copy of
    // the listeners in the order they were added. Later calls do nothing.
    void end(AudioTaskEnd reason = AudioTaskEnd::cancelled);

    // On an ended token the listener runs at once and nothing is kept (0).
    ListenerId addEndListener(EndListener listener);
    void removeEndListener(ListenerId id);
    int listenerCount() const { return int(listeners_.size()); }

    // This token is `other` or `other` is on its parent chain.
    bool isWithin(const AudioTaskToken *other) const;
    bool isWithin(const Ptr &other) const { return isWithin(other.get()); }

    // Raises AudioTaskCancelled once ended.
    void check() const;

    // Awaits `future` but gives up with AudioTaskCancelled as soon as the
    // token ends; a token that ended while the future finished still raises.
    // The future's own error passes through. The future runs on when the
    // token wins; its late result is dropped.
    template<typename T>
    QCoro::Task<T> guard(QCoro::Task<T> future);

private:
    template<typename T>
    static QCoro::Task<T> raiseWhenSignalled(AudioSlot<void> signal);

    Ptr parent_;
    ListenerId onParent_ = 0;
    std::optional<AudioTaskEnd> endReason_;
    ListenerId nextId_ = 1;
    std::map<ListenerId, EndListener> listeners_; // ids grow: insertion order
};

template<typename T>
QCoro::Task<T> AudioTaskToken::raiseWhenSignalled(AudioSlot<void> signal)
{
    co_await signal.wait();
    std::rethrow_exception(audioTaskCancelled());
}

template<typename T>
QCoro::Task<T> AudioTaskToken::guard(QCoro::Task<T> future)
{
    auto self = shared_from_this();
    check();
    if (future.isReady()) {
        // Already done (most waits of a start that finds nothing running):
        // the race below would end at once with the same outcome.
        if constexpr (std::is_void_v<T>) {
            co_await std::move(future);
            self->check();
            co_return;
        } else {
            T value = co_await std::move(future);
            self->check();
            co_return value;
        }
    }
    AudioSlot<void> signal;
    const ListenerId id = addEndListener([signal](AudioTaskEnd) mutable { signal.complete(); });
    auto race = platform::firstOf<T>(std::move(future), raiseWhenSignalled<T>(signal));
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(race);
        } catch (...) {
            error = std::current_exception();
        }
        self->removeEndListener(id);
        signal.complete(); // lets the losing branch end
        if (error)
            std::rethrow_exception(error);
        self->check();
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(race));
        } catch (...) {
            error = std::current_exception();
        }
        self->removeEndListener(id);
        signal.complete();
        if (error)
            std::rethrow_exception(error);
        self->check();
        co_return std::move(*value);
    }
}

} // namespace movra::vanto_audio
