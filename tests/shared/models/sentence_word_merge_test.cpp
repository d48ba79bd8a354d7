/*
 * Checks two steps that prepare the words of a sentence for display: joining them with their voice
 * timings, and giving them the background colours of grammar spans. Both return a new list. The
 * timing step folds punctuation into the word before it, so its result can be shorter than the
 * input, while the colour step keeps one entry per word. Small builders make the inputs, and
 * timed() and colours() reduce the results to the fields under test.
 */
#include "shared/models/sentence_word_merge.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

// Sets the text only, so each other field starts absent and a merged value is easy to tell apart.
SentenceTextWordBean word(const char *text)
{
    return SentenceTextWordBean{.words = QString::fromUtf8(text)};
}

SentenceVoiceBean timing(const char *text, std::optional<qint64> begin, std::optional<qint64> end)
{
    return SentenceVoiceBean{.beginTime = begin, .endTime = end, .word = QString::fromUtf8(text)};
}

// An empty argument gives a present but empty value, not an absent one; the skipping case for
// grammar spans relies on such entries.
UnitSentenceGrammarInfoBean span(const char *text, const char *colour)
{
    return UnitSentenceGrammarInfoBean{.backgroundColor = QString::fromUtf8(colour), .text = QString::fromUtf8(text)};
}

// Text, begin and end of every merged entry.
struct Timed
{
    QString text;
    std::optional<qint64> begin;
    std::optional<qint64> end;
    bool operator==(const Timed &) const = default;
};

// Lets a failed comparison print readable entries, with a dash for an absent time: the text "Hi,"
// from 0 with no end prints as "Hi, 0..-".
std::ostream &operator<<(std::ostream &out, const Timed &t)
{
    auto time = [](std::optional<qint64> v) { return v ? std::to_string(*v) : std::string("-"); };
    return out << t.text.toStdString() << " " << time(t.begin) << ".." << time(t.end);
}

std::vector<Timed> timed(const std::vector<SentenceTextWordBean> &words)
{
    std::vector<Timed> out;
    for (const auto &w : words)
        out.push_back({w.words.value_or(QString()), w.beginTime, w.endTime});
    return out;
}

// In the first case "Hello" has the timing 0 to 400, but with the comma folded in it ends at 500,
// where "tom" begins. "Tom." has no next word and keeps its own end, 900. In the case with runs,
// "Go!-" looks past both marks to "now" and ends at 600. "now," keeps 800 because "zzz" has no
// timing, and "zzz" itself is placed at 800 to 800, the last known end.
TEST(MergeWordsTimeData, JoinsWordsWithTheirTimings)
{
    const struct
    {
        const char *name;
        std::vector<SentenceTextWordBean> words;
        std::vector<SentenceVoiceBean> timings;
        std::vector<Timed> expected;
    } cases[] = {
        {"punctuation folds into the word before it and ends where the next word begins",
         {word("Hello"), word(","), word("Tom"), word(".")},
         {timing("hello", 0, 400), timing("tom", 500, 900)},
         {{"Hello,", 0, 500}, {"Tom.", 500, 900}}},
        {"a leading quotation mark is its own entry at 0",
         {word("\""), word("Hi"), word("!\"")},
         {timing("hi", 100, 300)},
         {{"\"", 0, 0}, {"Hi!\"", 100, 300}}},
        {"unmatched words sit at 0 before and at the last end after a match",
         {word("Oh"), word("yes"), word("sir")},
         {timing("yes", 200, 450)},
         {{"Oh", 0, 0}, {"yes", 200, 450}, {"sir", 450, 450}}},
        {"repeated words take their timings in order",
         {word("the"), word("cat"), word("The"), word("dog")},
         {timing("the", 0, 100), timing("cat", 100, 300), timing("the", 300, 400), timing("dog", 400, 700)},
         {{"the", 0, 100}, {"cat", 100, 300}, {"The", 300, 400}, {"dog", 400, 700}}},
        {"runs of punctuation skip to the next word; a next word without timing keeps the own end",
         {word("Go"), word("!"), word("-"), word("now"), word(","), word("zzz")},
         {timing("go", 0, 200), timing("now", 600, 800)},
         {{"Go!-", 0, 600}, {"now,", 600, 800}, {"zzz", 800, 800}}},
        {"an absent begin time of the next word's timing becomes the end",
         {word("Hi"), word(","), word("you")},
         {timing("hi", 0, 200), timing("you", std::nullopt, 500)},
         {{"Hi,", 0, std::nullopt}, {"you", std::nullopt, 500}}},
        {"Chinese characters are words, not punctuation",
         {word("你好"), word("。")},
         {timing("你好", 10, 90)},
         {{"你好。", 10, 90}}},
    };
    // Timings go in first and words second. Matching ignores case and moves forward through the
    // timings, so the second "The" gets 300 to 400 and not the first entry again.
    for (const auto &c : cases)
        EXPECT_EQ(timed(mergeWordsTimeData(c.timings, c.words)), c.expected) << c.name;
}

// Without timings the folding is skipped too: the comma stays an entry of its own and no times are
// set, not even 0.
TEST(MergeWordsTimeData, WithoutTimingsTheWordsComeBackUntouched)
{
    const std::vector<SentenceTextWordBean> words{word("Hello"), word(",")};
    const auto merged = mergeWordsTimeData({}, words);
    EXPECT_EQ(merged, words);
    EXPECT_EQ(merged[0].beginTime, std::nullopt);
}

