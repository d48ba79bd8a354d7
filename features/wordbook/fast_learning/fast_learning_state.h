#pragma once

// The fast-learning page's state, shared by its loader, controller and page,
// and the word drawer's entries. Immutable by use: a change is a copy with
// some fields replaced.

#include "features/wordbook/word_learning/data/word_learning_state.h"

#include "features/wordbook/data/models/reply_beans.h"
#include "shared/selection/sentence_word_cursor.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::fast_learning {

// One entry of the word drawer: the card's word (empty when none) and id
// (0 when none).
struct FastLeftNavItem
{
    QString navWordName;
    qint64 navWordId = 0;

    static FastLeftNavItem of(const FastQuestionsBean &card);
    bool operator==(const FastLeftNavItem &) const = default;
};

// Which card is shown: know / don't know, or the word's detail.
enum class FastLearningType { recognize, detail };

struct FastLearningState
{
    qint64 selectType = 0; // the word source's wire value
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 wordsType = 0;
    qint64 courseId = 0;
    qint64 selfBookId = 0;
    qint64 unitId = 0;
    QString reviewDay;
    qint64 frequencyNumType = 0;
    qint64 frequencyType = 0;
    qint64 initWordsBasicId = 0;
    shared::IndexCursor cursor;
    FastLearningType learningType = FastLearningType::recognize;
    qint64 isKnow = 1; // 1 don't know, 2 know, 3 misremembered
    std::vector<FastQuestionsBean> list;
    std::vector<FastLeftNavItem> leftNavList;
    std::optional<FastQuestionsBean> selectWordObject;
    std::vector<qint64> wordsList;
    std::vector<qint64> learnedOrReviewedWordIdList;
    bool showImage = true;
    qint64 showVideo = 1; // 1 show, 2 hide
    bool leftPopupShow = false;
    std::optional<WordLearningState> detailState;
    bool loadingDetail = false;
    bool loading = false;
    std::optional<QString> errorMessage;

    // The cursor is on the last drawer entry or past it (also when empty).
    bool isLast() const;
    // "3/20": the cursor's place counted from 1, and the drawer's length.
    QString progressText() const;

    bool operator==(const FastLearningState &) const = default;
};

} // namespace movra::features::wordbook::fast_learning
