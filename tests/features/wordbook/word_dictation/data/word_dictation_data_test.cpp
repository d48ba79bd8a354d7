// The dictation's route record, its stored setting and its loader over the
// scripted client: spellFlg 0 on every source, the scene's own book, the
// checked words, the start word and the failures as the pupil reads them.

#include "features/wordbook/word_dictation/data/word_dictation_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/shared/scene_book.h"

#include "core/storage/app_storage.h"
#include "platform/router/route_uri.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_dictation {
namespace {

using platform::Json;
using router::FastSelectType;
using router::WordDictationParams;
using test::await;

// Turns bare query text into params along the route's own path: a dummy "/x?" is put in front,
// RouteUri splits the keys and decodes the values, and fromQuery reads the map. A RouteFormatError
// is not caught here, so the caller sees it.
WordDictationParams dictationParamsOf(const char *query)
{
    return WordDictationParams::fromQuery(
        platform::RouteUri::parse(QStringLiteral("/x?") + QString::fromUtf8(query)).queryParameters());
}

TEST(WordDictationParamsTest, QueryReadAndWritten)
{
    // Zero counts as missing: the row with bookId=0 is refused for bookId although its bookType is
    // good. A selectType that is a number but no known source, such as 5, gets a message of its
    // own, while text such as abc is reported like an absent key.
    const struct
    {
        const char *query;
        const char *error;
    } refused[] = {
        {"bookId=3", "缺少或无效的必传路由参数：selectType"},
        {"selectType=abc", "缺少或无效的必传路由参数：selectType"},
        {"selectType=5", "无效的刷词来源类型"},
        {"selectType=7&bookId=0&bookType=1", "缺少或无效的必传路由参数：bookId"},
        {"selectType=7&bookId=4", "缺少或无效的必传路由参数：bookType"},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.query);
        try {
            dictationParamsOf(row.query);
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "read";
        } catch (const router::RouteFormatError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(row.error));
        }
    }

    // Optional numbers are read leniently: wordsBasicId=x becomes 0 instead of an error, and
    // source 2 may come without a bookId, which then also reads as 0.
    const auto unit = dictationParamsOf("selectType=2&wordsBasicId=x&tabSelectIndex=2");
    EXPECT_EQ(unit.selectType, FastSelectType::bookUnit);
    EXPECT_EQ(unit.bookId, 0);
    EXPECT_EQ(unit.wordsBasicId, 0);
    EXPECT_EQ(unit.tabSelectIndex, 2);
    // Unknown and unreadable navType values fall back to modal; of the values tried here, 2 alone
    // means home.
    for (const char *nav : {"1", "3", "x"})
        EXPECT_EQ(dictationParamsOf((std::string("selectType=2&navType=") + nav).c_str()).navType,
                  router::WordbookEntrySource::modal) << nav;
    EXPECT_EQ(dictationParamsOf("selectType=2&navType=2").navType, router::WordbookEntrySource::home);
    EXPECT_EQ(dictationParamsOf("selectType=2&sequenceType=3").sequenceType, router::WordListSequence::shuffled);

    WordDictationParams four;
    four.bookId = 5;
    four.wordsType = 1;
    four.bookType = 2;
    // selectType was not set above, so the 2 in the text comes from the default, bookUnit. Fields
    // still at their defaults, such as reviewDay or navType, do not appear.
    EXPECT_EQ(four.toLocation(QStringLiteral("/d")), QStringLiteral("/d?selectType=2&bookId=5&wordsType=1&bookType=2"));
    WordDictationParams full = four;
    full.selfBookId = 88;
    full.reviewDay = QStringLiteral("3");
    full.wordsBasicId = 12;
    full.navType = router::WordbookEntrySource::home;
    full.sequenceType = router::WordListSequence::reverse;
    full.tabSelectIndex = 1;
    // The whole text is compared, so the order of the keys is fixed as well as their values. Enums
    // are written as their numbers: home and reverse both appear as 2 under their own keys.
    EXPECT_EQ(full.toLocation(QStringLiteral("/d")),
              QStringLiteral("/d?selectType=2&bookId=5&wordsType=1&bookType=2&selfBookId=88&reviewDay=3"
                             "&wordsBasicId=12&navType=2&sequenceType=2&tabSelectIndex=1"));
}

