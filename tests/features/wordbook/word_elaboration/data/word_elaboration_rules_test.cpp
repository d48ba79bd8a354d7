// The word detail page's tab rule and the audio item of every playable part,
// as tables over small entries.

#include "features/wordbook/word_elaboration/data/word_elaboration_audio.h"
#include "features/wordbook/word_elaboration/data/word_elaboration_tab.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_elaboration {
namespace {

using platform::Json;

// Parses the literal and reads it through the bean's own fromJson, so the cases below go through
// JSON reading as well as the rule they name. A null, an empty string and a missing key stay
// distinct inputs.
WordDictionaryDetailBean entryOf(const char *json)
{
    return WordDictionaryDetailBean::fromJson(Json::parse(json));
}

// Reduces the tabs of an entry to their ids, in the order elaborationTabs returns them. Comparing
// whole vectors therefore checks three things at once: which sections are present, that none is
// doubled, and their order.
std::vector<int> tabTypes(const char *json)
{
    std::vector<int> types;
    for (const WordElaborationTab &tab : elaborationTabs(entryOf(json)))
        types.push_back(tab.type);
    return types;
}

TEST(ElaborationTabs, EachSectionCountsByItsOwnTest)
{
    // Cases come in pairs around the edge of a section's test, and the edges differ. An empty
    // wordName still gives tab 1 while an empty storyData gives nothing, a storyData of one blank
    // gives tab 5, and an affixData object gives tab 4 even with null fields. Lists need at least
    // one element, though that element may be an empty object.
    const struct
    {
        const char *json;
        std::vector<int> types;
    } cases[] = {
        {R"({})", {}},
        {R"({"wordName":null,"wordDictionaryMeaningsData":[{"wordPos":"n.","wordMeaning":"苹果"}]})", {}},
        {R"({"wordName":""})", {1}},
        {R"({"affixData":{"wordStory":null,"wordSuffix":null,"wordPrefix":null,"wordRoot":null}})", {4}},
        {R"({"affixData":null})", {}},
        {R"({"storyData":""})", {}},
        {R"({"storyData":" "})", {5}},
        {R"({"wordExam":{}})", {}},
        {R"({"wordExam":{"tabList":null}})", {}},
        {R"({"wordExam":{"tabList":[]}})", {}},
        {R"({"wordExam":{"tabList":[{}]}})", {8}},
        {R"({"tensesData":[],"phrasesData":[],"sentencesData":[],"derivativesData":[]})", {}},
        {R"({"tensesData":[{}]})", {3}},
        {R"({"phrasesData":[{}]})", {7}},
        {R"({"sentencesData":[{}]})", {2}},
        {R"({"derivativesData":[{}]})", {6}},
        // Every section: the page's order, not the ids'.
        {R"({"derivativesData":[{}],"storyData":"s","sentencesData":[{}],"affixData":{},"phrasesData":[{}],
             "tensesData":[{}],"wordExam":{"tabList":[{"name":"中考"}]},"wordName":"apple"})",
         {1, 8, 3, 7, 4, 2, 5, 6}},
    };
    // The JSON text is streamed into the message because the rows have no names; it is what tells
    // a failing row from the others.
    for (const auto &c : cases)
        EXPECT_EQ(tabTypes(c.json), c.types) << c.json;
}

TEST(ElaborationTabs, TitlesFollowTheSectionIds)
{
    // The factories are listed by ascending id, not in the page's order, so that the position
    // gives the expected id: word() at 0 must be type 1 and exam() at 7 must be type 8. A factory
    // moved here needs its title moved in the array below too.
    const std::vector<WordElaborationTab> all{
        WordElaborationTab::word(),    WordElaborationTab::sentences(),   WordElaborationTab::tenses(),
        WordElaborationTab::affix(),   WordElaborationTab::story(),       WordElaborationTab::derivatives(),
        WordElaborationTab::phrases(), WordElaborationTab::exam()};
    const char *titles[] = {"单词", "例句", "变形词", "词根助记", "词源故事", "派生词", "固定搭配", "考频"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(all[i].type, i + 1);
        // The titles are UTF-8 bytes in a char array, so they are converted explicitly before the
        // comparison with a QString.
        EXPECT_EQ(all[i].title, QString::fromUtf8(titles[i]));
    }
}

