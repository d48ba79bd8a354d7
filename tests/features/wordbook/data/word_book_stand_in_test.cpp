// The repository against the in-process stand-in: signed calls, the sample
// data read into beans, and the wordbook state that follows earlier writes.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "shared/ai/service_errors.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <functional>

namespace movra::features::wordbook {
namespace {

using test::await;

class TokenCredentials : public core::ApiCredentials
{
public:
    explicit TokenCredentials(QString token) : token_(std::move(token)) {}
    QString token() const override { return token_; }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    // Completes at once and leaves token_ as it is, so token() returns the same value after a
    // clear. The co_return is what makes this body a coroutine that yields a finished task.
    QCoro::Task<void> clearCredentials() override { co_return; }

private:
    QString token_;
};

// GoogleTest builds a new fixture object for each TEST_F, and the server is a member of it. The
// exact counts below, such as two collected words or a shelf of two books, rely on starting from a
// server that no other test has written to.
class WordBookStandInTest : public ::testing::Test
{
protected:
    WordBookStandInTest()
    {
        // The server member is already constructed when this body runs. It has to be started here
        // because clientFor() and the tests read its base URL and port afterwards.
        server.start();
    }
    // Runs after the test body has ended, so the repositories and clients declared there are
    // already destroyed when the server stops, and the server object itself is destroyed after
    // this.
    ~WordBookStandInTest() override { server.stop(); }

    // Builds a separate client on each call, all aimed at this fixture's one server. Two
    // repositories made with different tokens therefore share a server but not an account, which
    // is how the tests check that one account's writes stay invisible to another.
    std::shared_ptr<platform::HttpClient> clientFor(const QString &token)
    {
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<TokenCredentials>(token);
        // The lambda is a coroutine and captures nothing on purpose worth keeping: captures would
        // live in the closure object, not in the coroutine frame, and could be gone when the task
        // resumes. Keep values local to the body if this grows.
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        return core::ApiHttpClients::makeApiClient(std::move(config));
    }

    // The id of a word of a unit, from the unit's tab strip.
    qint64 wordIdOf(WordBookRepository &repository, qint64 courseId, const QString &name)
    {
        // Asks for the tab strip of one unit of book 101, so courseId must be a unit of that book,
        // for example 1015 for "apple" or 1014 for "cat" and "dog".
        const auto tabs = await(repository.getBookCourseWordsDetailTopListAndIndex(1, 101, 0, 0, courseId, 0));
        // value_or() returns a temporary list, which the range-for keeps alive for the whole loop.
        // A missing list becomes an empty one and ends in the failure below instead of throwing.
        for (const WordTabBean &tab : tabs.data.topList.value_or(std::vector<WordTabBean>{})) {
            // The comparison is exact and case-sensitive, and the first match wins. A matching tab
            // without an id yields 0, the same value as a word that was not found.
            if (tab.wordName == name)
                return tab.wordsBasicId.value_or(0);
        }
        // ASSERT_* macros cannot be used in a function that returns a value, so this records a
        // failure and carries on. The caller then continues with id 0, and later failures in the
        // same test may only be consequences of this one.
        ADD_FAILURE() << "no word " << name.toStdString();
        return 0;
    }

