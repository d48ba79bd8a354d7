/*
 * Stands in for a real player so that engine tests decide when each step finishes. Each command is
 * logged first, then may wait on a held step, and only afterwards updates the reported value and
 * signals the change. A held step is copied into the script, where the test releases or fails it,
 * and for openings and seeks also into the controller, which fails it on disposal. The hold flags
 * are read when a command runs, so they must be set beforehand.
 */
#pragma once

// A scripted video controller: it records every call in a log shared by
// all controllers of one factory, and its opening, seeks and disposal can
// be held until the test lets them go.

#include "core/video/video_controller.h"
#include "core/video/video_wait.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <string>
#include <vector>

namespace movra::core::test {

// A wait the test opens by hand.
class HeldStep : public VideoWait
{
public:
    // The test calls this on the copy in the script while the controller awaits its own, so copies
    // of a step have to share one wait.
    void release() { complete(); }
    void fail(const char *error) { VideoWait::fail(std::make_exception_ptr(std::runtime_error(error))); }
};

struct FakeVideoScript
{
    std::vector<std::string> log;
    bool holdOpening = false;
    bool holdSeeks = false;
    bool holdDisposal = false;
    // Filled in call order across all controllers of the script, so the front entry is the oldest
    // held call.
    std::vector<HeldStep> openings, seeks, disposals;
};

class FakeVideoController final : public VideoController
{
public:
    FakeVideoController(const QString &address, std::shared_ptr<FakeVideoScript> script)
        : address_(address), script_(std::move(script))
    {
    }

    QString address() const override { return address_; }
    VideoControllerValue value() const override { return value_; }

    QCoro::Task<void> initialize() override
    {
        // Logged before any wait, so a test can see that the call arrived while it is still held.
        note("init");
        if (script_->holdOpening) {
            HeldStep step;
            script_->openings.push_back(step);
            held_.push_back(step);
            co_await step.wait();
        }
        // Reached only if the wait succeeded: a failed step throws out of the await, and the value
        // stays uninitialized.
        value_.isInitialized = true;
        value_.duration = platform::Millis(120'000);
        value_.aspectRatio = 16.0 / 9.0;
        emit changed();
    }
    QCoro::Task<void> play() override
    {
        note("play");
        value_.isPlaying = true;
        emit changed();
        co_return;
    }
    QCoro::Task<void> pause() override
    {
        note("pause");
        value_.isPlaying = false;
        emit changed();
        co_return;
    }
    QCoro::Task<void> seekTo(platform::Millis position) override
    {
        note("seek " + std::to_string(position.count()));
        if (script_->holdSeeks) {
            HeldStep step;
            script_->seeks.push_back(step);
            held_.push_back(step);
            co_await step.wait();
        }
        // The position moves only once the seek is let go, so a held seek still reports the old
        // one.
        value_.position = position;
        emit changed();
    }
    QCoro::Task<void> setPlaybackSpeed(double factor) override
    {
        // The speed is not part of the reported value, so no change is signalled here.
        speed = factor;
        note("speed " + QString::number(factor).toStdString());
        co_return;
    }
    QCoro::Task<void> dispose() override
    {
        // A repeated call returns before logging, so one controller adds at most one "dispose"
        // entry.
        if (disposed)
            co_return;
        disposed = true;
        note("dispose");
        // The object may be deleted while the disposal is held; the guarded pointer lets the
        // resumed coroutine notice before it touches a member.
        QPointer<FakeVideoController> self(this);
        if (script_->holdDisposal) {
            HeldStep step;
            script_->disposals.push_back(step);
            co_await step.wait();
        }
        if (!self)
            co_return;
        // Like a real player, a disposed one ends the waits it still has.
        for (HeldStep &step : self->held_)
            step.fail("the controller is disposed");
        // Deletion is left to the event loop, so this coroutine does not destroy the object it is
        // running on.
        self->deleteLater();
    }
    QQuickItem *createFrameItem() override
    {
        auto *item = new QQuickItem;
        item->setObjectName(QStringLiteral("fakeFrames"));
        return item;
    }

    // The test changes what the player reports.
    void report(const VideoControllerValue &next)
    {
        // Replaces the whole value, so fields not set in the new one, isInitialized included, fall
        // back to their defaults.
        value_ = next;
        emit changed();
    }

    double speed = 1.0;
    bool disposed = false;

private:
    // Entries read like "seek 5000 a": the command, its argument if it has one, then the address
    // that tells controllers apart.
    void note(const std::string &what) { script_->log.push_back(what + " " + address_.toStdString()); }

    QString address_;
    std::shared_ptr<FakeVideoScript> script_;
    VideoControllerValue value_;
    std::vector<HeldStep> held_;
};

// The factory of fake controllers over one script.
inline VideoControllerFactory fakeVideoControllers(std::shared_ptr<FakeVideoScript> script,
                                                   std::vector<QPointer<FakeVideoController>> *made = nullptr)
{
    return [script, made](const QString &address) -> VideoController * {
        // The caller receives a bare pointer; the list holds guarded ones, which become null once
        // a controller is deleted. The list must outlive the factory, which keeps only its
        // address.
        auto *controller = new FakeVideoController(address, script);
        if (made)
            made->push_back(controller);
        return controller;
    };
}

} // namespace movra::core::test
