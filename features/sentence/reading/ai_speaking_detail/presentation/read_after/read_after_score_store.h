#pragma once

// The read-after tab's results: one sentence's scores and evaluated words,
// the key a sentence is known by, and the store that keeps the three books
// saved last under "aiSceneSentenceScore" (oldest first) and reads the cards'
// word size from the menu setting. The recording's path is never stored.
//
//   ReadAfterScoreMap scores = ReadAfterScoreStore::restoreScore(bookId);
//   ReadAfterScoreStore::save(bookId, scores);

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include "shared/models/unit_sentence_info_bean.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

struct ReadAfterScoreData
{
    // -1: not evaluated.
    int scoreNumber = -1;
    int pronCompletion = -1;
    int pronAccuracy = -1;
    int pronFluency = -1;
    // The latest recording while the tab is open.
    std::optional<QString> myVoiceUrl;
    std::vector<shared::SentenceTextWordBean> wordList;
    bool operator==(const ReadAfterScoreData &) const = default;
};

using ReadAfterScoreMap = std::map<qint64, ReadAfterScoreData>;

// The sentence's autoId, else its position.
qint64 readAfterSentenceKey(const SceneBookSentenceItemBean &sentence, int position);

class ReadAfterScoreStore
{
public:
    static constexpr int kDefaultWordSize = 20;
    static constexpr int kKeptBooks = 3;

    ReadAfterScoreStore() = delete;

    // The menu setting's "wordSize" cut to an integer when above 0, else 20.
    static int restoreWordSize();
    // The stored results of the book; damaged entries are skipped.
    static ReadAfterScoreMap restoreScore(qint64 bookId);
    // Writes the book's evaluated sentences as the newest book; false when
    // nothing was written (no evaluated sentence, or the store refused).
    static bool save(qint64 bookId, const ReadAfterScoreMap &results);

    // The rules over the stored texts.
    static int wordSizeFrom(const std::optional<QString> &menuSetting);
    static ReadAfterScoreMap scoresFrom(const std::optional<QString> &stored, qint64 bookId);
    // The text to store, none when the book has no evaluated sentence. A
    // stored text that is no JSON object is replaced.
    static std::optional<QString> mergedScores(const std::optional<QString> &stored, qint64 bookId,
                                               const ReadAfterScoreMap &results);
};

} // namespace movra::features::sentence::ai_speaking_detail
