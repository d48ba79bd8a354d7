/*
 * Reads wordbook beans from JSON literals, writes them back and checks the rules both directions
 * keep. An absent or null field reads as an empty optional and is written as an explicit null, so
 * the written key list stays the same whatever was filled in. Wrong kinds fail the whole read with
 * a JsonTypeError that names the path, except for the book type, which is read leniently. The
 * later tests cover round trips through nested beans and the small decisions built on the data:
 * the vision address, the course study entry and the cover index. The tests share no state and can
 * run in any order.
 */
#include "features/wordbook/data/models/catalogue_beans.h"
#include "features/wordbook/data/models/dictation_ocr_token_bean.h"
#include "features/wordbook/data/models/home_beans.h"
#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/models/word_list_beans.h"
#include "features/wordbook/data/models/word_list_enums.h"

#include "platform/json/json_type_error.h"
#include "shared/ai/service_errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using platform::JsonTypeError;

// The keys of a written object, in order.
std::vector<std::string> keysOf(const Json &object)
{
    // The order is part of what callers compare, so the list must come from iterating the object
    // and must not be sorted.
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Counts the direct values only; a null inside a nested object or list does not add to the number.
std::size_t nullCount(const Json &object)
{
    std::size_t nulls = 0;
    for (const auto &value : object)
        nulls += value.is_null() ? 1 : 0;
    return nulls;
}

// Reading an empty object must give the same bean as the default constructor. Writing it is not
// the reverse of reading: {} comes back as 24 keys, each of them null.
TEST(WordbookBeansTest, EmptyTextbookWritesItsTwentyFourKeysAsNull)
{
    const TextbookEnglishBean book = TextbookEnglishBean::fromJson(Json::object());
    EXPECT_EQ(book, TextbookEnglishBean{});
    const Json written = book.toJson();
    // The whole ordered list is compared, so a new, renamed or moved field in toJson needs a
    // matching change here and in the null count below.
    const std::vector<std::string> expected{
        "addTime",    "autoId",   "bookCover",     "bookDesc",  "bookName",  "bookType",
        "bookTypeName", "bookVersion", "chapterNum", "createTime", "frequencyType", "grade",
        "readKindType", "showOrder", "showStatus",  "stageId",   "stageType", "tags",
        "typeId",     "typeName", "unitStatus",    "uploadDesc", "uploadUser", "wordsNum"};
    EXPECT_EQ(keysOf(written), expected);
    EXPECT_EQ(nullCount(written), 24u);
}

// Fractions are cut towards zero, so -3.7 becomes -3 and not -4. The book type also takes a number
// written as text, and turns what it cannot read into an empty value where other fields would
// throw.
TEST(WordbookBeansTest, NumbersAndTheLenientBookType)
{
    const struct
    {
        const char *json;
        std::optional<qint64> autoId;
        std::optional<qint64> bookType;
    } cases[] = {
        {R"({"autoId": 12.9})", 12, std::nullopt},
        {R"({"autoId": -3.7})", -3, std::nullopt},
        {R"({"autoId": null, "bookType": null})", std::nullopt, std::nullopt},
        {R"({"bookType": "7"})", std::nullopt, 7},
        {R"({"bookType": 7.5})", std::nullopt, 7},
        {R"({"bookType": 7})", std::nullopt, 7},
        {R"({"bookType": "x7"})", std::nullopt, std::nullopt},
        {R"({"bookType": true})", std::nullopt, std::nullopt},
        {R"({"bookType": [7]})", std::nullopt, std::nullopt},
    };
    // Both fields are checked in each row, so a field that the JSON does not mention must stay
    // empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const TextbookEnglishBean book = TextbookEnglishBean::fromJson(Json::parse(c.json));
        EXPECT_EQ(book.autoId, c.autoId);
        EXPECT_EQ(book.bookType, c.bookType);
    }
}