    // Both directories come from the build as macros: one holds the sample answers, the other the
    // generated sound files. The default initializer runs before the constructor body, which then
    // starts the server.
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
};

// Reads one answer from several groups of endpoints and checks fields deep inside the beans, so a
// renamed or wrongly typed field shows up here. The single write, addLearnWord, comes late so the
// earlier reads see an untouched account.
TEST_F(WordBookStandInTest, EachFamilyReadsItsSampleAnswer)
{
    WordBookRepository repository(clientFor(QStringLiteral("token-lily")));

    const auto catalogue = await(repository.getBookStageDataList());
    // A reference into catalogue, which is why the answer is kept in a named variable: taken
    // straight from the await expression, it would dangle. value() throws when the list is
    // missing, which fails the test.
    const auto &stages = catalogue.data.bookStageResultList.value();
    // An ASSERT rather than an EXPECT, because stages[4] is indexed below without a bounds check.
    ASSERT_EQ(stages.size(), 5u);
    EXPECT_EQ(stages[0].name, QStringLiteral("三年级"));
    EXPECT_EQ(stages[4].name, QStringLiteral("我的教材"));
    const TextbookEnglishBean &first = stages[0].bookTypeList->front().bookList->front();
    EXPECT_EQ(first.bookName, QStringLiteral("三年级上册"));
    EXPECT_GT(first.wordsNum.value_or(0), 50);
    // No book has been chosen by this account yet, so the current textbook is absent. It appears
    // after userBookAddChoice, as MarksAndStudyRecordsAreReadBack shows.
    EXPECT_FALSE(catalogue.data.textbookEnglish);

    const auto units = await(repository.getBookCourseList(101));
    ASSERT_FALSE(units.data.empty());
    EXPECT_EQ(units.data.front().courseName, QStringLiteral("Unit 1 Hello!"));

    const qint64 apple = wordIdOf(repository, 1015, QStringLiteral("apple"));
    const auto detail = await(repository.getBookCourseWordsDetail(101, apple, 0, 1015));
    ASSERT_EQ(detail.data.data->size(), 5u);
    // The detail answer is a list of five words with the requested one somewhere inside, and
    // wordIndex gives its position. A negative index would turn into a huge size_t in the cast,
    // and at() would throw instead of reading out of bounds.
    const auto &shown = detail.data.data->at(static_cast<std::size_t>(detail.data.wordIndex.value()));
    EXPECT_EQ(shown.autoId, apple);
    EXPECT_EQ(shown.wordName, QStringLiteral("apple"));
    EXPECT_EQ(shown.wordBookTranslateList, QStringList{QStringLiteral("n. 苹果")});

    const auto exam = await(repository.getBookWordExamListByPage(101, 0, 0, 10, 0, 0));
    ASSERT_EQ(exam.data.bookWordExamListDtoList->size(), 10u);
    const BookWordExamListBean &top = exam.data.bookWordExamListDtoList->front();
    // Counts the entries of the bean written back to JSON, so a field added to or dropped from
    // toJson() changes this number.
    EXPECT_EQ(top.toJson().size(), 11u);
    EXPECT_FALSE(top.enLetterSplitDataList->empty());
    // The page above holds exactly ten entries while the total is above ten, so wordsTotal
    // describes the whole list and not the page.
    EXPECT_GT(exam.data.wordsTotal.value_or(0), 10);

    EXPECT_EQ(await(repository.getReviewType(1)).data, 1);
    // Gives the account one learned word before today's review is read on the next line.
    await(repository.addLearnWord({apple}));
    EXPECT_EQ(await(repository.getTodayHomeReview(101)).data.dayTab, 1);

    // The sound addresses point at the stand-in's generated files.
    const QString voice = shown.wordVoiceEn.value_or(QString());
    // The path is appended without a slash of its own, so the check relies on baseUrl() ending in
    // one.
    EXPECT_TRUE(voice.startsWith(QString::fromStdString(server.baseUrl()) + QStringLiteral("static/audio/word_apple")));
    // A client made without ApiClientConfig, so the sound is fetched with no credentials or device
    // info, as an ordinary download.
    platform::HttpClient plain;
    const auto sound = await(plain.get(voice));
    EXPECT_EQ(sound.statusCode, 200);
    // A lower bound on the size tells a real sound file from an empty or very short body; the
    // exact length depends on the generated file.
    EXPECT_GT(sound.body.size(), 1000);
}

// The steps build on each other: later numbers are the sum of the earlier writes, so adding or
// moving a write changes the expected counts. Tom's repository makes no writes and serves as the
// comparison.
TEST_F(WordBookStandInTest, MarksAndStudyRecordsAreReadBack)
{
    WordBookRepository lily(clientFor(QStringLiteral("token-lily")));
    WordBookRepository tom(clientFor(QStringLiteral("token-tom")));
    const qint64 cat = wordIdOf(lily, 1014, QStringLiteral("cat"));
    const qint64 dog = wordIdOf(lily, 1014, QStringLiteral("dog"));

    await(lily.addCollectWord(cat));
    await(lily.addCollectWord(dog));
    // Mastering does not remove a word from the collected list. The dog entry stays and reports
    // masterStatus 1, while the cat entry keeps 0.
    await(lily.masterWordBasic(dog));
    const auto collected = await(lily.getCollectWordsListV2(0, 0));
    ASSERT_EQ(collected.data.collectWordBeans->size(), 2u);
    EXPECT_EQ(collected.data.totalSize, 2);
    // The list keeps the order of collecting: cat was added first, so it is at index 0 and dog at
    // index 1.
    EXPECT_EQ(collected.data.collectWordBeans->at(0).wordName, QStringLiteral("cat"));
    EXPECT_EQ(collected.data.collectWordBeans->at(0).masterStatus, 0);
    EXPECT_EQ(collected.data.collectWordBeans->at(1).masterStatus, 1);
    // The next page starts after the last word shown.
    const qint64 cursor = collected.data.collectWordBeans->back().collectId.value();
    EXPECT_TRUE(await(lily.getCollectWordsListV2(cursor, 0)).data.collectWordBeans->empty());
    EXPECT_TRUE(await(tom.getCollectWordsListV2(0, 0)).data.collectWordBeans->empty());

    await(lily.cancelCollectWord(cat));
    EXPECT_EQ(await(lily.getCollectWordsListV2(0, 0)).data.totalSize, 1);

    // The counts read next come from three places: studyNum 2 from cat and dog learned here,
    // masterNum 1 from dog mastered earlier, and planStudyNum 1 from cat added to plan 1 on the
    // next line.
    await(lily.addLearnWord({cat, dog}));
    await(lily.addBookPlanIdList(101, 1, {cat}));
    const auto home = await(lily.getHomeBookInfo(101, 1)).data;
    EXPECT_EQ(home.studyNum, 2);
    EXPECT_EQ(home.masterNum, 1);
    EXPECT_EQ(home.planStudyNum, 1);
    EXPECT_EQ(await(tom.getHomeBookInfo(101, 1)).data.studyNum, 0);

    await(lily.addUserWrongWord({dog}));
    const auto wrong = await(lily.loadUserWrongWordList(0, 0));
    ASSERT_EQ(wrong.data.wrongWordBeans->size(), 1u);
    EXPECT_EQ(wrong.data.wrongWordBeans->front().wordsBasicId, dog);

    // Clearing resets more than the learned words: the mastered count from masterWordBasic and the
    // plan count from addBookPlanIdList drop to 0 as well.
    await(lily.clearLearningRecord(101, 1));
    const auto cleared = await(lily.getHomeBookInfo(101, 1)).data;
    EXPECT_EQ(cleared.studyNum, 0);
    EXPECT_EQ(cleared.masterNum, 0);
    EXPECT_EQ(cleared.planStudyNum, 0);

    // One choice is visible in two places: as the catalogue's current textbook and as the first
    // entry of the book history.
    await(lily.userBookAddChoice(102));
    EXPECT_EQ(await(lily.getBookStageDataList()).data.textbookEnglish->autoId, 102);
    EXPECT_EQ(await(lily.loadUserHistoryBook(1)).data.front().autoId, 102);
}

TEST_F(WordBookStandInTest, SeededSavedWordsBelongToTheirTokenAlone)
{
    WordBookRepository seeded(clientFor(QStringLiteral("token-seeded")));
    WordBookRepository other(clientFor(QStringLiteral("token-other")));
    httplib::Client control("127.0.0.1", server.port());
    const auto answer = control.Post("/__stand_in/saved-words", R"({"token": "token-seeded", "count": 25, "mastered": 5})",
                                     "application/json");
    // The result converts to false when no response arrived at all. It must be checked before
    // answer-> is used.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(platform::Json::parse(answer->body).at("saved"), 25);
    // The token is required: without it the call is refused with 400, so seeded words can't end up
    // in an account nobody named.
    EXPECT_EQ(control.Post("/__stand_in/saved-words", R"({"count": 3})", "application/json")->status, 400);

    const auto collected = await(seeded.getCollectWordsListV2(0, 0)).data;
    // totalSize counts the whole list, 25, while one answer carries a page of 10 of them.
    EXPECT_EQ(collected.totalSize, 25);
    EXPECT_EQ(collected.collectWordBeans->size(), 10u); // a page
    // The seeding fills the collected and the wrong-word list together. Filter 3 leaves the 5
    // mastered of 25 collected words; filter 4, used on the wrong-word list below, leaves the
    // other 25 - 5 = 20.
    EXPECT_EQ(await(seeded.getCollectWordsListV2(0, 3)).data.totalSize, 5);
    EXPECT_EQ(await(seeded.loadUserWrongWordList(0, 4)).data.totalSize, 20);
    EXPECT_EQ(await(other.getCollectWordsListV2(0, 0)).data.totalSize, 0);
    EXPECT_EQ(await(other.loadUserWrongWordList(0, 0)).data.totalSize, 0);
}

TEST_F(WordBookStandInTest, UnitStudyListsTheUnitsAndFiltersTheirWords)
{
    WordBookRepository repository(clientFor(QStringLiteral("token-lily")));
    // One answer carries both the units of the book and the first page of words for the requested
    // unit, so the two halves are checked separately.
    const auto init = await(repository.getBookCourseIndexInitData(101, 1012)).data;
    const auto units = init.bookCourseDtoList.value();
    ASSERT_GT(units.size(), 1u);
    EXPECT_EQ(units.front().courseId, 1011);
    // Tests that the optional is absent, not that it is zero. Code walking the unit list must
    // check courseId before reading its value.
    EXPECT_FALSE(units.back().courseId) << "the last unit has no courseId";
    const auto first = init.bookCourseWordsListPageDto.value();
    EXPECT_EQ(first.wordsTotal, 18);
    ASSERT_FALSE(first.bookCourseWordsListDtoList->empty());
    const BookCourseWordsListBean word = first.bookCourseWordsListDtoList->front();
    EXPECT_TRUE(word.autoId);
    // A list entry has two ids. wordsBasicId names the word itself and matches the id in the tab
    // strip; autoId serves as the paging cursor further down. They are not interchangeable.
    EXPECT_EQ(word.wordsBasicId, wordIdOf(repository, 1012, word.wordName.value_or(QString())));
    // A unit not listed shows the first unit.
    EXPECT_EQ(await(repository.getBookCourseIndexInitData(101, 99)).data.bookCourseWordsListPageDto->wordsTotal, 18);

    // Collected (5) lists the collected word only; not learned (1) every word.
    await(repository.addCollectWord(word.wordsBasicId.value()));
    const auto collected = await(repository.getBookCourseWordsListByPage(101, 1012, 20, 0, 5)).data;
    ASSERT_EQ(collected.bookCourseWordsListDtoList->size(), 1u);
    EXPECT_EQ(collected.bookCourseWordsListDtoList->front().collectStatus, 1);
    // Still 18, including the word just collected: collecting a word does not count as learning
    // it.
    EXPECT_EQ(await(repository.getBookCourseWordsListByPage(101, 1012, 20, 0, 1)).data.wordsTotal, 18);

    // A unit of 21 words: a page of 20, then the last word from its cursor.
    const auto page = await(repository.getBookCourseWordsListByPage(101, 1017, 20, 0, 0)).data;
    ASSERT_EQ(page.bookCourseWordsListDtoList->size(), 20u);
    EXPECT_EQ(page.wordsTotal, 21);
    // This list continues from autoId, unlike the collected list, which continues from collectId.
    // With 21 words and a page of 20, exactly 21 - 20 = 1 is left.
    const qint64 cursor = page.bookCourseWordsListDtoList->back().autoId.value();
    const auto rest = await(repository.getBookCourseWordsListByPage(101, 1017, 20, cursor, 0)).data;
    ASSERT_EQ(rest.bookCourseWordsListDtoList->size(), 1u);
    EXPECT_EQ(rest.bookCourseWordsListDtoList->front().wordName.value_or(QString()), QStringLiteral("wear"));
    // The total stays at 21 on the second page, so it does not shrink as the cursor moves on.
    EXPECT_EQ(rest.wordsTotal, 21);
}

// A broad check that the operations in the table get an answer the repository can read. Most cases
// check nothing beyond not throwing; a few also check a size or a flag. A new repository operation
// needs one line in the table.
TEST_F(WordBookStandInTest, EveryOperationIsServed)
{
    WordBookRepository r(clientFor(QStringLiteral("token-lily")));
    const qint64 apple = wordIdOf(r, 1015, QStringLiteral("apple"));
    // Words in every list the details and tab strips look in.
    await(r.userBookAddChoice(101));
    await(r.addLearnWord({apple}));
    await(r.addBookPlanIdList(101, 1, {apple}));
    await(r.addCollectWord(apple));
    await(r.masterWordBasic(apple));
    await(r.addUserWrongWord({apple}));

    // The lambdas capture r and apple by reference, which is sound because the table is used and
    // destroyed inside this test body.
    const struct
    {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        {"home", [&] { await(r.getHomeBookInfo(101, 1)); }},
        {"plan home", [&] { await(r.homeTodayBookInfo(101, 1)); }},
        {"plan home review", [&] { await(r.getTodayBookPlanReview(101, 1)); }},
        {"unit training", [&] { await(r.getHomeUnitTrainingInfo(101, 1)); }},
        {"have unit", [&] { EXPECT_TRUE(await(r.getBookHaveUnit(101)).data.showsCourseStudy()); }},
        {"self book section", [&] { await(r.getSelfTextBookBookHaveUnit()); }},
        {"disclaimer", [&] { await(r.getBookDisclaimerData()); }},
        {"user detail", [&] { await(r.getUserDetail()); }},
        {"plan catalogue", [&] { await(r.getBookPlanStageDataList()); }},
        {"plan choice", [&] { await(r.userBookPlanUnitAddChoice(101, 1)); }},
        {"history progress", [&] { EXPECT_EQ(await(r.loadUserHistoryBookProgress(1)).data.size(), 10u); }},
        {"self textbooks", [&] { await(r.selectHomeBookList()); }},
        {"course index", [&] { await(r.getBookCourseIndexInitData(101)); }},
        {"unit info", [&] { EXPECT_EQ(await(r.getBookUnitInfo(101)).data.unitList->size(), 7u); }},
        {"self unit info", [&] { await(r.getSelfBookUnitInfo(9001)); }},
        {"top tabs", [&] { await(r.getTopTabList(101)); }},
        {"rename", [&] { await(r.editBookBasic(9001, QStringLiteral("我的单词本"))); }},
        {"collect detail", [&] { await(r.userCollectWordDetail(apple, 0)); }},
        {"self book detail", [&] { await(r.getSelfBookUnitWordsListDetail(9001, apple, 5, 1015)); }},
        {"study detail", [&] { await(r.getUserStudyWordDetail(apple, 0)); }},
        {"master detail", [&] { await(r.getUserMasterWordDetail(apple, 0)); }},
        {"study record detail", [&] { await(r.getBookStudyWordsDetail(101, apple, 0)); }},
        {"exam detail", [&] { await(r.getBookWordExamDetail(101, 0, 0, apple, 0)); }},
        {"wrong detail", [&] { await(r.getUserWrongWordDetail(apple, 0)); }},
        {"plan review detail", [&] { await(r.getUserPlanReviewWordDetail(101, 1, apple, 1)); }},
        {"plan detail", [&] { await(r.getBookPlanDetailWordList(101, apple, 1)); }},
        {"scene detail", [&] { await(r.sceneBookWordDetail(7, wordIdOf(r, 1014, QStringLiteral("cat")))); }},
        {"single word", [&] { await(r.wordsSearchDetail(apple)); }},
        {"collect tabs", [&] { EXPECT_EQ(await(r.getUserCollectWordDetailTopList(0)).data.size(), 1u); }},
        {"self book tabs", [&] { await(r.getUserSelfBookUnitWordList(9001, 1015)); }},
        {"study tabs", [&] { await(r.getUserStudyWordDetailTopList()); }},
        {"master tabs", [&] { await(r.getUserMasterWordDetailTopList()); }},
        {"study record tabs", [&] { await(r.getBookStudyWordsDetailTopList(101, 0)); }},
        {"exam tabs", [&] { await(r.getBookWordExamDetailTopList(101, 0, 0, 0)); }},
        {"wrong tabs", [&] { await(r.getUserWrongWordDetailTopList(0)); }},
        {"plan review tabs", [&] { await(r.getUserPlanReviewDetailTopList(101, 1, 1)); }},
        {"plan tabs", [&] { await(r.getBookPlanDetailTopWordListV2(101, apple, 1)); }},
        {"unit word page", [&] { await(r.getBookCourseWordsListByPage(101, 1015, 20, 0, 0)); }},
        {"study word page", [&] { await(r.getBookStudyWordsListByPage(101, 1, 0)); }},
        {"course words", [&] { EXPECT_FALSE(await(r.getWordsListByCourseId(1015)).data.empty()); }},
        {"search", [&] { await(r.wordsSearchList(QStringLiteral("app"))); }},
        {"dictionary", [&] { await(r.wordDictionaryDetail(apple)); }},
        {"exam more", [&] { await(r.getWordDictionaryExamMore(apple, QStringLiteral("1"))); }},
        {"phonics in book", [&] { await(r.detailBookWordList(101, 1, QStringLiteral("ap"), 1, QString())); }},
        {"phonics outside", [&] { await(r.detailNotBookWordList(101, 1, QStringLiteral("ap"), 1, QString())); }},
        {"page meanings", [&] { await(r.getBookPageWordsMeaning(QStringLiteral("apple,pear"))); }},
        {"listening practice", [&] { await(r.getUserSelfListeningPractice(QStringLiteral("apple pear"))); }},
        {"unmaster", [&] { await(r.cancelMasterWordBasic(apple)); }},
        {"unwrong", [&] { await(r.cancelUserWrongWord(apple)); }},
        {"batch deletion", [&] { await(r.userWordBatchDeletion({apple}, 0, 1)); }},
        {"review days", [&] { await(r.getReviewDateList(101)); }},
        {"review page", [&] { await(r.getReviewList(101, 1, 0)); }},
        {"review words", [&] { await(r.loadUserReviewWords(101, 1, 1)); }},
        {"review words study", [&] { await(r.userReviewWordsStudy(101, 1, {apple}, 1)); }},
        {"review fast list", [&] { EXPECT_EQ(await(r.userReviewFastListById(101, 1, {apple}, 1)).data.size(), 1u); }},
        {"review detail", [&] { await(r.userReviewWordDetail(101, std::nullopt, 5, 1, apple)); }},
        {"review tabs", [&] { await(r.userReviewDetailTopList(101, 1)); }},
        {"plan review words", [&] { await(r.loadUserPlanReviewWords(101, 1, 0, 1)); }},
        {"plan review words study", [&] { await(r.userPlanReviewWordsStudy(101, 1, {apple}, 1)); }},
        {"plan review fast list", [&] { await(r.userPlanReviewFastListById(101, 1, {apple}, 1)); }},
        {"plan review pages' detail", [&] { await(r.userPlanReviewWordDetail(101, 1, 1, apple)); }},
        {"reviewed", [&] { await(r.addReviewedWord({apple}, 1)); }},
        {"plan reviewed", [&] { await(r.addPlanReviewedWord(101, 1, 1, {apple})); }},
    };
    // The cases run from top to bottom against one account, so order matters. "collect tabs"
    // expects one entry because apple alone was collected, and the details of apple's lists come
    // before the cases that unmark or delete it.
    for (const auto &c : cases) {
        // Adds the case name to each failure reported within this iteration, including those from
        // the checks inside the lambdas.
        SCOPED_TRACE(c.name);
        // A non-fatal check, so one operation that throws does not hide the results of the cases
        // after it.
        EXPECT_NO_THROW(c.call());
    }
}

// Follows two accounts' shelves through creating, renaming, reordering and deleting. Lists are
// fetched again after a change because the vectors here are copies and do not follow the server.
TEST_F(WordBookStandInTest, CustomWordbooksKeepTheirState)
{
    WordBookRepository lily(clientFor(QStringLiteral("token-lily")));
    WordBookRepository tom(clientFor(QStringLiteral("token-tom")));

    // Each shelf starts with a book of 105 words in four units and an empty book.
    const auto seeded = await(tom.selfWordBookData()).data.dataList.value();
    ASSERT_EQ(seeded.size(), 2u);
    EXPECT_EQ(seeded[0].wordsNum, 105);
    EXPECT_EQ(await(tom.getSelfBookUnitList(seeded[0].bookId.value())).data.unitList->size(), 4u);
    EXPECT_EQ(seeded[1].wordsNum, 0);

    // Created by a GET, as the server has it.
    await(lily.addSelfBook(QStringLiteral("水果 & 动物")));
    await(lily.addSelfBook(QStringLiteral("第二本")));
    auto books = await(lily.handleSelfBookList()).data.dataList.value();
    // The two seeded books plus the two just created, with new books added at the end, at indexes
    // 2 and 3.
    ASSERT_EQ(books.size(), 4u);
    // The space, the ampersand and the Chinese characters must survive the request unchanged; an
    // unescaped ampersand in a query would cut the name short.
    EXPECT_EQ(books[2].bookName, QStringLiteral("水果 & 动物"));
    // The ids are taken before the shelf is reordered, because the positions below no longer
    // match.
    const qint64 fruit = books[2].bookId.value();
    const qint64 second = books[3].bookId.value();
    EXPECT_EQ(await(tom.selfWordBookData()).data.dataList->size(), 2u) << "shelves are per account";

    await(lily.updateSelfBook(QStringLiteral("水果"), fruit));
    await(lily.topUserSelfWordsBook(second));
    books = await(lily.selfWordBookData()).data.dataList.value();
    // Topping moves the second book from index 3 to 0 and pushes the others down one, so the fruit
    // book goes from 2 to 3.
    EXPECT_EQ(books[0].bookId, second);
    EXPECT_EQ(books[3].bookName, QStringLiteral("水果"));

    await(lily.addSelfBookUnit(fruit, QStringLiteral("U1")));
    const qint64 unit = await(lily.getSelfBookUnitList(fruit)).data.unitList->front().courseId.value();
    // Four words and a trailing newline are sent. "apple" and " banana " are added, the latter
    // trimmed; "Apple" counts as already there, since case is ignored, and is reported as typed;
    // "qwertyuiop" is not found. That makes 2 + 1 + 1 = 4, so the empty last line counts nowhere.
    const auto added = await(lily.addSelfBookWords(fruit, unit, QStringLiteral("apple\n banana \nApple\nqwertyuiop\n"))).data;
    EXPECT_EQ(added.successNum, 2);
    EXPECT_EQ(added.haveNum, 1);
    EXPECT_EQ(added.haveWordsList, QStringList{QStringLiteral("Apple")});
    EXPECT_EQ(added.notFindNum, 1);
    EXPECT_EQ(added.notFindWordsList, QStringList{QStringLiteral("qwertyuiop")});

    // Paged by the last word shown.
    const auto first = await(lily.getSelfUnitBookWords(fruit, unit, 0, 1)).data;
    ASSERT_EQ(first.wordsListData->size(), 1u);
    EXPECT_EQ(first.wordsListData->front().wordName, QStringLiteral("apple"));
    EXPECT_TRUE(first.hasNextPage());
    // Here the cursor is the word's own id. A page of one word leaves banana for the next page,
    // and wordsNum stays 2 because it counts the unit, not the page.
    const qint64 apple = first.wordsListData->front().wordsBasicId.value();
    const auto rest = await(lily.getSelfUnitBookWords(fruit, unit, apple, 20)).data;
    EXPECT_EQ(rest.wordsListData->front().wordName, QStringLiteral("banana"));
    EXPECT_FALSE(rest.hasNextPage());
    EXPECT_EQ(rest.wordsNum, 2);

    // Positions start at 1: moving apple to 2 in a unit of two words puts banana first.
    await(lily.userSelfBookUnitWordsMove(fruit, unit, apple, 2));
    const auto moved = await(lily.userSelfBookExerciseList(fruit, unit)).data.wordsList.value();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].name, QStringLiteral("banana"));
    EXPECT_EQ(await(lily.userSelfUnitBookWalkmanList(fruit, unit)).data.size(), 2u);

