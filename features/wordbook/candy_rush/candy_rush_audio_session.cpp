/*
 * Turns a game sound effect into an audio request and starts it on the given session. An effect
 * with nothing to play ends quietly in play, and an exception from the session is caught there and
 * logged, so it does not reach whoever awaits the task.
 */
#include "features/wordbook/candy_rush/candy_rush_audio_session.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include "vanto_audio/src/audio/audio_runtime.h"

#include <utility>

namespace movra::features::wordbook::candy_rush {

namespace {

// Null means nothing to play, as for a word with an empty url; the two clips ignore the url.
std::optional<vanto_audio::AudioRequest> candyRushRequestOf(const CandyRushAudioEffect &effect)
{
    using vanto_audio::AudioPurpose;
    vanto_audio::AudioRequest request;
    request.speed = 1.0;
    request.loop = false;
    switch (effect.type) {
    case CandyRushAudioEffectType::word:
        if (effect.url.isEmpty())
            return std::nullopt;
        request.source = vanto_audio::UrlAudioSource{effect.url};
        request.purpose = AudioPurpose::word;
        return request;
    case CandyRushAudioEffectType::success:
        request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(CandyRushAudioSession::kSuccessSound)};
        request.purpose = AudioPurpose::feedback;
        return request;
    case CandyRushAudioEffectType::failure:
        request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(CandyRushAudioSession::kFailureSound)};
        request.purpose = AudioPurpose::feedback;
        return request;
    }
    return std::nullopt;
}

} // namespace

CandyRushAudioSession::CandyRushAudioSession(std::shared_ptr<vanto_audio::AudioSession> session)
    : session_(std::move(session))
{
}

QCoro::Task<void> CandyRushAudioSession::play(std::optional<CandyRushAudioEffect> effect) const
{
    // The copy lives in the coroutine frame and keeps the session alive through the await, even if
    // this object goes away meanwhile.
    const auto session = session_;
    if (!effect || !session)
        co_return;
    auto request = candyRushRequestOf(*effect);
    if (!request)
        co_return;
    std::exception_ptr failure;
    try {
        auto playing = session->playRequest(std::move(*request));
        co_await std::move(playing);
        // Success ends here; the lines after the handler run only for a failure.
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    core::AppLog::debug(QStringLiteral("CandyRushAudioSession.play 失败: ") + core::errorText(failure));
}

} // namespace movra::features::wordbook::candy_rush