// One bad value deep inside a reply fails the entire read, and nothing is returned in part. The
// error path joins keys with dots and gives list positions from zero, so the bad place can be
// found from the message.
TEST(WordbookBeansTest, AWrongKindFailsTheWholeReadNamingItsPath)
{
    const struct
    {
        const char *name;
        // A function without arguments or result lets reads of different bean types stand in one
        // table; the bean is dropped, as only the error matters.
        std::function<void()> read;
        const char *path;
    } cases[] = {
        {"text id", [] { TextbookEnglishBean::fromJson(Json::parse(R"({"autoId": "12"})")); }, "autoId"},
        {"number name", [] { TextbookEnglishBean::fromJson(Json::parse(R"({"bookName": 5})")); }, "bookName"},
        {"null book in a type",
         [] {
             // The first book is valid and the second is null, so the path has to end in
             // bookList[1]. This also shows that null is accepted for a field but not for a list
             // element.
             BookStageAllBean::fromJson(Json::parse(
                 R"({"bookStageResultList": [{"bookTypeList": [{"bookList": [{"autoId": 1}, null]}]}]})"));
         },
         "bookStageResultList[0].bookTypeList[0].bookList[1]"},
        {"null type",
         [] { BookStageAllBean::fromJson(Json::parse(R"({"bookStageResultList": [{"bookTypeList": [null]}]})")); },
         "bookStageResultList[0].bookTypeList[0]"},
        {"text in a stage list",
         [] { BookStageAllBean::fromJson(Json::parse(R"({"bookStageResultList": ["小学"]})")); },
         "bookStageResultList[0]"},
        {"current book not an object",
         [] { BookStageAllBean::fromJson(Json::parse(R"({"textbookEnglish": 3})")); }, "textbookEnglish"},
        {"list not an array", [] { HomeUnitTrainingInfoBean::fromJson(Json::parse(R"({"courseList": {}})")); },
         "courseList"},
        {"text total", [] { BookWordExamListPageBean::fromJson(Json::parse(R"({"wordsTotal": "35"})")); },
         "wordsTotal"},
        {"number meaning",
         [] { UserCollectWordBean::fromJson(Json::parse(R"({"wordTranslateList": ["苹果", 2]})")); },
         "wordTranslateList[1]"},
        {"word not an object",
         [] { BookWordDetailBean::fromJson(Json::parse(R"({"data": [{}, "apple"]})")); }, "data[1]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // ADD_FAILURE records the failure and throws nothing, so the loop goes on with the
            // next case.
            ADD_FAILURE() << "read without error";
        } catch (const JsonTypeError &error) {
            // The path is compared whole: an error that named only the last key would not pass for
            // the nested cases.
            EXPECT_EQ(error.path(), c.path);
        }
    }
}

// "Not sent" and "sent but empty" must remain two different states, because a caller can tell them
// apart only by the optional.
TEST(WordbookBeansTest, AbsentStaysApartFromEmpty)
{
    // One JSON covers both ways of being absent: textbookEnglish is null and bookStageResultList
    // is missing. Each must give an empty optional.
    const BookStageAllBean noCatalogue = BookStageAllBean::fromJson(Json::parse(R"({"textbookEnglish": null})"));
    EXPECT_FALSE(noCatalogue.bookStageResultList);
    EXPECT_FALSE(noCatalogue.textbookEnglish);

    const BookStageAllBean emptyCatalogue = BookStageAllBean::fromJson(Json::parse(R"({"bookStageResultList": []})"));
    // Has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(emptyCatalogue.bookStageResultList);
    EXPECT_TRUE(emptyCatalogue.bookStageResultList->empty());
    // Equality has to see the difference too, or comparing two catalogues would treat a missing
    // list as an empty one.
    EXPECT_NE(noCatalogue, emptyCatalogue);

    // 35.0 is a whole number written as a fraction and reads as 35, while the text "35" for the
    // same field is an error in the table above.
    const auto examPage = BookWordExamListPageBean::fromJson(Json::parse(R"({"wordsTotal": 35.0})"));
    EXPECT_FALSE(examPage.bookWordExamListDtoList);
    EXPECT_EQ(examPage.wordsTotal, 35);

    // Despite its name this field holds text, so "12" must stay a string and not become a number.
    const auto examWord = BookWordExamListBean::fromJson(Json::parse(R"({"totalExamFreq": "12"})"));
    EXPECT_EQ(examWord.totalExamFreq, QStringLiteral("12"));
}

// The names and their order are compared literally, because these texts are what the beans put
// into the JSON.
TEST(WordbookBeansTest, WrittenKeysFollowTheFieldLists)
{
    // With one field filled, the other ten of the eleven keys must still be written, as null.
    BookWordExamListBean examWord;
    examWord.wordName = QStringLiteral("apple");
    const Json exam = examWord.toJson();
    EXPECT_EQ(exam.size(), 11u);
    EXPECT_EQ(nullCount(exam), 10u);
    EXPECT_EQ(exam["wordName"], "apple");

    const Json wrong = UserWrongWordBean{}.toJson();
    EXPECT_EQ(keysOf(wrong), (std::vector<std::string>{"enLetterSplitDataList", "masterStatus", "wordName",
                                                       "wordSymbolEn", "wordTranslateList", "wordVoiceEn",
                                                       "wordsBasicId", "wrongId"}));
    // The spellings sefBookList here and havaUnit below belong to the format: the reading tests
    // further down use the same ones. Respelling a key in a bean would make existing data read as
    // absent.
    EXPECT_EQ(keysOf(BookStageResultBean{}.toJson()),
              (std::vector<std::string>{"bookTypeList", "id", "name", "sefBookList", "showStatus", "stageType",
                                        "type"}));
    EXPECT_EQ(keysOf(BookHaveUnitBean{}.toJson()),
              (std::vector<std::string>{"disclaimer", "havaUnit", "titleDataList", "unitTitle"}));
}

