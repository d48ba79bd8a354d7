/*
 * Plays no sound: it notes the commands it gets as text in a Log and keeps just enough state to
 * answer isPlaying(), duration() and processingState(). A test sets the public switches before a
 * call, lets the code under test issue commands, and then sends events through the emit methods,
 * finish() or releaseLoad(). load() goes from loading to ready or throws on the way. The Log is
 * held by shared_ptr, so it can collect the calls of several players and can still be read after a
 * player is gone.
 */
#pragma once

// A media player for tests: loads wait for the test (or for a FakeClock
// delay), stops can hang, and the test drives the events.

#include "platform/async/async.h"
#include "vanto_audio/src/audio/media_player.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace movra::vanto_audio::test {

class FakeMediaPlayer final : public MediaPlayer
{
    Q_OBJECT

public:
    struct Log
    {
        QStringList calls; // "load <source>", "play", "stop", "speed 1.5", ...
        // A count rather than a flag, so a second dispose of the same player shows up too.
        int disposed = 0;
        // Loads of these sources fail, on every player of the log.
        QStringList failingSources;
    };

    explicit FakeMediaPlayer(std::shared_ptr<Log> log = std::make_shared<Log>()) : log_(std::move(log)) {}

    // Loads wait until releaseLoad() while set.
    bool holdLoads = false;
    // Loads take this long on the process clock.
    platform::Millis loadDelay{0};
    // Loads fail with this text.
    QString failLoad;
    // stop() never completes.
    bool hangStop = false;
    // What load() returns and duration() reports afterwards; nullopt plays a source of unknown
    // length.
    std::optional<platform::Millis> lengthOnLoad = platform::Millis(1200);

    const std::shared_ptr<Log> &log() const { return log_; }
    void releaseLoad() { gate_.complete(); }

    void emitState(AudioProcessingState state)
    {
        // Stored before the signal goes out, so a slot that asks processingState() sees the new
        // state.
        state_ = state;
        emit processingStateChanged(state);
    }
    // Leaves playing_ alone: isPlaying() stays true after the end until pause() or stop() is
    // called.
    void finish() { emitState(AudioProcessingState::completed); }
    void emitPosition(qint64 ms) { emit positionChanged(ms); }
    void emitError(const QString &message) { emit errorOccurred(message); }

    QCoro::Task<std::optional<platform::Millis>> load(AudioSource source,
                                                      std::optional<platform::Millis> initialPosition) override
    {
        // A missing position is logged as 0, so "at 0" does not tell it from an explicit zero.
        log_->calls << QStringLiteral("load %1 at %2")
                           .arg(sourceText(source))
                           .arg(initialPosition ? initialPosition->count() : 0);
        emitState(AudioProcessingState::loading);
        if (loadDelay.count() > 0)
            co_await platform::sleep(loadDelay);
        if (holdLoads) {
            // Waits on a copy of the handle, since gate_ itself is replaced once the wait is over.
            auto gate = gate_;
            co_await gate.wait();
            // A fresh gate, so that the next held load waits again instead of passing through the
            // one already opened.
            gate_ = AudioSlot<void>();
        }
        // Looked at after the waits, so a test can still make a held load fail. A throw leaves the
        // state at loading and the old duration in place.
        if (!failLoad.isEmpty())
            throw std::runtime_error(failLoad.toStdString());
        if (log_->failingSources.contains(sourceText(source)))
            throw std::runtime_error("no such sound");
        emitState(AudioProcessingState::ready);
        duration_ = lengthOnLoad;
        co_return duration_;
    }
    QCoro::Task<void> play() override
    {
        log_->calls << QStringLiteral("play");
        playing_ = true;
        co_return;
    }
    QCoro::Task<void> pause() override
    {
        log_->calls << QStringLiteral("pause");
        playing_ = false;
        co_return;
    }
    QCoro::Task<void> stop() override
    {
        log_->calls << QStringLiteral("stop");
        playing_ = false;
        // By now the call is logged and playing_ is false, but the state never reaches idle, as
        // nobody can complete this local slot.
        if (hangStop) {
            AudioSlot<void> never;
            co_await never.wait();
        }
        // Stopping an idle player sends no state change.
        if (state_ != AudioProcessingState::idle)
            emitState(AudioProcessingState::idle);
    }
    QCoro::Task<void> seek(platform::Millis position) override
    {
        // Only logged; a test that wants the position to move calls emitPosition().
        log_->calls << QStringLiteral("seek %1").arg(position.count());
        co_return;
    }
    QCoro::Task<void> setSpeed(double speed) override
    {
        // The number is written in its shortest form: 1.5 gives "speed 1.5" and 1.0 gives "speed
        // 1".
        log_->calls << QStringLiteral("speed %1").arg(speed);
        co_return;
    }
    QCoro::Task<void> setLoopOne(bool loop) override
    {
        log_->calls << QStringLiteral("loop %1").arg(loop ? 1 : 0);
        co_return;
    }
    QCoro::Task<void> setVolume(double volume) override
    {
        log_->calls << QStringLiteral("volume %1").arg(volume);
        co_return;
    }
    QCoro::Task<void> dispose() override
    {
        // Counted here only, with no entry in calls.
        ++log_->disposed;
        co_return;
    }

    bool isPlaying() const override { return playing_; }
    std::optional<platform::Millis> duration() const override { return duration_; }
    AudioProcessingState processingState() const override { return state_; }

private:
    std::shared_ptr<Log> log_;
    AudioSlot<void> gate_;
    AudioProcessingState state_ = AudioProcessingState::idle;
    std::optional<platform::Millis> duration_;
    bool playing_ = false;
};

} // namespace movra::vanto_audio::test
