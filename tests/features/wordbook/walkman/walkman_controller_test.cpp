// The walkman's controller over a scripted API: the request of each word
// source, the checked words, the scene's book, settings only with data, the
// accent, overlapping builds, failures and the daily task.

#include "features/wordbook/walkman/walkman_controller.h"

#include "tests/features/wordbook/walkman/walkman_api.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::walkman {
namespace {

using platform::Json;
using router::FastSelectType;
using State = platform::AsyncValue<WalkmanState>;

const QString kTaskPath = QStringLiteral("goods-info/completeTaskDaily");

// Runs the real controller, repository and client, with only the HTTP answers and the accent
// replaced. Tests adjust params, api and accent first and then call open(), because the first
// build starts there.
class WalkmanControllerTest : public ::testing::Test
{
protected:
    // The client is already shared with the repository at this point, so an interceptor added here
    // also serves the repository's requests. The params hold a book unit as the default source for
    // tests that do not care which one is used.
    WalkmanControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        client->addInterceptor(api);
        params.selectType = FastSelectType::bookUnit;
        params.bookId = 101;
        params.bookType = 1;
    }
    // The listener goes before the container it listens to, and storage is reset last because the
    // controller reads and writes its settings there.
    ~WalkmanControllerTest() override
    {
        subscription = {};
        container.reset();
        core::AppStorage::resetForTests();
    }

    // The params are the provider's key, so a change to them after this call would make
    // controller() and state() address another instance. The empty callback is enough: the
    // subscription is there to keep the provider listened to.
    void open()
    {
        subscription = container->listen(walkmanControllerProvider(params), [](const State &) {});
    }
    // Waits only for loading to end, so it also returns true on a failure; callers check
    // hasValue() or hasError() themselves.
    bool settled()
    {
        return movra::test::runUntil([&] { return !state().isLoading(); });
    }
    WalkmanController &controller() { return container->read(walkmanControllerProvider(params).notifier()); }
    State state() { return container->read(walkmanControllerProvider(params)); }
    // The playlist requests, without the daily task.
    std::vector<platform::HttpRequest> listRequests() const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : api->requests)
            if (request.path != kTaskPath)
                found.push_back(request);
        return found;
    }

    QTemporaryDir dir;
    // Read by the override below each time that provider is built. Assigning a new accent has no
    // effect until wordAudioTypeControllerProvider is invalidated.
    WordAudioType accent = WordAudioType::en;
    std::shared_ptr<test::WalkmanApi> api = std::make_shared<test::WalkmanApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    // Members are initialised in the order they are declared, so client must stand above
    // repository, and repository above container, which takes it as an override.
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                      wordAudioTypeControllerProvider.overrideWith([this](platform::Ref &) { return accent; })}});
    platform::Subscription<State> subscription;
    router::WalkmanParams params;
};