    await(lily.handleRemoveSelfBookWords(fruit, unit, apple));
    EXPECT_EQ(await(lily.getSelfUnitBookWords(fruit, unit, 0, 20)).data.wordsNum, 1);
    const auto withUnit = await(lily.addSelfBookUnitAndWords(fruit, QStringLiteral("pear"), QStringLiteral("U2"))).data;
    EXPECT_EQ(withUnit.successNum, 1);
    auto units = await(lily.getSelfBookUnitList(fruit)).data.unitList.value();
    ASSERT_EQ(units.size(), 2u);
    // units is still the copy fetched before the move, so units[1] names U2 in both this call and
    // the rename after it. Fetching again in between would make units[1] the other unit.
    await(lily.userSelfBookUnitMove(fruit, units[1].courseId.value(), 1));
    await(lily.handleEditSelfBookUnit(fruit, units[1].courseId.value(), QStringLiteral("梨")));
    units = await(lily.getSelfBookUnitList(fruit)).data.unitList.value();
    EXPECT_EQ(units[0].courseName, QStringLiteral("梨"));
    // With an empty id list and a last argument of 1, the whole unit is emptied: pear was its one
    // word, and the count drops to 0.
    await(lily.userSelfWordBatchDeletion(fruit, units[0].courseId.value(), {}, 1));
    EXPECT_EQ(await(lily.getSelfUnitBookWords(fruit, units[0].courseId.value(), 0, 20)).data.wordsNum, 0);
    await(lily.deleteUserSelfBookUnitById(fruit, units[0].courseId.value(), QStringLiteral("梨")));
    await(lily.handleEditSelfBookBasic(fruit, std::nullopt, QStringLiteral("https://img/c.png")));
    EXPECT_EQ(await(lily.getSelfBookUnitList(fruit)).data.bookCover, QStringLiteral("https://img/c.png"));

