#pragma once

// The word list of a word source for the article home: the request chosen
// by listType, with every value the source needs checked in order before
// anything is sent ("缺少必传请求参数：" when absent, "缺少或无效的必传请求参数："
// when not above 0 for the ids). A custom book as a whole has no list.
// The word selection of a further article asks the same way, except that
// it sends its wordsType for the favourites and the wrong words.

#include "features/wordbook/data/models/words_writing_beans.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::series_of_words {

class SeriesOfWordsHomeLoader
{
public:
    explicit SeriesOfWordsHomeLoader(std::shared_ptr<WordBookRepository> repository);

    QCoro::Task<std::vector<WordWritingBean>> loadWordList(router::SeriesListParams params) const;
    QCoro::Task<std::vector<WordWritingBean>> loadSelectionWordList(router::SeriesWordSelectionParams params) const;

private:
    QCoro::Task<std::vector<WordWritingBean>> load(router::SeriesListParams params, bool savedWordsType) const;

    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::series_of_words
