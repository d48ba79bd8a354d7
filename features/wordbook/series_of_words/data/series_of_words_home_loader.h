#pragma once

// The word list of a word source for the article home: the request chosen
// by listType, with every value the source needs checked in order before
// anything is sent ("缺少必传请求参数：" when absent, "缺少或无效的必传请求参数："
// when not above 0 for the ids). A custom book as a whole has no list.
// The word selection of a further article asks the same way, except that
// it sends its wordsType for the favourites and the wrong words.
// `load` asks for the config, the source's status and, for status 99 (always
// while reGenerate is 1), the words, one after another.

#include "features/wordbook/data/models/words_writing_beans.h"
#include "features/wordbook/series_of_words/presentation/providers/series_of_words_home_state.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::series_of_words {

class SeriesOfWordsHomeLoader
{
public:
    explicit SeriesOfWordsHomeLoader(std::shared_ptr<WordBookRepository> repository);

    // The favourites and the wrong words: courseId as it is, none included;
    // every other source: a courseId above 0, else the request value error.
    static std::optional<qint64> requestCourseId(const router::SeriesListParams &params);

    // From `previous` (else the first state): the config's values where
    // present, the reply's status (-1 without one), the words for 99;
    // the choice, the mark and `generating` kept.
    QCoro::Task<SeriesOfWordsHomeState> load(router::SeriesListParams params,
                                             std::optional<SeriesOfWordsHomeState> previous = std::nullopt) const;
    QCoro::Task<std::vector<WordWritingBean>> loadWordList(router::SeriesListParams params) const;
    QCoro::Task<std::vector<WordWritingBean>> loadSelectionWordList(router::SeriesWordSelectionParams params) const;

private:
    QCoro::Task<std::vector<WordWritingBean>> loadWords(router::SeriesListParams params, bool savedWordsType) const;

    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::series_of_words
