// The fast-learning loader over the scripted client: the list and detail
// request of every word source, the cards and drawer it builds, the cursor,
// the failures as the pupil reads them, the detail state, the settings and
// the completion's hand-over.

#include "features/wordbook/fast_learning/fast_learning_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/logger/app_log_collector.h"
#include "core/network/response_error.h"
#include "core/storage/app_storage.h"
#include "router/route_format_error.h"
#include "tests/support/await_task.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/scripted_api_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::wordbook::fast_learning {
namespace {

using platform::Json;
using test::await;

// Records the keys in the order written; refuses every write when asked.
class OrderedPreferences : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    // The key is noted before the refusal is looked at, so `written` lists attempted writes,
    // including those that stored nothing.
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        written.append(key);
        // A refusal skips the base class, so the value already stored under the key stays as it
        // was.
        return refuse ? false : PreferencesStore::setValue(key, value);
    }
    QStringList written;
    bool refuse = false;
};

// Gives each test its own preferences file in a temporary folder and its own scripted client.
// Preferences are reached through the static AppStorage, so the constructor installs them and the
// destructor resets it; without the reset, one test's settings or hand-over could reach the next.
class FastLearningLoaderTest : public ::testing::Test
{
protected:
    FastLearningLoaderTest() { core::AppStorage::init(prefs); }
    ~FastLearningLoaderTest() override { core::AppStorage::resetForTests(); }

    // Builds a new loader over the fixture's scripted client. The loader is given a callable that
    // returns the repository; the lambda holds a shared pointer, so the repository lives as long
    // as that callable does.
    FastLearningLoader loader()
    {
        auto repository = std::make_shared<WordBookRepository>(api.client);
        return FastLearningLoader([repository] { return repository; });
    }

    // Runs one list load to its end with a single scripted reply. The assignment replaces whatever
    // an earlier call left unused, as an unknown source does by sending nothing, so a reply can't
    // slip into the next case.
    FastLearningState loadedList(const FastLearningState &state, const Json &reply)
    {
        api.api->replies = {reply};
        auto loading = loader().loadList(state);
        return await(std::move(loading));
    }

    // The detail counterpart of loadedList. An empty optional means there was no detail to build;
    // a failure is thrown out of await instead of being put into the result.
    std::optional<WordLearningState> loadedDetail(const FastLearningState &state, const Json &reply)
    {
        api.api->replies = {reply};
        auto loading = loader().loadDetailState(state);
        return await(std::move(loading));
    }

    QTemporaryDir dir;
    // Takes its path from `dir`, so it has to be declared below it: members are built from top to
    // bottom.
    std::shared_ptr<OrderedPreferences> prefs =
        std::make_shared<OrderedPreferences>(dir.filePath(QStringLiteral("prefs.json")));
    test::ScriptedClient api;
};

// Every field given, so each request shows which ones it takes.
FastLearningState fastSampleState(qint64 selectType)
{
    // The ids differ from one another, so a request that took the wrong one would show it: book
    // 101, self book 9, unit 7, card 12.
    FastLearningState state;
    state.selectType = selectType;
    state.bookId = 101;
    state.bookType = 2;
    state.wordsType = 1;
    state.courseId = 1015;
    state.selfBookId = 9;
    state.unitId = 7;
    // Kept as text. The list requests send it as "3", the detail requests as the number 3.
    state.reviewDay = QStringLiteral("3");
    state.frequencyNumType = 4;
    state.frequencyType = 5;
    FastQuestionsBean card;
    card.wordBasicId = 12;
    card.wordName = QStringLiteral("egg");
    // The detail request takes its word from this card and not from the cursor: wordBasicId 12
    // here becomes wordsBasicId 12 in the body.
    state.selectWordObject = card;
    return state;
}

// A list reply holds the cards directly, as the array under `data`.
Json fastCardsReply(Json cards)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(cards)}};
}

// A detail reply is one level deeper: the outer `data` is an object with its own `data` array of
// words and an optional `wordIndex`.
Json fastDetailReply(Json detail)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(detail)}};
}

// The id goes under `autoId`, not `wordBasicId` as on a card; a chosen word with autoId 12 gives
// selectedWordId() 12.
Json fastWord(qint64 id, const char *name)
{
    return Json{{"autoId", id}, {"wordName", name}};
}

