#pragma once

// The word-learning page's three switches for the whole application: read
// from the study storage at first use, published at once on a change and
// then written back.

#include "platform/state/notifier.h"
#include "platform/state/notifier_provider.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::features::wordbook {

struct WordLearningSettings
{
    bool switchNextWord = false;
    bool showVideo = true;
    bool syllableSplitting = true;

    bool operator==(const WordLearningSettings &) const = default;
};

// Writes the three values; throws std::runtime_error when the store refused
// any of them (the others are still written).
QCoro::Task<void> saveWordLearningSettings(WordLearningSettings settings);

class WordLearningSettingsController : public platform::Notifier<WordLearningSettings>
{
public:
    WordLearningSettings build(platform::Ref &ref) override;

    // The state becomes a copy with the given values, then all three are
    // written. A refused write throws; the state keeps the new values.
    QCoro::Task<void> update(std::optional<bool> showVideo = std::nullopt,
                             std::optional<bool> switchNextWord = std::nullopt,
                             std::optional<bool> syllableSplitting = std::nullopt);
};

inline const platform::NotifierProvider<WordLearningSettingsController> wordLearningSettingsProvider{
    {.name = "wordLearningSettingsProvider"}};

} // namespace movra::features::wordbook