TEST(DictationFormTest, StoredTextReadStrictlyAndWrittenInOrder)
{
    const DictationForm defaults;
    // Pins the defaults in member order: syllable off, automatic on, interval 5, times 2. The rows
    // below lean on them.
    EXPECT_EQ(defaults, (DictationForm{false, true, 5, 2}));
    // An absent key keeps its default, so {"syllable":true} changes one field. A value of the
    // wrong kind discards the whole text instead: with interval "7" the result is plain defaults,
    // and the readable syllable:true is lost too. 5.0 is refused although it is whole, 1 does not
    // pass for a bool, and 99999999999 does not fit a 32-bit int.
    const struct
    {
        const char *stored;
        DictationForm form;
    } rows[] = {
        {"", defaults},
        {R"({"syllable":true})", {true, true, 5, 2}},
        {R"({"syllable":true,"automatic":false,"interval":60,"times":0})", {true, false, 60, 0}},
        {R"({"syllable":true,"interval":"7"})", defaults},
        {R"({"syllable":true,"interval":5.0})", defaults},
        {R"({"syllable":1})", defaults},
        {R"({"automatic":null})", defaults},
        {R"({"times":99999999999})", defaults},
        {"[true]", defaults},
        {"not json", defaults},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(DictationForm::fromStoredText(QString::fromUtf8(row.stored)), row.form);
    }
    // Compared as text, so the order of the four keys is part of the stored form.
    EXPECT_EQ((DictationForm{true, false, 9, 3}).toStoredText(),
              QStringLiteral(R"({"syllable":true,"automatic":false,"interval":9,"times":3})"));
    // Equal hashes for different forms would be legal in general; the check shows that this pair,
    // which differs in all four fields, does not collapse into one value.
    EXPECT_NE(std::hash<DictationForm>{}(DictationForm{true, false, 9, 3}), std::hash<DictationForm>{}(defaults));
}

Json dictationListOf(Json words)
{
    // The success envelope: code 200 with the words under data.wordsList, the place the loader
    // reads them from.
    return Json{{"code", 200}, {"data", {{"wordsList", std::move(words)}}}};
}

Json dictationSampleWords()
{
    // The middle entry has a null name and no autoId. It must still take its place in the list,
    // which is why pear is expected at index 2 and the navigation shows an empty name with id 0
    // between the two real words.
    return Json::array({{{"autoId", 5}, {"name", "egg"}}, {{"name", nullptr}}, {{"autoId", 9}, {"name", "pear"}}});
}

