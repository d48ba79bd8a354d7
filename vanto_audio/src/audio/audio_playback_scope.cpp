/*
 * Decides whether audio bound to a node of a scope tree may play, and ends its tokens when it may
 * not. A child owns its parent and listens to it, while the parent reaches the child only through
 * a weak pointer. A change runs downwards: a scope raises its epoch, ends its tokens and notifies,
 * and each listening child compares epochs and does the same.
 */
#include "vanto_audio/src/audio/audio_playback_scope.h"

#include <vector>

namespace movra::vanto_audio {

AudioPlaybackScope::Ptr AudioPlaybackScope::create(const Ptr &parent, bool active)
{
    auto scope = std::make_shared<AudioPlaybackScope>(Private{}, parent, active);
    if (parent) {
        std::weak_ptr<AudioPlaybackScope> weak = scope;
        scope->onParent_ = parent->addListener([weak] {
            if (auto child = weak.lock())
                child->parentChanged();
        });
    }
    return scope;
}

AudioPlaybackScope::AudioPlaybackScope(Private, Ptr parent, bool active)
    : parent_(std::move(parent)), active_(active), seenParentEpoch_(parent_ ? parent_->epoch() : 0)
{
}

AudioPlaybackScope::~AudioPlaybackScope()
{
    if (parent_ && onParent_ != 0)
        parent_->removeListener(onParent_);
    // Tokens can outlive the scope, so its end listeners are taken off those still alive.
    for (auto &[raw, entry] : tracked_) {
        if (auto token = entry.first.lock())
            token->removeEndListener(entry.second);
    }
}

bool AudioPlaybackScope::canPlay() const
{
    if (disposed_ || !active_)
        return false;
    return parent_ ? parent_->canPlay() : true;
}

void AudioPlaybackScope::setActive(bool active)
{
    if (disposed_ || active_ == active)
        return;
    active_ = active;
    parentChanged();
}

// Serves both the parent's notification and the scope's own setActive. If the parent's epoch went
// from 2 to 3, the tasks are cancelled even when playing is allowed again; with the epoch
// unchanged and playing allowed, listeners are only told.
void AudioPlaybackScope::parentChanged()
{
    if (disposed_)
        return;
    const qint64 noted = seenParentEpoch_;
    seenParentEpoch_ = parent_ ? parent_->epoch() : 0;
    if (canPlay() && seenParentEpoch_ == noted)
        notify();
    else
        cancelTasks(AudioTaskEnd::inactive);
}

void AudioPlaybackScope::cancelTasks(AudioTaskEnd reason)
{
    // An end listener or a notified listener may drop the last outside reference, so the scope
    // holds itself until this is done.
    auto keep = shared_from_this();
    ++epoch_;
    // Ending a token erases it from tracked_, so the tokens are collected before any is ended.
    std::vector<AudioTaskToken::Ptr> tokens;
    for (auto &[raw, entry] : tracked_) {
        if (auto token = entry.first.lock())
            tokens.push_back(std::move(token));
    }
    for (const auto &token : tokens)
        token->end(reason); // its end listener takes it off the set
    notify();
}

void AudioPlaybackScope::track(const AudioTaskToken::Ptr &token)
{
    if (!token)
        return;
    if (!canPlay()) {
        token->end(AudioTaskEnd::inactive);
        return;
    }
    // A token already tracked is left alone, which avoids a second end listener.
    if (token->isEnded() || tracked_.contains(token.get()))
        return;
    std::weak_ptr<AudioPlaybackScope> weak = weak_from_this();
    AudioTaskToken *raw = token.get();
    const auto id = token->addEndListener([weak, raw](AudioTaskEnd) {
        if (auto scope = weak.lock())
            scope->tracked_.erase(raw);
    });
    tracked_[raw] = {token, id};
}

void AudioPlaybackScope::dispose()
{
    if (disposed_)
        return;
    auto keep = shared_from_this();
    // Set before cancelling, so that canPlay is already false for the listeners and child scopes
    // notified below, and a nested dispose returns at once.
    disposed_ = true;
    cancelTasks(AudioTaskEnd::disposed); // the last notification
    listeners_.clear();
    if (parent_ && onParent_ != 0) {
        parent_->removeListener(onParent_);
        onParent_ = 0;
    }
}

AudioPlaybackScope::ListenerId AudioPlaybackScope::addListener(Listener listener)
{
    if (disposed_)
        return 0;
    const ListenerId id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void AudioPlaybackScope::removeListener(ListenerId id)
{
    listeners_.erase(id);
}

void AudioPlaybackScope::notify()
{
    auto listeners = listeners_; // a listener may add or remove others
    for (auto &[id, listener] : listeners) {
        // A listener removed by an earlier one in this round is skipped; one added meanwhile waits
        // for the next round.
        if (listeners_.contains(id))
            listener();
    }
}

} // namespace movra::vanto_audio
