/*
 * Chooses between two recordings of a word and turns the stored preference into that choice, with
 * British as the fallback for the preference.
 */
#include "features/wordbook/data/stores/word_audio_type.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include <stdexcept>

namespace movra::features::wordbook {

QString selectVoice(WordAudioType type, const std::optional<QString> &british, const std::optional<QString> &american)
{
    const auto &preferred = type == WordAudioType::us ? american : british;
    const auto &other = type == WordAudioType::us ? british : american;
    // Empty text counts as missing here, so an empty American value with a British one present
    // gives the British one even for `us`.
    if (preferred && !preferred->isEmpty())
        return *preferred;
    return other.value_or(QString());
}

WordAudioType storedWordAudioType()
{
    try {
        return WordbookStudyStorage::audioType() == 1 ? WordAudioType::us : WordAudioType::en;
    } catch (const std::logic_error &) {
        // No store yet, or another kind under the key.
        return WordAudioType::en;
    }
}

} // namespace movra::features::wordbook
