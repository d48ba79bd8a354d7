// The loader against the in-process stand-in: the request each word source
// sends for its tab strip and its detail page, and what the loader makes of
// the answers.

#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "platform/http/http_client.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using test::await;
using T = WordLearningType;

// Gives the client a fixed token and domain id. The domain id is why seen() has to leave out the
// key "domainId".
class LoaderTestCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-word-learning"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    // Finishes at once and forgets nothing, so the token and domain id stay the same for the whole
    // test.
    QCoro::Task<void> clearCredentials() override { co_return; }
};

// One request as the stand-in saw it: method, path and the keys of its
// body (a GET: of its query) in order, the client's own account key left out.
struct SeenRequest
{
    std::string method;
    std::string path;
    std::vector<std::string> keys;

    // Compares method, path and the key list in order, so the same keys in another order make two
    // requests unequal.
    bool operator==(const SeenRequest &other) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it a SeenRequest would show
// up as raw bytes. Each key is followed by a comma, as in "GET
// userWrongWord/userWrongWordDetailTopList {wordsType,}".
std::ostream &operator<<(std::ostream &out, const SeenRequest &request)
{
    out << request.method << ' ' << request.path << " {";
    for (const auto &key : request.keys)
        out << key << ',';
    return out << '}';
}

// Sets up the whole chain for each test: the loader calls the repository, the repository calls the
// API client, and that talks HTTP to the server held here. Tests then look at both ends, the
// requests the server recorded and the values the loader returned.
class WordLearningLoaderTest : public ::testing::Test
{
protected:
    WordLearningLoaderTest()
    {
        // Comes before baseUrl() is read, so the client gets the address of the server as it runs.
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<LoaderTestCredentials>();
        // The lambda captures nothing, so the coroutine does not depend on the closure still
        // existing when it resumes.
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        repository = std::make_shared<WordBookRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
        // The loader needs the repository, which is built in this constructor body; that is why
        // the member is an optional filled in last.
        loader.emplace(repository);
    }
    // A destructor body runs before the members are destroyed, so the server stops while the
    // loader and repository still exist.
    ~WordLearningLoaderTest() override { server.stop(); }

    // Turns the server's recorded calls into comparable rows. It covers whatever was recorded
    // since the last clearCalls(), so a test that expects one request has to clear the calls
    // first.
    std::vector<SeenRequest> seen() const
    {
        std::vector<SeenRequest> requests;
        for (const auto &call : server.calls()) {
            SeenRequest request{call.method, call.path, {}};
            // The client adds the account to every request.
            const auto keep = [&request](const std::string &key) {
                if (key != "domainId")
                    request.keys.push_back(key);
            };
            // A GET is judged by its query and other methods by their JSON body. A call with
            // neither keeps an empty key list, as the rows for master and study expect of their
            // tab strips.
            if (call.method == "GET") {
                for (const auto &[key, value] : call.query)
                    keep(key);
            } else if (!call.body.empty()) {
                const Json body = Json::parse(call.body);
                // The tests lean on items() walking the members in the order they were sent:
                // expected lists such as bookId, wordsBasicId, bookType are not sorted.
                for (const auto &[key, value] : body.items())
                    keep(key);
            }
            requests.push_back(std::move(request));
        }
        return requests;
    }

    // Spreads the parameters over the loader's positional arguments, whose order has to be kept.
    // The word id is passed apart from p.wordsBasicId, so a test can ask for a word other than the
    // one in the parameters.
    QCoro::Task<WordLearningDetail> detailOf(const WordLearningParams &p, qint64 wordId) const
    {
        return loader->fetchWordDetail(p.bookId, p.bookType, p.courseId, p.type, p.frequencyNumType,
                                       p.frequencyType, p.studyDay, p.unitId, wordId, p.wordsType);
    }

    // The ids of a sample unit's words, from its tab strip.
    std::vector<qint64> unitWordIds(qint64 bookId, qint64 courseId)
    {
        const auto tabs = await(loader->fetchTabs(WordLearningParamsFactory::unit(bookId, courseId, {}, 1, 0)));
        // Forgets the tab request made here, so that a caller can go on to check that nothing was
        // sent.
        server.clearCalls();
        std::vector<qint64> ids;
        // A tab without an id adds 0 instead of being skipped, which keeps positions in the result
        // equal to positions in the strip.
        for (const auto &tab : tabs)
            ids.push_back(tab.wordsBasicId.value_or(0));
        return ids;
    }