    await(lily.getDeleteUserSelfBookById(second));
    EXPECT_EQ(await(lily.handleSelfBookList()).data.dataList->size(), 3u);
    // A deleted book is refused with an error, not answered with an empty unit list.
    EXPECT_THROW(await(lily.getSelfBookUnitList(second)), core::ResponseError);
}

// The marks are chosen so that the sources differ in size: apple is collected, pear is wrong, and
// both are learned. The collected and wrong lists therefore answer with 1 word and the study lists
// with 2.
TEST_F(WordBookStandInTest, ExerciseListsAnswerWithTheSourcesWords)
{
    WordBookRepository r(clientFor(QStringLiteral("token-lily")));
    const qint64 apple = wordIdOf(r, 1015, QStringLiteral("apple"));
    const qint64 pear = wordIdOf(r, 1015, QStringLiteral("pear"));
    await(r.addCollectWord(apple));
    await(r.addUserWrongWord({pear}));
    await(r.addLearnWord({apple, pear}));

    const auto unitWords = await(r.getBookCourseWordExerciseList(101, 1015, 0)).data.wordsList.value();
    EXPECT_GT(unitWords.size(), 2u);
    EXPECT_EQ(await(r.userCollectWordExerciseList(0)).data.wordsList->size(), 1u);
    EXPECT_EQ(await(r.selectWordsWalkmanList({pear, apple}, 1)).data.size(), 2u);
    EXPECT_EQ(await(r.userStudyWordsWalkmanSequenceList(1, 0)).data.size(), 2u);
    EXPECT_TRUE(await(r.sceneBookWordsWalkmanList(7)).data.front().wordName.has_value());
    EXPECT_FALSE(await(r.getBookCourseWordsCrush(101, 1015, {apple}, 0)).data.wordsCrushName.value().empty());
    EXPECT_EQ(await(r.userWrongFastQuestionsList(0)).data.size(), 1u);
    EXPECT_EQ(await(r.userReviewFastQuestionsList(101, QStringLiteral("1"))).data.size(), 2u);

    const auto marks = await(r.selectWordsEndIdMap({apple, pear})).data;
    ASSERT_EQ(marks.size(), 2u);
    // The marks are keyed by word id, and at() throws if a requested word is missing from the map.
    // Apple is collected but not wrong; pear is wrong.
    EXPECT_EQ(marks.at(apple).collectStatus, 1);
    EXPECT_EQ(marks.at(apple).wrongStatus, 0);
    EXPECT_EQ(marks.at(pear).wrongStatus, 1);
    FastQuestionsEndParams master;
    master.selectType = 16;
    // Must come before the request on the next line, whose single entry is the word mastered here.
    await(r.masterWordBasic(apple));
    EXPECT_EQ(await(r.fetchFastQuestionsEndIdMap(master)).data.size(), 1u);
    EXPECT_EQ(await(r.completeTaskDaily()).code, 200);
}

