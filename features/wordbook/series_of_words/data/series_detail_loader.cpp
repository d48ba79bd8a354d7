/*
 * Fetches the writing config and one article for the article detail, with loadArticle choosing
 * between the course sample and the pupil's own article.
 */
#include "features/wordbook/series_of_words/data/series_detail_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "shared/models/course_test_article_type.h"

#include <utility>

namespace movra::features::wordbook::series_of_words {

SeriesDetailLoader::SeriesDetailLoader(std::shared_ptr<WordBookRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<SeriesDetailLoader::Loaded> SeriesDetailLoader::load(std::optional<qint64> courseTestArticle,
                                                                 std::optional<qint64> writeId) const
{
    // Copied so that the repository outlives the waits even if the loader does not.
    const auto repository = repository_;
    // QCoro tasks start when called, so both requests are under way before the first co_await;
    // awaiting each call directly would run them in turn.
    auto configAsking = repository->getWordsWritingConfig();
    auto articleAsking = loadArticle(courseTestArticle, writeId);
    Loaded loaded;
    loaded.config = (co_await std::move(configAsking)).data;
    loaded.article = co_await std::move(articleAsking);
    co_return loaded;
}

QCoro::Task<WordWritingArticleBean> SeriesDetailLoader::loadArticle(std::optional<qint64> courseTestArticle,
                                                                    std::optional<qint64> writeId) const
{
    const auto repository = repository_;
    // An absent courseTestArticle compares unequal and so asks for the pupil's article.
    const bool sample = courseTestArticle == shared::toWire(shared::CourseTestArticleType::systemExample);
    auto asking = sample ? repository->getCourseWordsWritingInfoById(writeId)
                         : repository->getWordsWritingInfoById(writeId);
    co_return (co_await std::move(asking)).data;
}

} // namespace movra::features::wordbook::series_of_words