TEST(MergeWordsTimeData, KeepsEverythingElseOfTheWordAndLeavesTheInputAlone)
{
    SentenceTextWordBean hello = word("Hello");
    hello.wordsColor = QStringLiteral("#00FF00");
    hello.wordScore = QStringLiteral("88");
    const std::vector<SentenceTextWordBean> words{hello, word("?")};
    // Written in capitals to show that matching ignores case, while the merged entry keeps the
    // spelling of the word, "Hello?".
    const std::vector<SentenceVoiceBean> timings{timing("HELLO", 5, 50)};

    const auto merged = mergeWordsTimeData(timings, words);

    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].words, QStringLiteral("Hello?"));
    EXPECT_EQ(merged[0].wordsColor, QStringLiteral("#00FF00"));
    EXPECT_EQ(merged[0].wordScore, QStringLiteral("88"));
    EXPECT_EQ(merged[0].beginTime, 5);
    // Folding must change a copy; the caller's word still has no question mark.
    EXPECT_EQ(words[0].words, QStringLiteral("Hello"));
    EXPECT_EQ(timings.size(), 1u);
}

// One letter, digit or ideograph is enough to make a word, so "a." and "'s" are not folded into
// the word before them. The accented "é" counts as punctuation here, and the empty text does not.
TEST(IsPunctuationWord, ClassifiesByLettersDigitsAndIdeographs)
{
    for (const char *text : {",", "...", "\"", "'", "!?", "—", "é"})
        EXPECT_TRUE(isPunctuationWord(QString::fromUtf8(text))) << text;
    for (const char *text : {"", "a", "'s", "3", "中", "a."})
        EXPECT_FALSE(isPunctuationWord(QString::fromUtf8(text))) << text;
}

std::vector<QString> colours(const std::vector<SentenceTextWordBean> &words)
{
    std::vector<QString> out;
    for (const auto &w : words)
        out.push_back(w.grammarBackgroundColor.value_or(QStringLiteral("<absent>")));
    return out;
}

// Spans are looked up in the joined text of the sentence, so "Tom" and "'s" read as "Tom's" and
// "one" and "," as "one,". The search goes on from earlier matches: the second "a big" colours
// words five and six. After "green", the last word, "red" is not found ahead, so the search starts
// over and colours the first word.
TEST(MergeGrammarBackground, ColoursTheWordsEachSpanCovers)
{
    using Q = QString;
    const struct
    {
        const char *name;
        std::vector<SentenceTextWordBean> words;
        std::vector<UnitSentenceGrammarInfoBean> grammar;
        std::vector<QString> expected;
    } cases[] = {
        {"no space before an apostrophe, so Tom's covers both words",
         {word("This"), word("is"), word("Tom"), word("'s"), word("cat")},
         {span("Tom's", "#F00")},
         {Q(), Q(), "#F00", "#F00", Q()}},
        {"a right single quotation mark joins too; case and outer blanks do not matter",
         {word("TOM"), word("\u2019s"), word("dog")},
         {span("  tom\u2019s dog ", "#0F0")},
         {"#0F0", "#0F0", "#0F0"}},
        {"the same text twice colours the first, then the second occurrence",
         {word("a"), word("big"), word("dog"), word("and"), word("a"), word("big"), word("cat")},
         {span("a big", "#111"), span("a big", "#222")},
         {"#111", "#111", Q(), Q(), "#222", "#222", Q()}},
        {"a span found only before the search position is searched again from the start",
         {word("red"), word("apple"), word("green")},
         {span("green", "#333"), span("red", "#444")},
         {"#444", Q(), "#333"}},
        {"entries without text or colour and texts not found are skipped",
         {word("one"), word(","), word("two")},
         {span("", "#555"), span("one", ""), span("three", "#666"), span("one,", "#777")},
         {"#777", "#777", Q()}},
        {"a later span overwrites an earlier one on the words they share",
         {word("I"), word("like"), word("it")},
         {span("I like", "#888"), span("like it", "#999")},
         {"#888", "#999", "#999"}},
    };
    for (const auto &c : cases) {
        // Wrapped because the grammar list is optional; the test below covers the absent list.
        const std::optional<std::vector<UnitSentenceGrammarInfoBean>> grammar = c.grammar;
        EXPECT_EQ(colours(mergeGrammarBackground(c.words, grammar)), c.expected) << c.name;
    }
}

// An absent list and an empty one give the same result: each word, even one without text, has its
// colour set to empty instead of left unset. With no words, spans have nothing to colour and the
// result is empty.
TEST(MergeGrammarBackground, WithoutGrammarEveryWordGetsTheEmptyColour)
{
    const std::vector<SentenceTextWordBean> words{word("Hi"), word("")};
    const std::vector<QString> empty{QString(), QString()};
    EXPECT_EQ(colours(mergeGrammarBackground(words, std::nullopt)), empty);
    EXPECT_EQ(colours(mergeGrammarBackground(words, std::vector<UnitSentenceGrammarInfoBean>{})), empty);
    EXPECT_TRUE(mergeGrammarBackground({}, std::vector{span("x", "#1")}).empty());
}

} // namespace
} // namespace movra::shared
