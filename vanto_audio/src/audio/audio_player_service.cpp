/*
 * Runs one audio request at a time on a media player and reports each in two stages: whether it
 * started, and how it ended. A start takes a new generation, interrupts the previous start, then
 * stops, loads, sets up and plays, checking after each wait that it is still the current one. Its
 * end comes through one slot that player states, errors and later calls all try to complete. Stop,
 * pause and dispose retire the running start before they touch the player, while play, seek, speed
 * and volume leave it alone.
 */
#include "vanto_audio/src/audio/audio_player_service.h"

#include "platform/async/async.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include <algorithm>

namespace movra::vanto_audio {

const char *toText(AudioProcessingState state)
{
    switch (state) {
    case AudioProcessingState::idle: return "AudioProcessingState.idle";
    case AudioProcessingState::loading: return "AudioProcessingState.loading";
    case AudioProcessingState::buffering: return "AudioProcessingState.buffering";
    case AudioProcessingState::ready: return "AudioProcessingState.ready";
    case AudioProcessingState::completed: return "AudioProcessingState.completed";
    }
    return "AudioProcessingState.unknown";
}

const char *toText(AudioStartResult result)
{
    switch (result) {
    case AudioStartResult::started: return "AudioStartResult.started";
    case AudioStartResult::interrupted: return "AudioStartResult.interrupted";
    case AudioStartResult::failed: return "AudioStartResult.failed";
    }
    return "AudioStartResult.unknown";
}

namespace {

// Shared by the whole process; replacing it affects services created later, as each takes its
// player in its constructor.
MediaPlayer::Factory &playerServiceDefaultFactory()
{
    static MediaPlayer::Factory factory = [](const MediaPlayer::Options &options) {
        return makeMpvMediaPlayer(options);
    };
    return factory;
}

} // namespace

// What one start shares with its background steps.
struct AudioPlayerService::StartFlags
{
    // Set just before play is issued. Until then completed and idle states are ignored, since they
    // can belong to the stop or load that comes first.
    bool started = false;
    // Tells steps still running that the outcome is settled, so they do nothing more at their next
    // check.
    bool finished = false;
};

AudioPlayerService::Ptr AudioPlayerService::create()
{
    return create(Options{});
}

AudioPlayerService::Ptr AudioPlayerService::create(Options options)
{
    return Ptr(new AudioPlayerService(std::move(options)));
}

AudioPlayerService::AudioPlayerService(Options options) : onRequest_(std::move(options.onRequest))
{
    player_ = std::move(options.player);
    if (!player_) {
        const MediaPlayer::Factory factory = options.factory ? options.factory : defaultPlayerFactory();
        player_ = factory({options.handleInterruptions, options.handleAudioSessionActivation});
    }
    connect(player_.get(), &MediaPlayer::positionChanged, this, &AudioPlayerService::positionChanged);
    connect(player_.get(), &MediaPlayer::durationChanged, this, &AudioPlayerService::durationChanged);
    connect(player_.get(), &MediaPlayer::processingStateChanged, this, [this](AudioProcessingState state) {
        // lastState_ starts empty, so the first state is passed on whatever it is.
        if (lastState_ == state)
            return;
        lastState_ = state;
        emit processingStateChanged(state);
    });
}

AudioPlayerService::~AudioPlayerService() = default;

MediaPlayer::Factory AudioPlayerService::defaultPlayerFactory()
{
    return playerServiceDefaultFactory();
}

void AudioPlayerService::setDefaultPlayerFactory(MediaPlayer::Factory factory)
{
    if (!factory)
        factory = [](const MediaPlayer::Options &options) { return makeMpvMediaPlayer(options); };
    playerServiceDefaultFactory() = std::move(factory);
}

// The generation moves before the slot completes, so the retired start no longer counts as current
// when it wakes. The slot stays in pending_ until its own start clears it.
void AudioPlayerService::retirePending()
{
    guard_.invalidate();
    if (pending_)
        pending_->complete(PlayResult::interrupted);
}

AudioPlaybackHandle AudioPlayerService::start(const AudioRequest &request)
{
    AudioSlot<AudioStartResult> startSlot;
    platform::SharedFuture<PlayResult> finished(runStart(shared_from_this(), request, startSlot));
    return {startSlot, finished};
}

QCoro::Task<PlayResult> AudioPlayerService::runStart(Ptr self, AudioRequest request,
                                                     AudioSlot<AudioStartResult> startSlot)
{
    const PlayResult result = co_await innerStart(self, std::move(request), startSlot);
    // The start answer is still open if play was not reached. It is then derived from the final
    // result, so a caller waiting for the first stage always gets an answer.
    if (!startSlot.isCompleted())
        startSlot.complete(result == PlayResult::failed ? AudioStartResult::failed : AudioStartResult::interrupted);
    co_return result;
}

QCoro::Task<void> AudioPlayerService::issuePlay(Ptr self, quint64 generation, std::shared_ptr<StartFlags> flags,
                                                AudioSlot<PlayResult> finalSlot)
{
    try {
        co_await self->player_->play();
    } catch (...) {
        // A play call that fails after a newer start took over, or after this one ended, says
        // nothing about the current audio and is dropped.
        if (self->guard_.holds(generation) && !flags->finished)
            finalSlot.complete(PlayResult::failed);
    }
}

QCoro::Task<void> AudioPlayerService::loadAndPlay(Ptr self, AudioRequest request, quint64 generation,
                                                  std::shared_ptr<StartFlags> flags,
                                                  AudioSlot<AudioStartResult> startSlot,
                                                  AudioSlot<PlayResult> finalSlot)
{
    // Checked again after each wait, because another call may have taken the player over
    // meanwhile. Going on would then change the speed or loop of someone else's audio, or start
    // the wrong one.
    auto current = [&] { return self->guard_.holds(generation) && !flags->finished; };
    // A player that has had no finished stop yet does not count as stopped, so a first load is
    // also preceded by a stop.
    if (!self->playerStopped())
        co_await self->player_->stop();
    if (!current())
        co_return;
    // Counted before the load begins, so that even a load that fails makes the next stop reach the
    // player.
    ++self->playerUses_;
    co_await self->player_->load(request.source, request.initialPosition);
    if (!current())
        co_return;
    co_await self->player_->setSpeed(request.speed);
    if (!current())
        co_return;
    co_await self->player_->setLoopOne(request.loop);
    if (!current())
        co_return;
    // Must come before play, or a state that play brings about at once would be ignored.
    flags->started = true;
    issuePlay(self, generation, flags, finalSlot); // not awaited
    startSlot.complete(AudioStartResult::started);
}

namespace {

QCoro::Task<void> playerServiceAwaitSlot(AudioSlot<PlayResult> slot)
{
    co_await slot.wait();
}

} // namespace

QCoro::Task<PlayResult> AudioPlayerService::innerStart(Ptr self, AudioRequest request,
                                                       AudioSlot<AudioStartResult> startSlot)
{
    // Taken first, so the previous start is already out of date when the request callback runs and
    // when its slot is completed below.
    const quint64 generation = self->guard_.take();
    if (self->onRequest_)
        self->onRequest_(request);
    if (self->pending_)
        self->pending_->complete(PlayResult::interrupted);
    AudioSlot<PlayResult> finalSlot;
    self->pending_ = finalSlot;
    auto flags = std::make_shared<StartFlags>();
    auto current = [&] { return self->guard_.holds(generation) && !flags->finished; };

    QObject context; // the two subscriptions end with it
    connect(self.get(), &AudioPlayerService::processingStateChanged, &context,
            [flags, finalSlot](AudioProcessingState state) mutable {
                if (!flags->started)
                    return; // the replayed state and the loading states
                if (state == AudioProcessingState::completed)
                    finalSlot.complete(PlayResult::completed);
                else if (state == AudioProcessingState::idle)
                    finalSlot.complete(PlayResult::interrupted);
            });
    connect(self->player_.get(), &MediaPlayer::errorOccurred, &context, [&, finalSlot](const QString &) mutable {
        // Errors count even before play, so a failed load ends the start early. The handler uses
        // current by reference; context is declared after it and is therefore destroyed first,
        // which ends the connection in time.
        finalSlot.complete(current() ? PlayResult::failed : PlayResult::interrupted);
    });

    PlayResult result = PlayResult::interrupted;
    bool raced = false;
    try {
        auto steps = loadAndPlay(self, request, generation, flags, startSlot, finalSlot);
        // Whichever comes first ends this wait: the steps are through, or the slot is completed by
        // an error or a later call. The 20 second limit covers only this stage and not the
        // playback itself.
        co_await platform::withTimeout(platform::firstOf(std::move(steps), playerServiceAwaitSlot(finalSlot)),
                                       kLoadLimit);
        raced = true;
    } catch (...) {
        // Reached when a step throws or the limit passes. The result is worked out before finished
        // is set, because current() reads that flag and would otherwise turn each failure into an
        // interruption.
        result = (flags->finished || !current()) ? PlayResult::interrupted : PlayResult::failed;
        flags->finished = true;
    }
    if (raced) {
        if (finalSlot.isCompleted()) {
            flags->finished = true;
            result = *finalSlot.value();
        } else if (current()) {
            // The steps are done and playback is running, so this waits without a limit until it
            // completes, fails or is interrupted.
            result = co_await finalSlot.wait();
            flags->finished = true;
        } else {
            flags->finished = true;
            result = PlayResult::interrupted;
        }
    }
    // A newer start has put its own slot here by now, and that one must stay.
    if (self->pending_ && *self->pending_ == finalSlot)
        self->pending_.reset();
    co_return result;
}

QCoro::Task<void> AudioPlayerService::stop()
{
    retirePending();
    // Held in the coroutine so that the service survives the wait even if the caller lets go of
    // it.
    auto self = shared_from_this();
    // With three uses counted and a stop finished at three, another stop returns here. The next
    // load makes it four, and a stop goes to the player again.
    if (self->playerStopped())
        co_return; // stopped since its last load or play
    const quint64 uses = self->playerUses_;
    co_await self->player_->stop();
    // A load or play asked for during the wait raises the count, and the player is then not taken
    // for stopped.
    if (self->playerUses_ == uses)
        self->stoppedAt_ = uses;
}

// Pausing ends the running start as interrupted; a later play() resumes the player but does not
// revive that start.
QCoro::Task<void> AudioPlayerService::pause()
{
    retirePending();
    auto self = shared_from_this();
    co_await self->player_->pause();
}

QCoro::Task<void> AudioPlayerService::dispose()
{
    retirePending();
    auto self = shared_from_this();
    co_await self->player_->dispose();
}

QCoro::Task<void> AudioPlayerService::play()
{
    auto self = shared_from_this();
    // Counted as a use, so a stop after this call is not skipped.
    ++self->playerUses_;
    co_await self->player_->play();
}

QCoro::Task<void> AudioPlayerService::seek(platform::Millis position)
{
    auto self = shared_from_this();
    co_await self->player_->seek(position);
}

QCoro::Task<void> AudioPlayerService::setSpeed(double speed)
{
    auto self = shared_from_this();
    co_await self->player_->setSpeed(speed);
}

QCoro::Task<void> AudioPlayerService::setVolume(double volume)
{
    auto self = shared_from_this();
    // 1.4 becomes 1.0 and -0.2 becomes 0.0.
    co_await self->player_->setVolume(std::clamp(volume, 0.0, 1.0));
}

bool AudioPlayerService::isPlaying() const
{
    return player_->isPlaying();
}

std::optional<platform::Millis> AudioPlayerService::duration() const
{
    return player_->duration();
}

} // namespace movra::vanto_audio

#include "moc_audio_player_service.cpp"
