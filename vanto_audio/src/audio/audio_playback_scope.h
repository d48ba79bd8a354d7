#pragma once

// A node of the tree of playback scopes. A session bound to a scope may
// play only while the scope and all its ancestors are active. Deactivation
// and cancellation cascade downwards through the epochs: a child that sees
// its parent's epoch move cancels its own tasks. Reactivation only notifies.

#include "vanto_audio/src/audio/audio_task_token.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>

namespace movra::vanto_audio {

class AudioPlaybackScope : public std::enable_shared_from_this<AudioPlaybackScope>
{
    struct Private
    {
    };

public:
    using Ptr = std::shared_ptr<AudioPlaybackScope>;
    using Listener = std::function<void()>;
    using ListenerId = quint64;

    static Ptr create(const Ptr &parent = nullptr, bool active = true);
    AudioPlaybackScope(Private, Ptr parent, bool active);
    ~AudioPlaybackScope();
    AudioPlaybackScope(const AudioPlaybackScope &) = delete;
    AudioPlaybackScope &operator=(const AudioPlaybackScope &) = delete;

    const Ptr &parent() const { return parent_; }
    bool isActive() const { return active_; }
    bool isDisposed() const { return disposed_; }
    qint64 epoch() const { return epoch_; }
    int trackedCount() const { return int(tracked_.size()); }

    bool canPlay() const;
    void setActive(bool active);
    // Raises the epoch, ends every tracked token with the reason, notifies.
    void cancelTasks(AudioTaskEnd reason = AudioTaskEnd::cancelled);
    // Ends the token with inactive when the scope cannot play; otherwise
    // keeps it until it ends.
    void track(const AudioTaskToken::Ptr &token);
    void dispose();

    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);

private:
    void parentChanged();
    void notify();

    Ptr parent_;
    ListenerId onParent_ = 0;
    bool active_;
    bool disposed_ = false;
    qint64 epoch_ = 0;
    qint64 seenParentEpoch_ = 0;
    std::map<AudioTaskToken *, std::pair<std::weak_ptr<AudioTaskToken>, AudioTaskToken::ListenerId>> tracked_;
    ListenerId nextListener_ = 1;
    std::map<ListenerId, Listener> listeners_;
};

} // namespace movra::vanto_audio