// Runs one opening per word source and compares path, method and body. With navType home the
// checked words decide the request: the last two rows have selectType collect and still go to the
// selected-words list.
TEST_F(WalkmanControllerTest, EachSourceAsksItsOwnList)
{
    using Source = router::WordbookEntrySource;
    const struct
    {
        const char *name;
        FastSelectType selectType;
        Source navType;
        qint64 selfBookId;
        std::optional<QStringList> checked;
        const char *path;
        Json body; // null: a GET with the query below
        const char *query = "";
    } cases[] = {
        {"bookUnit", FastSelectType::bookUnit, Source::modal, 0, {}, "bookV2/bookCourseWordsWalkmanList",
         Json{{"courseId", 1011}, {"bookId", 101}, {"wordsType", 2}}},
        {"collect", FastSelectType::collect, Source::modal, 0, {}, "userCollectWordV2/userCollectWordsWalkmanSequenceList",
         Json{{"sequenceType", 3}, {"wordsType", 2}}},
        {"selfBook", FastSelectType::selfBook, Source::modal, 88, {}, "userSelfBookV2/userSelfBookWalkmanList",
         Json{{"bookId", 88}, {"unitId", 12}}},
        {"review", FastSelectType::review, Source::modal, 0, {}, "userDailyLearn/userReviewWordsWalkmanList",
         Json{{"bookId", 101}, {"studyDay", "20240901"}}},
        {"plan", FastSelectType::plan, Source::modal, 0, {}, "userBookPlan/userBookPlanWordsWalkmanList",
         Json{{"bookId", 101}, {"spellFlg", 0}, {"useOptions", 0}, {"bookType", 1}}},
        {"planReview", FastSelectType::planReview, Source::modal, 0, {},
         "userBookPlanReview/userPlanReviewWordsWalkmanList",
         Json{{"bookId", 101}, {"studyDay", "20240901"}, {"bookType", 1}}},
        {"wrong", FastSelectType::wrong, Source::modal, 0, {}, "userWrongWord/userWrongWordsWalkmanSequenceList",
         Json{{"sequenceType", 3}, {"wordsType", 2}}},
        {"exam", FastSelectType::exam, Source::modal, 0, {}, "wordExam/bookWordExamWalkmanList",
         Json{{"bookId", 101}, {"spellFlg", 0}, {"useOptions", 0}, {"wordsType", 2}, {"frequencyNumType", 4},
              {"frequencyType", 5}}},
        {"bookStudy", FastSelectType::bookStudy, Source::modal, 0, {}, "bookStudy/getUserBookStudyWordsWalkmanList",
         Json{{"bookId", 101}, {"spellFlg", 0}, {"useOptions", 0}, {"wordsType", 2}}},
        {"scene of bookId", FastSelectType::scene, Source::modal, 0, {}, "sceneBook/sceneBookWordsWalkmanList", Json(),
         "bookId=101"},
        {"scene of selfBookId", FastSelectType::scene, Source::modal, 88, {}, "sceneBook/sceneBookWordsWalkmanList",
         Json(), "bookId=88"},
        {"master", FastSelectType::master, Source::modal, 0, {}, "userMasterWord/userMasterWordsWalkmanSequenceList",
         Json{{"sequenceType", 3}, {"wordsType", 2}}},
        {"study", FastSelectType::study, Source::modal, 0, {}, "userStudyWord/userStudyWordsWalkmanSequenceList",
         Json{{"sequenceType", 3}, {"wordsType", 2}}},
        {"checked words", FastSelectType::collect, Source::home, 0,
         QStringList{QStringLiteral("12"), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("7")},
         "bookUnit/selectWordsWalkmanList", Json{{"wordsBasicIdList", {12, 7}}, {"sequenceType", 3}}},
        {"no checked words", FastSelectType::collect, Source::home, 0, {}, "bookUnit/selectWordsWalkmanList",
         Json{{"wordsBasicIdList", Json::array()}, {"sequenceType", 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count afresh, since each row expects exactly one playlist request and one
        // task request.
        api->requests.clear();
        // Ids stored by an earlier row must not leak into the next, so a row without ids removes
        // the key. In the checked row the stored texts 12, x, 0 and 7 have to arrive as the
        // numbers 12 and 7: what is no number, and zero, are dropped.
        if (c.checked)
            WordbookStudyStorage::setCheckedWordIds(*c.checked);
        else
            core::AppStorage::remove(QString::fromLatin1(WordbookStudyStorage::kCheckedWordIds));
        // Every field is filled for every row, so a body shows which fields its source sends and
        // also that it leaves the others out. For example, selfBook sends 88 as its bookId and not
        // 101.
        params.selectType = c.selectType;
        params.navType = c.navType;
        params.selfBookId = c.selfBookId;
        params.courseId = 1011;
        params.unitId = 12;
        params.wordsType = 2;
        params.reviewDay = QStringLiteral("20240901");
        params.frequencyNumType = 4;
        params.frequencyType = 5;
        // Shuffled is sent as sequenceType 3, the value expected in the bodies of the sequence
        // lists.
        params.sequenceType = router::WordListSequence::shuffled;
        open();
        ASSERT_TRUE(settled());
        ASSERT_TRUE(state().hasValue());
        // No reply is scripted here, so the single word is the default answer of the API.
        EXPECT_EQ(state().value().playList.size(), 1u);
        const auto lists = listRequests();
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].path, QString::fromLatin1(c.path));
        // Comparing the whole query shows that the scene request carries bookId alone; the second
        // scene row gets 88 from selfBookId, which comes before the 101 of bookId when it is set.
        if (c.body.is_null()) {
            EXPECT_EQ(lists[0].method, QByteArray("GET"));
            EXPECT_EQ(lists[0].url().query(), QString::fromLatin1(c.query));
        } else {
            // Stops the test when the request has no JSON body, because the next line dereferences
            // the pointer.
            ASSERT_NE(lists[0].jsonBody(), nullptr);
            EXPECT_EQ(*lists[0].jsonBody(), c.body);
        }
        EXPECT_EQ(api->to(kTaskPath).size(), 1u);
        // Ends this opening and lets the pending work run out before the params change for the
        // next row.
        subscription = {};
        movra::test::processPending();
    }
}

TEST_F(WalkmanControllerTest, TheStateCarriesTheListTheSettingsAndTheAccent)
{
    // Stored before opening because the build reads it. Only letter and times are given, so the
    // remaining settings take their defaults.
    WordbookStudyStorage::setWalkmanOption(QStringLiteral(R"({"letter":true,"times":2})"));
    accent = WordAudioType::us;
    api->lists = {test::listReply(Json::array({test::wordRow("cat", 1), test::wordRow("dog", 2)}))};
    open();
    ASSERT_TRUE(settled());
    // A copy of the first state, used below as the base of the expected one, so that any field
    // changed by accident shows up in the comparison.
    const WalkmanState loaded = state().value();
    ASSERT_EQ(loaded.playList.size(), 2u);
    EXPECT_EQ(loaded.playList[1].wordName, QStringLiteral("dog"));
    EXPECT_TRUE(loaded.eyesShow);
    EXPECT_TRUE(loaded.option.letter);
    EXPECT_EQ(loaded.option.times, 2);
    EXPECT_EQ(loaded.audioType, WordAudioType::us);

    // The accent changes only audioType.
    controller().setEyesShow(false);
    accent = WordAudioType::en;
    // Makes the override run again and read the new accent; the assignment alone would not reach
    // the controller.
    container->invalidate(wordAudioTypeControllerProvider);
    ASSERT_TRUE(movra::test::runUntil([&] { return state().value().audioType == WordAudioType::en; }));
    WalkmanState expected = loaded;
    expected.eyesShow = false;
    expected.audioType = WordAudioType::en;
    EXPECT_EQ(state().value(), expected);
    // Still the one request from opening, so a change of accent does not load the playlist again.
    EXPECT_EQ(listRequests().size(), 1u);

    // A new setting is shown and stored.
    WalkmanOption slower = loaded.option;
    slower.interval = 0.75;
    controller().setOption(slower);
    EXPECT_EQ(state().value().option, slower);
    // Reads through the loader rather than the state, which shows that the setting reached storage
    // and not only the screen.
    EXPECT_EQ(WalkmanLoader::loadOption(), slower);
}

// Changes made while there is no value are ignored, neither kept for later nor written to storage.
// Both ways of having no value are tried: a first load still running, and a failed one.
TEST_F(WalkmanControllerTest, SettingsWaitForTheList)
{
    api->holdLists = true;
    open();
    // Waits until the request is really held, so that the calls below fall in the middle of the
    // build.
    ASSERT_TRUE(movra::test::runUntil([&] { return !api->held.empty(); }));
    WalkmanOption changed;
    changed.follow = false;
    controller().setOption(changed);
    controller().setEyesShow(false);
    EXPECT_TRUE(state().isLoading());
    EXPECT_EQ(WordbookStudyStorage::walkmanOption(), std::nullopt);
    api->held.front()->resolve(true);
    ASSERT_TRUE(settled());
    // Had the early change been remembered, follow would be false here instead of its default.
    EXPECT_EQ(state().value().option, WalkmanOption{});
    EXPECT_TRUE(state().value().eyesShow);

    // Nor on a failed list.
    api->holdLists = false;
    // Nothing was stored in the first half, so the check for nullopt at the end still holds only
    // if this change is refused too.
    api->lists = {Json{{"code", 500}, {"msg", "服务器繁忙"}}};
    auto refreshing = controller().refresh();
    movra::test::await(std::move(refreshing));
    ASSERT_TRUE(state().hasError());
    controller().setOption(changed);
    EXPECT_EQ(WordbookStudyStorage::walkmanOption(), std::nullopt);
}

// Two builds overlap and finish in reverse order. Each took its reply before waiting, so held[0]
// carries "old" and held[1] carries "new", and the state must follow the later build and not the
// later answer.
TEST_F(WalkmanControllerTest, ARefreshOverARunningBuildWins)
{
    api->holdLists = true;
    api->lists = {test::listReply(Json::array({test::wordRow("old", 1)})),
                  test::listReply(Json::array({test::wordRow("new", 2)}))};
    open();
    ASSERT_TRUE(movra::test::runUntil([&] { return api->held.size() == 1; }));
    auto refreshing = controller().refresh();
    ASSERT_TRUE(movra::test::runUntil([&] { return api->held.size() == 2; }));
    // Only the second request is released; the first is still waiting while the refresh completes.
    api->held[1]->resolve(true);
    movra::test::await(std::move(refreshing));
    ASSERT_EQ(state().value().playList.size(), 1u);
    EXPECT_EQ(state().value().playList[0].wordName, QStringLiteral("new"));
    // The first build's late answer is set aside.
    api->held[0]->resolve(true);
    // Gives the late answer the chance to arrive; without this the checks below would pass before
    // it could have done any harm.
    movra::test::processPending();
    EXPECT_EQ(state().value().playList[0].wordName, QStringLiteral("new"));
    EXPECT_FALSE(state().isLoading());
    // Each build reports the task, including the first one, whose list was set aside.
    EXPECT_EQ(api->to(kTaskPath).size(), 2u);
}

// Separates what counts as an error from what does not. A refused reply or one with rows of the
// wrong kind is an error, while a good reply without data is an empty playlist, and a failed daily
// task leaves the loaded words untouched.
TEST_F(WalkmanControllerTest, FailuresOfTheListAndOfTheTask)
{
    const struct
    {
        const char *name;
        Json reply;
        bool failTask;
        bool error;
        std::size_t words;
    } cases[] = {
        {"a refused list", Json{{"code", 500}, {"msg", "服务器繁忙"}}, false, true, 0},
        {"a list of the wrong kind", test::listReply(Json::array({1, 2})), false, true, 0},
        {"a row of the wrong kind", test::listReply(Json::array({Json{{"wordName", 3}}})), false, true, 0},
        {"no list", Json{{"code", 200}, {"msg", "ok"}}, false, false, 0},
        {"a failed task", test::listReply(Json::array({test::wordRow("cat", 1)})), true, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->lists = {c.reply};
        api->failTask = c.failTask;
        open();
        ASSERT_TRUE(settled());
        EXPECT_EQ(state().hasError(), c.error);
        if (!c.error) {
            EXPECT_EQ(state().value().playList.size(), c.words);
        }
        // The params are the same in every row, so the old state has to be let go here, or the
        // next open() would find this row's result instead of loading its own reply.
        subscription = {};
        movra::test::processPending();
    }
    // The retry after a failure loads again and reports the task again.
    api->requests.clear();
    api->lists = {Json{{"code", 500}, {"msg", "服务器繁忙"}}};
    open();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(state().hasError());
    // Switched on only after the failure, so that the retry alone is held and can be looked at
    // halfway. The script is empty by then, and the retry gets the default one-word list.
    api->holdLists = true;
    auto retrying = controller().refresh();
    ASSERT_TRUE(movra::test::runUntil([&] { return !api->held.empty(); }));
    // Loading again with the error kept.
    EXPECT_TRUE(state().isRefreshing());
    EXPECT_TRUE(state().hasError());
    api->held.back()->resolve(true);
    movra::test::await(std::move(retrying));
    EXPECT_TRUE(state().hasValue() && !state().hasError());
    // One report for the failed load and one for the retry: the task is reported even when the
    // list fails.
    EXPECT_EQ(api->to(kTaskPath).size(), 2u);
}

} // namespace
} // namespace movra::features::wordbook::walkman
