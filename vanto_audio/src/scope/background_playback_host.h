#pragma once

#include "vanto_audio/src/scope/audio_scope_host.h"

namespace movra::vanto_audio {

class AppAudioRuntime;

// Content that may go on playing out of the foreground, while its own
// place may play (its page not covered, its tab shown): its scope is a
// background scope of the application runtime above.
class BackgroundPlaybackHost : public AudioScopeHost
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BackgroundPlaybackHost(QQuickItem *parent = nullptr);
    ~BackgroundPlaybackHost() override;

protected:
    void scopeMade() override;

private:
    std::weak_ptr<AppAudioRuntime> runtime_;
    AudioPlaybackScope::Ptr registered_;
};

} // namespace movra::vanto_audio
