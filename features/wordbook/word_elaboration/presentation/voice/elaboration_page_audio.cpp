/*
 * Keeps one lazily made audio session for a page and mirrors its state as a tag. play() creates
 * the session if needed and sends the request; each snapshot change then runs follow(), which
 * signals only when the tag differs. While a request is being started, follow() is held back and
 * caught up afterwards.
 */
#include "elaboration_page_audio.h"

#include "core/logger/log_failure_report.h"
#include "platform/async/run_and_report.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <utility>

namespace movra::features::wordbook::word_elaboration {

ElaborationPageAudio::ElaborationPageAudio(QObject *parent) : QObject(parent) {}

ElaborationPageAudio::~ElaborationPageAudio()
{
    // Disconnected before the host is disposed, so a last snapshot change cannot reach this object
    // during its destruction.
    if (session_)
        QObject::disconnect(session_.get(), nullptr, this, nullptr);
    if (host_)
        host_->dispose();
}

bool ElaborationPageAudio::ensureSession()
{
    if (session_)
        return true;
    if (!item_)
        return false;
    // Without a session the call fails, and the next play builds a new host.
    host_ = std::make_unique<vanto_audio::AudioSessionHost>(item_.data());
    session_ = host_->audioSession();
    if (!session_)
        return false;
    connect(session_.get(), &vanto_audio::AudioSession::snapshotChanged, this, &ElaborationPageAudio::follow);
    return true;
}

void ElaborationPageAudio::follow()
{
    if (holdingTag_)
        return;
    QVariant tag;
    if (session_) {
        const auto snapshot = session_->snapshot();
        if (snapshot.status == vanto_audio::AudioSessionStatus::loading ||
            snapshot.status == vanto_audio::AudioSessionStatus::playing)
            tag = snapshot.tag;
    }
    // Validity is compared as well, so a switch between no tag and a tag is always noticed.
    if (tag == playingTag_ && tag.isValid() == playingTag_.isValid())
        return;
    playingTag_ = tag;
    emit playingTagChanged();
}

void ElaborationPageAudio::play(const QString &address, vanto_audio::AudioPurpose purpose, double speed, QVariant tag)
{
    // The address is tested first, so an empty one creates no session.
    if (address.isEmpty() || !ensureSession())
        return;
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{address};
    request.purpose = purpose;
    request.speed = speed;
    request.tag = std::move(tag);
    // The playing mark's views change after the player has the file: with
    // nothing to wait for the request reaches it within this call.
    const bool held = std::exchange(holdingTag_, true);
    // A failed play shows in the snapshot; nothing else is said.
    platform::runAndReport([session = session_, request = std::move(request)]() { return session->playRequest(request); },
                           core::logFailureAs(QStringLiteral("WordElaboration.play 失败")));
    // Restores the earlier value instead of false, so a nested play does not end the outer hold.
    holdingTag_ = held;
    follow();
}

void ElaborationPageAudio::stop()
{
    if (session_)
        platform::runAndReport([session = session_]() { return session->stop(); },
                               core::logFailureAs(QStringLiteral("WordElaboration.stop 失败")));
}

} // namespace movra::features::wordbook::word_elaboration