// One expected request, shared by the list and the detail table. A GET carries its parameters in
// `url`, a POST carries them as JSON in `body`.
struct FastRequestCase
{
    // Becomes the state's selectType, which decides the endpoint.
    qint64 source;
    const char *method;
    const char *url;
    const char *body; // nullptr: no body
};

// Loads the list once per supported source from the same fully filled state, so any difference
// between two requests comes from selectType alone.
TEST_F(FastLearningLoaderTest, EachSourceAsksItsOwnList)
{
    // Differences to keep when a source is changed: 4 sends selfBookId 9 as `bookId`, 6 and 8 send
    // the review day as text, 2 alone sends courseId, 10 alone sends the two frequency fields, and
    // 16 has no parameters at all.
    const FastRequestCase cases[] = {
        {2, "POST", "bookV2/getBookUnitFastQuestionsList", R"({"bookId":101,"wordsType":1,"courseId":1015})"},
        {3, "GET", "userCollectWordV2/getUserCollectFastQuestionsList?spellFlg=1&useOptions=0&splitFlag=1&wordsType=1",
         nullptr},
        {4, "POST", "userSelfBookV2/userSelfBookFastQuestionsList",
         R"({"bookId":9,"unitId":7,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {6, "POST", "userDailyLearn/userReviewFastQuestionsList",
         R"({"bookId":101,"studyDay":"3","spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {7, "POST", "userBookPlan/userBookPlanFastQuestionsList",
         R"({"bookId":101,"bookType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {8, "POST", "userBookPlanReview/userPlanReviewFastQuestionsList",
         R"({"bookId":101,"studyDay":"3","bookType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {9, "GET", "userWrongWord/userWrongFastQuestionsList?spellFlg=1&useOptions=0&splitFlag=1&wordsType=1", nullptr},
        {10, "POST", "wordExam/bookWordExamFastQuestionsList",
         R"({"bookId":101,"wordsType":1,"frequencyNumType":4,"frequencyType":5})"},
        {11, "POST", "bookStudy/userBookStudyFastQuestionsList",
         R"({"bookId":101,"wordsType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {15, "GET", "sceneBook/sceneBookFastQuestionsList?spellFlg=1&useOptions=0&splitFlag=1&bookId=101", nullptr},
        {16, "GET", "userMasterWord/getUserMasterFastQuestionsList", nullptr},
        {17, "GET", "userStudyWord/getUserStudyFastQuestionsList?wordsType=1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        // The log is emptied per source because expectOneRequest looks for a single request.
        api.api->requests.clear();
        // The reply's card has an id and nothing else, so a card without name, picture or sounds
        // still has to load.
        const FastLearningState loaded =
            loadedList(fastSampleState(c.source), fastCardsReply(Json::array({Json{{"wordBasicId", 12}}})));
        test_support::expectOneRequest(api, c.method, c.url, c.body);
        // The message is dereferenced in the streamed part, which gtest evaluates on failure only,
        // that is, when there is a message.
        EXPECT_FALSE(loaded.errorMessage) << loaded.errorMessage->toStdString();
        EXPECT_EQ(loaded.list.size(), 1u);
    }
}

// Detail requests are POSTs for all twelve sources, even where the list of the same source is a
// GET.
TEST_F(FastLearningLoaderTest, EachSourceAsksItsOwnDetail)
{
    // `pageSize` is 5 except for source 4, which sends 0. Sources 6 and 8 turn the text "3" into
    // the number 3 for `studyDay`, while their lists keep the text.
    const FastRequestCase cases[] = {
        {3, "POST", "userCollectWordV2/userCollectWordDetail", R"({"wordsBasicId":12,"pageSize":5,"wordsType":1})"},
        {4, "POST", "userSelfBookV2/getSelfBookWordsListDetail",
         R"({"bookId":9,"wordsBasicId":12,"pageSize":0,"unitId":7})"},
        {2, "POST", "bookV2/getBookCourseWordsDetail",
         R"({"bookId":101,"wordsBasicId":12,"wordsType":1,"courseId":1015,"pageSize":5})"},
        {6, "POST", "userDailyLearn/userReviewWordDetail",
         R"({"bookId":101,"bookType":2,"pageSize":5,"studyDay":3,"wordsBasicId":12})"},
        {7, "POST", "userBookPlan/userBookPlanDetailWordList",
         R"({"bookId":101,"wordsBasicId":12,"pageSize":5,"bookType":2})"},
        {8, "POST", "userBookPlanReview/userPlanReviewWordDetail",
         R"({"bookId":101,"studyDay":3,"wordsBasicId":12,"pageSize":5,"bookType":2})"},
        {9, "POST", "userWrongWord/userWrongWordDetail", R"({"wordsBasicId":12,"pageSize":5,"wordsType":1})"},
        {10, "POST", "wordExam/getBookWordExamDetail",
         R"({"bookId":101,"frequencyNumType":4,"frequencyType":5,"wordsBasicId":12,"wordsType":1,"pageSize":5})"},
        {11, "POST", "bookStudy/getBookStudyWordsDetail",
         R"({"bookId":101,"wordsBasicId":12,"wordsType":1,"pageSize":5})"},
        {15, "POST", "sceneBook/sceneBookWordDetail", R"({"bookId":101,"wordsBasicId":12,"pageSize":5})"},
        {16, "POST", "userMasterWord/userMasterWordDetail", R"({"wordsBasicId":12,"pageSize":5,"wordsType":1})"},
        {17, "POST", "userStudyWord/userStudyWordDetail", R"({"wordsBasicId":12,"pageSize":5,"wordsType":1})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        api.api->requests.clear();
        const auto detail = loadedDetail(fastSampleState(c.source),
                                         fastDetailReply(Json{{"data", Json::array({fastWord(12, "egg")})}}));
        test_support::expectOneRequest(api, c.method, c.url, c.body);
        // Ends the test when there is no detail, since the next line dereferences it.
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->selectedWordId(), 12);
    }
}

// Follows one reply into the state: the cards, the drawer rows made from them, and the place the
// cursor keeps or loses.
TEST_F(FastLearningLoaderTest, CardsDrawerAndCursor)
{
    // The first card is complete, the second has a null `isknow` and no id, the third has no name.
    // Whatever `isknow` the server sends, 2, null or 1, the loaded cards start at 0.
    const Json threeCards = Json::array({Json{{"isknow", 2}, {"wordBasicId", 5}, {"wordName", "egg"}},
                                         Json{{"isknow", nullptr}, {"wordName", "kite"}},
                                         Json{{"isknow", 1}, {"wordBasicId", 9}}});
    FastLearningState state = fastSampleState(2);
    // Index 1 fits a list of three, so the load keeps the place.
    state.cursor = state.cursor.select(1);
    // This and wordsList stand for progress made before a reload; both have to come through
    // unchanged.
    state.isKnow = 3;
    state.wordsList = {4};
    const FastLearningState loaded = loadedList(state, fastCardsReply(threeCards));
    // The checks below index the list up to 1, so a shorter one must end the test here.
    ASSERT_EQ(loaded.list.size(), 3u);
    for (const FastQuestionsBean &card : loaded.list)
        EXPECT_EQ(card.isknow, 0);
    EXPECT_EQ(loaded.list[0].wordName, QStringLiteral("egg"));
    // Drawer rows follow the order of the cards. A missing id becomes 0 and a missing name an
    // empty text, so no card loses its row and the indexes of both lists stay in step.
    const std::vector<FastLeftNavItem> drawer{{QStringLiteral("egg"), 5}, {QStringLiteral("kite"), 0}, {QString(), 9}};
    EXPECT_EQ(loaded.leftNavList, drawer);
    EXPECT_EQ(loaded.cursor.index, 1);
    // The selection is taken anew from the loaded list; the sample's own card 12 is replaced.
    EXPECT_EQ(loaded.selectWordObject, loaded.list[1]);
    EXPECT_EQ(loaded.isKnow, 3);
    EXPECT_EQ(loaded.wordsList, std::vector<qint64>{4});

    // A cursor past the list starts over; an empty list keeps it and selects nothing.
    state.cursor = state.cursor.select(7);
    Json fiveCards = Json::array();
    for (int i = 1; i <= 5; ++i)
        fiveCards.push_back(Json{{"wordBasicId", i}});
    // Index 7 is past the last index 4, so the cursor goes back to 0 and card 1 is selected.
    const FastLearningState restarted = loadedList(state, fastCardsReply(fiveCards));
    EXPECT_EQ(restarted.cursor.index, 0);
    EXPECT_EQ(restarted.selectWordObject->wordBasicId, 1);
    // Card 12 was selected going in, so the empty selection below shows that the load clears it.
    const FastLearningState empty = loadedList(state, fastCardsReply(Json::array()));
    EXPECT_EQ(empty.cursor.index, 7);
    EXPECT_FALSE(empty.selectWordObject);
    EXPECT_TRUE(empty.list.empty());
}

// A selfBookId of 0 counts as not given, and bookId 42 takes its place in the list request as well
// as in the detail request.
TEST_F(FastLearningLoaderTest, SelfBookFallsBackToTheBook)
{
    FastLearningState state = fastSampleState(4);
    state.selfBookId = 0;
    state.bookId = 42;
    loadedList(state, fastCardsReply(Json::array()));
    EXPECT_EQ(api.last().jsonBody()->at("bookId"), 42);
    // An empty object has no words, so no detail is built; the request sent for it is what counts
    // here.
    loadedDetail(state, fastDetailReply(Json::object()));
    // Compared as dumped text, so the order of the keys counts too.
    EXPECT_EQ(api.last().jsonBody()->dump(), R"({"bookId":42,"wordsBasicId":12,"pageSize":0,"unitId":7})");
}

// loadList reports a failure inside the state it returns and does not throw. The cases start from
// a state with cards, so they also show what a failure leaves alone.
TEST_F(FastLearningLoaderTest, FailuresReadAsThePupilSeesThem)
{
    // Has to exist before the first load, because its lines are read after the loop.
    core::ScopedAppLogCapture log;
    FastLearningState state = fastSampleState(2);
    // One blank card and one drawer row stand for an earlier load. A failed load must keep both,
    // so the pupil does not lose the cards already there.
    state.list = {FastQuestionsBean{}};
    state.leftNavList = {FastLeftNavItem{}};
    // Set so that the check in the loop proves that a failure ends the loading state.
    state.loading = true;

    // An unknown source is named by its number. The server's own `msg` is added after the colon; a
    // reply that can't be read gives the bare text, so the wording of an exception stays out of
    // the pupil's sight.
    const struct
    {
        const char *name;
        qint64 source;
        Json reply;
        const char *message;
    } cases[] = {
        {"unknown source, nothing sent", 5, Json(), "暂不支持的刷词类型：5"},
        {"the server's message", 2, Json{{"code", 500}, {"msg", "服务繁忙"}}, "加载失败：服务繁忙"},
        {"a card of the wrong kind: no exception text", 2,
         fastCardsReply(Json::array({Json{{"wordName", 7}}})), "加载失败"},
        {"a reply that is no object", 2, Json::array(), "加载失败"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api.api->requests.clear();
        FastLearningState asked = state;
        // Changed on a copy, so the cards and the loading flag are the same at the start of each
        // case.
        asked.selectType = c.source;
        const FastLearningState failed = loadedList(asked, c.reply);
        EXPECT_EQ(failed.errorMessage, QString::fromUtf8(c.message));
        EXPECT_FALSE(failed.loading);
        EXPECT_EQ(failed.list.size(), 1u);
        EXPECT_EQ(failed.leftNavList.size(), 1u);
        // Source 5 is refused before a request is made; the other cases fail on the reply to their
        // one request.
        EXPECT_EQ(api.api->requests.size(), c.source == 5 ? 0u : 1u);
    }
    // The log may hold other lines as well, so one line with the prefix is enough.
    const QStringList lines = log.messages();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QStringLiteral("FastLearningLoader.loadList 失败: "));
    }));
}

// Covers the choice of the word, then the failures, then the calls that must end before a request.
// Unlike loadList, loadDetailState lets its failures out as exceptions, so its caller has to catch
// them.
TEST_F(FastLearningLoaderTest, DetailPicksTheWordAtItsIndex)
{
    const Json three = Json::array({fastWord(1, "w0"), fastWord(2, "w1"), fastWord(3, "w2")});
    const FastLearningState state = fastSampleState(2);
    // `wordIndex` counts from 0: 1 picks "w1", the second of three, and all three words stay in
    // wordsList.
    const auto second = loadedDetail(state, fastDetailReply(Json{{"data", three}, {"wordIndex", 1}}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->selectWordObject->wordName, QStringLiteral("w1"));
    EXPECT_EQ(second->wordsCurrentIndex, 1);
    EXPECT_EQ(second->wordsList.size(), 3u);
    // Without a `wordIndex` the first word is taken.
    const auto first = loadedDetail(state, fastDetailReply(Json{{"data", three}}));
    EXPECT_EQ(first->selectWordObject->wordName, QStringLiteral("w0"));
    EXPECT_EQ(first->wordsCurrentIndex, 0);
    // No word array means no detail, which is an empty result and not an error.
    EXPECT_FALSE(loadedDetail(state, fastDetailReply(Json::object())));

    // Three words have the indexes 0 to 2, so 3 is the first one out of range. It throws; it does
    // not fall back to the first word as a missing index does.
    api.api->replies = {fastDetailReply(Json{{"data", three}, {"wordIndex", 3}})};
    EXPECT_THROW(await(loader().loadDetailState(state)), std::out_of_range);
    api.api->replies = {Json{{"code", 500}, {"msg", "服务繁忙"}}};
    EXPECT_THROW(await(loader().loadDetailState(state)), core::ResponseError);

    // Nothing is asked without a card, for an unknown source, or with a
    // review day that is no whole number above 0.
    api.api->requests.clear();
    // The rest of the state stays valid, so the missing card alone stops the call.
    FastLearningState noCard = state;
    noCard.selectWordObject.reset();
    EXPECT_FALSE(await(loader().loadDetailState(noCard)));
    EXPECT_FALSE(await(loader().loadDetailState(fastSampleState(5))));
    for (const char *day : {"", "0", "abc"}) {
        // Sources 6 and 8 are the two whose detail sends the review day as a number, so they
        // refuse a text that gives none.
        for (const qint64 source : {6, 8}) {
            FastLearningState review = fastSampleState(source);
            review.reviewDay = QString::fromUtf8(day);
            // A plain try block instead of EXPECT_THROW, because the message is checked too.
            // Reaching the line after await means that the day was accepted.
            try {
                await(loader().loadDetailState(review));
                ADD_FAILURE() << "reviewDay " << day << " was accepted";
            } catch (const router::RouteFormatError &error) {
                EXPECT_EQ(error.message(), QStringLiteral("缺少或无效的必传路由参数：reviewDay"));
            }
        }
    }
    // Covers all eight calls since the log was cleared: no card, unknown source, and three days
    // for two sources.
    EXPECT_TRUE(api.api->requests.empty());

    // The list of a review without a day still sends it as the text.
    FastLearningState review = fastSampleState(6);
    review.reviewDay.clear();
    loadedList(review, fastCardsReply(Json::array()));
    // The key is sent with an empty text, not left out.
    EXPECT_EQ(api.last().jsonBody()->at("studyDay"), "");
}

// buildDetailState is a static step from one word to its state, so it is tried here without any
// request.
TEST_F(FastLearningLoaderTest, DetailStateOfOneWord)
{
    const Json sentence{{"content", Json::array()}};
    // Two sentences and no video, with the mastered flag set and the collected one left out.
    BookUnitWordBean sentencesOnly = BookUnitWordBean::fromJson(
        Json{{"autoId", 1}, {"bookWordsSentencesDataList", Json::array({sentence, sentence})}, {"masterStatus", 1}});
    const WordLearningState built = FastLearningLoader::buildDetailState(sentencesOnly);
    EXPECT_EQ(built.sentencesTypeShow, WordSentencesShowType::sentences);
    // Sentence mode follows from having sentences, with or without a video, as the table below
    // confirms for the other kinds.
    EXPECT_TRUE(built.isSentenceMode);
    EXPECT_TRUE(built.isMastered);
    EXPECT_FALSE(built.isCollected);
    EXPECT_EQ(built.contentRevision, 1);
    // Given the word alone, the lists stay empty; loadDetailState is the one that fills wordsList
    // from its reply.
    EXPECT_TRUE(built.tabsList.empty());
    EXPECT_TRUE(built.wordsList.empty());
    EXPECT_TRUE(built.learnedWordIdList.empty());
    EXPECT_EQ(built.audioType(), WordAudioType::en);
    EXPECT_EQ(built.learnMode(), core::StudyLearnMode::immediate);

    // Video alone gives `scenario`, video with sentences gives `both`. An empty video text and an
    // empty array count as absent, which gives `none`.
    const struct
    {
        Json word;
        WordSentencesShowType shown;
    } kinds[] = {
        {Json{{"wordsVideo", "https://cdn.example/v.mp4"}, {"collectStatus", 1}}, WordSentencesShowType::scenario},
        {Json{{"wordsVideo", "https://cdn.example/v.mp4"}, {"bookWordsSentencesDataList", Json::array({sentence})}},
         WordSentencesShowType::both},
        {Json{{"wordsVideo", ""}, {"bookWordsSentencesDataList", Json::array()}}, WordSentencesShowType::none},
    };
    for (const auto &k : kinds) {
        // The further arguments are written out here, while the other calls in this test leave
        // them to their defaults.
        const WordLearningState state = FastLearningLoader::buildDetailState(BookUnitWordBean::fromJson(k.word), {}, 0);
        EXPECT_EQ(state.sentencesTypeShow, k.shown) << k.word.dump();
        EXPECT_EQ(state.isSentenceMode, k.shown == WordSentencesShowType::both);
    }
    // The first row's word has collectStatus 1, the counterpart of the uncollected word above.
    EXPECT_TRUE(FastLearningLoader::buildDetailState(BookUnitWordBean::fromJson(kinds[0].word)).isCollected);
}

// Reads settings from good, partial and broken stored values, then checks the text that saving
// writes and the result of a refused write.
TEST_F(FastLearningLoaderTest, SettingsFallBackToTheDefaults)
{
    const FastLearningSettings defaults;
    EXPECT_EQ(FastLearningLoader::loadSettings(), defaults); // nothing stored
    // A missing or null field takes its default and leaves the other alone, and 2.0 passes as 2. A
    // number outside the choices, such as 3, resets showVideo only, so showImage stays false. A
    // field of the wrong kind resets both: "no" for the image also loses the valid showVideo 2.
    const struct
    {
        const char *stored;
        bool showImage;
        qint64 showVideo;
    } cases[] = {
        {R"({"showVideo":2})", true, 2},
        {R"({"showImage":false,"showVideo":3})", false, 1},
        {R"({"showImage":null,"showVideo":2.0})", true, 2},
        {R"({"showImage":"no","showVideo":2})", true, 1},
        {R"({"showVideo":"2"})", true, 1},
        {"[false]", true, 1},
        {"not json", true, 1},
        {"", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored as raw text, past saveSettings, which could not write these broken values.
        ASSERT_TRUE(WordbookStudyStorage::setFastLearningSetting(QString::fromUtf8(c.stored)));
        const FastLearningSettings read = FastLearningLoader::loadSettings();
        EXPECT_EQ(read.showImage, c.showImage);
        EXPECT_EQ(read.showVideo, c.showVideo);
    }
    // A value of another kind under the key.
    ASSERT_TRUE(core::AppStorage::setStringList(QStringLiteral("fastLearningSetting"), {QStringLiteral("x")}));
    EXPECT_EQ(FastLearningLoader::loadSettings(), defaults);

    const FastLearningSettings hidden{false, 2};
    EXPECT_TRUE(FastLearningLoader::saveSettings(hidden));
    // Compared as text, so this fixes the key names and their order in the stored form.
    EXPECT_EQ(WordbookStudyStorage::fastLearningSetting(), QStringLiteral(R"({"showImage":false,"showVideo":2})"));
    EXPECT_EQ(FastLearningLoader::loadSettings(), hidden);
    // From here on writes fail, and saveSettings has to pass that on as false.
    prefs->refuse = true;
    EXPECT_FALSE(FastLearningLoader::saveSettings(defaults));
}

// Checks the order of the two writes and the form of each, since another page reads them from the
// store later.
TEST_F(FastLearningLoaderTest, CompletionWritesTheIdsThenTheCards)
{
    FastQuestionsBean known;
    known.wordBasicId = 5;
    known.isknow = 2;
    known.collectStatus = 1;
    FastQuestionsBean other;
    other.wordBasicId = 9;
    // Drops any key noted earlier, so the comparison sees the two writes of this call alone.
    prefs->written.clear();
    EXPECT_TRUE(FastLearningLoader::saveCompleteStorage({5, 9}, {known, other}));
    EXPECT_EQ(prefs->written, (QStringList{QStringLiteral("wordsIdList"), QStringLiteral("wordsList")}));
    // The ids are stored as a list of texts, not as numbers.
    EXPECT_EQ(WordbookStudyStorage::studyWordIds(), (QStringList{QStringLiteral("5"), QStringLiteral("9")}));
    // The cards are stored as one JSON text. `value()` throws if nothing was written, which fails
    // the test.
    const Json cards = Json::parse(WordbookStudyStorage::studyWords().value().toStdString());
    EXPECT_EQ(cards, Json::array({known.toJson(), other.toJson()}));
}

} // namespace
} // namespace movra::features::wordbook::fast_learning
