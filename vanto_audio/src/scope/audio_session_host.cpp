/*
 * Makes audio sessions for one place in the item tree and releases them together. The runtime and
 * scope are looked up from the item each time a session is made, so a later item change affects
 * only sessions made after it. Each session is tied to the address of a small key object. Key and
 * runtime are stored as a pair, and disposal hands the key back to the runtime it was used with.
 */
#include "vanto_audio/src/scope/audio_session_host.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <stdexcept>

namespace movra::vanto_audio {

AudioSessionHost::AudioSessionHost(QObject *parent) : QObject(parent) {}

AudioSessionHost::AudioSessionHost(QQuickItem *item, QObject *parent) : QObject(parent), item_(item), itemGiven_(true)
{}

AudioSessionHost::~AudioSessionHost()
{
    dispose();
}

QQuickItem *AudioSessionHost::item() const
{
    // Null counts as given too: a destroyed or null item does not fall back to the parent.
    if (itemGiven_)
        return item_;
    return qobject_cast<QQuickItem *>(parent());
}

void AudioSessionHost::setItem(QQuickItem *item)
{
    if (itemGiven_ && item == item_)
        return;
    item_ = item;
    itemGiven_ = true;
    emit itemChanged();
}

std::shared_ptr<AudioSession> AudioSessionHost::audioSession()
{
    if (!main_)
        main_ = ownAudioSession();
    return main_;
}

std::shared_ptr<AudioSession> AudioSessionHost::ownAudioSession(AudioPlaybackScope::Ptr scope)
{
    if (disposed_)
        throw std::logic_error("AudioSessionHost: no session is made after dispose");
    const QQuickItem *place = item();
    std::shared_ptr<AudioRuntime> runtime = AudioScopeHost::maybeRuntime(place);
    if (!runtime)
        runtime = AudioRuntime::instance();
    auto owner = std::make_unique<OwnerKey>();
    if (!scope)
        scope = AudioScopeHost::maybeRead(place);
    std::shared_ptr<AudioSession> session = runtime->session(owner.get(), std::move(scope));
    // The key lives on the heap, so its address stays valid when the vector grows.
    owned_.push_back({std::move(runtime), std::move(owner)});
    return session;
}

void AudioSessionHost::stopPageAudio()
{
    if (AudioPlaybackScope::Ptr scope = AudioScopeHost::maybeRead(item()))
        scope->cancelTasks();
}

void AudioSessionHost::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    main_.reset();
    // Emptied before the releases, so a call back into this host already sees no sessions.
    const std::vector<OwnedSession> owned = std::move(owned_);
    owned_.clear();
    for (const OwnedSession &entry : owned)
        entry.runtime->disposeSession(entry.owner.get());
}

QObject *AudioSessionHost::sessionObject()
{
    // The flag is checked first because audioSession() would throw after disposal.
    return disposed_ ? nullptr : audioSession().get();
}

} // namespace movra::vanto_audio

#include "moc_audio_session_host.cpp"
