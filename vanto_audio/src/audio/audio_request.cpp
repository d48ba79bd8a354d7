/*
 * Turns enum values, audio sources and snapshot errors into text. The toText overloads return
 * string literals, so their results need no freeing and stay valid for the whole run, while
 * sourceText and errorText build a QString for the caller. Nothing here changes or keeps state.
 */
#include "vanto_audio/src/audio/audio_request.h"

#include "vanto_audio/src/log/audio_log.h"

namespace movra::vanto_audio {

const char *toText(AudioPurpose purpose)
{
    switch (purpose) {
    case AudioPurpose::word: return "AudioPurpose.word";
    case AudioPurpose::sentence: return "AudioPurpose.sentence";
    case AudioPurpose::recording: return "AudioPurpose.recording";
    case AudioPurpose::feedback: return "AudioPurpose.feedback";
    case AudioPurpose::instruction: return "AudioPurpose.instruction";
    }
    // Reached only by a value outside the enum, such as a cast integer. The switch has no default,
    // so a compiler that checks switches can point out a newly added purpose.
    return "AudioPurpose.unknown";
}

const char *toText(PlayResult result)
{
    switch (result) {
    case PlayResult::completed: return "PlayResult.completed";
    case PlayResult::interrupted: return "PlayResult.interrupted";
    case PlayResult::failed: return "PlayResult.failed";
    }
    return "PlayResult.unknown";
}

const char *toText(AudioSessionStatus status)
{
    switch (status) {
    case AudioSessionStatus::idle: return "AudioSessionStatus.idle";
    case AudioSessionStatus::loading: return "AudioSessionStatus.loading";
    case AudioSessionStatus::playing: return "AudioSessionStatus.playing";
    case AudioSessionStatus::paused: return "AudioSessionStatus.paused";
    case AudioSessionStatus::stopped: return "AudioSessionStatus.stopped";
    case AudioSessionStatus::completed: return "AudioSessionStatus.completed";
    case AudioSessionStatus::failed: return "AudioSessionStatus.failed";
    }
    return "AudioSessionStatus.unknown";
}

QString sourceText(const AudioSource &source)
{
    return std::visit(
        [](const auto &kind) -> QString {
            using Kind = std::decay_t<decltype(kind)>;
            // The decay above matters: kind is a const reference, and is_same_v would match no
            // plain struct type. The last branch takes whatever remains, so a fourth source type
            // without assetPath fails to compile.
            if constexpr (std::is_same_v<Kind, UrlAudioSource>)
                return kind.url;
            else if constexpr (std::is_same_v<Kind, FileAudioSource>)
                return kind.path;
            else
                return kind.assetPath;
        },
        source);
}

QString AudioSessionSnapshot::errorText() const
{
    // A null error gives a null QString.
    return error ? describeError(error) : QString();
}

} // namespace movra::vanto_audio

#include "moc_audio_request.cpp"
