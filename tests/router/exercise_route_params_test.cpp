// The exercise records' queries: required keys, defaults left out, the word
// source and order read as their enumerations, and every record reading
// back equal.

#include "router/sentence_params.h"
#include "router/wordbook_params.h"

#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::router {
namespace {

// The path "/x" is only there to make a complete location for the parser.
QueryParameters exerciseQueryOf(const char *query)
{
    return platform::RouteUri::parse(QStringLiteral("/x?") + QString::fromUtf8(query)).queryParameters();
}

// Joins keys and values as they are, without percent-encoding and in the order toQuery gives them,
// so a test also pins down the order.
QString exerciseWrittenQuery(const platform::QueryItems &items)
{
    QStringList parts;
    for (const auto &[key, value] : items)
        parts.append(key + u'=' + value);
    return parts.join(u'&');
}

// The format error's message of reading `query`, empty when it reads.
template<typename Record>
QString exerciseFormatErrorOf(const char *query)
{
    // Only RouteFormatError counts as a refusal; any other exception leaves the helper and fails
    // the test.
    try {
        Record::fromQuery(exerciseQueryOf(query));
        return {};
    } catch (const RouteFormatError &error) {
        return error.message();
    }
}

TEST(ExerciseRouteParamsTest, TheTextPageNeedsItsUnitAndBook)
{
    const auto text = LectureTextDetailsParams::fromQuery(exerciseQueryOf("unitId=12&bookId=3"));
    EXPECT_EQ(text.unitId, 12);
    EXPECT_EQ(text.bookId, 3);
    // Keys that were not given take their defaults; only the two ids are required here.
    EXPECT_EQ(text.dataType, SentenceContentSource::textbook);
    EXPECT_EQ(text.bookName, QString());
    EXPECT_EQ(text.title, QString());
    EXPECT_EQ(text.storageType, SentenceStorageType::textbook);
    // Zero is refused for an id in the same way as text that is no number, and the message names
    // the key at fault.
    EXPECT_EQ(exerciseFormatErrorOf<LectureTextDetailsParams>("unitId=0&bookId=3"),
              QStringLiteral("缺少或无效的必传路由参数：unitId"));
    EXPECT_EQ(exerciseFormatErrorOf<LectureTextDetailsParams>("unitId=2&bookId=x"),
              QStringLiteral("缺少或无效的必传路由参数：bookId"));
    // storageType is given before bookName but written last: the output follows the record's order
    // and not that of the query it was read from.
    const auto own = LectureTextDetailsParams::fromQuery(
        exerciseQueryOf("unitId=1&bookId=1&dataType=scanthing&storageType=3&bookName=U1&title=B"));
    EXPECT_EQ(exerciseWrittenQuery(own.toQuery()),
              QStringLiteral("unitId=1&bookId=1&dataType=scanthing&bookName=U1&title=B&storageType=3"));
}

TEST(ExerciseRouteParamsTest, SpellingQueryRules)
{
    // Source 7 needs a book, while source 2 below reads without one and gets bookId 0. Source 5 is
    // a number but no known source, so its message differs from that of a missing key.
    EXPECT_EQ(exerciseFormatErrorOf<SpellExerciseParams>("selectType=7&wordsType=0"),
              QStringLiteral("缺少或无效的必传路由参数：bookId"));
    EXPECT_EQ(exerciseFormatErrorOf<SpellExerciseParams>("selectType=5&wordsType=0"), QStringLiteral("无效的刷词来源类型"));
    EXPECT_EQ(exerciseFormatErrorOf<SpellExerciseParams>("selectType=2"), QStringLiteral("缺少或无效的必传路由参数：wordsType"));
    // sequenceType=9 is no known order and falls back to normal instead of being refused.
    // navType=3 reads as modal, which is the default and therefore missing from the written query.
    const auto unit = SpellExerciseParams::fromQuery(exerciseQueryOf("selectType=2&wordsType=0&navType=3&sequenceType=9"));
    EXPECT_EQ(unit.bookId, 0);
    EXPECT_EQ(unit.navType, WordbookEntrySource::modal);
    EXPECT_EQ(unit.sequenceType, WordListSequence::normal);
    // At its defaults only the four keys the page always writes.
    EXPECT_EQ(exerciseWrittenQuery(unit.toQuery()), QStringLiteral("selectType=2&bookId=0&bookType=0&wordsType=0"));

    // The empty reviewDay and courseId=0 are accepted but not written back, since they equal the
    // defaults.
    const auto home = SpellExerciseParams::fromQuery(
        exerciseQueryOf("selectType=9&wordsType=1&navType=2&sequenceType=3&reviewDay=&courseId=0&tabSelectIndex=2"));
    EXPECT_EQ(home.navType, WordbookEntrySource::home);
    EXPECT_EQ(home.sequenceType, WordListSequence::shuffled);
    EXPECT_EQ(exerciseWrittenQuery(home.toQuery()),
              QStringLiteral("selectType=9&bookId=0&bookType=0&wordsType=1&navType=2&sequenceType=3&tabSelectIndex=2"));
    EXPECT_EQ(SpellExerciseParams::fromQuery(exerciseQueryOf("selectType=2&wordsType=0&sequenceType=2")).sequenceType,
              WordListSequence::reverse);
}

TEST(ExerciseRouteParamsTest, FastLearningQueryRules)
{
    // What is required depends on the source: 7 needs a bookId, and 0 counts as missing; 8 also
    // needs bookType. "abc" is reported as a bad selectType key, while 5, a number without a
    // meaning here, is reported as an invalid source.
    const struct
    {
        const char *query;
        const char *error;
    } refused[] = {
        {"selectType=7&wordsType=0", "缺少或无效的必传路由参数：bookId"},
        {"selectType=7&wordsType=0&bookId=0&bookType=1", "缺少或无效的必传路由参数：bookId"},
        {"selectType=8&wordsType=0&bookId=3", "缺少或无效的必传路由参数：bookType"},
        {"selectType=5&wordsType=0", "无效的刷词来源类型"},
        {"selectType=abc&wordsType=0", "缺少或无效的必传路由参数：selectType"},
        {"wordsType=0", "缺少或无效的必传路由参数：selectType"},
        {"selectType=2", "缺少或无效的必传路由参数：wordsType"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(exerciseFormatErrorOf<FastLearningParams>(c.query), QString::fromUtf8(c.error));
    }

    // Optional keys are lenient where required ones are strict: index=x becomes 0. reviewDay is
    // kept as text, so "abc" stays as it is.
    const auto scene = FastLearningParams::fromQuery(exerciseQueryOf("selectType=15&wordsType=0&index=x&reviewDay=abc"));
    EXPECT_EQ(scene.selectType, FastSelectType::scene);
    EXPECT_EQ(scene.bookId, 0);
    EXPECT_EQ(scene.index, 0);
    EXPECT_EQ(scene.reviewDay, QStringLiteral("abc"));
    EXPECT_EQ(FastLearningParams::fromQuery(exerciseQueryOf("selectType=6&wordsType=0&reviewDay=12")).reviewDay,
              QStringLiteral("12"));

    // Zeros and an empty reviewDay are left out, and the four keys read back equal.
    FastLearningParams plain;
    plain.selectType = FastSelectType::bookUnit;
    plain.bookId = 101;
    plain.wordsType = 1;
    // bookType=0 is written although it is zero, because it belongs to the four keys that are
    // written regardless of their value.
    EXPECT_EQ(exerciseWrittenQuery(plain.toQuery()), QStringLiteral("selectType=2&bookId=101&bookType=0&wordsType=1"));
    EXPECT_EQ(FastLearningParams::fromQuery(exerciseQueryOf("selectType=2&bookId=101&bookType=0&wordsType=1")), plain);

    // Nearly every field gets a number of its own, so two swapped keys would show in the written
    // query.
    FastLearningParams full = plain;
    full.selectType = FastSelectType::planReview;
    full.bookType = 2;
    full.courseId = 3;
    full.selfBookId = 4;
    full.unitId = 5;
    full.reviewDay = QStringLiteral("20240102");
    full.frequencyNumType = 6;
    full.frequencyType = 7;
    full.initWordsBasicId = 8;
    full.index = 9;
    EXPECT_EQ(exerciseWrittenQuery(full.toQuery()),
              QStringLiteral("selectType=8&bookId=101&bookType=2&wordsType=1&courseId=3&selfBookId=4&unitId=5"
                             "&reviewDay=20240102&frequencyNumType=6&frequencyType=7&initWordsBasicId=8&index=9"));
    // Goes through a whole location and the parser, so the encoding is covered as well as the key
    // names.
    const QString location = full.toLocation(QStringLiteral("/wordbook/fast-learning"));
    EXPECT_EQ(FastLearningParams::fromQuery(platform::RouteUri::parse(location).queryParameters()), full);
}

TEST(ExerciseRouteParamsTest, EachRecordWritesItsKeysAndLeavesItsDefaultsOut)
{
    // Records made with their defaults, which differ: the summary starts at selectType 0 and
    // writes no wordsType, the others start at 2. Dictation and the reading test put bookType
    // last. Choice practice writes all its keys, even courseId=0 and an empty reviewDay.
    const struct
    {
        const char *name;
        QString written;
        const char *expected;
    } cases[] = {
        {"dictation", WordDictationParams{}.toLocation(QStringLiteral("/d")), "/d?selectType=2&bookId=0&wordsType=0&bookType=0"},
        {"selection", EnglishChineseSelectionParams{}.toLocation(QStringLiteral("/s")),
         "/s?selectType=2&bookId=0&bookType=0&wordsType=0"},
        {"summary", CompleteExerciseParams{}.toLocation(QStringLiteral("/c")), "/c?selectType=0&bookId=0&bookType=0"},
        {"choice practice: all seven", VocabularyChoicePracticeParams{}.toLocation(QStringLiteral("/v")),
         "/v?selectType=2&exerciseType=2&bookId=0&bookType=0&wordsType=0&courseId=0&reviewDay="},
        {"reading test", WordPronunciationAssessmentParams{}.toLocation(QStringLiteral("/r")),
         "/r?selectType=2&bookId=0&wordsType=0&bookType=0"},
        {"candy rush", CandyRushParams{}.toLocation(QStringLiteral("/k")), "/k?selectType=2&bookId=0&bookType=0&wordsType=0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written, QString::fromUtf8(c.expected));
    }
    CompleteExerciseParams summary;
    // Differs from its default of 1, so it is written. The keys come out in the record's order,
    // with navType before showKnow, and not in the order of these assignments.
    summary.showKnow = 2;
    summary.navType = WordbookEntrySource::home;
    summary.times = QStringLiteral("12");
    EXPECT_EQ(summary.toLocation(QStringLiteral("/c")), QStringLiteral("/c?selectType=0&bookId=0&bookType=0&navType=2&showKnow=2&times=12"));
    // A missing showKnow reads as 1, not as 0.
    EXPECT_EQ(CompleteExerciseParams::fromQuery(exerciseQueryOf("selectType=2")).showKnow, 1);
}

TEST(ExerciseRouteParamsTest, EveryExerciseRecordReadsBackEqual)
{
    // Takes a copy of the record, keeps the special fields the caller has set and fills in the
    // shared ones. It then writes the record to a location, reads that back and compares the two.
    auto roundTrip = [](auto record) {
        using Record = decltype(record);
        record.bookId = 101;
        record.bookType = 2;
        record.wordsType = 1;
        // Negative, to check that the sign survives.
        record.courseId = -4;
        // Contains a space, non-ASCII text, "&" and "=". Left unencoded, "&x=1" would become a
        // parameter of its own and cut the value short after 周一.
        record.reviewDay = QStringLiteral("2024-01-02 周一&x=1");
        // Not every record has the next three fields. In a generic lambda the requires test just
        // skips a field the record lacks, so one body serves them all.
        if constexpr (requires { record.navType = WordbookEntrySource::home; })
            record.navType = WordbookEntrySource::home;
        if constexpr (requires { record.sequenceType = WordListSequence::reverse; })
            record.sequenceType = WordListSequence::reverse;
        if constexpr (requires { record.unitId; })
            record.unitId = 7;
        const QString location = record.toLocation(QStringLiteral("/x"));
        EXPECT_EQ(Record::fromQuery(platform::RouteUri::parse(location).queryParameters()), record)
            << location.toStdString();
        // And at its defaults.
        const Record plain{};
        // Keys left out on writing have to read back as the same defaults, or a plain record would
        // change on the way.
        const QString plainLocation = plain.toLocation(QStringLiteral("/x"));
        EXPECT_EQ(Record::fromQuery(platform::RouteUri::parse(plainLocation).queryParameters()), plain)
            << plainLocation.toStdString();
    };
    // Each record first gets values in fields that the lambda doesn't touch, so these make the
    // trip as well.
    SpellExerciseParams spell;
    spell.selectType = FastSelectType::planReview;
    spell.tabSelectIndex = 2;
    spell.wordsBasicId = 12;
    roundTrip(spell);
    WordDictationParams dictation;
    dictation.selectType = FastSelectType::plan;
    roundTrip(dictation);
    EnglishChineseSelectionParams selection;
    selection.slsHome = 1;
    roundTrip(selection);
    CompleteExerciseParams summary;
    // A plain number here, where the spelling record takes a FastSelectType.
    summary.selectType = 8;
    summary.times = QStringLiteral("3分");
    roundTrip(summary);
    VocabularyChoicePracticeParams choice;
    choice.exerciseType = 4;
    roundTrip(choice);
    WordPronunciationAssessmentParams reading;
    reading.frequencyType = 3;
    roundTrip(reading);
    CandyRushParams candy;
    candy.selectType = FastSelectType::scene;
    candy.selfBookId = 5;
    roundTrip(candy);
}

} // namespace
} // namespace movra::router