TEST_F(WordBookStandInTest, OcrTokensUploadsAndTexts)
{
    WordBookRepository r(clientFor(QStringLiteral("token-lily")));
    const OcrAiTokenBean token = await(r.getHuoShanOcrTempAIBotToken(QStringLiteral("bot-words"))).data;
    EXPECT_TRUE(token.clientSends());
    EXPECT_FALSE(token.token.value_or(QString()).isEmpty());
    // The stand-in's own address: loopback, accepted only where allowed.
    EXPECT_EQ(token.visionAddress({.allowLoopback = true}).host(), QStringLiteral("127.0.0.1"));
    // The same token is refused when loopback is not allowed, so the decision depends on the
    // option passed in and not on the token alone.
    EXPECT_THROW(token.visionAddress({.allowLoopback = false}), shared::StateError);
    const DictationOcrTokenBean dictation = await(r.getHuoShanOcrTempAIBotTokenDictation()).data;
    EXPECT_TRUE(dictation.clientSends());
    EXPECT_EQ(dictation.botId, WordBookRepository::dictationBotId());
    EXPECT_EQ(dictation.visionAddress({.allowLoopback = true}).path(), QStringLiteral("/outside/vision/chat/completions"));

    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("words.jpg"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x7f'));
    // Closing writes the buffered bytes to disk, so the upload reads the complete 4096 bytes. The
    // directory object must outlive the uploads, as it deletes its contents when destroyed.
    file.close();
    // Drops the token requests recorded so far, so that the upload is the single call examined
    // below.
    server.clearCalls();
    EXPECT_EQ(await(r.ocrBookPage(photo)).data.split(QLatin1Char('\n')).size(), 3);
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].signOk);
    EXPECT_FALSE(await(r.ocrTextBookPage(photo)).data.isEmpty());
    EXPECT_EQ(await(r.getocrBookPageText(QStringLiteral("apple, pear"))).data, QStringLiteral("apple\npear"));
    EXPECT_FALSE(await(r.getOcrTextBookPageText(QStringLiteral("Unit 1"))).data.isEmpty());
    EXPECT_FALSE(await(r.addTextBookShare(9001)).data.isEmpty());
    EXPECT_EQ(await(r.searchTextBookByImg(QStringLiteral("https://img/p.jpg"))).data.bookList->size(), 3u);

    // Book 9001's units are 90011 to 90013, its pages 900111 on; the stand-in
    // refuses ids it does not hold.
    for (const auto &call : std::vector<std::function<void()>>{
             [&] { await(r.addUserSelfTextBookUnit(9001, QStringLiteral("U"))); },
             [&] { await(r.topSelfTextBookUnit(9001, 90012, 1)); },
             [&] { await(r.topSelfTextBookPage(900112, 90011, 2)); },
             [&] { await(r.updateSelfTextBookUnit(90011, QStringLiteral("U"), 1)); },
             [&] { await(r.delUserSelfTextBookUnitPage(90013)); },
             [&] { await(r.topSelfTextBook(9001)); }, [&] { await(r.deleteSelfTextBook(9001)); }})
        EXPECT_NO_THROW(call());
    // Unit 3 is not among the units of book 9001, so the server's refusal has to arrive as a
    // ResponseError.
    EXPECT_THROW(await(r.updateSelfTextBookUnit(3, QStringLiteral("U"), 1)), core::ResponseError);
}

