// The sentence conversions and the chapter's preparation for the player:
// which list a page gives, which words each record takes, the session's
// first state and the merge of grammar and timings.

#include "features/sentence/data/outside_reading_load.h"
#include "features/sentence/data/sentence_convert.h"

#include "platform/json/json.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using platform::Json;
using shared::SentenceTextWordBean;
using shared::UnitSentenceInfoBean;

// Exercises the pure conversions between sentence records and the step that turns a chapter into
// the player's first state, with no network or storage involved. Small helpers build sentences and
// words holding a single field, so a test sets just what it is about. The tests follow the data in
// the order it is used: unit pages are flattened into sentences, a sentence is turned into the
// record of one exercise, a chapter becomes a session state, and a sentence has its grammar
// colours and word timings merged. Throughout, an absent optional and an empty one are treated as
// different results.
UnitSentenceInfoBean convertUnitSentence(qint64 id)
{
    UnitSentenceInfoBean sentence;
    sentence.sentenceId = id;
    return sentence;
}

// Reads the text as UTF-8, so words outside ASCII can be passed as plain literals.
SentenceTextWordBean convertWord(const char *text)
{
    SentenceTextWordBean bean;
    bean.words = QString::fromUtf8(text);
    return bean;
}

// Reduces sentences to their ids so whole lists compare in one line. A missing id shows up as -1
// instead of being skipped, which keeps the length honest.
std::vector<qint64> convertIds(const std::vector<UnitSentenceInfoBean> &sentences)
{
    std::vector<qint64> out;
    for (const auto &sentence : sentences)
        out.push_back(sentence.sentenceId.value_or(-1));
    return out;
}

