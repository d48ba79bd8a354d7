// The article detail's view rules: what the body shows, a run's own colour,
// the word a tap looks up, the next cover mode and the records of follow-reading and the export.

#include "features/wordbook/series_of_words/presentation/pages/series_of_words_detail_page.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

// The error row also has status 1 and an article, which on their own give "article", so it proves
// that the error is looked at first. The last row keeps an article under status -1 and still
// expects "missing": an article alone is not enough.
TEST(SeriesDetailPageRulesTest, TheBodyFollowsTheErrorThenTheStatusThenTheArticle)
{
    const struct
    {
        const char *name;
        std::optional<QString> error;
        qint64 status;
        bool article;
        const char *expected;
    } rows[] = {
        {"error over an article", QStringLiteral("加载失败，请重试"), 1, true, "error"},
        {"being written", std::nullopt, 0, false, "generating"},
        {"written", std::nullopt, 1, true, "article"},
        {"written without a body", std::nullopt, 1, false, "missing"},
        {"no status", std::nullopt, -1, true, "missing"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh state for each row: the article is only ever set below, so a shared one would
        // carry it into the rows without.
        SeriesDetailState state;
        state.errorMessage = row.error;
        state.articleStatus = row.status;
        if (row.article)
            state.article = ArticleBean{};
        EXPECT_EQ(seriesDetailBody(state), QString::fromLatin1(row.expected));
    }
}

// A readable colour comes back trimmed, lower-cased and with its hash, so " 3A8BF9 " gives
// "#3a8bf9"; eight digits keep their leading alpha pair. A missing change flag counts like 0.
TEST(SeriesDetailPageRulesTest, ARunHasItsOwnColourOnlyWhenChangedAndReadable)
{
    const struct
    {
        const char *name;
        std::optional<qint64> change;
        std::optional<QString> colour;
        // Empty when the run has no colour of its own; QString's == takes null and empty as equal,
        // so either passes.
        QString expected;
    } rows[] = {
        {"changed", 1, QStringLiteral("#FF7A1A"), QStringLiteral("#ff7a1a")},
        {"without the hash, blanks", 1, QStringLiteral(" 3A8BF9 "), QStringLiteral("#3a8bf9")},
        {"alpha first", 1, QStringLiteral("#803A8BF9"), QStringLiteral("#803a8bf9")},
        {"unchanged", 0, QStringLiteral("#FF7A1A"), QString()},
        {"no change flag", std::nullopt, QStringLiteral("#FF7A1A"), QString()},
        {"unreadable", 1, QStringLiteral("orange"), QString()},
        {"none", 1, std::nullopt, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SectionSplitBean run;
        run.change = row.change;
        run.changeColor = row.colour;
        EXPECT_EQ(seriesRunColour(run), row.expected);
    }
}

// Marks and blanks go from the ends only: the apostrophe inside "don't " stays while its trailing
// blank goes. A part of nothing but marks gives an empty word.
TEST(SeriesDetailPageRulesTest, ATapLooksUpThePartsWordWithoutMarks)
{
    const struct
    {
        const char *part;
        const char *word;
    } rows[] = {
        {"family.", "family"}, {"\"Hello, ", "Hello"}, {"don't ", "don't"}, {"Lily's", "Lily's"},
        {"... ", ""}, {"", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.part);
        EXPECT_EQ(seriesTappedWord(QString::fromUtf8(row.part)), QString::fromUtf8(row.word));
    }
}

TEST(SeriesDetailPageRulesTest, TheCoverModeCyclesThroughTheThree)
{
    EXPECT_EQ(seriesNextCoverMode(1), 2);
    EXPECT_EQ(seriesNextCoverMode(2), 3);
    EXPECT_EQ(seriesNextCoverMode(3), 1);
    // A value outside 1 to 3 starts the cycle again at 1.
    EXPECT_EQ(seriesNextCoverMode(7), 1);
}

TEST(SeriesDetailPageRulesTest, FollowReadingAndTheExportTakeTheTitleAndTheirIds)
{
    SeriesDetailState state;
    TitleBean title;
    // The blanks around the title check that both parameter sets trim it.
    title.en = QStringLiteral(" Lily's Day ");
    ArticleBean article;
    article.title = title;
    state.article = article;
    state.courseTestArticle = 1;

    const auto follow = seriesFollowParams(state, 70001);
    EXPECT_EQ(follow.writeId, 70001);
    EXPECT_EQ(follow.bookName, QStringLiteral("Lily's Day"));
    EXPECT_EQ(follow.courseTestArticle, router::CourseTestArticleType::systemExample);
    EXPECT_EQ(follow.sentenceIndex, -1);
    EXPECT_EQ(follow.pageIndex, 0);
    // Stays 0 for the export below, whose expected 1 can therefore only come from the route
    // parameters, not from the state.
    state.courseTestArticle = 0;
    EXPECT_EQ(seriesFollowParams(state, 5).courseTestArticle, router::CourseTestArticleType::custom);

    router::SeriesDetailParams params;
    // The state already holds a titled article, so the missing id alone causes the refusal; an id
    // of 0 is refused likewise.
    EXPECT_FALSE(seriesExportParams(state, params)) << "opened without writeId";
    params.writeId = 0;
    EXPECT_FALSE(seriesExportParams(state, params));
    params.writeId = 90001;
    params.courseTestArticle = router::CourseTestArticleType::systemExample;
    const auto exported = seriesExportParams(state, params);
    // Must stop the test on failure, as the lines below dereference the optional.
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->writingId, 90001);
    EXPECT_EQ(exported->courseTestArticle, 1);
    EXPECT_EQ(exported->title, QStringLiteral("Lily's Day"));
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
