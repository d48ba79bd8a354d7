#pragma once

// One group of the match game: its boards, the board shown with its two
// columns of boxes, the selections and the outcome of the last pair, the
// words matched in the group and its wrong attempts.

#include "features/wordbook/data/models/user_review_result_bean.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::deep_review {

struct MatchGameParams
{
    qint64 selectType = 0;
    qint64 bookId = 0;
    qint64 reviewDay = 0;
    qint64 wordsType = 0;
    qint64 reloadToken = 0;

    bool operator==(const MatchGameParams &) const = default;
};

enum class WordMatchStatus { idle, correct, incorrect };
enum class MatchGameAction { none, replayWord, correct, wrong };
// What follows a right match's sound.
enum class MatchGameFlow { none, nextStep, nextGroup };

struct MatchGameTapResult
{
    MatchGameAction action = MatchGameAction::none;
    qint64 wordId = 0;
    QString sound;

    bool operator==(const MatchGameTapResult &) const = default;
};

struct MatchGameState
{
    std::vector<WordsCrushResult> allCrushBean;
    std::vector<qint64> allIdList;
    std::vector<qint64> reviewWordsList;
    std::vector<qint64> reviewGroup;
    qint64 reviewWordsNum = 0;
    int crushCurrentIndex = 0;
    std::vector<WordsCrushResultBean> wordsCrushNameList;
    std::vector<WordsCrushResultBean> wordsTranslationList;
    qint64 nowPageWordsNum = 0;
    qint64 enClickId = 0;
    qint64 chClickId = 0;
    WordMatchStatus nowClickStatus = WordMatchStatus::idle;
    std::vector<qint64> rightWordsId;
    qint64 currentGroupErrorWordNum = 0;

    static MatchGameState fromGroup(const UserReviewResultBean &group);
    // Board i in both columns; the pairs to match are its English boxes
    // that carry an id (a box without one is inert).
    void openBoard(int index);
    bool isMatched(qint64 wordId) const;
    bool hasBoards() const { return !allCrushBean.empty(); }

    bool operator==(const MatchGameState &) const = default;
};

} // namespace movra::features::wordbook::deep_review