TEST(ElaborationAudioItems, EachTypePlaysItsAddressAtItsSpeed)
{
    using T = WordElaborationAudioType;
    // Missing voices are deliberate parts of this entry: sentence 1 has no American address,
    // phrase 0 has neither and the derivative has no British one. The "not shown" addresses sit in
    // the list that the tab's choice must pass over, so picking the wrong list fails with a
    // readable value.
    const WordDictionaryDetailBean entry = entryOf(R"({
        "wordVoiceEn":"en.mp3","wordVoiceUs":"us.mp3",
        "sentencesData":[{"wordRelatedSentencesVoiceUs":"s0us","wordRelatedSentencesVoiceEn":"s0en"},
                         {"wordRelatedSentencesVoiceEn":"s1en"}],
        "tensesData":[{"wordVoiceUs":"t0us","wordVoiceEn":"t0en"}],
        "phrasesData":[{},{"wordVoiceUs":"p1us","wordVoiceEn":"p1en"}],
        "derivativesData":[{"wordVoiceUs":"d0us"}],
        "wordExam":{"tabList":[
            {"name":"中考","type":"1","studyBean":{"examSenseList":[{"voiceUrl":"e0"},{"voiceUrl":"e1"}]},
             "bookList":[{"audioUrl":"not shown"}]},
            {"name":"课本","type":"book","bookList":[{"audioUrl":"b0"}],
             "studyBean":{"examSenseList":[{"voiceUrl":"not shown"}]}},
            {"name":"课本","type":"book","bookList":[],"studyBean":{"examSenseList":[{"voiceUrl":"s0"}]}}]}})");
    // These are references into the entry's own list, and the table keeps their addresses, so the
    // entry has to outlive the table and its list must not change meanwhile.
    const WordExamTabBean &examTab = (*entry.wordExam->tabList)[0];
    const WordExamTabBean &bookTab = (*entry.wordExam->tabList)[1];
    const WordExamTabBean &emptyBookTab = (*entry.wordExam->tabList)[2];
    // Expected item for a sound with one address. The members left out keep their defaults, so the
    // comparison also checks that settingVoice, american and british stay untouched.
    const auto fixed = [](T type, int index, const char *address) {
        return WordElaborationAudioItem{.type = type, .index = index, .address = address, .speed = 1.0};
    };
    // Expected item for a sound with two accents: settingVoice is set, both addresses are carried
    // and the single address keeps its default. A missing accent is expected as an empty string,
    // not replaced by the other one.
    const auto byVoice = [](T type, int index, const char *us, const char *en, double speed = 1.0) {
        return WordElaborationAudioItem{
            .type = type, .index = index, .settingVoice = true, .american = us, .british = en, .speed = speed};
    };
    // The word rows expect index 0 whatever index is passed, as wordBritish with 5 shows, while
    // the list rows keep the index given, even 4 or -1. The slow sentence has the same addresses
    // as the normal one and differs in type and in its speed of 0.5.
    const struct
    {
        T type;
        int index;
        const WordExamTabBean *tab;
        WordElaborationAudioItem item;
    } cases[] = {
        {T::none, 3, nullptr, WordElaborationAudioItem{}},
        {T::wordBritish, 5, nullptr, fixed(T::wordBritish, 0, "en.mp3")},
        {T::wordAmerican, 0, nullptr, fixed(T::wordAmerican, 0, "us.mp3")},
        {T::sentenceNormal, 0, nullptr, byVoice(T::sentenceNormal, 0, "s0us", "s0en")},
        {T::sentenceNormal, 1, nullptr, byVoice(T::sentenceNormal, 1, "", "s1en")},
        {T::sentenceSlow, 1, nullptr, byVoice(T::sentenceSlow, 1, "", "s1en", 0.5)},
        {T::tenseWord, 0, nullptr, byVoice(T::tenseWord, 0, "t0us", "t0en")},
        {T::phrase, 1, nullptr, byVoice(T::phrase, 1, "p1us", "p1en")},
        {T::phrase, 0, nullptr, byVoice(T::phrase, 0, "", "")},
        {T::derivativeWord, 0, nullptr, byVoice(T::derivativeWord, 0, "d0us", "")},
        // Out of range: nothing to play, the item still named.
        {T::tenseWord, 4, nullptr, byVoice(T::tenseWord, 4, "", "")},
        {T::sentenceNormal, -1, nullptr, byVoice(T::sentenceNormal, -1, "", "")},
        // Exam sentences and passages count apart, by the tab shown.
        {T::examExample, 1, &examTab, fixed(T::examExample, 1, "e1")},
        {T::examExample, 0, &bookTab, fixed(T::examExample, 0, "b0")},
        {T::examExample, 1, &bookTab, fixed(T::examExample, 1, "")},
        // A "book" tab without passages shows, and plays, its sentences.
        {T::examExample, 0, &emptyBookTab, fixed(T::examExample, 0, "s0")},
        {T::examExample, 0, nullptr, fixed(T::examExample, 0, "")},
    };
    for (const auto &c : cases) {
        // Names the row by type and index for the checks below it. The examExample rows with index
        // 0 share one label, so there the address in the failure tells them apart.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.index);
        const WordElaborationAudioItem item = elaborationAudioItem(entry, c.type, c.index, c.tab);
        EXPECT_EQ(item.type, c.item.type);
        EXPECT_EQ(item.index, c.item.index);
        EXPECT_EQ(item.settingVoice, c.item.settingVoice);
        EXPECT_EQ(item.address, c.item.address);
        EXPECT_EQ(item.american, c.item.american);
        EXPECT_EQ(item.british, c.item.british);
        // Exact comparison of doubles works here because 1.0 and 0.5 both have exact binary forms.
        EXPECT_EQ(item.speed, c.item.speed);
    }
}

TEST(ElaborationAudioItems, AnEmptyEntryPlaysNothing)
{
    const WordDictionaryDetailBean entry;
    // Walks the enum by number from 0 up to sentenceSlow. An audio type whose value lies above
    // sentenceSlow would not be reached, so the bound has to move with the enum.
    for (int type = 0; type <= static_cast<int>(WordElaborationAudioType::sentenceSlow); ++type) {
        // The tab argument is left to its default, and index 0 is already out of range for an
        // entry without lists.
        const auto item = elaborationAudioItem(entry, static_cast<WordElaborationAudioType>(type), 0);
        EXPECT_TRUE(item.address.isEmpty() && item.american.isEmpty() && item.british.isEmpty()) << type;
    }
}

} // namespace
} // namespace movra::features::wordbook::word_elaboration
