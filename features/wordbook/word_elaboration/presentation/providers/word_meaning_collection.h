#pragma once

// The collect star of one meaning card: collected and saving. A toggle
// shows the new mark at once, sends it, and puts the old one back when the
// server refuses.

#include "platform/state/provider.h"

#include <compare>
#include <optional>

namespace movra::features::wordbook::word_elaboration {

struct WordMeaningCollectState
{
    bool collected = false;
    bool saving = false;

    bool operator==(const WordMeaningCollectState &) const = default;
};

// The word id (0 without one) and whether the word came collected.
struct WordMeaningCollectionKey
{
    qint64 wordId = 0;
    bool initiallyCollected = false;

    auto operator<=>(const WordMeaningCollectionKey &) const = default;
};

class WordMeaningCollection : public platform::Notifier<WordMeaningCollectState>
{
public:
    explicit WordMeaningCollection(WordMeaningCollectionKey key);

    WordMeaningCollectState build(platform::Ref &ref) override;

    // The new collected flag; none while saving (ignored) or when the
    // holder was disposed meanwhile. A refused request restores the old
    // flag (while the holder lives) and is thrown again.
    QCoro::Task<std::optional<bool>> toggle();

private:
    WordMeaningCollectionKey key_;
};

// Lives while a card watches it.
inline const platform::NotifierProviderFamily<WordMeaningCollection, WordMeaningCollectionKey>
    wordMeaningCollectionProvider{{.autoDispose = true, .name = "wordMeaningCollectionProvider"}};

} // namespace movra::features::wordbook::word_elaboration