// The evaluation gateway's second-endpoint route, which stays on the API
// server, with recordings spoken by espeak-ng and encoded by lame.
TEST(WordBookEvaluationStandInTest, WordsAndSentencesAreScored)
{
    // This test builds its own server in place of the fixture's because the rules must be in the
    // options before the server is constructed from them.
    tools::StandInOptions options{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR};
    for (const char *path : {"abilityEncryption/voiceEvaluationWordParams", "abilityEncryption/voiceEvaluationParams"})
        options.rules.push_back(tools::StandInRule::fromJson({{"path", path}, {"data", {{"clientSend", 2}}}}));
    tools::StandInServer server(std::move(options));
    server.start();
    core::ApiClientConfig config;
    config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
    config.credentials = std::make_shared<TokenCredentials>(QStringLiteral("token-lily"));
    config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
        co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
    };
    WordBookRepository r(core::ApiHttpClients::makeApiClient(std::move(config)));
    const QString audio = QStringLiteral(MOVRA_STAND_IN_AUDIO_DIR);

    // The form fields named wordBasicId of the calls since the last look.
    const auto sentWordIds = [&server] {
        std::vector<std::string> ids;
        for (const tools::ReceivedCall &call : server.calls()) {
            for (const auto &[name, value] : call.formFields) {
                if (name == "wordBasicId")
                    ids.push_back(value);
            }
        }
        // Forgetting the calls after each look keeps the word evaluation's fields out of the later
        // check on the sentence.
        server.clearCalls();
        return ids;
    };
    const auto word = await(r.evaluateWordAudio(audio + QStringLiteral("/apple.mp3"), QStringLiteral("apple"),
                                                QStringLiteral("1015001")));
    EXPECT_FALSE(word.data.score.value_or(QString()).isEmpty());
    const std::vector<std::string> wordIds = sentWordIds();
    // all_of is true for an empty range, so the check below would pass with no field sent at all
    // if this one were missing.
    ASSERT_FALSE(wordIds.empty());
    EXPECT_TRUE(std::all_of(wordIds.begin(), wordIds.end(), [](const std::string &id) { return id == "1015001"; }));

    const auto sentence = await(r.evaluateSentenceAudio(audio + QStringLiteral("/i_like_apples.mp3"),
                                                        QStringLiteral("I like apples.")));
    EXPECT_FALSE(sentence.data.score.value_or(QString()).isEmpty());
    // The sentence evaluation is given no word id, and the field must then be left out entirely.
    EXPECT_TRUE(sentWordIds().empty());
    server.stop();
}

