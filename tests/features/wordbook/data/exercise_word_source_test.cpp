// The exercise word list: its beans read strictly and written whole, and
// the word-source table over the scripted client (path, key order, kinds,
// flags), the checked words and the reviewDay rule of the plan review.

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "platform/json/json_type_error.h"
#include "router/route_format_error.h"
#include "router/wordbook_params.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using router::FastSelectType;
using test::await;

// Reading is strict about types but lenient about absence: a missing key or a null reads as
// absent, while a value of another kind throws JsonTypeError. The cases below go through reading,
// writing, comparing and the choice of audio in turn.
TEST(ExerciseWordBeansTest, ReadsStrictlyAndWritesEveryKeyInOrder)
{
    // 12.0 is 12; the text "12" is a type error naming its path.
    const auto read = UserBookWordsStudyBean::fromJson(Json::parse(R"({"wordsList":[{"autoId":12.0}]})"));
    // Must be an ASSERT: the next line indexes element 0, which would be undefined on an empty
    // list.
    ASSERT_EQ(read.words().size(), 1u);
    EXPECT_EQ(read.words()[0].autoId, 12);
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too. Another
    // exception type is not caught here and fails the test.
    try {
        UserBookWordsStudyBean::fromJson(Json::parse(R"({"wordsList":[{"autoId":"12"}]})"));
        ADD_FAILURE() << "a text id was read";
    } catch (const platform::JsonTypeError &error) {
        // The path carries the list index as well as the key, so the bad element can be found in a
        // long list. Only the path is searched for, which leaves the rest of the wording free.
        EXPECT_NE(std::string(error.what()).find("wordsList[0].autoId"), std::string::npos) << error.what();
    }
    // In turn: a number inside a list of texts, a list where an object is expected, and an object
    // where the list is expected. One bad element fails the whole read; it is not skipped.
    for (const char *bad : {R"({"wordsList":[{"chinese":["a",1]}]})", R"({"wordsList":[{"enSyllableSplitData":[]}]})",
                            R"({"wordsList":{}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(UserBookWordsStudyBean::fromJson(Json::parse(bad)), platform::JsonTypeError);
    }

    // No list is no words; a null split stays absent; every key written, absent as null.
    EXPECT_TRUE(UserBookWordsStudyBean::fromJson(Json::object()).words().empty());
    // The option sets only two of its keys, so the dump below also shows that a nested bean writes
    // its absent keys as null.
    const auto item = UserBookWordsStudyItemBean::fromJson(
        Json::parse(R"({"name":"egg","exercisePhonicsSplitData":null,"optionsList":[{"name":"egg","rightFlg":true}]})"));
    EXPECT_FALSE(item.exercisePhonicsSplitData);
    // Compared as text, so a changed key order fails as well as a changed value. Keys run
    // alphabetically on both levels.
    EXPECT_EQ(item.toJson().dump(),
              R"({"autoId":null,"chinese":null,"chineseVoice":null,"collectStatus":null,"completeChinese":null,)"
              R"("enSyllableSplitData":null,"exercisePhonicsSplitData":null,"letter":null,"letterEn":null,)"
              R"("name":"egg","optionsList":[{"chinese":null,"chineseVoice":null,"letter":null,"letterEn":null,)"
              R"("name":"egg","rightFlg":true,"voice":null,"voiceEn":null}],"phonicsSplitData":null,"voice":null,)"
              R"("voiceEn":null,"wordBookTranslate":null})");
    // The nulls just written read back as absent, so writing and reading again loses nothing.
    EXPECT_EQ(UserBookWordsStudyItemBean::fromJson(item.toJson()), item);
    EXPECT_FALSE(item.isCollected()); // absent counts as not collected

    // Nested lists compare element by element.
    const auto withSplit = [](const char *letter) {
        // The two beans differ only in wordsLetter, inside the first object of
        // letterSplitDataList. Comparing sizes or the outer keys alone would call "e" and "gg"
        // equal.
        return UserBookWordsStudyItemBean::fromJson(Json{
            {"enSyllableSplitData", {{"letterSplitDataList", Json::array({{{"wordsLetter", letter}}})}}},
            {"optionsList", Json::array({{{"chinese", Json::array({"蛋"})}}})}});
    };
    EXPECT_EQ(withSplit("e"), withSplit("e"));
    EXPECT_NE(withSplit("e"), withSplit("gg"));

    // The accent's audio, each falling back to the other.
    UserBookWordsStudyItemBean voices;
    // Only voiceEn is set at first, so asking with true has to fall back to it. Once voice is set,
    // true gives voice and false still gives voiceEn. The fallback must be asked for before voice
    // is filled in.
    voices.voiceEn = QStringLiteral("uk.mp3");
    EXPECT_EQ(voices.voiceFor(true), QStringLiteral("uk.mp3"));
    voices.voice = QStringLiteral("us.mp3");
    EXPECT_EQ(voices.voiceFor(true), QStringLiteral("us.mp3"));
    EXPECT_EQ(voices.voiceFor(false), QStringLiteral("uk.mp3"));
}

// Each test gets its own preferences file in a temporary directory, so checked words stored by one
// test do not show up in another.
class ExerciseWordSourceTest : public ::testing::Test
{
protected:
    ExerciseWordSourceTest()
    {
        // dir is a member, so it already exists when the constructor body asks it for a path.
        core::AppStorage::init(
            std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    // The destructor body runs before members are destroyed, so the storage is reset while its
    // directory still exists.
    ~ExerciseWordSourceTest() override { core::AppStorage::resetForTests(); }

    // The one request a fetch sends: "METHOD path body", or "" when none.
    std::string sent(const ExerciseWordSource &source, ExerciseListFlags flags = {})
    {
        // A new client for each call, so the recorded requests belong to this call alone, even
        // when a test calls sent() in a loop.
        test::ScriptedClient api;
        // An empty word list is enough for the fetch to finish; the words it returns are dropped,
        // as only the request matters here.
        api.api->replies = {Json{{"code", 200}, {"data", {{"wordsList", Json::array()}}}}};
        WordBookRepository repository(api.client);
        auto fetching = fetchExerciseWords(repository, source, flags);
        await(std::move(fetching));
        if (api.api->requests.empty())
            return {};
        EXPECT_EQ(api.api->requests.size(), 1u);
        const auto &request = api.last();
        // mid(1) drops the leading slash, and path() leaves out any query. The body is dumped as
        // text, so the callers compare key order and the kind of each value ("3" against 3) too. A
        // request without a JSON body shows as "-".
        return request.method.toStdString() + " " + request.url().path().mid(1).toStdString() + " "
               + (request.jsonBody() ? request.jsonBody()->dump() : std::string("-"));
    }

    QTemporaryDir dir;
};

// Fills the fields with mostly different numbers, so a request that takes its value from the wrong
// field shows up in the comparison. navType and sequenceType keep their defaults.
ExerciseWordSource exerciseSourceOf(FastSelectType type)
{
    ExerciseWordSource source;
    source.selectType = type;
    source.bookId = 101;
    source.bookType = 2;
    source.wordsType = 1;
    source.courseId = 1025;
    // Zero stands for no own book: the selfBook request then sends bookId 101.
    source.selfBookId = 0;
    source.unitId = 7;
    // Held as text in the source. The review request sends it as "3", the planReview request as
    // the number 3.
    source.reviewDay = QStringLiteral("3");
    source.frequencyNumType = 4;
    source.frequencyType = 5;
    return source;
}

TEST_F(ExerciseWordSourceTest, OneRowPerSourceWithTheDefaultFlags)
{
    using S = FastSelectType;
    // With selfBookId set, the request still uses the key bookId, but with 55 in place of 101.
    ExerciseWordSource ownBook = exerciseSourceOf(S::selfBook);
    ownBook.selfBookId = 55;
    ExerciseWordSource collectReversed = exerciseSourceOf(S::collect);
    collectReversed.sequenceType = router::WordListSequence::reverse;
    // Each row pins the keys its source sends. Fields that are set but not used, such as
    // frequencyType outside exam, must not appear. The three flags come last, and master and study
    // show spellFlg 0 where the other rows show 1.
    const struct
    {
        const char *name;
        ExerciseWordSource source;
        const char *request;
    } rows[] = {
        {"bookUnit", exerciseSourceOf(S::bookUnit),
         R"(POST bookV2/getBookCourseWordExerciseList {"bookId":101,"courseId":1025,"wordsType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"collect", exerciseSourceOf(S::collect),
         R"(POST userCollectWordV2/userCollectWordExerciseList {"wordsType":1,"sequenceType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"collect reversed", collectReversed,
         R"(POST userCollectWordV2/userCollectWordExerciseList {"wordsType":1,"sequenceType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"selfBook: the book id without an own book", exerciseSourceOf(S::selfBook),
         R"(POST userSelfBookV2/UserSelfBookExerciseList {"bookId":101,"unitId":7,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"selfBook: the own book", ownBook,
         R"(POST userSelfBookV2/UserSelfBookExerciseList {"bookId":55,"unitId":7,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"review: studyDay a text", exerciseSourceOf(S::review),
         R"(POST userDailyLearn/userReviewWordExerciseList {"bookId":101,"studyDay":"3","spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"plan", exerciseSourceOf(S::plan),
         R"(POST userBookPlan/userBookPlanWordExerciseList {"bookId":101,"bookType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"planReview: studyDay a number", exerciseSourceOf(S::planReview),
         R"(POST userBookPlanReview/userPlanReviewWordExerciseList {"bookId":101,"studyDay":3,"bookType":2,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"wrong", exerciseSourceOf(S::wrong),
         R"(POST userWrongWord/userWrongWordExerciseList {"wordsType":1,"sequenceType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"exam", exerciseSourceOf(S::exam),
         R"(POST wordExam/getBookWordExamExerciseList {"bookId":101,"wordsType":1,"frequencyNumType":4,"frequencyType":5,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"bookStudy", exerciseSourceOf(S::bookStudy),
         R"(POST bookStudy/getUserBookStudyWordExerciseList {"bookId":101,"wordsType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"scene", exerciseSourceOf(S::scene),
         R"(POST sceneBook/sceneBookWordExerciseList {"bookId":101,"wordsType":1,"spellFlg":1,"useOptions":0,"splitFlag":1})"},
        {"master", exerciseSourceOf(S::master),
         R"(POST userMasterWord/userMasterWordExerciseList {"spellFlg":0,"useOptions":0,"splitFlag":1})"},
        {"study", exerciseSourceOf(S::study),
         R"(POST userStudyWord/userStudyWordExerciseList {"wordsType":1,"spellFlg":0,"useOptions":0,"splitFlag":1})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // sent() returns a std::string, so the texts are compared and not the pointers. EXPECT
        // lets the remaining rows run after a mismatch.
        EXPECT_EQ(sent(row.source), row.request);
    }
}

TEST_F(ExerciseWordSourceTest, TheLaterExercisesFlagsAndTheFixedOnesOfMasterAndStudy)
{
    // Only useOptions is named; the other two keep their defaults, both 1 in the expected body.
    const ExerciseListFlags options{.useOptions = 1};
    EXPECT_EQ(sent(exerciseSourceOf(FastSelectType::bookStudy), options),
              R"(POST bookStudy/getUserBookStudyWordExerciseList {"bookId":101,"wordsType":1,"spellFlg":1,"useOptions":1,"splitFlag":1})");
    // All three flags are the opposite of their defaults, so each is seen to reach the body.
    EXPECT_EQ(sent(exerciseSourceOf(FastSelectType::exam), {.spellFlg = 0, .useOptions = 1, .splitFlag = 0}),
              R"(POST wordExam/getBookWordExamExerciseList {"bookId":101,"wordsType":1,"frequencyNumType":4,"frequencyType":5,"spellFlg":0,"useOptions":1,"splitFlag":0})");
    // master and study keep spellFlg 0 and splitFlag 1 whatever is asked.
    const ExerciseListFlags all{.spellFlg = 1, .useOptions = 1, .splitFlag = 0};
    // useOptions still follows the caller here; only the other two flags are fixed.
    EXPECT_EQ(sent(exerciseSourceOf(FastSelectType::master), all),
              R"(POST userMasterWord/userMasterWordExerciseList {"spellFlg":0,"useOptions":1,"splitFlag":1})");
    EXPECT_EQ(sent(exerciseSourceOf(FastSelectType::study), all),
              R"(POST userStudyWord/userStudyWordExerciseList {"wordsType":1,"spellFlg":0,"useOptions":1,"splitFlag":1})");
}

TEST_F(ExerciseWordSourceTest, HomeSendsTheCheckedWordsWhateverTheSource)
{
    // A planReview source with an empty day would throw on its own row. That a request goes out at
    // all shows that navType home is decided before selectType.
    ExerciseWordSource home = exerciseSourceOf(FastSelectType::planReview);
    home.navType = router::WordbookEntrySource::home;
    home.reviewDay.clear(); // not checked on this row
    home.sequenceType = router::WordListSequence::shuffled;
    // A missing key still sends the (empty) list.
    EXPECT_EQ(sent(home),
              R"(POST bookUnit/selectWordsExerciseList {"wordsBasicIdList":[],"sequenceType":3,"spellFlg":1,"useOptions":0,"splitFlag":1})");
    // "x" is no number and "0" is dropped, so [5,7] remains in the stored order.
    WordbookStudyStorage::setCheckedWordIds({"5", "x", "0", "7"});
    EXPECT_EQ(sent(home),
              R"(POST bookUnit/selectWordsExerciseList {"wordsBasicIdList":[5,7],"sequenceType":3,"spellFlg":1,"useOptions":0,"splitFlag":1})");
    // Negative ids are kept, so the filter is not "greater than zero". "1.5" and the empty text
    // are not whole numbers and drop out.
    EXPECT_EQ(exerciseWordIdsOf({"12", "-3", "1.5", ""}), (std::vector<qint64>{12, -3}));
}

TEST_F(ExerciseWordSourceTest, PlanReviewChecksReviewDayBeforeSendingAndReviewSendsItAsItIs)
{
    for (const char *day : {"0", "-1", "abc", ""}) {
        SCOPED_TRACE(day);
        ExerciseWordSource planReview = exerciseSourceOf(FastSelectType::planReview);
        planReview.reviewDay = QString::fromLatin1(day);
        // Built here rather than through sent(), because the exception would leave sent() before
        // the list of requests could be looked at.
        test::ScriptedClient api;
        WordBookRepository repository(api.client);
        try {
            // The call and the wait are both inside the try, so the test holds whether the error
            // comes at once or from the task.
            auto fetching = fetchExerciseWords(repository, planReview);
            await(std::move(fetching));
            ADD_FAILURE() << "no format error";
        } catch (const router::RouteFormatError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("缺少或无效的必传路由参数：reviewDay"));
        }
        // An empty list shows that the day is checked before anything is sent.
        EXPECT_TRUE(api.api->requests.empty());

        ExerciseWordSource review = exerciseSourceOf(FastSelectType::review);
        review.reviewDay = QString::fromLatin1(day);
        // The day goes between the quotes unchanged: "abc" gives "studyDay":"abc", and the empty
        // text gives "studyDay":"".
        EXPECT_EQ(sent(review), std::string(R"(POST userDailyLearn/userReviewWordExerciseList {"bookId":101,"studyDay":")")
                                    + day + R"(","spellFlg":1,"useOptions":0,"splitFlag":1})");
    }
}

TEST_F(ExerciseWordSourceTest, ARecordGivesItsFieldsAndTheDefaultsOfThoseItLacks)
{
    // The values differ from the defaults, so a field that was not carried over would show.
    router::SpellExerciseParams spell;
    spell.selectType = FastSelectType::wrong;
    spell.bookId = 3;
    spell.selfBookId = 9;
    spell.navType = router::WordbookEntrySource::home;
    spell.sequenceType = router::WordListSequence::reverse;
    const auto fromSpell = ExerciseWordSource::of(spell);
    EXPECT_EQ(fromSpell.selfBookId, 9);
    EXPECT_EQ(fromSpell.navType, router::WordbookEntrySource::home);
    EXPECT_EQ(fromSpell.sequenceType, router::WordListSequence::reverse);
    router::VocabularyChoicePracticeParams choice;
    choice.selectType = FastSelectType::exam;
    choice.courseId = 4;
    const auto fromChoice = ExerciseWordSource::of(choice);
    EXPECT_EQ(fromChoice.courseId, 4);
    EXPECT_EQ(fromChoice.unitId, 0);
    // The default matters: with home here, the fetch would send the checked words instead of the
    // exam request.
    EXPECT_EQ(fromChoice.navType, router::WordbookEntrySource::modal);
}

} // namespace
} // namespace movra::features::wordbook
