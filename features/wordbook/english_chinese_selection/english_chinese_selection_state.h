#pragma once

// The whole state of one English-Chinese selection, replaced as a whole on
// every change. Subsections by index: 0 the English word asks for its
// meaning (type id 1), 1 the meaning asks for the word (2), 2 the sound
// asks for the meaning (3). Option marks: 1 right, 2 wrong; absent = not
// answered.

#include "features/wordbook/english_chinese_selection/chinese_selection_option.h"

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/word_kit/presentation/widgets/bars/spell_left_nav_item.h"

#include "router/wordbook_params.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace movra::features::wordbook::english_chinese_selection {

// The subsection whose question shows the meaning; it is not played on a move.
inline constexpr int kMeaningQuestion = 2;

// "<word id>_<type id>_<option index>".
QString kOptionKey(qint64 wordId, int typeId, int optionIndex);
// "<word id>_<type id>".
QString kSolvedKey(qint64 wordId, int typeId);

struct EnglishChineseSelectionState
{
    router::EnglishChineseSelectionParams params;
    // The words asked, in order; the retry round is appended.
    std::vector<UserBookWordsStudyItemBean> list;
    // The list as first loaded, handed to the summary.
    std::vector<UserBookWordsStudyItemBean> originalList;
    std::vector<SpellLeftNavItem> leftNavList;
    int currentIndex = 0;
    int typeIndex = 0;
    int typeId = 1;
    // Right and never wrong.
    std::vector<qint64> successList;
    // Wrong at least once; never shrinks.
    std::vector<qint64> errorList;
    // First wrong since the last retry round, in answer order.
    std::vector<UserBookWordsStudyItemBean> errorRetryList;
    // For the wrong-word book.
    std::vector<qint64> wordsErrorList;
    ChineseSelectionOption option;
    std::map<QString, int> optionStatus;
    std::map<QString, bool> solvedMap;
    // The word whose meaning the page is to show; empty for none.
    QString wordModalWord;
    bool showComplete = false;
    qint64 showTime = 0;
    bool loading = true;
    std::optional<QString> errorMessage;

    bool operator==(const EnglishChineseSelectionState &) const = default;

    static EnglishChineseSelectionState initial(router::EnglishChineseSelectionParams params,
                                                ChineseSelectionOption option);

    // The word at currentIndex; none outside the list.
    std::optional<UserBookWordsStudyItemBean> currentObj() const;
    qint64 currentWordId() const;
    // Minutes (at least two digits), ":", seconds (two digits).
    QString showTimeText() const;
    bool isCollected() const;
};

} // namespace movra::features::wordbook::english_chinese_selection
