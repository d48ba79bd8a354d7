#pragma once

// The phonics linkage page's sounds on its audio session: the headword and
// the listed words by address, the pieces by their clip in the "man" (en)
// or "woman" (us) voice folder. Its value tells what plays; a play's end
// returns it to idle only when no newer play started, and a stop of the
// session (stopped, or another session taking the player) returns it at
// once. Nothing changes the value once disposed.

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
}

namespace movra::features::wordbook::phonics_linkage {

enum class PhonicsLinkagePlayback { idle, word, letter };
// "PhonicsLinkagePlayback." followed by the value's name.
QString toString(PhonicsLinkagePlayback playback);

class PhonicsLinkageAudioSession : public QObject
{
    Q_OBJECT

public:
    explicit PhonicsLinkageAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                        QObject *parent = nullptr);
    ~PhonicsLinkageAudioSession() override;

    PhonicsLinkagePlayback value() const { return value_; }

    // Both end when their playback has ended, at once when they play nothing
    // (disposed, no address, no clip name). `sounding`, when set, is called
    // once: when the clip sounds, when its play ends without sounding, or at
    // once when nothing plays.
    QCoro::Task<void> playWord(QString url);
    QCoro::Task<void> playLetter(std::optional<QString> name, WordAudioType type,
                                 std::function<void()> sounding = {});
    // Once: stops the session without waiting.
    void dispose();

signals:
    void valueChanged(movra::features::wordbook::phonics_linkage::PhonicsLinkagePlayback value);

private:
    QCoro::Task<void> play(vanto_audio::AudioSource source, PhonicsLinkagePlayback kind,
                           std::function<void()> sounding = {});
    void onStopped();
    void setValue(PhonicsLinkagePlayback value);

    std::shared_ptr<vanto_audio::AudioSession> session_;
    PhonicsLinkagePlayback value_ = PhonicsLinkagePlayback::idle;
    quint64 plays_ = 0;
    quint64 stopListener_ = 0;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::phonics_linkage
