// The board beans as the server sends them, and the game's route record.

#include "features/wordbook/data/models/words_crush_beans.h"

#include "router/route_format_error.h"
#include "router/wordbook_params.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;

// Checks how the candy-rush game's data gets in and out of the program: a board's JSON through the
// beans, and the game's address through its query record. kBoard is the one full board that the
// first two tests share; the wrong-kind test damages a copy, one value at a time. Reading is
// strict in both halves, so a bad value ends in a JsonTypeError or a RouteFormatError rather than
// a default, except for navType, which falls back to modal. The writing checks compare whole
// results, so an extra, lost or reordered key fails them too.
const Json kBoard = {{"idList", {3, 4}},
                     {"ids", "3,4"},
                     {"wordsCrushName", Json::array({{{"id", 3}, {"value", "plum"}, {"voiceEn", "https://a/p.mp3"}}})},
                     {"wordsNum", 12},
                     {"wordsTranslation", Json::array({{{"id", 3}, {"value", "李子"}, {"voiceEn", nullptr}}})}};

TEST(WordsCrushBeansTest, ABoardReadsAndWritesEveryKey)
{
    const WordsCrushResult board = WordsCrushResult::fromJson(kBoard);
    EXPECT_EQ(board.idList, (std::vector<qint64>{3, 4}));
    EXPECT_EQ(board.wordsNum, 12);
    // A fatal check, because front() on an empty vector is undefined.
    ASSERT_EQ(board.wordsCrushName->size(), 1u);
    EXPECT_EQ(board.wordsCrushName->front().value, QStringLiteral("plum"));
    EXPECT_EQ(board.wordsTranslation->front().cardId(), 3);
    // The null voiceEn in kBoard has to come back as a null and not as a dropped key for this to
    // hold.
    EXPECT_EQ(board.toJson(), kBoard);
    EXPECT_EQ(WordsCrushResult::fromJson(board.toJson()), board);

    // Missing keys are absent and written as null; a card without id is 0.
    const WordsCrushResult empty = WordsCrushResult::fromJson(Json::object());
    EXPECT_EQ(empty.toJson(), (Json{{"idList", nullptr}, {"ids", nullptr}, {"wordsCrushName", nullptr},
                                    {"wordsNum", nullptr}, {"wordsTranslation", nullptr}}));
    EXPECT_EQ(WordsCrushResultBean::fromJson(Json::object()).toJson(),
              (Json{{"id", nullptr}, {"value", nullptr}, {"voiceEn", nullptr}}));
    EXPECT_EQ(WordsCrushResultBean{}.cardId(), 0);
}

TEST(WordsCrushBeansTest, AWrongKindAnywhereFailsTheWholeBoard)
{
    // Each pointer leads to a value that kBoard really has. Text that looks like a number is
    // refused as well: "4" in place of the second id, or "12" for wordsNum, is not converted.
    const std::pair<const char *, Json> cases[] = {
        {"/idList/1", "4"},
        {"/ids", 34},
        {"/wordsNum", "12"},
        {"/wordsCrushName", Json::object()},
        {"/wordsCrushName/0/id", "3"},
        {"/wordsTranslation/0/value", 7},
        {"/wordsCrushName/0/voiceEn", true},
    };
    for (const auto &[pointer, wrong] : cases) {
        SCOPED_TRACE(pointer);
        // A fresh copy per round keeps exactly one wrong value in the board, so a throw can only
        // come from the pointer named in the trace.
        Json board = kBoard;
        board[Json::json_pointer(pointer)] = wrong;
        EXPECT_THROW(WordsCrushResult::fromJson(board), platform::JsonTypeError);
    }
}

TEST(CandyRushParamsTest, TheQueryReadsAndWritesAsTheGameExpects)
{
    using router::CandyRushParams;
    using router::WordbookEntrySource;
    // Builds the query by hand, without an address to parse, and lets the RouteFormatError of
    // fromQuery pass through to the caller.
    const auto read = [](std::initializer_list<std::pair<const char *, const char *>> items) {
        platform::QueryParameters query;
        for (const auto &[key, value] : items)
            query.insert(QString::fromLatin1(key), QString::fromUtf8(value));
        return CandyRushParams::fromQuery(query);
    };
    // navType: only 2 is home; absent, 0, 1, 3 and a text are modal.
    const std::pair<const char *, WordbookEntrySource> navTypes[] = {
        {"0", WordbookEntrySource::modal}, {"1", WordbookEntrySource::modal}, {"2", WordbookEntrySource::home},
        {"3", WordbookEntrySource::modal}, {"home", WordbookEntrySource::modal}};
    // selectType and wordsType are there because the reader throws without them; source 2 reads
    // without any book.
    for (const auto &[text, source] : navTypes)
        EXPECT_EQ(read({{"selectType", "2"}, {"wordsType", "1"}, {"navType", text}}).navType, source) << text;
    EXPECT_EQ(read({{"selectType", "2"}, {"wordsType", "1"}}).navType, WordbookEntrySource::modal);

    // Format errors: the source, its number, the plan's book, the word type.
    const struct
    {
        // The lists refer to arrays that live as long as errors itself, because both come from one
        // braced initialisation. A row built in a helper and returned would refer to an array that
        // is gone.
        std::initializer_list<std::pair<const char *, const char *>> query;
        const char *message;
    } errors[] = {
        {{{"wordsType", "1"}}, "缺少或无效的必传路由参数：selectType"},
        {{{"selectType", "5"}, {"wordsType", "1"}}, "无效的刷词来源类型"},
        {{{"selectType", "7"}, {"bookType", "1"}, {"wordsType", "1"}}, "缺少或无效的必传路由参数：bookId"},
        {{{"selectType", "8"}, {"bookId", "3"}, {"bookType", "0"}, {"wordsType", "1"}},
         "缺少或无效的必传路由参数：bookType"},
        {{{"selectType", "2"}}, "缺少或无效的必传路由参数：wordsType"},
    };
    // For source 8 a bookType of 0 is reported just like a missing one, although source 2 above
    // needs neither bookId nor bookType.
    for (const auto &e : errors) {
        try {
            read(e.query);
            // Without this line a query that is wrongly accepted would pass unnoticed, since the
            // message is compared only in the catch.
            ADD_FAILURE() << "no error for " << e.message;
        } catch (const router::RouteFormatError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(e.message));
        }
    }

    // The writer: source, book, type and word type always; zeros, an empty
    // reviewDay and modal left out; home as "2".
    CandyRushParams params = read({{"selectType", "6"}, {"wordsType", "1"}, {"reviewDay", ""}, {"slsHome", "0"}});
    EXPECT_EQ(params.toLocation(CandyRushParams::path()),
              QStringLiteral("/wordbook/candy-rush?selectType=6&bookId=0&bookType=0&wordsType=1"));
    params.navType = WordbookEntrySource::home;
    params.reviewDay = QStringLiteral("3");
    params.courseId = 9;
    // The order of the keys belongs to the writer and not to the assignments: navType was set
    // first here and is written last.
    EXPECT_EQ(params.toLocation(CandyRushParams::path()),
              QStringLiteral("/wordbook/candy-rush?selectType=6&bookId=0&bookType=0&wordsType=1&courseId=9"
                             "&reviewDay=3&navType=2"));
    platform::QueryParameters query;
    // Goes through toQuery instead of the address text, so the record has to survive writing and
    // reading without any URL escaping in between.
    for (const auto &[key, value] : params.toQuery())
        query.insert(key, value);
    EXPECT_EQ(CandyRushParams::fromQuery(query), params);
}

} // namespace
} // namespace movra::features::wordbook
