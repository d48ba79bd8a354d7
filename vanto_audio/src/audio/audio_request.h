#pragma once

// What is played and how it ended: requests, sources, purposes, results,
// session statuses and snapshots.

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_task_token.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <exception>
#include <optional>
#include <variant>

namespace movra::vanto_audio {

Q_NAMESPACE

// Why a sound is played; decides the caching rule.
enum class AudioPurpose { word, sentence, recording, feedback, instruction };
Q_ENUM_NS(AudioPurpose)

enum class PlayResult { completed, interrupted, failed };
Q_ENUM_NS(PlayResult)

enum class AudioSessionStatus { idle, loading, playing, paused, stopped, completed, failed };
Q_ENUM_NS(AudioSessionStatus)

const char *toText(AudioPurpose purpose);
const char *toText(PlayResult result);
const char *toText(AudioSessionStatus status);

// An http or https address, played through the audio disk cache.
struct UrlAudioSource
{
    QString url;
    bool operator==(const UrlAudioSource &) const = default;
};

// A local file (a recording, a cached download).
struct FileAudioSource
{
    QString path;
    bool operator==(const FileAudioSource &) const = default;
};

// An asset of the application, such as "assets/mp3/ding.mp3".
struct AssetAudioSource
{
    QString assetPath;
    bool operator==(const AssetAudioSource &) const = default;
};

using AudioSource = std::variant<UrlAudioSource, FileAudioSource, AssetAudioSource>;

// The text a source holds (address, path or asset path).
QString sourceText(const AudioSource &source);

// One thing to play. Treated as a value: change it through the with...
// copies.
struct AudioRequest
{
    AudioSource source;
    AudioPurpose purpose = AudioPurpose::sentence;
    double speed = 1.0;
    bool loop = false;
    std::optional<platform::Millis> initialPosition;
    // When this token ends for any reason but completed, the playback ends too.
    AudioTaskToken::Ptr task;
    // The caller's label, copied into every snapshot.
    QVariant tag;

    AudioRequest withTask(AudioTaskToken::Ptr token) const
    {
        AudioRequest copy = *this;
        copy.task = std::move(token);
        return copy;
    }
};

// A session's status, replaced as a whole on every change.
class AudioSessionSnapshot
{
    Q_GADGET
    Q_PROPERTY(movra::vanto_audio::AudioSessionStatus status MEMBER status)
    Q_PROPERTY(qint64 positionMs READ positionMs)
    Q_PROPERTY(qint64 durationMs READ durationMs)
    Q_PROPERTY(bool hasDuration READ hasDuration)
    Q_PROPERTY(QString errorText READ errorText)
    Q_PROPERTY(QVariant tag MEMBER tag)

public:
    AudioSessionStatus status = AudioSessionStatus::idle;
    platform::Millis position{0};
    std::optional<platform::Millis> duration;
    // Set only while status is failed.
    std::exception_ptr error;
    QVariant tag;

    qint64 positionMs() const { return position.count(); }
    // -1 while the length is not known.
    qint64 durationMs() const { return duration ? duration->count() : -1; }
    bool hasDuration() const { return duration.has_value(); }
    QString errorText() const;
};

} // namespace movra::vanto_audio

Q_DECLARE_METATYPE(movra::vanto_audio::AudioSessionSnapshot)
