// The text page's loader over the scripted client: which path a book's
// pages and sentences take, the first page fetched with the list, and the
// word timing merged on the worker only when a sentence has timing.

#include "features/sentence/data/lecture_text_details_loader.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/network/response_error.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using platform::Json;
using shared::SentenceTextWordBean;
using shared::SentenceVoiceBean;
using shared::UnitSentenceInfoBean;
using test::await;

// Checks the loader by scripting the server's answers in order and then looking at the requests
// sent, the returned slots and the labels of work handed to the worker. The fixture builds a
// loader over a real repository and a scripted client, so a test covers the path from JSON answer
// to finished sentence beans. Answers are wrapped in the success envelope built here, while
// failing ones are written out with their own code. The merge rules are tested apart from this, by
// calling the static mergeTimeData() directly on beans.
Json loaderEnvelope(Json data)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

class LectureTextDetailsLoaderTest : public ::testing::Test
{
protected:
    // Makes a loader for book 5, the bookId seen in the sentence request's body. The worker is
    // replaced by a coroutine that notes the label and runs the work in place, so labels tells
    // whether a fetch used it. Tests await within the same expression that makes the loader,
    // because the temporary lives just until that expression ends.
    LectureTextDetailsLoader loader(const char *dataType = "textbook")
    {
        return LectureTextDetailsLoader(repository, QString::fromLatin1(dataType), 5,
                                        [this](QString label, std::function<SentenceList()> work)
                                            -> QCoro::Task<SentenceList> {
                                            labels << label;
                                            co_return work();
                                        });
    }
    // Cuts off the host, so the expectations hold the path and, for requests that have one, the
    // query.
    QStringList paths() const
    {
        QStringList out;
        for (const auto &request : api.api->requests)
            out << request.url().toString().remove(QStringLiteral("https://api.example/"));
        return out;
    }

    // Must stay above repository: members are initialised in declaration order, and repository
    // takes its client from here.
    test::ScriptedClient api;
    std::shared_ptr<TextbookRepository> repository = std::make_shared<TextbookRepository>(api.client);
    QStringList labels;
};

// The middle page has no pageId, which lets the tests tell a page that cannot be asked for from
// one that was not fetched yet.
const Json kThreePages = Json::array({Json{{"pageId", 11}, {"pageName", "P1"}}, Json{{"pageName", "no id"}},
                                      Json{{"pageId", 13}, {"pageName", "P3"}}});

TEST_F(LectureTextDetailsLoaderTest, TheFirstPageComesWithThePagesOnTheBooksPaths)
{
    // The two data types differ in more than the path: textbook sends its ids in the query, while
    // scanthing has none there and carries them in the body.
    const struct
    {
        const char *dataType;
        QStringList paths;
    } cases[] = {
        {"textbook", {"unit/getBookUnitPageList?unitId=3", "unit/getBookPageSentenceList?pageId=11"}},
        {"scanthing", {"selfTextBook/getBookUnitPageList", "selfTextBook/getBookPageSentenceList"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dataType);
        // paths() lists everything recorded so far, so the previous case's requests have to go
        // first.
        api.api->requests.clear();
        // Answers are used up in the order of the requests: first the page list, then the
        // sentences of its first page.
        api.api->replies = {loaderEnvelope(kThreePages),
                            loaderEnvelope(Json::array({Json{{"nameEn", "Hi."}, {"sentenceId", 1}}}))};
        const auto [pages, sentencePages] = await(loader(c.dataType).loadPageData(3));
        EXPECT_EQ(paths(), c.paths);
        ASSERT_EQ(pages.size(), 3u);
        // There is a slot for each page, in page order. The first is already filled, and the other
        // two stay loading because nothing was asked for them.
        ASSERT_EQ(sentencePages.size(), 3u);
        ASSERT_TRUE(sentencePages[0].hasValue());
        EXPECT_EQ(sentencePages[0].value().front().nameEn, QStringLiteral("Hi."));
        EXPECT_TRUE(sentencePages[1].isLoading());
        EXPECT_TRUE(sentencePages[2].isLoading());
    }
    // The last case was scanthing, so this is its sentence request. Comparing the dumped text
    // fixes the order of the keys as well as their values.
    EXPECT_EQ(api.api->requests.back().jsonBody()->dump(), R"({"pageId":11,"unitId":3,"bookId":5})");
}

TEST_F(LectureTextDetailsLoaderTest, AFailedFirstPageStaysInItsSlotAndAnEmptyUnitAsksNothingMore)
{
    // The page list succeeds and the sentences fail. The error is kept in slot 0 and the pages are
    // still returned, so one bad page does not cost the whole unit.
    api.api->replies = {loaderEnvelope(kThreePages), Json{{"code", 500}, {"msg", "坏了"}}};
    const auto [pages, sentencePages] = await(loader().loadPageData(3));
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_TRUE(sentencePages[0].hasError());

    // Cleared so that the count below covers the empty unit alone: one request for the pages and
    // none for sentences.
    api.api->requests.clear();
    api.api->replies = {loaderEnvelope(Json::array())};
    const auto empty = await(loader().loadPageData(3));
    EXPECT_TRUE(empty.first.empty());
    EXPECT_TRUE(empty.second.empty());
    EXPECT_EQ(api.api->requests.size(), 1u);

    // When the page list itself fails there is no slot to hold the error, so it is thrown to the
    // caller.
    api.api->replies = {Json{{"code", 401}, {"msg", "请登录"}}};
    EXPECT_THROW(await(loader().loadPageData(3)), core::ResponseError);
}

TEST_F(LectureTextDetailsLoaderTest, APageWithoutIdHasNoSentencesAndAsksNothing)
{
    // The list has a single page, and that page has no id. Index 0 therefore meets the missing id
    // and index 4 lies past the end; both give an empty list without a request.
    const auto pages = std::vector<UnitPageInfoBean>{UnitPageInfoBean::fromJson(kThreePages[1])};
    EXPECT_TRUE(await(loader().fetchPageSentences(3, 0, pages)).empty());
    EXPECT_TRUE(await(loader().fetchPageSentences(3, 4, pages)).empty());
    EXPECT_TRUE(api.api->requests.empty());
}

TEST_F(LectureTextDetailsLoaderTest, OnlySentencesWithTimingGoToTheWorker)
{
    // Has words but an empty timing list, which counts as no timing.
    const Json plain = Json{{"nameEn", "Hi."}, {"textList", Json::array({Json{{"words", "Hi"}}})},
                            {"sentenceWordsTimeData", Json::array()}};
    const Json timed = Json{{"nameEn", "Go."},
                            {"textList", Json::array({Json{{"words", "Go"}}})},
                            {"sentenceWordsTimeData", Json::array({Json{{"word", "go"}, {"beginTime", 10.6}, {"endTime", 300}}})}};
    const auto pages = std::vector<UnitPageInfoBean>{UnitPageInfoBean::fromJson(kThreePages[0])};

    api.api->replies = {loaderEnvelope(Json::array({plain, plain}))};
    const auto untouched = await(loader().fetchPageSentences(3, 0, pages));
    // With no timing in the whole answer the worker is not used and the words keep an unset
    // beginTime, not 0.
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_EQ(untouched.front().textList->front().beginTime, std::nullopt);

    api.api->replies = {loaderEnvelope(Json::array({plain, timed}))};
    const auto merged = await(loader().fetchPageSentences(3, 0, pages));
    // One timed sentence is enough to send the answer to the worker, and the list goes there in a
    // single trip, not sentence by sentence.
    EXPECT_EQ(labels, QStringList{QStringLiteral("lecture-text.prepare")});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0], UnitSentenceInfoBean::fromJson(plain)) << "a sentence without timing stays as it was";
    // The timing for "go" is matched to the word "Go" regardless of case, and the fractional 10.6
    // is cut to 10.
    EXPECT_EQ(merged[1].textList->front().beginTime, 10);
    EXPECT_EQ(merged[1].textList->front().endTime, 300);
}

