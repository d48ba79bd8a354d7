#pragma once

// Plays the spoken audio of one chat sentence at a time over a page's audio
// session and marks which sentence is playing. The address is resolved on
// demand unless the message already caches one.
//
//   ChatSentencePlaybackSession playback(session);
//   co_await playback.play(cacheOnMessage, fetchAddress, index, text);

#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
class AudioTaskController;
class AudioTask;
} // namespace movra::vanto_audio

namespace movra::shared {

struct ChatSentencePlaybackState
{
    // -1 when no sentence is marked.
    int index = -1;
    bool playing = false;
    bool operator==(const ChatSentencePlaybackState &) const = default;
};

class ChatSentencePlaybackSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int playingIndex READ playingIndex NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)

public:
    using AddressResolved = std::function<void(int index, const QString &address)>;
    using AddressResolver = std::function<QCoro::Task<QString>(QString content)>;

    explicit ChatSentencePlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                         QObject *parent = nullptr);
    ~ChatSentencePlaybackSession() override;

    const ChatSentencePlaybackState &state() const { return state_; }
    int playingIndex() const { return state_.index; }
    bool playing() const { return state_.playing; }
    bool isDisposed() const { return disposed_; }

    // Never throws: failures other than cancellations call `onError` and
    // answer failed; a stop, a newer play or an outside stop answer
    // interrupted.
    QCoro::Task<vanto_audio::PlayResult> play(AddressResolved onResolved, AddressResolver resolver, int index,
                                              QString content, std::optional<QString> cachedUrl = std::nullopt,
                                              std::function<void()> onError = {});
    Q_INVOKABLE void stop();
    void dispose();

signals:
    void stateChanged();

private:
    struct PlayCall;
    static QCoro::Task<void> playBody(vanto_audio::AudioTask task, std::shared_ptr<PlayCall> call);
    static QCoro::Task<vanto_audio::PlayResult> finish(QCoro::Task<vanto_audio::PlayResult> running,
                                                       std::shared_ptr<PlayCall> call);
    void setState(ChatSentencePlaybackState state);
    void resetState();
    void onStopped();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    ChatSentencePlaybackState state_;
    bool disposed_ = false;
};

} // namespace movra::shared