// Storage is global, so each test gets a preferences file in its own temporary folder and the
// destructor resets the store; otherwise checked ids or a form saved by one test would be read by
// the next. The destructor body runs before dir is destroyed, so the store is let go before its
// folder is removed.
class WordDictationLoaderTest : public ::testing::Test
{
protected:
    WordDictationLoaderTest()
    {
        core::AppStorage::init(
            std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    ~WordDictationLoaderTest() override { core::AppStorage::resetForTests(); }

    WordDictationState load(WordDictationState state, Json reply = dictationListOf(dictationSampleWords()))
    {
        // The script is replaced, not extended, so a load never meets a reply left over from an
        // earlier one.
        api.api->replies = {std::move(reply)};
        WordDictationLoader loader(std::make_shared<WordBookRepository>(api.client));
        auto loading = loader.initList(std::move(state));
        // Waiting here keeps the local loader alive until its task has finished; returning the
        // task itself would leave it running on a destroyed loader.
        return await(std::move(loading));
    }
    WordDictationState stateOf(WordDictationParams params)
    {
        WordDictationState state;
        state.params = std::move(params);
        return state;
    }

    QTemporaryDir dir;
    test::ScriptedClient api;
};

TEST_F(WordDictationLoaderTest, EverySourceAsksWithSpellFlagZero)
{
    // Stored once, before the rows. They matter for the last row, whose navType=2 makes the loader
    // ask for the checked words instead of the book named in its query.
    WordbookStudyStorage::setCheckedWordIds({QStringLiteral("5"), QStringLiteral("x"), QStringLiteral("9")});
    // An empty path means the path is not compared. For the scene source, selfBookId=88 wins over
    // bookId=5, and without it the 5 stays; source 4 takes 88 in the same way.
    const struct
    {
        const char *name;
        const char *query;
        const char *path;
        Json expected; // the keys that must be in the body or the query
    } rows[] = {
        {"unit", "selectType=2&bookId=3&courseId=4&wordsType=1", "getBookCourseWordExerciseList",
         {{"bookId", 3}, {"courseId", 4}, {"spellFlg", 0}}},
        {"scene over its own book", "selectType=15&selfBookId=88&bookId=5", "", {{"bookId", 88}, {"spellFlg", 0}}},
        {"scene without one", "selectType=15&bookId=5", "", {{"bookId", 5}, {"spellFlg", 0}}},
        {"own book", "selectType=4&selfBookId=88&bookId=5&unitId=2", "", {{"bookId", 88}, {"spellFlg", 0}}},
        {"wrong words in order", "selectType=9&sequenceType=2", "", {{"sequenceType", 2}, {"spellFlg", 0}}},
        {"checked words, whatever the source", "selectType=7&bookId=1&bookType=1&navType=2", "",
         {{"spellFlg", 0}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const WordDictationState loaded = load(stateOf(withSceneBook(dictationParamsOf(row.query))));
        EXPECT_FALSE(loaded.errorMessage);
        const auto &request = api.last();
        if (*row.path) {
            EXPECT_TRUE(request.path.contains(QString::fromUtf8(row.path))) << request.path.toStdString();
        }
        // The request body is a variant; get_if gives null for another kind, and the assertion
        // stops the test before the dereference.
        const Json *body = std::get_if<Json>(&request.body);
        ASSERT_TRUE(body);
        const Json &sent = *body;
        // A key absent from the body reads as null here, so it fails as a mismatch with the body
        // printed instead of throwing.
        for (const auto &[key, value] : row.expected.items())
            EXPECT_EQ(sent.value(key, Json()), value) << key << " in " << sent.dump();
        // The default of 0 accepts a body without useOptions as well as one that sends 0.
        EXPECT_EQ(sent.value("useOptions", Json(0)), 0) << sent.dump();
    }
    // The checked ids, text and zeros dropped.
    const std::string checked = std::get<Json>(api.last().body).dump();
    // api.last() is the request of the final row, so the checked-words row has to stay last in the
    // table.
    EXPECT_NE(checked.find("[5,9]"), std::string::npos) << checked;
}

TEST_F(WordDictationLoaderTest, WordsNavAndTheStartWord)
{
    // Id 9 belongs to pear, the third word, so the start is 2. Id 7 is in no word and falls back
    // to 0. Id 0 also gives 0, not 1, although the entry without an autoId is listed with id 0:
    // zero means no start word was asked for.
    for (const auto &[wordsBasicId, start] : {std::pair{9, 2}, std::pair{7, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(wordsBasicId);
        WordDictationParams params;
        params.wordsBasicId = wordsBasicId;
        WordDictationState before = stateOf(params);
        // These three are set away from what a fresh state would hold, so that a loader building a
        // new state instead of updating the given one would be noticed.
        before.eyesShow = false;
        before.showCompleteDialog = true;
        before.form.times = 4;
        const WordDictationState loaded = load(before);
        EXPECT_EQ(loaded.list.size(), 3u);
        EXPECT_EQ(loaded.leftNavList, (std::vector<SpellLeftNavItem>{{"egg", 5}, {"", 0}, {"pear", 9}}));
        EXPECT_EQ(loaded.initialIndex, start);
        EXPECT_FALSE(loaded.loading);
        // Kept from the input.
        EXPECT_FALSE(loaded.eyesShow);
        EXPECT_TRUE(loaded.showCompleteDialog);
        EXPECT_EQ(loaded.form.times, 4);
    }
    // A successful answer without wordsList gives an empty list.
    EXPECT_TRUE(load(stateOf({}), Json{{"code", 200}, {"data", Json::object()}}).list.empty());
}

TEST_F(WordDictationLoaderTest, FailuresKeepTheWordsAndShowWhatThePupilIsTold)
{
    // The source and book are valid and the reply below is good; the day "abc" is no number, and
    // that alone makes the load fail.
    WordDictationParams planReview;
    planReview.selectType = FastSelectType::planReview;
    planReview.bookId = 1;
    planReview.bookType = 1;
    planReview.reviewDay = QStringLiteral("abc");
    // The server's text follows the prefix and a colon, as in 加载失败：服务繁忙. With an empty msg, or
    // data of the wrong kind, the prefix stands alone, without a dangling colon.
    const struct
    {
        const char *name;
        Json reply;
        WordDictationParams params;
        const char *message;
    } rows[] = {
        {"refused with a message", Json{{"code", 500}, {"msg", "服务繁忙"}}, {}, "加载失败：服务繁忙"},
        {"refused without one", Json{{"code", 500}, {"msg", ""}}, {}, "加载失败"},
        {"data of the wrong kind", Json{{"code", 200}, {"data", Json::array()}}, {}, "加载失败"},
        {"plan review without a day", dictationListOf(dictationSampleWords()), planReview, "加载失败"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WordDictationState before = stateOf(row.params);
        // One word goes in beforehand. A size of 1 afterwards proves the old list was kept: a
        // cleared list would give 0 and the sample reply 3.
        before.list = {UserBookWordsStudyItemBean{}};
        before.initialIndex = 0;
        const WordDictationState failed = load(before, row.reply);
        EXPECT_FALSE(failed.loading);
        EXPECT_EQ(failed.errorMessage, QString::fromUtf8(row.message));
        EXPECT_EQ(failed.list.size(), 1u);
    }
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
