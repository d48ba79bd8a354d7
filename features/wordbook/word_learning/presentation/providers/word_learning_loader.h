#pragma once

// Turns a word source into the wordbook repository's calls: the word tab
// strip and a page of words around the word to show. Every repository
// failure passes through; an empty page is no failure (no word selected).

#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/data/models/word_tab_beans.h"

#include "router/route_enums.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace movra::router {
struct WordLearningParams;
}

namespace movra::features::wordbook {

class WordBookRepository;

// Which example content the learn step offers below the word.
enum class WordSentencesShowType { none = 1, sentences = 2, scenario = 3, both = 4 };

struct WordLearningDetail
{
    std::optional<BookUnitWordBean> selectWordObject;
    WordSentencesShowType sentencesTypeShow = WordSentencesShowType::none;
    qint64 wordsCurrentIndex = 0;
    std::vector<BookUnitWordBean> wordsList;

    bool operator==(const WordLearningDetail &) const = default;
};

class WordLearningLoader
{
public:
    static constexpr qint64 kPageSize = 5;

    explicit WordLearningLoader(std::shared_ptr<WordBookRepository> repository);

    QCoro::Task<std::vector<WordTabBean>> fetchTabs(const router::WordLearningParams &params) const;
    // An index outside the page fails like any other load.
    QCoro::Task<WordLearningDetail> fetchWordDetail(qint64 bookId, qint64 bookType, qint64 courseId,
                                                    router::WordLearningType type, qint64 frequencyNumType,
                                                    qint64 frequencyType, qint64 studyDay, qint64 unitId,
                                                    qint64 wordsBasicId, qint64 wordsType) const;

    static WordSentencesShowType resolveSentencesTypeShow(const BookUnitWordBean &word);
    // The fallback for a refused envelope without a message, otherwise what
    // the pupil is told for the error.
    static QString errorMessage(const std::exception_ptr &error, const QString &fallback);

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook
