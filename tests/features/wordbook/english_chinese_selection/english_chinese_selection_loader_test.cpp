// The selection's option as stored, its loader's lists and failures, and
// the hand-over to the summary page.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_loader.h"

#include "tests/features/wordbook/english_chinese_selection/selection_test_api.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::english_chinese_selection {
namespace {

using test::Json;

// Each test works on its own preferences file in a temporary directory, with a loader whose
// repository talks to a scripted client. A test queues replies, builds a state, runs it through
// the loader and reads either the returned state or the request that was recorded.
class EnglishChineseSelectionLoaderTest : public ::testing::Test
{
protected:
    EnglishChineseSelectionLoaderTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    }
    // The destructor body runs before the members go, so the storage is reset while the directory
    // behind it still exists.
    ~EnglishChineseSelectionLoaderTest() override { core::AppStorage::resetForTests(); }

    EnglishChineseSelectionState load(EnglishChineseSelectionState state)
    {
        return movra::test::await(loader.initList(std::move(state)));
    }
    // A starting state for the given select type. The book id and words type are fixed values;
    // tests overwrite just the fields their case depends on.
    static EnglishChineseSelectionState stateOf(router::FastSelectType type)
    {
        EnglishChineseSelectionState state;
        state.params.selectType = type;
        state.params.bookId = 7;
        state.params.wordsType = 1;
        return state;
    }
    // Queues one successful answer with the words under data.wordsList. It has to be called before
    // the load that uses it, once per load.
    void reply(const Json &words) { scripted.api->replies.push_back(Json{{"code", 200}, {"data", {{"wordsList", words}}}}); }

    QTemporaryDir dir;
    movra::test::ScriptedClient scripted;
    // Built from scripted.client, so it must stay declared after scripted: members are initialised
    // in declaration order.
    EnglishChineseSelectionLoader loader{std::make_shared<WordBookRepository>(scripted.client)};
};

TEST_F(EnglishChineseSelectionLoaderTest, TheStoredOptionIsReadStrictlyAndDamageGivesTheDefault)
{
    // The row with nothing stored has to stay first, because the later rows leave their text in
    // the storage. Only a real boolean false switches the option off; the text "no", a bare array,
    // broken JSON and a missing key all give true.
    const struct
    {
        const char *stored; // nullptr: nothing stored
        bool wrong;
    } rows[] = {
        {nullptr, true},         {"", true},           {R"({"wrong":false})", false}, {R"({"wrong":true})", true},
        {R"({"wrong":"no"})", true}, {R"([false])", true}, {"not json", true},          {R"({})", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "(none)");
        if (row.stored)
            WordbookStudyStorage::setChineseSelectionOption(QString::fromUtf8(row.stored));
        EXPECT_EQ(EnglishChineseSelectionLoader::loadOption().wrong, row.wrong);
    }
    EnglishChineseSelectionLoader::saveOption(ChineseSelectionOption{}.copyWith(false));
    // Compares the exact text, so this fixes the stored format. It is the same text that the third
    // row above reads back as false.
    EXPECT_EQ(WordbookStudyStorage::chineseSelectionOption(), QStringLiteral(R"({"wrong":false})"));
}

TEST_F(EnglishChineseSelectionLoaderTest, TheStartWordAndTheFirstListAreKeptAcrossReloads)
{
    const Json words = Json::array({test::selectionWord(4, "ant"), test::selectionWord(5, "bee"),
                                    test::selectionWord(6, "cat")});
    // The start word is looked up by its id: 6 belongs to "cat", the third word, so the index is
    // 2. Id 9 is not in the list and 0 names no word, and both start at index 0.
    const struct
    {
        const char *name;
        qint64 wordsBasicId;
        int index;
    } rows[] = {{"the third word", 6, 2}, {"not in the list", 9, 0}, {"none", 0, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        reply(words);
        auto state = stateOf(router::FastSelectType::bookUnit);
        state.params.wordsBasicId = row.wordsBasicId;
        const auto loaded = load(state);
        EXPECT_EQ(loaded.currentIndex, row.index);
        EXPECT_FALSE(loaded.loading);
        EXPECT_FALSE(loaded.errorMessage);
        ASSERT_EQ(loaded.leftNavList.size(), 3u);
        EXPECT_EQ(loaded.leftNavList[1], (SpellLeftNavItem{QStringLiteral("bee"), 5}));
    }

    // A reload gives a new list but keeps the first one as originalList.
    auto state = stateOf(router::FastSelectType::bookUnit);
    reply(words);
    state = load(state);
    reply(Json::array({test::selectionWord(8, "dog")}));
    // The state returned by the first load goes in again; that is how the loader can know the
    // earlier list. Afterwards list holds just "dog" while originalList still holds the three
    // words.
    state = load(state);
    EXPECT_EQ(state.list.size(), 1u);
    ASSERT_EQ(state.originalList.size(), 3u);
    EXPECT_EQ(state.originalList[0].name, QStringLiteral("ant"));

    // No wordsList: no words, no error.
    scripted.api->replies.push_back(Json{{"code", 200}, {"data", Json::object()}});
    const auto empty = load(stateOf(router::FastSelectType::collect));
    EXPECT_TRUE(empty.list.empty());
    EXPECT_FALSE(empty.errorMessage);
}

TEST_F(EnglishChineseSelectionLoaderTest, HomeAsksForTheCheckedWords)
{
    // The checked ids stay in the storage between rows, so the row with nothing stored must come
    // first. In the second row "x" and "0" fall out and the order of the rest is kept, giving the
    // numbers 12 and 7.
    const struct
    {
        const char *name;
        std::optional<QStringList> checked;
        Json ids;
    } rows[] = {
        {"nothing stored", std::nullopt, Json::array()},
        {"texts that are not ids and zeros are dropped", QStringList{"12", "x", "0", "7"}, Json::array({12, 7})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.checked)
            WordbookStudyStorage::setCheckedWordIds(*row.checked);
        // An empty word list is enough here, since the test looks at the request and not at the
        // loaded state.
        reply(Json::array());
        auto state = stateOf(router::FastSelectType::bookUnit);
        state.params.navType = router::WordbookEntrySource::home;
        load(state);
        const auto body = scripted.last().jsonBody();
        ASSERT_TRUE(body);
        EXPECT_EQ(body->at("wordsBasicIdList"), row.ids);
        EXPECT_EQ(body->at("spellFlg"), 0);
        EXPECT_EQ(body->at("useOptions"), 1);
    }
}

TEST_F(EnglishChineseSelectionLoaderTest, FailuresBecomeTheLoadMessageAndKeepTheWords)
{
    // The state already holds one word, so the test can tell a failed load that keeps the list
    // from one that clears it.
    auto state = stateOf(router::FastSelectType::planReview);
    state.params.bookType = 1;
    state.list = {UserBookWordsStudyItemBean{}};
    for (const char *day : {"", "0"}) {
        SCOPED_TRACE(day);
        state.params.reviewDay = QString::fromLatin1(day);
        // Counted before the load and compared after it: a review day of "" or "0" must fail
        // before a request is sent. That is also why no reply is queued for these rows.
        const auto sent = scripted.api->requests.size();
        const auto failed = load(state);
        EXPECT_EQ(scripted.api->requests.size(), sent);
        EXPECT_FALSE(failed.loading);
        // A route format error tells the pupil nothing more.
        EXPECT_EQ(failed.errorMessage, QStringLiteral("加载失败"));
        EXPECT_EQ(failed.list.size(), 1u);
    }
    // Here the server itself refuses, and its message is appended to the general one after a
    // full-width colon. The review day failures above show the general text alone.
    scripted.api->replies.push_back(Json{{"code", 500}, {"msg", "服务繁忙"}});
    const auto refused = load(stateOf(router::FastSelectType::collect));
    EXPECT_EQ(refused.errorMessage, QStringLiteral("加载失败：服务繁忙"));
}

TEST_F(EnglishChineseSelectionLoaderTest, TheHandOverListsRightThenWrongIdsAndTheFirstList)
{
    EnglishChineseSelectionState state;
    // The ids come out as text, right ones first and then wrong ones: 3, 9, 5. Id 9 has no word in
    // list, so the ids are not filtered by the list.
    state.successList = {3, 9};
    state.errorList = {5};
    state.list = {UserBookWordsStudyItemBean::fromJson(test::selectionWord(3, "ant")),
                  UserBookWordsStudyItemBean::fromJson(test::selectionWord(5, "bee"))};
    EnglishChineseSelectionLoader::saveExerciseResult(state);
    EXPECT_EQ(WordbookStudyStorage::studyWordIds(), (QStringList{"3", "9", "5"}));
    Json handed = Json::parse(WordbookStudyStorage::studyWords().value_or(QString()).toStdString());
    // originalList is still empty at this point, so the words handed over are those of list.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].at("name"), "bee");

    // Once originalList is filled it takes precedence: one word is handed over although list still
    // has two. Reading it back must give an equal item, so the stored form loses nothing that the
    // comparison covers.
    state.originalList = {state.list[1]};
    EnglishChineseSelectionLoader::saveExerciseResult(state);
    handed = Json::parse(WordbookStudyStorage::studyWords().value_or(QString()).toStdString());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(UserBookWordsStudyItemBean::fromJson(handed[0]), state.list[1]);
}

} // namespace
} // namespace movra::features::wordbook::english_chinese_selection
