#pragma once

// The audio sessions of one page, tab, dialog content or control. Give it
// the view's item: its sessions are made by the runtime of the nearest
// scope host above that item (the shared AudioRuntime without one), bound
// to that host's scope unless a scope is given, each under a fresh owner,
// and released in the order they were made when the host is disposed or
// destroyed.
//
//   AudioSessionHost audio{pageItem};
//   audio.audioSession()->playRequest(request);   // made on first use
//   auto step = audio.ownAudioSession(stepScope); // a further session
//   audio.stopPageAudio();                         // ends the place's tasks
//
// QML views hold one as an object; its `item` defaults to the item it is
// declared in:
//   AudioSessionHost { id: audio }
//   ... audio.session.stopPlayback()

#include "vanto_audio/src/audio/audio_playback_scope.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace movra::vanto_audio {

class AudioRuntime;
class AudioSession;

class AudioSessionHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // The main session (none after disposal); QObject type AudioSession.
    Q_PROPERTY(QObject *session READ sessionObject CONSTANT)

public:
    explicit AudioSessionHost(QObject *parent = nullptr);
    explicit AudioSessionHost(QQuickItem *item, QObject *parent = nullptr);
    ~AudioSessionHost() override;

    // The item the lookups start from; the parent item by default.
    QQuickItem *item() const;
    void setItem(QQuickItem *item);

    // The main session, made by the first call.
    std::shared_ptr<AudioSession> audioSession();
    // A new session under a new owner, bound to `scope` or, without one, to
    // the scope of the nearest host. Throws std::logic_error after dispose.
    std::shared_ptr<AudioSession> ownAudioSession(AudioPlaybackScope::Ptr scope = nullptr);
    // Ends every task of the nearest scope (and the scopes below it).
    Q_INVOKABLE void stopPageAudio();
    // Releases every session, the oldest first. Safe to call twice.
    void dispose();

    int sessionCount() const { return int(owned_.size()); }
    bool isDisposed() const { return disposed_; }

signals:
    void itemChanged();

private:
    QObject *sessionObject();

    struct OwnerKey
    {
        char unused = 0;
    };
    struct OwnedSession
    {
        std::shared_ptr<AudioRuntime> runtime;
        std::unique_ptr<OwnerKey> owner;
    };

    QPointer<QQuickItem> item_;
    bool itemGiven_ = false;
    std::shared_ptr<AudioSession> main_;
    std::vector<OwnedSession> owned_;
    bool disposed_ = false;
};

} // namespace movra::vanto_audio
