#pragma once

// British or American recording, wherever a word has both. The choice is
// the stored "audio_type" (1: American), read once per application.

#include "platform/state/provider.h"

#include <QString>

#include <optional>

namespace movra::features::wordbook {

enum class WordAudioType { en, us };

// The value of the chosen kind when present and not empty, else the other
// one when present, else empty text.
QString selectVoice(WordAudioType type, const std::optional<QString> &british,
                    const std::optional<QString> &american = std::nullopt);

// `us` when the stored integer is 1, `en` otherwise (also with nothing
// stored, another kind stored, or no preferences store yet).
WordAudioType storedWordAudioType();

inline const platform::Provider<WordAudioType> wordAudioTypeControllerProvider{
    [](platform::Ref &) { return storedWordAudioType(); }, {.name = "wordAudioTypeControllerProvider"}};

} // namespace movra::features::wordbook
