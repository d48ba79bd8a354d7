// The textbook repository and the text page's loader against the
// in-process stand-in: a unit's pages and sentences into beans for the
// textbook and the own book, the 500-sentence page, the own-book sentence
// edits and the listened reports.

#include "features/sentence/data/lecture_text_details_loader.h"
#include "features/sentence/data/repositories/textbook_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::sentence {
namespace {

using test::await;

// Drives the textbook repository and LectureTextDetailsLoader against an in-process server,
// covering reads, own-book edits and task reports. The fixture starts the server and builds one
// repository that the loaders in the tests share, so an edit made through the repository shows up
// when a loader or a later call reads again. A loader is made for a kind of book and a book id;
// loadPageData brings the page list together with sentence pages, and fetchPageSentences loads one
// page by its index. The edit test depends on its order of calls, because later counts build on
// earlier changes.
class TextbookStandInTest : public ::testing::Test
{
protected:
    TextbookStandInTest()
    {
        server.start();
        repository = std::make_shared<TextbookRepository>(test::standInApiClient(server, QStringLiteral("token-texts")));
    }
    ~TextbookStandInTest() override { server.stop(); }

    // Declared ahead of the repository so that it is destroyed last, after the client built from
    // it has gone.
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<TextbookRepository> repository;
};

TEST_F(TextbookStandInTest, ATextbookUnitReadsIntoBeansWithItsTimingMerged)
{
    LectureTextDetailsLoader loader(repository, QStringLiteral("textbook"), 1);
    // One call yields both the page list and the per-page sentence results, and the first page's
    // sentences have already arrived with it.
    const auto [pages, sentencePages] = await(loader.loadPageData(12));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].pageId, 121);
    EXPECT_EQ(pages[1].emptyToast, QStringLiteral("本页暂无课文"));
    // A page may come without an id, so code using pageId has to check it first.
    EXPECT_FALSE(pages[2].pageId);
    // Checked before value() is called, since an entry may hold no sentences yet.
    ASSERT_TRUE(sentencePages[0].hasValue());
    const SentenceList &first = sentencePages[0].value();
    ASSERT_FALSE(first.empty());
    const auto &words = *first.front().textList;
    ASSERT_FALSE(words.empty());
    // An optional without a value does not equal 0, so this passes just when a begin time was
    // really set.
    EXPECT_EQ(words.front().beginTime, 0) << "merged on the worker";
    EXPECT_GT(*words.back().endTime, 0);
    EXPECT_TRUE(first.front().voiceUsUrl->endsWith(QStringLiteral("static/audio/lecture_1.mp3")));
    // Index 1 is the page whose emptyToast was checked above. It gives an empty list and no error.
    EXPECT_TRUE(await(loader.fetchPageSentences(12, 1, pages)).empty());

    // The inner await finishes first: it lists the pages of unit 500, and the outer call then
    // fetches the page at index 0 of that list. All 500 sentences must arrive in one result.
    const auto large = await(loader.fetchPageSentences(500, 0, await(loader.loadPageList(500))));
    EXPECT_EQ(large.size(), 500u);

    const auto all = await(repository->getBookUnitPageAllList(12)).data;
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].sentenceList->size(), first.size());
    EXPECT_EQ(await(repository->getUnitGrammarStatus(13)).data, 1);
    // The argument is a page id, 121, the one seen in pages[0], while the calls around it take
    // unit ids such as 12.
    const auto blanks = await(repository->getUnitSentenceDigWords(121)).data.data.value();
    EXPECT_TRUE(std::any_of(blanks.front().textList->begin(), blanks.front().textList->end(),
                            [](const auto &word) { return word.underLine == 1; }));
    // The course article is the word series' stand-in's (course 1011's sample).
    const auto article = await(repository->getCourseWordsWritingInfoById(1011)).data;
    EXPECT_EQ(article.articleStatus, 1);
    EXPECT_FALSE(article.article->section->empty());
}

TEST_F(TextbookStandInTest, AnOwnBookTakesItsPagesFromTheBookContentsAndItsEdits)
{
    // The last argument is the own book's id; the repository calls below pass the same 7.
    LectureTextDetailsLoader loader(repository, QStringLiteral("scanthing"), 7);
    const auto [pages, sentencePages] = await(loader.loadPageData(71));
    ASSERT_EQ(pages.size(), 3u) << "the sample own book's first unit";
    const qint64 pageId = *pages[0].pageId;
    ASSERT_TRUE(sentencePages[0].hasValue());
    // The five sentences are the starting point for the counts below: updating and moving keep
    // five, deleting one leaves four.
    EXPECT_EQ(sentencePages[0].value().size(), 5u);

    // The sentence is addressed by its page and its place in the order, here 2. The move on the
    // next line uses the same place, so it acts on the sentence just rewritten.
    await(repository->updateSelfTextBookPageSentence(QStringLiteral("你好。"), QStringLiteral("Hello."), pageId, 2));
    await(repository->topSelfTextBookPageSentence(pageId, 2, 1));
    // The edits are the book contents stand-in's (its own tests check their order rules).
    auto sentences = await(repository->getSelfBookPageSentenceList(7, pageId, 71)).data;
    // Searched by text and not by index, because the move has changed where the sentence stands.
    EXPECT_TRUE(std::any_of(sentences.begin(), sentences.end(),
                            [](const auto &sentence) { return sentence.nameEn == QStringLiteral("Hello."); }));
    // The arguments are book, page, place in the order and unit, four plain integers that are easy
    // to swap.
    await(repository->deleteSentenceByIdOrder(7, pageId, 1, 71));
    // The local list is a snapshot, so it has to be read again before the deletion can be seen.
    sentences = await(repository->getSelfBookPageSentenceList(7, pageId, 71)).data;
    EXPECT_EQ(sentences.size(), 4u);

    // The book id travels as a string and the book name is left empty. The reply still names book
    // 7 and unit 71, so the page joined the existing unit instead of opening a new one.
    const auto added = await(repository->addBookUnitPageData(QStringLiteral("7"), QString(), QStringLiteral("新页"),
                                                             QStringLiteral("One.\nTwo."), QStringLiteral("Unit 1 Hello")))
                           .data;
    EXPECT_EQ(added.bookId, 7);
    EXPECT_EQ(added.unitId, 71);
    // Three pages have become four, seen through a fresh load by the loader created before the
    // page was added.
    EXPECT_EQ(await(loader.loadPageList(71)).size(), 4u);
    // The two-line text was stored as two sentences.
    EXPECT_EQ(await(repository->getSelfBookPageSentenceList(7, *added.pageId, 71)).data.size(), 2u);
    EXPECT_FALSE(await(repository->getNewName()).data.bookName->isEmpty());
}

TEST_F(TextbookStandInTest, ListenedReportsAreCountedByTask)
{
    await(repository->completeTaskDaily(TextbookRepository::kListenTextTaskId));
    await(repository->completeTaskDaily(TextbookRepository::kListenTextTaskId));
    await(repository->completeTaskDaily(TextbookRepository::kSpeakingSceneTaskId));
    // Counts are kept per token and per task id: two reports of 304 and one of 305 under this
    // token, and none under a token that reported nothing.
    EXPECT_EQ(server.completedTasks("token-texts", 304), 2);
    EXPECT_EQ(server.completedTasks("token-texts", 305), 1);
    EXPECT_EQ(server.completedTasks("token-other", 304), 0);
}

} // namespace
} // namespace movra::features::sentence