TEST_F(WordBookStandInTest, TheWordSeriesFamiliesReadTheirSamples)
{
    WordBookRepository repository(clientFor(QStringLiteral("token-lily")));

    const auto config = await(repository.getWordsWritingConfig()).data;
    ASSERT_EQ(config.themeConfigList.value().size(), 4u);
    EXPECT_EQ(config.themeConfigList->front().themeName, QStringLiteral("校园生活"));
    EXPECT_TRUE(config.topImageUrlPhone.value().endsWith(QStringLiteral("/static/image/series_top_phone.png")));

    const auto list = await(repository.getWordsWritingList(1011, 2)).data;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].courseTestArticle, 1);
    EXPECT_EQ(list[0].autoId, 1011);

    const auto sample = await(repository.getCourseWordsWritingInfoById(1011)).data;
    EXPECT_EQ(sample.articleStatus, 1);
    EXPECT_EQ(sample.courseTestArticle, 1);
    const auto &sections = sample.article.value().section.value();
    ASSERT_EQ(sections.size(), 12u);
    EXPECT_EQ(sample.article->topic.value().size(), 5u);
    EXPECT_TRUE(sample.article->topic->front().answer->front().analysis.has_value());
    EXPECT_TRUE(sections[0].enVoice.value().endsWith(QStringLiteral("/static/audio/series_1.mp3")));
    for (const auto &section : sections) { // each sound made at build time
        // Takes the part after the last slash, for example "series_1.mp3" from an address ending
        // in "/static/audio/series_1.mp3", and looks for that file in the audio directory.
        const QString file = section.enVoice.value().section(u'/', -1);
        EXPECT_TRUE(QFile::exists(QStringLiteral(MOVRA_STAND_IN_AUDIO_DIR "/") + file)) << file.toStdString();
    }
    const auto &runs = sections[0].newEnList.value();
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const SectionSplitBean &run) {
        return run.change == 1 && run.changeColor && run.text == QStringLiteral("Hello");
    }));
    QString joined;
    for (const auto &run : runs)
        joined += run.text.value_or(QString());
    // The runs only divide the sentence for colouring. Joined in order they must give back the
    // English text exactly, spaces included.
    EXPECT_EQ(joined, sections[0].en);

    const auto unitWords = await(repository.getBookUnitWordWritingList(1, 1011, 0)).data;
    EXPECT_FALSE(unitWords.empty());
    const auto wrongWords = await(repository.userWrongWordWritingList()).data;
    // The samples include a word without a wordBasicId, so code that uses these lists must handle
    // a missing id.
    EXPECT_TRUE(std::any_of(wrongWords.begin(), wrongWords.end(),
                            [](const WordWritingBean &word) { return !word.wordBasicId; }));
    // The braced list is built completely before the loop starts, so all seven requests are made
    // first, and a failure in the body does not say which list was empty.
    for (const auto &words : {await(repository.getUserCollectWordWritingList()).data,
                              await(repository.userSelfUnitBookWordWritingList(1, 2)).data,
                              await(repository.userReviewWordWritingList(1, 3)).data,
                              await(repository.userBookPlanWordWritingList(1, 1)).data,
                              await(repository.userPlanReviewWordWritingList(1, 1, 3)).data,
                              await(repository.bookWordExamWordWritingList(1, 1, 2, 0)).data,
                              await(repository.userBookStudyWordWritingList(1, 0)).data})
        EXPECT_FALSE(words.empty());
}

