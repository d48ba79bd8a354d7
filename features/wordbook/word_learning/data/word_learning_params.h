#pragma once

// How a page opens word learning: one factory per word source over the
// router's parameter record, the prefill that shows the first word before
// the network answers, and the push that checks both.

#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/data/models/word_tab_beans.h"

#include "router/wordbook_params.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace movra::platform {
class Router;
}

namespace movra::features::wordbook {

using router::WordLearningParams;
using router::WordLearningType;

// "WordLearningType." and the member's name.
QString wordLearningTypeText(WordLearningType type);

// The first word and the tabs an opening page already holds.
struct WordLearningPrefill
{
    qint64 tabsIndex = 0;
    std::vector<WordTabBean> tabsList;
    BookUnitWordBean word;

    bool operator==(const WordLearningPrefill &) const = default;

    // None when wordId is below 1 or the name is missing or empty. The word
    // gets the given fields and a syllable split of the pieces (none for no
    // pieces); everything else stays absent.
    static std::optional<WordLearningPrefill>
    of(const std::optional<std::vector<shared::WordsSyllableSplitDataBean>> &syllables, qint64 tabsIndex,
       std::vector<WordTabBean> tabsList, const std::optional<QString> &wordName,
       const std::optional<QString> &phonetic, const std::optional<QStringList> &translations,
       const std::optional<QString> &audioUrl, qint64 wordId, std::optional<qint64> collectStatus = std::nullopt,
       std::optional<qint64> masterStatus = std::nullopt);

    // The router's form: the word and tabs as maps.
    router::WordLearningPrefill toRoute() const;
    // Throws JsonTypeError when the maps do not read as the beans.
    static WordLearningPrefill fromRoute(const router::WordLearningPrefill &route);
};

// Parameter records per opening page kind; fields not named are 0, empty or
// none.
struct WordLearningParamsFactory
{
    static WordLearningParams unit(qint64 bookId, qint64 courseId, QString unitTitle, qint64 wordsBasicId,
                                   qint64 wordsType);
    static WordLearningParams review(qint64 bookId, qint64 studyDay, qint64 wordsBasicId);
    static WordLearningParams plan(qint64 bookId, qint64 bookType, qint64 wordsBasicId);
    static WordLearningParams planReview(qint64 bookId, qint64 bookType, qint64 studyDay, qint64 wordsBasicId);
    static WordLearningParams studyRecord(qint64 bookId, QString unitTitle, qint64 wordsBasicId, qint64 wordsType);
    static WordLearningParams exam(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType, qint64 wordsBasicId,
                                   qint64 wordsType);
    static WordLearningParams selfBook(qint64 bookId, QString unitTitle, qint64 unitId, qint64 wordsBasicId);
    static WordLearningParams singleWord(QString unitTitle, qint64 wordsBasicId, qint64 bookId = 0);
    // Only for collect, wrong, master and study; another source throws
    // std::invalid_argument ("不是筛选词表来源").
    static WordLearningParams filteredList(QString unitTitle, WordLearningType type, qint64 wordsBasicId,
                                           qint64 wordsType);
};

// The record of a route: its prefill converted, none when it does not read.
std::optional<WordLearningPrefill> wordLearningPrefillOf(const WordLearningParams &params);

struct WordLearningPage
{
    // "单词或教材信息异常，请刷新后重试" when the record does not validate.
    static QString invalidParamsToast();

    // Validates, then pushes "/wordbook/detail"; the prefill rides along only
    // when it is the word being opened. A record that does not validate
    // shows the toast and navigates nowhere (the result is then empty).
    static QCoro::Task<QVariant> push(platform::Router &router, WordLearningParams params,
                                      std::optional<WordLearningPrefill> prefill = std::nullopt);
};

} // namespace movra::features::wordbook
