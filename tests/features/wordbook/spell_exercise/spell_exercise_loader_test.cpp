// The spelling exercise's settings form, its loader over the scripted
// client (start word, boxes and options per mode, letters, failures as the
// pupil reads them) and the options' shuffle.

#include "features/wordbook/spell_exercise/spell_exercise_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::wordbook::spell_exercise {
namespace {

using platform::Json;
using test::await;

// Gives every test its own preferences file and its own scripted client, so a stored form or a
// queued reply cannot pass from one test to the next. GoogleTest builds a new fixture object for
// each test, which is why the constructor and destructor can do the set-up and the clean-up.
class SpellExerciseLoaderTest : public ::testing::Test
{
protected:
    SpellExerciseLoaderTest()
    {
        // loadForm, saveForm and WordbookStudyStorage work on static storage, so it has to be in
        // place before a test body runs. dir is a member and is already constructed here.
        core::AppStorage::init(
            std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    // The destructor body runs before the members are destroyed, so the store is let go while its
    // directory still exists.
    ~SpellExerciseLoaderTest() override { core::AppStorage::resetForTests(); }

    // The state initList makes of one scripted reply.
    SpellExerciseState loaded(const Json &reply, router::SpellExerciseParams params = {},
                              SpellExerciseLoader::RandomSource random = {})
    {
        // Assigning replaces what an earlier call left in the script, so a test can call loaded()
        // several times and each call gets exactly its own reply.
        api.api->replies = {reply};
        // initList hands back a task, so the loader is a named local that outlives it: await
        // drives the task to its end before the return destroys the loader.
        SpellExerciseLoader loader(std::make_shared<WordBookRepository>(api.client), std::move(random));
        auto loading = loader.initList(SpellExerciseState::initial(std::move(params), {}));
        return await(std::move(loading));
    }

    QTemporaryDir dir;
    test::ScriptedClient api;
};

// Wraps the words in a success answer: code 200 and the list under data.wordsList.
Json spellListOf(Json words)
{
    return Json{{"code", 200}, {"data", {{"wordsList", std::move(words)}}}};
}

// egg with two syllables and three phonics pieces, Apple without splits.
Json spellSampleWords()
{
    // The inner lists are written with Json::array because a plain brace list of string-keyed
    // pairs would become an object. The second syllable has no letterVoice and the two g pieces
    // have only their letter, so the tests also see how absent fields are read.
    return Json::array(
        {{{"autoId", 5},
          {"name", "egg"},
          {"enSyllableSplitData",
           {{"letterSplitDataList",
             Json::array({{{"wordsLetter", "e"}, {"letterSymbol", "e"}, {"letterVoice", "e.mp3"}, {"wordsSymbolColor", "42A5F5"}},
                          {{"wordsLetter", "gg"}, {"letterSymbol", "ɡ"}}})}}},
          {"exercisePhonicsSplitData",
           {{"letterSplitDataList",
             Json::array({{{"wordsLetter", "e"}, {"letterSymbolFile", "e_short"}, {"letterSymbolShow", "e"}},
                          {{"wordsLetter", "g"}}, {{"wordsLetter", "g"}}})}}}},
         {{"autoId", 7}, {"name", "Apple"}}});
}

// The form is read as a whole. A null field takes its default and the others are kept, but one
// field of the wrong type drops everything: with name 3 the stored next=false is lost too, and the
// default form comes back.
TEST_F(SpellExerciseLoaderTest, FormReadsWhatItCanAndDefaultsOnAnyDamage)
{
    EXPECT_EQ(SpellExerciseLoader::loadForm(), SpellExerciseForm{}); // nothing stored
    SpellExerciseForm noNext;
    noNext.next = false;
    const struct
    {
        const char *stored;
        SpellExerciseForm expected;
    } rows[] = {
        {R"({"next":false})", noNext},
        {R"({"next":false,"name":null,"hint":null})", noNext},
        {R"([{"next":false}])", {}},
        {"not json", {}},
        {R"({"next":"no"})", {}},
        {R"({"next":false,"name":3})", {}},
        {"", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        // Each row overwrites the same stored string, so no row depends on the one before it.
        WordbookStudyStorage::setSpellingFormPhonetic(QString::fromUtf8(row.stored));
        EXPECT_EQ(SpellExerciseLoader::loadForm(), row.expected);
    }
    SpellExerciseForm saved;
    saved.hint = false;
    saved.name = QStringLiteral("不播报");
    SpellExerciseLoader::saveForm(saved);
    // Compares the raw text, which fixes the key names, their order and the lack of spaces. A key
    // renamed in both the writer and the reader would still pass the round trip below, but not
    // this line.
    EXPECT_EQ(WordbookStudyStorage::spellingFormPhonetic(),
              QStringLiteral(R"({"phonetic":true,"hint":false,"paraphrase":true,"wrong":true,"next":true,"name":"不播报"})"));
    EXPECT_EQ(SpellExerciseLoader::loadForm(), saved);
}

// Walks one pair of words through the three modes, first by loading and then by calling initData
// on a state whose mode was changed by hand. params is reused and changed on the way, so the order
// of the steps matters.
TEST_F(SpellExerciseLoaderTest, ListStartWordAndTheCurrentWordPerMode)
{
    router::SpellExerciseParams params;
    params.wordsBasicId = 99; // not in the list: the first word
    const SpellExerciseState first = loaded(spellListOf(spellSampleWords()), params);
    EXPECT_FALSE(first.loading);
    EXPECT_FALSE(first.errorMessage);
    EXPECT_EQ(first.currentIndex, 0);
    EXPECT_EQ(first.leftNavList,
              (std::vector<SpellLeftNavItem>{{QStringLiteral("egg"), 5}, {QStringLiteral("Apple"), 7}}));
    ASSERT_EQ(first.selectedList.size(), 2u);
    EXPECT_EQ(first.selectedList[0].wordsLetter, QStringLiteral("e"));
    EXPECT_EQ(first.selectedList[0].letterVoice, QStringLiteral("e.mp3"));
    EXPECT_EQ(first.selectedList[0].wordsSymbolColor, QStringLiteral("42A5F5"));
    // The gg piece came without a letterVoice; an absent text is read as an empty string.
    EXPECT_EQ(first.selectedList[1].letterVoice, QString());
    // -1 marks a box that has no option in it yet.
    EXPECT_EQ(first.selectedList[1].selectOptionsIndex, -1);
    EXPECT_FALSE(first.customKeyboardShow);

    params.wordsBasicId = 7;
    params.tabSelectIndex = 2;
    const SpellExerciseState typed = loaded(spellListOf(spellSampleWords()), params);
    EXPECT_EQ(typed.currentIndex, 1);
    EXPECT_EQ(typed.showCurrentTypeId, kTypedLetters);
    // The letters to type are in lower case: Apple gives a, p, p, l, e.
    EXPECT_EQ(typed.wordLetterList, (QStringList{"a", "p", "p", "l", "e"}));
    EXPECT_TRUE(typed.selectedList.empty());
    EXPECT_TRUE(typed.selectOptions.empty());
    EXPECT_TRUE(typed.customKeyboardShow);

    // The same word in the tile modes: Apple has no splits, so no boxes and no options.
    SpellExerciseLoader loader(nullptr);
    // The loader above has no repository. initData needs none, because it rebuilds the boxes,
    // options and letters from the words already in the state.
    SpellExerciseState tiles = typed;
    tiles.showCurrentTypeId = kSyllableTiles;
    // A half-typed answer is put in so that the check below shows initData clearing it when the
    // mode changes.
    tiles.inputValue = QStringLiteral("appl");
    tiles = loader.initData(tiles);
    EXPECT_TRUE(tiles.selectedList.empty());
    EXPECT_TRUE(tiles.selectOptions.empty());
    EXPECT_TRUE(tiles.wordLetterList.isEmpty());
    EXPECT_TRUE(tiles.inputValue.isEmpty());
    EXPECT_FALSE(tiles.customKeyboardShow);

    SpellExerciseState phonics = first;
    // Starts from the egg state. Its phonics pieces are e, g, g, so the repeated g must get a box
    // and an option of its own: three of each, not two.
    phonics.showCurrentTypeId = kPhonicsTiles;
    phonics = loader.initData(phonics);
    ASSERT_EQ(phonics.selectedList.size(), 3u);
    EXPECT_EQ(phonics.selectedList[0].letterSymbolFile, QStringLiteral("e_short"));
    EXPECT_EQ(phonics.selectedList[0].letterVoice, QString());
    EXPECT_EQ(phonics.selectOptions.size(), 3u);

    // No words: no current word, and nothing to type.
    const SpellExerciseState empty = loaded(Json{{"code", 200}, {"data", Json::object()}}, params);
    // An answer without wordsList counts as an empty list, not as a failure.
    EXPECT_FALSE(empty.errorMessage);
    EXPECT_TRUE(empty.list.empty());
    EXPECT_FALSE(empty.currentObj);
    // params still asks for the letter mode, which showed the keyboard for Apple above, so it is
    // the absent word that keeps it hidden here.
    EXPECT_FALSE(empty.customKeyboardShow);
}

// A word may stand in the list more than once: the first copy starts.
TEST_F(SpellExerciseLoaderTest, TheStartWordStartsAtItsFirstCopy)
{
    // Id 5 stands at 0 and 2, and id 7 at 1 and 3. A search that kept the last match would start
    // at 2 or 3. Start word 0 matches no id and falls back to the first word.
    const Json words = Json::array({{{"autoId", 5}, {"name", "egg"}},
                                    {{"autoId", 7}, {"name", "Apple"}},
                                    {{"autoId", 5}, {"name", "egg"}},
                                    {{"autoId", 7}, {"name", "Apple"}}});
    const struct
    {
        qint64 startWord;
        int index;
    } rows[] = {{5, 0}, {7, 1}, {0, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.startWord);
        router::SpellExerciseParams params;
        params.wordsBasicId = row.startWord;
        EXPECT_EQ(loaded(spellListOf(words), params).currentIndex, row.index);
    }
}

// The pupil sees a fixed text, and only a message sent by the server is added to it. Parsing
// errors and bad parameters give the bare text, so no exception wording reaches the page.
TEST_F(SpellExerciseLoaderTest, FailuresShowWhatThePupilIsToldAndNoExceptionText)
{
    router::SpellExerciseParams planReview;
    planReview.selectType = router::FastSelectType::planReview;
    // Not a number, so the plan review fails before it sends a request. The reply scripted for
    // that row stays unused.
    planReview.reviewDay = QStringLiteral("abc");
    const struct
    {
        const char *name;
        Json reply;
        router::SpellExerciseParams params;
        const char *message;
    } rows[] = {
        {"refused with a message", Json{{"code", 500}, {"msg", "服务繁忙"}}, {}, "加载失败：服务繁忙"},
        {"refused without one", Json{{"code", 500}, {"msg", ""}}, {}, "加载失败"},
        {"data of the wrong kind", Json{{"code", 200}, {"data", Json::array()}}, {}, "加载失败"},
        {"a text id", spellListOf(Json::parse(R"([{"autoId":"12"}])")), {}, "加载失败"},
        {"plan review without a day", spellListOf(spellSampleWords()), planReview, "加载失败"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SpellExerciseState before = SpellExerciseState::initial(row.params, {});
        // One word is in the state beforehand, so the size check after the failure can tell a kept
        // list from a cleared one.
        before.list = {UserBookWordsStudyItemBean{}};
        api.api->replies = {row.reply};
        SpellExerciseLoader loader(std::make_shared<WordBookRepository>(api.client));
        auto loading = loader.initList(before);
        const SpellExerciseState failed = await(std::move(loading));
        EXPECT_FALSE(failed.loading);
        EXPECT_EQ(failed.errorMessage, QString::fromUtf8(row.message));
        EXPECT_EQ(failed.list.size(), 1u); // the words stay as they were
    }
    // The five rows share one request log that is not cleared in between, and the last row sends
    // nothing: 5 - 1 = 4. The count has to be taken before the retry below, which sends another
    // request.
    EXPECT_EQ(api.api->requests.size(), 4u); // the plan review sent nothing

    // A retry after a failure loads.
    const SpellExerciseState retried = loaded(spellListOf(spellSampleWords()));
    EXPECT_FALSE(retried.errorMessage);
    EXPECT_EQ(retried.list.size(), 2u);
}

// The source is asked once for each index i from the last down to 1 and answers with a j from 0 to
// i, both included; tiles i and j are then swapped. Passing the source in makes the result exact
// enough to compare.
TEST(SpellExerciseShuffleTest, FisherYatesOverTheGivenSourceAndOneTileStays)
{
    auto tilesOf = [](QStringList letters) {
        std::vector<SpellLetterTile> tiles;
        for (const QString &letter : letters)
            tiles.push_back(SpellLetterTile{.wordsLetter = letter});
        return tiles;
    };
    auto lettersOf = [](const std::vector<SpellLetterTile> &tiles) {
        QStringList letters;
        for (const auto &tile : tiles)
            letters.append(tile.wordsLetter);
        return letters;
    };
    // j = 0 each time: i=3 swaps with 0, i=2 with 0, i=1 with 0.
    std::vector<std::size_t> bounds;
    auto tiles = tilesOf({"a", "b", "c", "d"});
    // The swaps one by one: a b c d becomes d b c a, then c b d a, then b c d a. The recorded
    // bounds 3, 2, 1 show that index 0 is not asked for.
    SpellExerciseLoader::shuffle(tiles, [&](std::size_t bound) {
        bounds.push_back(bound);
        return std::size_t{0};
    });
    EXPECT_EQ(bounds, (std::vector<std::size_t>{3, 2, 1}));
    EXPECT_EQ(lettersOf(tiles), (QStringList{"b", "c", "d", "a"}));
    // j = i each time: nothing moves.
    tiles = tilesOf({"a", "b", "c", "d"});
    // Answering with the bound itself must be allowed. If the bound were left out of the range, a
    // tile could not stay in its place.
    SpellExerciseLoader::shuffle(tiles, [](std::size_t bound) { return bound; });
    EXPECT_EQ(lettersOf(tiles), (QStringList{"a", "b", "c", "d"}));
    // The real source gives a permutation.
    tiles = tilesOf({"s", "c", "h", "oo", "l"});
    // An empty function selects the loader's own random source. The order cannot be foreseen, so
    // both sides are compared sorted, which still catches a lost or doubled tile.
    SpellExerciseLoader::shuffle(tiles, {});
    QStringList sorted = lettersOf(tiles);
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"c", "h", "l", "oo", "s"}));
    // One tile: the source is not asked.
    tiles = tilesOf({"egg"});
    SpellExerciseLoader::shuffle(tiles, [](std::size_t) -> std::size_t {
        // ADD_FAILURE is used because FAIL returns without a value and would not compile in a
        // lambda that returns one.
        ADD_FAILURE() << "asked for one tile";
        return 0;
    });
    EXPECT_EQ(lettersOf(tiles), (QStringList{"egg"}));
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
