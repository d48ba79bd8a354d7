// The article detail's title and the article follow-reading opens.

#include "features/wordbook/series_of_words/presentation/providers/series_detail_state.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

// Builds a state that has an article with a title, where either language may be absent. The two
// states with no title or no article at all are made by hand in the test.
SeriesDetailState stateTitled(std::optional<QString> cn, std::optional<QString> en)
{
    TitleBean title;
    title.cn = std::move(cn);
    title.en = std::move(en);
    ArticleBean article;
    article.title = title;
    SeriesDetailState state;
    state.article = article;
    return state;
}

TEST(SeriesDetailStateTest, TheTitleIsTheTrimmedChineseThenEnglishThenTheFeatureName)
{
    // Text made only of spaces counts as absent, so "  " in Chinese passes the choice on to
    // English, and the text that is chosen loses its outer spaces. When neither language has text
    // left, the feature's name is used.
    const struct
    {
        const char *name;
        std::optional<QString> cn;
        std::optional<QString> en;
        QString expected;
    } rows[] = {
        {"Chinese first", QStringLiteral(" 春天 "), QStringLiteral("Spring"), QStringLiteral("春天")},
        {"blank Chinese", QStringLiteral("  "), QStringLiteral(" Spring "), QStringLiteral("Spring")},
        {"no Chinese", std::nullopt, QStringLiteral("Spring"), QStringLiteral("Spring")},
        {"both blank", QStringLiteral(" "), QString(), QStringLiteral("串词成文")},
        {"neither", std::nullopt, std::nullopt, QStringLiteral("串词成文")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(seriesArticleTitle(stateTitled(row.cn, row.en)), row.expected);
    }
    // The fallback must also hold one and two levels up: first with no article, then with an
    // article that has no title.
    EXPECT_EQ(seriesArticleTitle(SeriesDetailState{}), QStringLiteral("串词成文"));
    SeriesDetailState untitled;
    untitled.article = ArticleBean{};
    EXPECT_EQ(seriesArticleTitle(untitled), QStringLiteral("串词成文"));
}

TEST(SeriesDetailStateTest, FollowReadingTakesTheRepliesIdUnlessASampleOrNoneThenTheRoutes)
{
    // A reply id of 0 counts as no id, so the route's 41 is used. For a sample article the reply's
    // id is passed over even when the route has none: 7 with kind 1 and no route id gives 0, not
    // 7.
    const struct
    {
        const char *name;
        std::optional<qint64> writingId;
        qint64 courseTestArticle;
        std::optional<qint64> writeId;
        qint64 expected;
    } rows[] = {
        {"own article", 7, 0, 41, 7},
        {"sample article", 7, 1, 41, 41},
        {"reply without an id", std::nullopt, 0, 41, 41},
        {"reply id 0", 0, 0, 41, 41},
        {"neither", std::nullopt, 0, std::nullopt, 0},
        {"sample without a route id", 7, 1, std::nullopt, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SeriesDetailState state;
        state.writingId = row.writingId;
        state.courseTestArticle = row.courseTestArticle;
        router::SeriesDetailParams params;
        params.writeId = row.writeId;
        EXPECT_EQ(seriesFollowWriteId(state, params), row.expected);
    }
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
