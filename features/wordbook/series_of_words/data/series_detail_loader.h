#pragma once

// What the article detail asks on opening: the writing config and the
// article together, a course's sample article by "courseId" = writeId.

#include "features/wordbook/data/models/words_writing_beans.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::series_of_words {

class SeriesDetailLoader
{
public:
    struct Loaded
    {
        WordWritingArticleBean article;
        WordsWritingConfigBean config;
    };

    explicit SeriesDetailLoader(std::shared_ptr<WordBookRepository> repository);

    // Both requests start at once; either failure fails the load.
    QCoro::Task<Loaded> load(std::optional<qint64> courseTestArticle, std::optional<qint64> writeId) const;
    // courseTestArticle 1: the course's sample article; else the pupil's by
    // writeId. An absent writeId is still sent (without its key).
    QCoro::Task<WordWritingArticleBean> loadArticle(std::optional<qint64> courseTestArticle,
                                                    std::optional<qint64> writeId) const;

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::series_of_words
