/*
 * Builds the next exercise state as an edited copy of the current one and turns the playback kind
 * into the text that the playback property reads.
 */
#include "vanto_audio/src/voice/pronunciation_session_state.h"

namespace movra::vanto_audio {

PronunciationSessionState PronunciationSessionState::copyWith(const Changes &changes) const
{
    PronunciationSessionState next = *this;
    // Each test asks whether the optional is set, not what it holds, so a present false overwrites
    // a true while an absent field keeps the copied value.
    if (changes.recording)
        next.recording = *changes.recording;
    if (changes.validRecording)
        next.validRecording = *changes.validRecording;
    if (changes.evaluating)
        next.evaluating = *changes.evaluating;
    if (changes.recordedPath)
        next.recordedPath = changes.recordedPath;
    if (changes.playback)
        next.playback = *changes.playback;
    return next;
}

QString PronunciationSessionState::playbackName() const
{
    switch (playback) {
    case PronunciationPlayback::none: return QStringLiteral("none");
    case PronunciationPlayback::standard: return QStringLiteral("standard");
    case PronunciationPlayback::word: return QStringLiteral("word");
    case PronunciationPlayback::recording: return QStringLiteral("recording");
    case PronunciationPlayback::feedback: return QStringLiteral("feedback");
    }
    return QStringLiteral("none");
}

} // namespace movra::vanto_audio

#include "moc_pronunciation_session_state.cpp"
