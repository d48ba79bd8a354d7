/*
 * Implements a token that ends once, with a reason, and tells its listeners synchronously. A child
 * hooks into its parent through an ordinary end listener, so ending a parent travels down the
 * chain, while ending a child leaves the parent running. The child owns its parent and the
 * parent's listener holds the child weakly, which avoids an ownership cycle.
 */
#include "vanto_audio/src/audio/audio_task_token.h"

namespace movra::vanto_audio {

const char *toText(AudioTaskEnd reason)
{
    switch (reason) {
    case AudioTaskEnd::cancelled: return "AudioTaskEnd.cancelled";
    case AudioTaskEnd::replaced: return "AudioTaskEnd.replaced";
    case AudioTaskEnd::disposed: return "AudioTaskEnd.disposed";
    case AudioTaskEnd::inactive: return "AudioTaskEnd.inactive";
    case AudioTaskEnd::completed: return "AudioTaskEnd.completed";
    case AudioTaskEnd::failed: return "AudioTaskEnd.failed";
    }
    return "AudioTaskEnd.unknown";
}

const std::exception_ptr &audioTaskCancelled()
{
    static const std::exception_ptr instance = std::make_exception_ptr(AudioTaskCancelled());
    return instance;
}

bool isAudioTaskCancelled(const std::exception_ptr &error)
{
    if (!error)
        return false;
    // Rethrowing is the standard way to look at the type behind an exception_ptr.
    try {
        std::rethrow_exception(error);
    } catch (const AudioTaskCancelled &) {
        return true;
    } catch (...) {
        return false;
    }
}

AudioTaskToken::Ptr AudioTaskToken::create(const Ptr &parent)
{
    auto token = std::make_shared<AudioTaskToken>(Private{}, parent);
    if (parent) {
        std::weak_ptr<AudioTaskToken> weak = token;
        // If the parent has already ended, the listener runs inside this call: the child is born
        // ended with the parent's reason, and onParent_ stays 0.
        token->onParent_ = parent->addEndListener([weak](AudioTaskEnd reason) {
            if (auto child = weak.lock())
                child->end(reason);
        });
    }
    return token;
}

AudioTaskToken::AudioTaskToken(Private, Ptr parent) : parent_(std::move(parent)) {}

AudioTaskToken::~AudioTaskToken()
{
    if (parent_ && onParent_ != 0)
        parent_->removeEndListener(onParent_);
}

void AudioTaskToken::end(AudioTaskEnd reason)
{
    if (endReason_)
        return;
    // Set before any listener runs, so a nested end() returns at once and a listener added
    // meanwhile is called immediately.
    endReason_ = reason;
    auto keep = shared_from_this(); // a listener may drop the last owner
    if (parent_ && onParent_ != 0) {
        parent_->removeEndListener(onParent_);
        onParent_ = 0;
    }
    // The map is moved out, so changes made by listeners cannot disturb the loop. It also means
    // that a listener removed by an earlier one during this loop is still called.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto &[id, listener] : listeners)
        listener(reason);
}

AudioTaskToken::ListenerId AudioTaskToken::addEndListener(EndListener listener)
{
    if (endReason_) {
        listener(*endReason_);
        return 0;
    }
    const ListenerId id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void AudioTaskToken::removeEndListener(ListenerId id)
{
    listeners_.erase(id);
}

// parent_ is kept after the end, so the answer does not change when a token ends. A null `other`
// gives false.
bool AudioTaskToken::isWithin(const AudioTaskToken *other) const
{
    for (const AudioTaskToken *at = this; at; at = at->parent_.get()) {
        if (at == other)
            return true;
    }
    return false;
}

void AudioTaskToken::check() const
{
    if (endReason_)
        std::rethrow_exception(audioTaskCancelled());
}

} // namespace movra::vanto_audio
