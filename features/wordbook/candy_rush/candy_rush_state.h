#pragma once

// The candy-rush game's state record, replaced as a whole on every change,
// and what the page plays after a tap.

#include "features/wordbook/data/models/word_list_enums.h"
#include "features/wordbook/data/models/words_crush_beans.h"

#include "router/wordbook_params.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::candy_rush {

struct CandyRushState
{
    router::CandyRushParams params;
    // Words of the whole game, from the last board.
    qint64 wordsNum = 0;
    std::vector<WordsCrushResultBean> wordsCrushNameList;
    std::vector<WordsCrushResultBean> wordsTranslationList;
    // 0 show English, 1 listening training.
    int showCurrentIndex = 0;
    // The selected cards' ids, 0 for none.
    qint64 enClickId = 0;
    qint64 chClickId = 0;
    // The result of the pending pair check.
    WordMatchStatus nowClickStatus = WordMatchStatus::idle;
    // Every word matched so far, over all boards, in matching order.
    std::vector<qint64> rightWordsId;
    // Pairs still on the current board.
    qint64 nowPageWordsNum = 0;
    // Elapsed play time in whole seconds.
    qint64 startTime = 0;
    bool loading = true;
    std::optional<QString> errorMessage;

    bool operator==(const CandyRushState &) const = default;

    static CandyRushState initial(router::CandyRushParams params);

    // The matched count has reached (or passed) the game's words.
    bool isComplete() const;
    // A loaded source without words: nothing to play, the clock stands.
    bool isEmptySource() const;
    // "1分15秒": whole minutes, then the remaining seconds, unpadded.
    QString showTime() const;
    bool inRightWord(qint64 id) const;
    qint64 matchedCount() const { return static_cast<qint64>(rightWordsId.size()); }
};

enum class CandyRushAudioEffectType { word, success, failure };

struct CandyRushAudioEffect
{
    CandyRushAudioEffectType type = CandyRushAudioEffectType::word;
    // The word's address, for word effects.
    QString url;

    bool operator==(const CandyRushAudioEffect &) const = default;
};

} // namespace movra::features::wordbook::candy_rush