// This token takes its address from dashcodeUrl, a key that differs by a few letters from the
// dashscopeUrl of the other token. Mixing them up raises no error while reading; it shows only
// when the address is asked for.
TEST(WordbookBeansTest, TheDictationTokenReadsItsOwnAddressKeyAndChecksTheAddress)
{
    // expires_at carries a fraction, and the bean keeps 1900000000, cut and not rounded up by the
    // .7.
    const auto token = DictationOcrTokenBean::fromJson(Json::parse(
        R"({"botId": "bot-1", "dashcodeUrl": "https://vision.example/v1/chat", "expires_at": 1900000000.7,
            "ocrClientSend": "1", "token": "t-1"})"));
    EXPECT_TRUE(token.clientSends());
    EXPECT_EQ(token.expiresAt, 1900000000);
    // The empty braces pass a default address policy, under which an https address is accepted and
    // given back unchanged.
    EXPECT_EQ(token.visionAddress({}).toString(), QStringLiteral("https://vision.example/v1/chat"));
    EXPECT_EQ(DictationOcrTokenBean::fromJson(token.toJson()), token);
    EXPECT_EQ(keysOf(DictationOcrTokenBean{}.toJson()),
              (std::vector<std::string>{"botId", "dashcodeUrl", "expires_at", "ocrClientSend", "token"}));
    EXPECT_EQ(nullCount(DictationOcrTokenBean{}.toJson()), 5u);

    // The sentence token's key names no address here; plain http is refused.
    const auto other = DictationOcrTokenBean::fromJson(Json::parse(R"({"dashscopeUrl": "https://vision.example/"})"));
    // Reading accepted the unknown key quietly, so the missing address must be caught at this
    // point, before a request is built.
    EXPECT_THROW(other.visionAddress({}), shared::StateError);
    // Plain http also reads without complaint; the refusal comes from visionAddress and not from
    // fromJson. A caller must therefore take the address through that method and not from the raw
    // field.
    const auto plain = DictationOcrTokenBean::fromJson(Json::parse(R"({"dashcodeUrl": "http://vision.example/"})"));
    EXPECT_THROW(plain.visionAddress({}), shared::StateError);
}

// Strict means that a list with one wrong element is refused as a whole. Numbers still follow the
// common rule: 1.9 reads as 1, and 3.0 in the id list as 3.
TEST(WordbookBeansTest, TheWordLookupReadsItsSevenKeysStrictly)
{
    const UserSelfListenPracticeResultBean empty = UserSelfListenPracticeResultBean::fromJson(Json::object());
    EXPECT_EQ(empty, UserSelfListenPracticeResultBean{});
    EXPECT_FALSE(empty.wordsIdList.has_value());
    EXPECT_EQ(keysOf(empty.toJson()), (std::vector<std::string>{"haveNum", "haveWordsList", "notFindNum",
                                                                "notFindWordsList", "successNum", "successWordsList",
                                                                "wordsIdList"}));
    EXPECT_EQ(nullCount(empty.toJson()), 7u);

    const auto read = UserSelfListenPracticeResultBean::fromJson(Json::parse(
        R"({"haveNum": 1.9, "haveWordsList": ["apple"], "notFindNum": 1, "notFindWordsList": ["zzz"],
            "successNum": 2, "successWordsList": ["apple", "pear"], "wordsIdList": [3.0, 5]})"));
    EXPECT_EQ(read.haveNum, 1);
    EXPECT_EQ(read.wordsIdList, (std::vector<qint64>{3, 5}));
    EXPECT_EQ(read.successWordsList, (QStringList{"apple", "pear"}));
    // The comparison is with the bean and not with the source text, because the fraction of 1.9
    // was already lost in the first read.
    EXPECT_EQ(UserSelfListenPracticeResultBean::fromJson(read.toJson()), read);

    // The wrong element stands second in both lists, so a check of the first element alone would
    // not find it. The id "5" shows that the leniency of the book type does not extend to ids in a
    // list.
    for (const char *wrong : {R"({"successWordsList": ["apple", 7]})", R"({"wordsIdList": [3, "5"]})"}) {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(UserSelfListenPracticeResultBean::fromJson(Json::parse(wrong)), JsonTypeError);
    }
}

// The round trip is read, write, read again, and the two beans are compared. Comparing the JSON
// texts would fail, since writing adds null for each absent field of a book.
TEST(WordbookBeansTest, WritingThenReadingGivesAnEqualBean)
{
    // Fills each level once, from stage to type to book, so that a nested list dropped by toJson
    // makes the second bean unequal.
    const Json catalogue = Json::parse(R"({
        "bookStageResultList": [{
            "bookTypeList": [{"autoId": 11, "bookList": [{"autoId": 101, "bookName": "三年级上册", "bookType": "2",
                                                          "stageId": 1, "typeId": 11, "wordsNum": 64}],
                              "typeName": "新起点出版社"}],
            "id": 1, "name": "小学",
            "sefBookList": [{"autoId": 102, "bookName": "三年级下册"}],
            "showStatus": 1, "stageType": 1, "type": 0}],
        "textbookEnglish": {"autoId": 101, "bookName": "三年级上册"},
        "topImage": "https://img.example/top.png"})");
    const BookStageAllBean read = BookStageAllBean::fromJson(catalogue);
    // The source has the book type as the text "2". Reaching the number 2 through three lists
    // shows that the lenient reading also holds inside nested beans.
    EXPECT_EQ(read.bookStageResultList->front().bookTypeList->front().bookList->front().bookType, 2);
    EXPECT_EQ(BookStageAllBean::fromJson(read.toJson()), read);

    // The letter parts sit two lists deep and hold characters outside ASCII, which must survive
    // the trip as well.
    const Json collected = Json::parse(R"({
        "collectWordBeans": [{"collectId": 9, "wordName": "apple", "wordTranslateList": ["n. 苹果"],
                              "enLetterSplitDataList": [{"wordsLetter": "ap", "letterSymbol": "æp",
                                                         "wordsSymbolColor": "#42A5F5"}]}],
        "haveNextPage": 0, "lastCollectId": 9, "totalSize": 1})");
    const auto page = UserCollectWordListBean::fromJson(collected);
    EXPECT_EQ(UserCollectWordListBean::fromJson(page.toJson()), page);

    // The struct passes itself as the template argument, so the base can return this very type
    // from fromJson. Unlike the beans above, the JSON itself is compared here: the unknown key
    // "extra" must survive and 2.5 must not be cut to 2.
    struct KeptReplySample : KeptObjectBean<KeptReplySample> {};
    const Json kept = Json::parse(R"({"bookList": [{"bookName": "apple", "extra": {"deep": [1, 2.5]}}]})");
    EXPECT_EQ(KeptReplySample::fromJson(kept).toJson(), kept); // kept reply objects come back as they came
}

// Both conditions are needed: havaUnit is 1 and the title list has at least one entry. A missing
// list counts like an empty one here, although the beans otherwise keep the two apart.
TEST(WordbookBeansTest, CourseStudyNeedsHavaUnitAndTitles)
{
    const struct
    {
        const char *json;
        bool shows;
    } cases[] = {
        {R"({"havaUnit": 1, "titleDataList": [{"titleName": "课文学习"}]})", true},
        {R"({"havaUnit": 1, "titleDataList": []})", false},
        {R"({"havaUnit": 1})", false},
        {R"({"havaUnit": 0, "titleDataList": [{"titleName": "课文学习"}]})", false},
    };
    // The JSON is printed on failure because the loop sets no trace to name the row.
    for (const auto &c : cases)
        EXPECT_EQ(BookHaveUnitBean::fromJson(Json::parse(c.json)).showsCourseStudy(), c.shows) << c.json;
}

// The texts carry the type name before the value, as in "WordMatchStatus.idle", so code that
// stores or compares them must expect the prefix.
TEST(WordbookBeansTest, EnumerationsTextsAndCoverIndex)
{
    EXPECT_EQ(toText(WordMatchStatus::idle), QStringLiteral("WordMatchStatus.idle"));
    EXPECT_EQ(toText(WordMatchStatus::incorrect), QStringLiteral("WordMatchStatus.incorrect"));
    EXPECT_EQ(toText(WordShowType::coverEnglish), QStringLiteral("WordShowType.coverEnglish"));
    // Indexes 0 to 2 have a show type of their own; 3 and -1 stand for values outside the range on
    // either side and fall back to showing all.
    const struct
    {
        int index;
        WordShowType type;
    } covers[] = {{0, WordShowType::all},
                  {1, WordShowType::coverChinese},
                  {2, WordShowType::coverEnglish},
                  {3, WordShowType::all},
                  {-1, WordShowType::all}};
    for (const auto &c : covers) {
        EXPECT_EQ(wordShowTypeOfCoverIndex(c.index), c.type) << c.index;
        // The way back holds only inside the range. Index 3 gives "all", and "all" gives index 0,
        // so the reverse check would fail for it.
        if (c.index >= 0 && c.index <= 2) {
            EXPECT_EQ(coverIndexOf(c.type), c.index);
        }
    }
}

} // namespace
} // namespace movra::features::wordbook
