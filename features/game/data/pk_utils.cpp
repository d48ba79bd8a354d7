/*
 * Guards each input before use, so empty addresses, absent prices and negative times take a fixed
 * fallback instead of reaching the audio, number or clock code.
 */
#include "features/game/data/pk_utils.h"

#include "features/account/account_entry.h"

#include "vanto_audio/src/audio/audio_session.h"

#include "core/logger/log_failure_report.h"
#include "platform/async/run_and_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace movra::features::game {

void playPkVoice(const std::shared_ptr<vanto_audio::AudioSession> &session, const QString &address)
{
    if (address.isEmpty() || !session)
        return;
    vanto_audio::AudioRequest request;
    // The prefix covers both http and https and is matched case-sensitively.
    if (address.startsWith(QLatin1String("http")))
        request.source = vanto_audio::UrlAudioSource{address};
    else
        request.source = vanto_audio::AssetAudioSource{address};
    request.purpose = vanto_audio::AudioPurpose::word;
    request.speed = 1.0;
    request.loop = false;
    // The lambda owns the request and shares the session, as the start may outlast this call.
    platform::runAndReport([session, request = std::move(request)]() { return session->playRequest(request); },
                           core::logFailureAs(QStringLiteral("playPkVoice 失败")));
}

QString resolvePkAvatar(const std::optional<QString> &address)
{
    if (address && !address->isEmpty())
        return *address;
    return account::defaultAvatarUrl();
}

QString formatPkPrice(std::optional<double> price)
{
    // The zero test also catches -0.0, which to_chars would write as "-0".
    if (!price || *price == 0 || !std::isfinite(*price))
        return QStringLiteral("0");
    // The shortest fixed text that reads back as the same number: no
    // decimal point for a whole number.
    char digits[400];
    // 400 characters are enough: the largest double has 309 digits and the tiniest take under 330
    // characters.
    const auto written = std::to_chars(digits, digits + sizeof digits, *price, std::chars_format::fixed);
    return QString::fromLatin1(digits, written.ptr - digits);
}

QString formatPkTime(qint64 seconds)
{
    // Clamped before the split, since -5 % 60 is -5 in C++. 125 gives 2 and 5, shown as 02:05.
    const qint64 shown = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2").arg(shown / 60, 2, 10, QLatin1Char('0')).arg(shown % 60, 2, 10, QLatin1Char('0'));
}

} // namespace movra::features::game