TEST(SentenceConvertTest, PagesGiveTheirBlankedSentencesWhenTheyHaveAny)
{
    // Id 90 is a decoy: it sits in the plain list of a page that also has blanked sentences, so
    // seeing it in the result would mean both lists were used.
    UnitPageAllInfoBean blanked;
    blanked.sentenceDigWordsList = std::vector{convertUnitSentence(1), convertUnitSentence(2)};
    blanked.sentenceList = std::vector{convertUnitSentence(90)};
    UnitPageAllInfoBean emptyBlanks;
    // Present but empty, which must count as having no blanked sentences, so the page falls back
    // to its plain list.
    emptyBlanks.sentenceDigWordsList = std::vector<UnitSentenceInfoBean>{};
    emptyBlanks.sentenceList = std::vector{convertUnitSentence(3)};
    UnitPageAllInfoBean nothing;
    UnitPageAllInfoBean plain;
    plain.sentenceList = std::vector{convertUnitSentence(4)};

    // Page order is kept: the first page gives 1 and 2, the second falls back to 3, the third has
    // neither list and adds nothing, and the last gives 4.
    EXPECT_EQ(convertIds(flattenUnitPages({blanked, emptyBlanks, nothing, plain})), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(flattenUnitPages({}).empty());
}

TEST(SentenceConvertTest, EachRecordTakesItsOwnWords)
{
    UnitSentenceInfoBean sentence = convertUnitSentence(7);
    sentence.nameCn = QStringLiteral("你好");
    sentence.nameEn = QStringLiteral("Hello there");
    // Deliberately present and empty while textList holds two words; the three conversions below
    // differ in how they treat this.
    sentence.wordList = std::vector<SentenceTextWordBean>{};
    sentence.textList = std::vector{convertWord("Hello"), convertWord("there")};
    sentence.voiceUsUrl = QStringLiteral("https://media/7.mp3");
    sentence.imgUrl = QStringLiteral("https://media/7.png");
    sentence.startMillisecond = 1500;
    sentence.digWordsList = QStringList{QStringLiteral("there")};

    EXPECT_EQ(unitSentenceWords(sentence).size(), 2u) << "an empty wordList falls back to textList";

    // The paper record takes its words with the same fallback, so it gets the two from textList.
    const BookCatalogueSentenceBean paper = toBookCatalogueSentenceFromUnit(sentence);
    EXPECT_EQ(paper.textList->size(), 2u);
    EXPECT_EQ(paper.sentenceEn, sentence.nameEn);
    EXPECT_TRUE(paper.grammarList.has_value() && paper.grammarList->empty()) << "absent grammar becomes empty";
    EXPECT_FALSE(paper.imgUrl.has_value());

    // The fill-in record copies wordList as it stands, even when empty, because its blanks come
    // from digWordsList. Adding the fallback here would change what the exercise shows.
    const ReadBookSentenceDigWordsBean fill = toDigWordsFromUnit(sentence);
    EXPECT_TRUE(fill.wordList.has_value() && fill.wordList->empty()) << "the fill-in never takes textList";
    // The sentence id goes over into a field with another name, autoId, and the follow-up record
    // below does the same.
    EXPECT_EQ(fill.autoId, 7);
    EXPECT_EQ(fill.digWordsList, sentence.digWordsList);
    EXPECT_FALSE(fill.bookId.has_value());

    // The scene record uses the fallback again, giving two words, and also carries the voice
    // address and the start time.
    const auto follow = toSceneSentenceFromUnit(sentence);
    EXPECT_EQ(follow.wordList->size(), 2u);
    EXPECT_EQ(follow.voiceUs, sentence.voiceUsUrl);
    EXPECT_EQ(follow.autoId, 7);
    EXPECT_EQ(follow.startMillisecond, 1500);
    EXPECT_FALSE(follow.imgUrl.has_value()) << "the unit's picture is not carried";

    // The counterpart built from a chapter sentence: unlike the conversion from a unit sentence,
    // it does carry the picture.
    BookCatalogueSentenceBean chapterSentence;
    chapterSentence.sentenceId = 9;
    chapterSentence.imgUrl = QStringLiteral("https://media/9.png");
    const auto chapterFollow = toSceneSentence(chapterSentence);
    EXPECT_EQ(chapterFollow.autoId, 9);
    EXPECT_EQ(chapterFollow.imgUrl, chapterSentence.imgUrl);
    // No empty list is made up here, so a reader of this record has to check wordList before
    // dereferencing it.
    EXPECT_FALSE(chapterFollow.wordList.has_value()) << "absent words stay absent";
    EXPECT_FALSE(chapterFollow.voiceUs.has_value());
}

TEST(SentenceConvertTest, AChapterBecomesThePlayersFirstState)
{
    BookCatalogueBean chapter;
    OutsideReadingSessionState empty = buildOutsideReading(chapter);
    EXPECT_EQ(empty.grammarStatus, -1) << "absent is not 0";
    EXPECT_TRUE(empty.sentences.empty());
    // Comparing the whole state covers the fields not named above: a chapter with nothing in it
    // must give exactly the default state.
    EXPECT_EQ(empty, OutsideReadingSessionState{});

    // The two sentences are empty objects; they still count, so sentences are not filtered by
    // content.
    chapter = BookCatalogueBean::fromJson(Json{{"catalogueName", "Chapter 1"},
                                               {"duration", 42},
                                               {"grammarStatus", 1},
                                               {"imgCount", 3},
                                               {"mediaType", 2},
                                               {"mediaUrl", "https://media/c1.mp4"},
                                               {"sentenceDtoList", Json::array({Json::object(), Json::object()})}});
    const OutsideReadingSessionState state = buildOutsideReading(chapter);
    EXPECT_EQ(state.sentences.size(), 2u);
    EXPECT_EQ(state.grammarStatus, 1);
    EXPECT_EQ(state.mediaType, 2);
    EXPECT_EQ(state.duration, 42);
    EXPECT_EQ(state.imgCount, 3);
    EXPECT_EQ(state.catalogueName, QStringLiteral("Chapter 1"));
    // The chapter names no picture, and the state holds an empty string for it instead of an
    // optional.
    EXPECT_EQ(state.mediaImage, QString());
    // From here on the values do not come from the chapter. They are the session's starting
    // settings: paused, picture area expanded, loop choice 1 and normal speed.
    EXPECT_FALSE(state.playing);
    EXPECT_TRUE(state.topImageExpand);
    EXPECT_EQ(state.loopSelectId, 1);
    EXPECT_EQ(state.speed, 1.0);
}

TEST(SentenceConvertTest, MergingColoursTheWordsAndTimesThemOnlyWhenTimed)
{
    // One grammar entry spans two words, so "Tom" and "runs" must both take its colour while
    // "fast" lies outside it.
    const Json grammar = Json::array({Json{{"text", "Tom runs"}, {"backgroundColor", "#EF4148"}}});
    const Json words = Json::array({Json{{"words", "Tom"}}, Json{{"words", "runs"}}, Json{{"words", "fast"}}});
    // The first timing is written "tom" although the word is "Tom", so the merge has to cope with
    // a difference in case.
    const Json timings = Json::array({Json{{"word", "tom"}, {"beginTime", 0}, {"endTime", 300}},
                                      Json{{"word", "runs"}, {"beginTime", 300}, {"endTime", 600}},
                                      Json{{"word", "fast"}, {"beginTime", 600}, {"endTime", 900}}});
    // Builds a new sentence on each call, so the two merges cannot affect each other. The third
    // word is given a black colour beforehand, which the merge has to remove as no grammar covers
    // that word.
    const auto sentence = [&](Json timing) {
        auto bean = BookCatalogueSentenceBean::fromJson(Json{{"grammarList", grammar},
                                                             {"sentenceEn", "Tom runs fast"},
                                                             {"sentenceId", 5},
                                                             {"sentenceWordsTimeData", std::move(timing)},
                                                             {"textList", words}});
        (*bean.textList)[2].grammarBackgroundColor = QStringLiteral("#000000");
        return bean;
    };

    // An empty timing list must leave the three words in place and still colour them.
    const auto untimed = mergeSentence(sentence(Json::array()));
    ASSERT_EQ(untimed.textList->size(), 3u);
    EXPECT_EQ((*untimed.textList)[0].grammarBackgroundColor, QStringLiteral("#EF4148"));
    EXPECT_EQ((*untimed.textList)[1].grammarBackgroundColor, QStringLiteral("#EF4148"));
    // The "?" fallback tells absent from empty: the colour has to be present as an empty string,
    // and an absent one would fail.
    EXPECT_EQ((*untimed.textList)[2].grammarBackgroundColor.value_or(QStringLiteral("?")), QString()) << "an old colour is cleared";
    EXPECT_FALSE((*untimed.textList)[2].endTime.has_value());
    EXPECT_EQ(untimed.sentenceId, 5);

    // With timings the colours remain, and the third word takes the span of the third timing, 600
    // to 900.
    const auto timed = mergeSentence(sentence(timings));
    ASSERT_EQ(timed.textList->size(), 3u);
    EXPECT_EQ((*timed.textList)[0].grammarBackgroundColor, QStringLiteral("#EF4148"));
    EXPECT_EQ((*timed.textList)[2].beginTime, 600);
    EXPECT_EQ((*timed.textList)[2].endTime, 900);
}

} // namespace
} // namespace movra::features::sentence
