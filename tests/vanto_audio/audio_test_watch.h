#pragma once

// Watching tasks and slots from a test body without awaiting them: the test
// moves a FakeClock or drives a fake player and looks at what came out.

#include "platform/async/shared_future.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace movra::vanto_audio::test {

template<typename T>
struct Seen
{
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template<typename T>
QCoro::Task<void> see(QCoro::Task<T> task, Seen<T> &out)
{
    try {
        out.value = co_await std::move(task);
    } catch (...) {
        out.error = std::current_exception();
    }
    out.done = true;
}

template<typename T>
QCoro::Task<void> seeSlot(AudioSlot<T> slot, Seen<T> &out)
{
    out.value = co_await slot.wait();
    out.done = true;
}

template<typename T>
QCoro::Task<void> seeFuture(platform::SharedFuture<T> future, Seen<T> &out)
{
    out.value = co_await future.get();
    out.done = true;
}

// A void task as a bool one, so that see() can watch it.
inline QCoro::Task<bool> finishes(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

} // namespace movra::vanto_audio::test
