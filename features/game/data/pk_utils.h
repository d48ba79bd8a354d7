#pragma once

// Small helpers every PK battle and rank view shares: a word sound, the
// avatar to show, and the price and clock texts.

#include <QString>

#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
}

namespace movra::features::game {

// Starts a word sound on `session` and returns without waiting: an empty
// address plays nothing, an "http…" address goes through the audio cache,
// anything else is an asset path. A failed start is logged.
void playPkVoice(const std::shared_ptr<vanto_audio::AudioSession> &session, const QString &address);

// The address as given when it is not empty, else the default avatar of
// the static host (empty when the build has none).
QString resolvePkAvatar(const std::optional<QString> &address);

// "0" for none, whole numbers without a decimal point (12.0 gives "12"),
// others in their shortest decimal form ("99.9").
QString formatPkPrice(std::optional<double> price);

// "mm:ss" with the minutes uncapped (6000 gives "100:00"); a negative time
// shows as "00:00".
QString formatPkTime(qint64 seconds);

} // namespace movra::features::game
