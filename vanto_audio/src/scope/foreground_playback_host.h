#pragma once

#include "vanto_audio/src/scope/audio_scope_host.h"

namespace movra::vanto_audio {

class AppAudioRuntime;

// Content that plays only in the foreground: its scope is active while the
// application runtime above says the application is resumed (always
// without one).
class ForegroundPlaybackHost : public AudioScopeHost
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ForegroundPlaybackHost(QQuickItem *parent = nullptr);
    ~ForegroundPlaybackHost() override;

protected:
    bool ownConditions() const override;
    void scopeMade() override;

private:
    std::weak_ptr<AppAudioRuntime> runtime_;
    QMetaObject::Connection resumedConnection_;
};

} // namespace movra::vanto_audio
