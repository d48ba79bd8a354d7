/*
 * Turns a word or a feedback clip into an audio request and plays it under a phase. The three
 * public plays build their request through one helper and go through play(), which hands the phase
 * to the base class as an int; phase() casts it back. The base class does the playing and keeps
 * the phase.
 */
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_audio_session.h"

#include <utility>

namespace movra::features::wordbook::vocabulary_choice_practice {

using vanto_audio::AudioPurpose;
using vanto_audio::AudioRequest;
using vanto_audio::PlayResult;

namespace {

// Normal speed and no loop, so a clip ends by itself and the task awaiting it can finish.
AudioRequest choicePracticeRequest(vanto_audio::AudioSource source, AudioPurpose purpose)
{
    AudioRequest request;
    request.source = std::move(source);
    request.purpose = purpose;
    request.speed = 1.0;
    request.loop = false;
    return request;
}

} // namespace

VocabularyChoicePracticeAudioSession::VocabularyChoicePracticeAudioSession(
    std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent)
    : ExerciseAudioSession(std::move(session), QStringLiteral("VocabularyChoicePracticeAudioSession"), parent)
{
}

QString VocabularyChoicePracticeAudioSession::wordVoice(const UserBookWordsStudyItemBean &word, WordAudioType type)
{
    // The order matters: voiceEn goes before voice, and swapping them would swap the accents.
    return selectVoice(type, word.voiceEn, word.voice);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::playWord(UserBookWordsStudyItemBean word,
                                                                       WordAudioType type, Phase phase)
{
    const QString address = wordVoice(word, type);
    // Returning before play() means a word without a voice supersedes nothing that is still
    // sounding.
    if (address.isEmpty())
        co_return PlayResult::completed;
    auto playing = play(choicePracticeRequest(vanto_audio::UrlAudioSource{address}, AudioPurpose::word), phase);
    co_return co_await std::move(playing);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::playCorrect()
{
    auto request = choicePracticeRequest(vanto_audio::AssetAudioSource{QString::fromLatin1(kCorrectSound)},
                                         AudioPurpose::feedback);
    auto playing = play(std::move(request), Phase::correctDing);
    co_return co_await std::move(playing);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::playFailure()
{
    auto request = choicePracticeRequest(vanto_audio::AssetAudioSource{QString::fromLatin1(kFailureSound)},
                                         AudioPurpose::feedback);
    // With idle as its phase, the failure clip can't be told from silence through phase().
    auto playing = play(std::move(request), Phase::idle);
    co_return co_await std::move(playing);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::play(AudioRequest request, Phase phase)
{
    return playAs(std::move(request), static_cast<int>(phase));
}

} // namespace movra::features::wordbook::vocabulary_choice_practice

#include "moc_vocabulary_choice_practice_audio_session.cpp"