SentenceTextWordBean mergeWord(const char *text)
{
    SentenceTextWordBean word;
    word.words = QString::fromUtf8(text);
    return word;
}

TEST(LectureTextMergeTest, WordsTakeTheirTimingsAndPunctuationJoinsTheWordBefore)
{
    const auto timing = [](const char *word, qint64 begin, qint64 end) {
        return SentenceVoiceBean{.beginTime = begin, .endTime = end, .word = QString::fromUtf8(word)};
    };
    // In the first case "," joins "Hello" and moves its end from 400 to 600, where "world" begins;
    // "!" has no word after it, so "world!" still ends at 900. In the second, the only timing goes
    // to the first "a", and the other gets the empty span 200 to 200 at the previous end. In the
    // third, the quote mark has no word before it and stays a separate entry at 0 to 0.
    const struct
    {
        const char *name;
        std::vector<SentenceTextWordBean> words;
        std::vector<SentenceVoiceBean> timings;
        std::vector<std::tuple<QString, qint64, qint64>> expected;
    } cases[] = {
        {"punctuation stretches to the next word",
         {mergeWord("Hello"), mergeWord(","), mergeWord("world"), mergeWord("!")},
         {timing("hello", 0, 400), timing("world", 600, 900)},
         {{"Hello,", 0, 600}, {"world!", 600, 900}}},
        {"a repeated word without a second timing",
         {mergeWord("a"), mergeWord("a")},
         {timing("A", 100, 200)},
         {{"a", 100, 200}, {"a", 200, 200}}},
        {"leading punctuation stands alone", {mergeWord("\""), mergeWord("Go")}, {timing("go", 50, 90)},
         {{"\"", 0, 0}, {"Go", 50, 90}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UnitSentenceInfoBean sentence;
        sentence.textList = c.words;
        sentence.sentenceWordsTimeData = c.timings;
        sentence.nameCn = QStringLiteral("保留");
        // The empty second sentence shows that one with neither words nor timings comes back
        // unchanged and keeps its place.
        const auto merged = LectureTextDetailsLoader::mergeTimeData({sentence, UnitSentenceInfoBean{}});
        ASSERT_EQ(merged.size(), 2u);
        EXPECT_EQ(merged[1], UnitSentenceInfoBean{});
        // Merging rewrites the word list; other fields, such as this translation, must survive it.
        EXPECT_EQ(merged[0].nameCn, QStringLiteral("保留"));
        // Joined punctuation shortens the list, 4 words to 2 in the first case, so the size is
        // asserted before the loop indexes into it.
        ASSERT_EQ(merged[0].textList->size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const auto &[text, begin, end] = c.expected[i];
            EXPECT_EQ(merged[0].textList->at(i).words, text) << i;
            EXPECT_EQ(merged[0].textList->at(i).beginTime, begin) << i;
            EXPECT_EQ(merged[0].textList->at(i).endTime, end) << i;
        }
    }
}

} // namespace
} // namespace movra::features::sentence
