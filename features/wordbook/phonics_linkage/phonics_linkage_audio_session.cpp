/*
 * Plays a word from a URL or a letter from a voice asset over one audio session, and publishes
 * which kind is playing or that it is idle. Both entry points go through play, which sets the
 * kind, waits for the session and then returns to idle. A counter advanced by every play, stop and
 * disposal tells a play that resumes late that it is outdated, so it leaves the value alone.
 */
#include "features/wordbook/phonics_linkage/phonics_linkage_audio_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_assets.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::phonics_linkage {

QString toString(PhonicsLinkagePlayback playback)
{
    switch (playback) {
    case PhonicsLinkagePlayback::word:
        return QStringLiteral("PhonicsLinkagePlayback.word");
    case PhonicsLinkagePlayback::letter:
        return QStringLiteral("PhonicsLinkagePlayback.letter");
    case PhonicsLinkagePlayback::idle:
        break;
    }
    return QStringLiteral("PhonicsLinkagePlayback.idle");
}

PhonicsLinkageAudioSession::PhonicsLinkageAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                       QObject *parent)
    : QObject(parent), session_(std::move(session))
{
    QPointer<PhonicsLinkageAudioSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onStopped();
    });
}

PhonicsLinkageAudioSession::~PhonicsLinkageAudioSession() { dispose(); }

QCoro::Task<void> PhonicsLinkageAudioSession::playWord(QString url)
{
    if (disposed_ || url.isEmpty())
        co_return;
    auto playing = play(vanto_audio::UrlAudioSource{url}, PhonicsLinkagePlayback::word);
    co_await std::move(playing);
}

QCoro::Task<void> PhonicsLinkageAudioSession::playLetter(std::optional<QString> name, WordAudioType type,
                                                        std::function<void()> sounding)
{
    if (disposed_ || !name || name->isEmpty()) {
        // Nothing will sound, yet the callback still runs, so a caller that ties its next step to
        // it is not left waiting.
        if (sounding)
            sounding();
        co_return;
    }
    // The asset paths read only the application's resources and refuse "..".
    const QString folder = type == WordAudioType::en ? QStringLiteral("man") : QStringLiteral("woman");
    auto playing = play(vanto_audio::AssetAudioSource{vanto_audio::AudioAssets::voice(folder, *name)},
                        PhonicsLinkagePlayback::letter, std::move(sounding));
    co_await std::move(playing);
}

QCoro::Task<void> PhonicsLinkageAudioSession::play(vanto_audio::AudioSource source, PhonicsLinkagePlayback kind,
                                                   std::function<void()> sounding)
{
    // If play B starts while A still waits, A's number no longer matches when it resumes, and B's
    // kind is not overwritten with idle.
    const quint64 mine = ++plays_;
    setValue(kind);
    vanto_audio::AudioRequest request;
    request.source = std::move(source);
    request.purpose = vanto_audio::AudioPurpose::word;
    // This object may be destroyed during the wait: the guarded pointer reveals that, and the
    // local shared_ptr keeps the session alive until the wait ends.
    const QPointer<PhonicsLinkageAudioSession> self(this);
    const std::shared_ptr<vanto_audio::AudioSession> session = session_;
    // The copies of `tell` share this one function and empty it before calling, so the snapshot
    // watch and the end of the wait run it once between them.
    auto once = std::make_shared<std::function<void()>>(std::move(sounding));
    const auto tell = [once] {
        if (const auto call = std::exchange(*once, {}))
            call();
    };
    QMetaObject::Connection watch;
    if (*once) {
        // This request's snapshots begin with its loading; a stop of the
        // previous play comes before it.
        auto loading = std::make_shared<bool>(false);
        watch = connect(session.get(), &vanto_audio::AudioSession::snapshotChanged, this,
                        [loading, tell](const vanto_audio::AudioSessionSnapshot &snapshot) {
                            if (snapshot.status == vanto_audio::AudioSessionStatus::loading)
                                *loading = true;
                            else if (*loading)
                                tell();
                        });
    }
    try {
        auto waiting = session->playRequestAndWait(std::move(request));
        co_await std::move(waiting);
    } catch (const std::exception &) {
        // A play that cannot start ends like any other.
    }
    QObject::disconnect(watch);
    // Covers a request that failed or ended without a snapshot after loading.
    tell();
    // `self` is tested first because the callback just run may have destroyed this object, and the
    // other tests read its members.
    if (self && !self->disposed_ && self->plays_ == mine)
        self->setValue(PhonicsLinkagePlayback::idle);
}

void PhonicsLinkageAudioSession::onStopped()
{
    ++plays_;
    if (!disposed_)
        setValue(PhonicsLinkagePlayback::idle);
}

void PhonicsLinkageAudioSession::setValue(PhonicsLinkagePlayback value)
{
    // Setting the same kind again emits nothing, so listeners hear only changes.
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value);
}

void PhonicsLinkageAudioSession::dispose()
{
    if (disposed_)
        return;
    // The flag, the counter and the listener's removal come before the stop, so neither onStopped
    // nor a play resumed by it changes the value. It keeps its last kind after disposal.
    disposed_ = true;
    ++plays_;
    session_->removeStopListener(stopListener_);
    // Not awaited: the page goes on closing.
    session_->stopPlayback();
    disconnect(this, &PhonicsLinkageAudioSession::valueChanged, nullptr, nullptr);
}

} // namespace movra::features::wordbook::phonics_linkage

#include "moc_phonics_linkage_audio_session.cpp"