TEST_F(WordBookStandInTest, AnOrderedArticleGoesFrom99To0To1AndIsDeleted)
{
    WordBookRepository repository(clientFor(QStringLiteral("token-lily")));
    const auto words = await(repository.userWrongWordWritingList()).data;
    ASSERT_GE(words.size(), 2u);
    const std::vector<qint64> chosen{words[0].wordBasicId.value(), words[1].wordBasicId.value()};

    EXPECT_EQ(await(repository.getWordsWritingInfo(std::nullopt, 9)).data.articleStatus, 99);
    await(repository.createWordsWriting(std::nullopt, 9, 2, 80, chosen));
    std::vector<qint64> statuses;
    WordWritingArticleBean last;
    // There is no wait between the polls, and the expected sequence 0, 0, 1, 1 is tied to the
    // number of reads. An extra getWordsWritingInfo call between ordering and this loop could
    // shift it.
    for (int poll = 0; poll < 4; ++poll) {
        last = await(repository.getWordsWritingInfo(std::nullopt, 9)).data;
        // A missing status becomes -1, which shows up in the comparison below instead of throwing
        // here.
        statuses.push_back(last.articleStatus.value_or(-1));
    }
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(statuses, (std::vector<qint64>{0, 0, 1, 1}));
    ASSERT_TRUE(last.article.has_value());
    EXPECT_EQ(last.showNameList, (QStringList{words[0].wordName.value(), words[1].wordName.value()}));
    EXPECT_EQ(last.article->wordIds, chosen);

    const qint64 writeId = last.writingId.value();
    EXPECT_EQ(await(repository.getWordsWritingInfoById(writeId)).data.article, last.article);
    const auto list = await(repository.getWordsWritingList(std::nullopt, 9)).data;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].autoId, writeId);
    EXPECT_EQ(list[0].themeDesc, QStringLiteral("家庭故事"));

    await(repository.deleteWordsWritingInfoById(writeId));
    EXPECT_TRUE(await(repository.getWordsWritingList(std::nullopt, 9)).data.empty());
    // Deleting the same article twice is an error, so a caller that repeats a delete must expect
    // ResponseError.
    EXPECT_THROW(await(repository.deleteWordsWritingInfoById(writeId)), core::ResponseError);
    // Another account has nothing ordered.
    WordBookRepository other(clientFor(QStringLiteral("token-other")));
    EXPECT_EQ(await(other.getWordsWritingInfo(std::nullopt, 9)).data.articleStatus, 99);
}

} // namespace
} // namespace movra::features::wordbook
