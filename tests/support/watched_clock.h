#pragma once

// A fake clock that also tells when its next timer falls due, so that a test
// can wait until the code under test armed a limit (a transfer entering the
// phase whose limit it is) before moving time past it.

#include "platform/async/clock.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

namespace movra::test {

class WatchedClock final : public platform::Clock
{
public:
    WatchedClock() = default;
    ~WatchedClock() override { retire(); }

    qint64 epochMs() const override { return fake_.epochMs(); }
    qint64 monotonicMs() const override { return fake_.monotonicMs(); }

    TimerId startTimer(platform::Millis delay, std::function<void()> callback) override
    {
        auto id = std::make_shared<TimerId>(0);
        *id = fake_.startTimer(delay, [this, id, callback = std::move(callback)] {
            dueById_.erase(*id);
            callback();
        });
        dueById_[*id] = fake_.monotonicMs() + std::max<qint64>(0, delay.count());
        return *id;
    }

    void stopTimer(TimerId id) override
    {
        dueById_.erase(id);
        fake_.stopTimer(id);
    }

    void advance(platform::Millis by) { fake_.advance(by); }

    // Time until the first pending timer falls due; none when no timer is pending.
    std::optional<platform::Millis> nextDueIn() const
    {
        if (dueById_.empty())
            return std::nullopt;
        qint64 first = dueById_.begin()->second;
        for (const auto &[id, due] : dueById_)
            first = std::min(first, due);
        return platform::Millis(first - fake_.monotonicMs());
    }

private:
    platform::FakeClock fake_;
    std::unordered_map<TimerId, qint64> dueById_;
};

} // namespace movra::test