    // Declared before the repository and the loader, and members are destroyed in reverse order,
    // so the server object outlives both.
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    // Shared with the loader. Kept here as well because one test calls the repository directly.
    std::shared_ptr<WordBookRepository> repository;
    std::optional<WordLearningLoader> loader;
};

// Fills the fields for all the sources at once, whatever the type. A source's request should carry
// just the ones it needs, so a field sent by mistake shows up as an extra key.
WordLearningParams sourceParams(T type)
{
    WordLearningParams p;
    p.type = type;
    p.bookId = 101;
    p.courseId = 1011;
    p.wordsBasicId = 1;
    p.wordsType = 1;
    p.studyDay = 2;
    p.bookType = 1;
    p.unitId = 1015;
    p.frequencyNumType = 1;
    p.frequencyType = 2;
    return p;
}

// The source singleWord has no row here because it sends no tab request;
// ASingleWordHasOneNamelessTabAndNoTabRequest covers it.
TEST_F(WordLearningLoaderTest, EachSourceAsksForItsTabStrip)
{
    using Keys = std::vector<std::string>;
    const struct
    {
        T type;
        SeenRequest request;
    } rows[] = {
        {T::plan, {"POST", "userBookPlan/userBookPlanDetailTopWordListV2", Keys{"bookId", "wordsBasicId", "bookType"}}},
        {T::planReview,
         {"POST", "userBookPlanReview/userPlanReviewDetailTopList", Keys{"bookId", "studyDay", "bookType"}}},
        {T::review, {"POST", "userDailyLearn/userReviewDetailTopList", Keys{"bookId", "studyDay"}}},
        {T::wrong, {"GET", "userWrongWord/userWrongWordDetailTopList", Keys{"wordsType"}}},
        {T::exam,
         {"POST", "wordExam/getBookWordExamDetailTopList",
          Keys{"bookId", "frequencyNumType", "frequencyType", "wordsType"}}},
        {T::studyRecord, {"POST", "bookStudy/getBookStudyWordsDetailTopList", Keys{"bookId", "wordsType"}}},
        {T::master, {"GET", "userMasterWord/userMasterWordDetailTopList", Keys{}}},
        {T::study, {"GET", "userStudyWord/userStudyWordDetailTopList", Keys{}}},
        {T::selfBook, {"POST", "userSelfBookV2/getUserSelfBookWordList", Keys{"bookId", "unitId"}}},
        {T::collect, {"GET", "userCollectWordV2/userCollectWordDetailTopList", Keys{"wordsType"}}},
        {T::textbook,
         {"POST", "bookV2/getBookCourseWordsDetailTopListAndIndex",
          Keys{"type", "bookId", "wordsBasicId", "wordsType", "courseId", "studyDay"}}},
        {T::unit,
         {"POST", "bookV2/getBookCourseWordsDetailTopListAndIndex",
          Keys{"type", "bookId", "wordsBasicId", "wordsType", "courseId", "studyDay"}}},
    };
    for (const auto &row : rows) {
        // The rows share one assertion, so the trace is what names the failing source.
        SCOPED_TRACE(wordLearningTypeText(row.type).toStdString());
        // Without this the calls would pile up, and from the second row on seen() would hold more
        // than the one expected request.
        server.clearCalls();
        await(loader->fetchTabs(sourceParams(row.type)));
        // Comparing the whole list also checks the count: a second request for the same source
        // fails here too.
        EXPECT_EQ(seen(), std::vector<SeenRequest>{row.request});
    }
    // The source's own value travels as "type".
    for (const T type : {T::textbook, T::unit}) {
        // The textbook and unit rows above have the same path and the same keys, so the key check
        // can't tell them apart. Only the value of "type", the number of the enum entry, does.
        server.clearCalls();
        await(loader->fetchTabs(sourceParams(type)));
        // Stops the test here if nothing was sent, because front() on an empty list is undefined.
        ASSERT_EQ(server.calls().size(), 1u);
        EXPECT_EQ(Json::parse(server.calls().front().body)["type"], static_cast<int>(type));
    }
}

// Checks the detail request of each source for the word with id 1. The singleWord row sends
// nothing but the word id, since its answer is not a page.
TEST_F(WordLearningLoaderTest, EachSourceAsksForAPageOfFive)
{
    using Keys = std::vector<std::string>;
    const struct
    {
        T type;
        SeenRequest request;
    } rows[] = {
        {T::plan, {"POST", "userBookPlan/userBookPlanDetailWordList", Keys{"bookId", "wordsBasicId", "pageSize", "bookType"}}},
        {T::planReview,
         {"POST", "userBookPlanReview/userPlanReviewWordDetail",
          Keys{"bookId", "studyDay", "wordsBasicId", "pageSize", "bookType"}}},
        {T::review,
         {"POST", "userDailyLearn/userReviewWordDetail", Keys{"bookId", "pageSize", "studyDay", "wordsBasicId"}}},
        {T::wrong, {"POST", "userWrongWord/userWrongWordDetail", Keys{"wordsBasicId", "pageSize", "wordsType"}}},
        {T::exam,
         {"POST", "wordExam/getBookWordExamDetail",
          Keys{"bookId", "frequencyNumType", "frequencyType", "wordsBasicId", "wordsType", "pageSize"}}},
        {T::studyRecord,
         {"POST", "bookStudy/getBookStudyWordsDetail", Keys{"bookId", "wordsBasicId", "wordsType", "pageSize"}}},
        {T::master, {"POST", "userMasterWord/userMasterWordDetail", Keys{"wordsBasicId", "pageSize", "wordsType"}}},
        {T::study, {"POST", "userStudyWord/userStudyWordDetail", Keys{"wordsBasicId", "pageSize", "wordsType"}}},
        {T::selfBook,
         {"POST", "userSelfBookV2/getSelfBookWordsListDetail", Keys{"bookId", "wordsBasicId", "pageSize", "unitId"}}},
        {T::collect,
         {"POST", "userCollectWordV2/userCollectWordDetail", Keys{"wordsBasicId", "pageSize", "wordsType"}}},
        {T::textbook,
         {"POST", "bookV2/getBookCourseWordsDetail", Keys{"bookId", "wordsBasicId", "wordsType", "courseId", "pageSize"}}},
        {T::unit,
         {"POST", "bookV2/getBookCourseWordsDetail", Keys{"bookId", "wordsBasicId", "wordsType", "courseId", "pageSize"}}},
        {T::singleWord, {"POST", "bookV2/wordsSearchDetail", Keys{"wordsBasicId"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(wordLearningTypeText(row.type).toStdString());
        server.clearCalls();
        // Catches a server refusal and nothing else. Another kind of exception, say from reading
        // the answer, still fails the test.
        try {
            await(detailOf(sourceParams(row.type), 1));
        } catch (const core::ResponseError &) {
            // The word is not in this source's sample list; the request counts.
        }
        EXPECT_EQ(seen(), std::vector<SeenRequest>{row.request});
        const Json body = Json::parse(server.calls().front().body);
        // Skips singleWord, the one row without a page size; the key lists above already make sure
        // the others send it.
        if (body.contains("pageSize")) {
            EXPECT_EQ(body["pageSize"], 5);
        }
    }
}

TEST_F(WordLearningLoaderTest, AUnitPageSelectsTheAskedWord)
{
    const auto ids = unitWordIds(101, 1011);
    // With six or more words in the unit, a page of five can't be the whole list, and ids[3] below
    // is sure to exist.
    ASSERT_GE(ids.size(), 6u);
    const auto params = WordLearningParamsFactory::unit(101, 1011, {}, ids[3], 0);
    const WordLearningDetail detail = await(detailOf(params, ids[3]));
    EXPECT_EQ(detail.wordsList.size(), 5u);
    // Stops here when nothing is selected, because the lines below dereference the optional.
    ASSERT_TRUE(detail.selectWordObject);
    EXPECT_EQ(detail.selectWordObject->autoId, ids[3]);
    // wordsCurrentIndex counts within the returned page, not within the tab strip, and has to
    // point at the very word that was selected.
    EXPECT_EQ(detail.wordsList[static_cast<std::size_t>(detail.wordsCurrentIndex)], *detail.selectWordObject);
    // The detail's display kind must be the one the static rule gives for the selected word.
    EXPECT_EQ(detail.sentencesTypeShow, WordLearningLoader::resolveSentencesTypeShow(*detail.selectWordObject));
}

// Takes a real word id from a unit, then opens that word by itself. The tab comes from the
// parameters alone, while the detail still asks the server.
TEST_F(WordLearningLoaderTest, ASingleWordHasOneNamelessTabAndNoTabRequest)
{
    const auto ids = unitWordIds(101, 1011);
    const auto params = WordLearningParamsFactory::singleWord(QStringLiteral("hello"), ids.front());
    const auto tabs = await(loader->fetchTabs(params));
    // Holds because unitWordIds() cleared its own request before returning.
    EXPECT_TRUE(server.calls().empty());
    ASSERT_EQ(tabs.size(), 1u);
    // An unset optional would not equal a QString, so the name has to be set and blank. The
    // "hello" given to the factory does not reach the tab.
    EXPECT_EQ(tabs.front().wordName, QString());
    EXPECT_EQ(tabs.front().wordsBasicId, ids.front());
    EXPECT_FALSE(tabs.front().bookWordId);

    const WordLearningDetail detail = await(detailOf(params, ids.front()));
    ASSERT_EQ(detail.wordsList.size(), 1u);
    EXPECT_EQ(detail.wordsCurrentIndex, 0);
    EXPECT_EQ(detail.selectWordObject->autoId, ids.front());
}

// Feeds hand-written answers through the server, so the selection rule is tested apart from the
// sample data. With the page a, b, c, index 2 selects c, a left-out index selects a, and 3 or -1
// must throw, not be clamped to a valid place.
TEST_F(WordLearningLoaderTest, PagesAndFailuresFromTheServerAnswers)
{
    // The words share the id 1, so the name is what tells which of them was selected.
    const auto word = [](const char *name) { return Json{{"autoId", 1}, {"wordName", name}}; };
    const Json abc = Json::array({word("a"), word("b"), word("c")});
    const struct
    {
        const char *name;
        Json data;
        std::optional<qint64> selected; // index in data, none when nothing is selected
        // When true, awaiting the detail must throw, and `selected` is not looked at.
        bool fails;
    } cases[] = {
        {"the index points at the third", Json{{"data", abc}, {"wordIndex", 2}}, 2, false},
        {"no index is the first", Json{{"data", abc}}, 0, false},
        {"an empty page selects nothing", Json{{"data", Json::array()}, {"wordIndex", 0}}, std::nullopt, false},
        {"no page selects nothing", Json::object(), std::nullopt, false},
        {"an index past the page fails", Json{{"data", abc}, {"wordIndex", 3}}, std::nullopt, true},
        {"a negative index fails", Json{{"data", abc}, {"wordIndex", -1}}, std::nullopt, true},
        {"a page that is a list fails", Json::array(), std::nullopt, true},
        {"a word id as text fails", Json{{"data", Json::array({Json{{"autoId", "1"}}})}}, std::nullopt, true},
    };
    const std::string path = "bookV2/getBookCourseWordsDetail";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rule's "data" is the payload of the answer; the "data" inside c.data is the list of
        // words on the page. The path stays the same for all cases, so each new rule has to take
        // over from the one before.
        server.setRule(tools::StandInRule::fromJson({{"path", path}, {"data", c.data}}));
        const auto params = WordLearningParamsFactory::unit(101, 1011, {}, 1, 0);
        if (c.fails) {
            // Takes any exception type, since the cases fail for different reasons: an index out
            // of range, a list where an object belongs, text where a number belongs.
            EXPECT_ANY_THROW(await(detailOf(params, 1)));
            continue;
        }
        const WordLearningDetail detail = await(detailOf(params, 1));
        // Has to match before going on, because the branch below dereferences the selected word
        // whenever the case names one.
        ASSERT_EQ(detail.selectWordObject.has_value(), c.selected.has_value());
        if (c.selected) {
            EXPECT_EQ(detail.wordsCurrentIndex, *c.selected);
            EXPECT_EQ(detail.selectWordObject->wordName,
                      QString::fromStdString(c.data["data"][static_cast<std::size_t>(*c.selected)]["wordName"].get<std::string>()));
        }
        // Holds for all the cases that load: the words carry an id and a name, with neither
        // sentences nor a video, and an empty page has no word to judge.
        EXPECT_EQ(detail.sentencesTypeShow, WordSentencesShowType::none);
    }

    // A plan tab answer without topList is an empty strip.
    server.setRule(tools::StandInRule::fromJson(
        {{"path", "userBookPlan/userBookPlanDetailTopWordListV2"}, {"data", Json{{"wordsIndex", 0}}}}));
    EXPECT_TRUE(await(loader->fetchTabs(WordLearningParamsFactory::plan(101, 1, 1))).empty());
}

// Walks through the words of one unit whose data is filled in detail. Each word stands for a
// variant: banana has sentences and a video, cake has sentences but no video, orange has answer
// cards, and kite has blank recordings.
TEST_F(WordLearningLoaderTest, TheStudyUnitServesRichWordsAndTheirRecordings)
{
    const auto tabs = await(loader->fetchTabs(WordLearningParamsFactory::unit(102, 1025, {}, 1, 0)));
    ASSERT_EQ(tabs.size(), 8u);
    // Maps names to ids, so the test can ask for words by name without fixed ids.
    std::map<QString, qint64> ids;
    for (const auto &tab : tabs)
        ids[tab.wordName.value_or(QString())] = tab.wordsBasicId.value_or(0);
    const auto wordOf = [&](const char *name) {
        // at() throws for a name that is not in the strip, so a renamed sample word ends the test
        // here and no request goes out with a wrong id.
        const qint64 id = ids.at(QString::fromLatin1(name));
        const auto detail = await(detailOf(WordLearningParamsFactory::unit(102, 1025, {}, id, 0), id));
        EXPECT_EQ(detail.selectWordObject->autoId, id);
        // Returned by value, so the word outlives the detail it came from.
        return *detail.selectWordObject;
    };
    // value() throws when a word has no syllable data, so a gap in the samples fails the test
    // instead of reading an unset optional.
    const auto syllablesOf = [](const BookUnitWordBean &word) {
        return word.enSyllableSplitData.value().letterSplitDataList.value();
    };

    const BookUnitWordBean banana = wordOf("banana");
    // Checked before the lines below index into the list. Index 1 is the second of the three
    // syllables.
    ASSERT_EQ(syllablesOf(banana).size(), 3u);
    EXPECT_EQ(syllablesOf(banana)[1].wordsLetter, QStringLiteral("na"));
    EXPECT_EQ(syllablesOf(banana)[1].phonicsSplitDataList->size(), 2u);
    EXPECT_EQ(banana.wordBookTranslateList, QStringList{QStringLiteral("n. 香蕉")});
    EXPECT_TRUE(banana.hasSentences());
    EXPECT_TRUE(banana.hasSceneVideo());
    EXPECT_TRUE(banana.wordVideoCover->endsWith(QStringLiteral(".jpg")));
    // Follows from the checks above: sentences and a scene video together give `both`.
    EXPECT_EQ(WordLearningLoader::resolveSentencesTypeShow(banana), WordSentencesShowType::both);

    const BookUnitWordBean cake = wordOf("cake");
    EXPECT_EQ(syllablesOf(cake).size(), 1u);
    ASSERT_EQ(cake.phonicsSplitData->lineList->size(), 1u);
    EXPECT_EQ(cake.phonicsSplitData->lineList->front().lineIndex, (std::vector<qint64>{1, 3}));
    // Sentences without a video, in contrast to banana.
    EXPECT_EQ(WordLearningLoader::resolveSentencesTypeShow(cake), WordSentencesShowType::sentences);

    // Four answer cards for the practise step, one of them right: the
    // word's own meanings; the wrong ones carry other meanings.
    const BookUnitWordBean orange = wordOf("orange");
    // An unset list counts as empty, so it fails this check and the loop below can dereference the
    // optional.
    ASSERT_EQ(orange.optionsList.value_or(std::vector<WordsExercisesResultBean>{}).size(), 4u);
    int rightCards = 0;
    for (const WordsExercisesResultBean &option : *orange.optionsList) {
        // A card without the flg counts as a wrong one.
        if (option.rightFlg.value_or(false)) {
            ++rightCards;
            EXPECT_EQ(option.chinese, orange.wordBookTranslateList);
        } else {
            // A wrong card must offer some meaning, and one that differs from the word's own;
            // otherwise the exercise would have a blank choice or two right ones.
            EXPECT_FALSE(option.chinese.value_or(QStringList{}).isEmpty());
            EXPECT_NE(option.chinese, orange.wordBookTranslateList);
        }
    }
    EXPECT_EQ(rightCards, 1);

    const BookUnitWordBean kite = wordOf("kite");
    // Both voice addresses of kite are expected to be set but blank, not unset.
    EXPECT_EQ(kite.wordVoiceEn, QString());
    EXPECT_EQ(syllablesOf(kite).front().letterVoice, QString());

    // Word and syllable recordings are served over loopback.
    platform::HttpClient plain;
    // Takes a word voice of each kind, Us and En, and one syllable voice. value() throws if an
    // address is unset.
    for (const QString &address :
         {banana.wordVoiceUs.value(), syllablesOf(banana)[0].letterVoice.value(), wordOf("egg").wordVoiceEn.value()}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_TRUE(address.startsWith(QString::fromStdString(server.baseUrl())));
        const auto sound = await(plain.get(address));
        EXPECT_EQ(sound.statusCode, 200);
        // A status of 200 alone would also fit an empty answer; the size makes sure there is real
        // content.
        EXPECT_GT(sound.body.size(), 1000);
    }

    // The single-word detail carries the same word; the wrong-word book
    // refuses bread only.
    // Only a list's words know their place in its tab strip.
    BookUnitWordBean listedCake = cake;
    // Cleared on a copy, because the comparison below covers the whole word and this field alone
    // is allowed to differ.
    listedCake.topListIndex.reset();
    EXPECT_EQ(await(repository->wordsSearchDetail(ids.at(QStringLiteral("cake")))).data, listedCake);
    EXPECT_NO_THROW(await(repository->addUserWrongWord({ids.at(QStringLiteral("banana"))})));
    // The refusal has to reach the caller as a ResponseError, not as a normal return value.
    EXPECT_THROW(await(repository->addUserWrongWord({ids.at(QStringLiteral("bread"))})), core::ResponseError);
}

// Checks two static functions of the loader on hand-made values, so it needs neither the fixture
// nor a server.
TEST(WordLearningLoaderRulesTest, SentenceKindsAndErrorTexts)
{
    const auto wordOf = [](const char *json) { return BookUnitWordBean::fromJson(Json::parse(json)); };
    // An empty sentence list and a blank video address count as absent: a video with an empty list
    // gives `scenario`, and a blank address alone gives `none`.
    const struct
    {
        const char *json;
        WordSentencesShowType kind;
    } kinds[] = {
        {R"({"bookWordsSentencesDataList": [{"text": "Hi."}], "wordsVideo": "http://a/v.mp4"})",
         WordSentencesShowType::both},
        {R"({"bookWordsSentencesDataList": [{"text": "Hi."}]})", WordSentencesShowType::sentences},
        {R"({"wordsVideo": "http://a/v.mp4", "bookWordsSentencesDataList": []})", WordSentencesShowType::scenario},
        {R"({"wordsVideo": ""})", WordSentencesShowType::none},
        {R"({})", WordSentencesShowType::none},
    };
    for (const auto &c : kinds) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(WordLearningLoader::resolveSentencesTypeShow(wordOf(c.json)), c.kind);
    }

    // Expected back just for a refusal without a message. A refusal's own message goes first, and
    // an exception that is no ResponseError gets a fixed text instead of this one.
    const QString fallback = QStringLiteral("获取单词详情失败");
    const struct
    {
        const char *name;
        // Held as exception_ptr, the form errorMessage() takes, so the errors can stand in a table
        // without being thrown. The text "boom" must not appear in the result.
        std::exception_ptr error;
        QString text;
    } errors[] = {
        {"a refusal without a message", std::make_exception_ptr(core::ResponseError(core::ResponseBase{500, {}})),
         fallback},
        {"a refusal with a message",
         std::make_exception_ptr(core::ResponseError(core::ResponseBase{500, QStringLiteral("单词已下架")})),
         QStringLiteral("单词已下架")},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")), QStringLiteral("加载失败")},
    };
    for (const auto &c : errors) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WordLearningLoader::errorMessage(c.error, fallback), c.text);
    }
}

} // namespace
} // namespace movra::features::wordbook
