/*
 * Tests which word or sentence is lit at a playback position, and which texts count as
 * punctuation. The word lookup takes its times through callbacks, so a small struct with optional
 * times stands in for a real word. The tables centre on words without times, gaps, and positions
 * outside the timed range, where -1 means that nothing is lit.
 */
#include "vanto_audio/src/audio/word_highlight_matcher.h"

#include <gtest/gtest.h>

#include <limits>

namespace movra::vanto_audio {
namespace {

// Either time may be absent. The tables leave out both together, as for a comma that has no timing
// of its own.
struct TimedWord
{
    std::optional<double> begin;
    std::optional<double> end;
};

// Passes the words to the template with accessors for begin and end. The last argument chooses
// whether untimed words are skipped or count as 0 to 0.
int highlight(const std::vector<TimedWord> &words, double position, bool skipMissingTime)
{
    return findHighlightWordIndex<TimedWord>(
        words, position, [](const TimedWord &w) { return w.begin; }, [](const TimedWord &w) { return w.end; },
        skipMissingTime);
}

TEST(WordHighlightMatcherTest, HighlightTable)
{
    // In a plain gap the earlier word stays lit, so 350 gives word 0 in the second list. If an
    // untimed word follows, as in the third, the gap lights nothing. Without skipping, an untimed
    // word counts as already over and holds the gap up to the next begin: 400 in the last list
    // gives 1, and 600 gives 2.
    const std::vector<TimedWord> two{{0, 300}, {300, 600}};
    const std::vector<TimedWord> gap{{0, 300}, {400, 600}};
    const std::vector<TimedWord> withComma{{0, 300}, {}, {500, 800}};
    const std::vector<TimedWord> endsWithComma{{0, 300}, {}};
    const std::vector<TimedWord> untimedLast{{100, 300}, {}};
    const std::vector<TimedWord> untimedMiddle{{100, 300}, {}, {500, 800}};
    struct Case
    {
        const char *name;
        // Points at the lists above, and null stands for the empty list.
        const std::vector<TimedWord> *words;
        double position;
        bool skip;
        int expected;
    };
    const Case cases[] = {
        {"shared bound: first span wins", &two, 300, true, 0},
        {"inside the second", &two, 450, true, 1},
        {"after the last word stays lit", &two, 900, true, 1},
        {"gap keeps the earlier word", &gap, 350, true, 0},
        {"before the first timed word", &gap, -5, true, -1},
        {"gap before an untimed word", &withComma, 400, true, -1},
        {"word after the untimed one", &withComma, 600, true, 2},
        {"after the last timed word, untimed last", &endsWithComma, 900, true, -1},
        {"untimed last word counts 0-0 and is the answer", &untimedLast, 900, false, 1},
        {"untimed word at 0 with the position 0", &untimedLast, 0, false, 1},
        {"missing next begin counts 0; the untimed word keeps its gap", &untimedMiddle, 400, false, 1},
        {"untimed middle passed like a finished word", &untimedMiddle, 600, false, 2},
        {"empty list", nullptr, 10, true, -1},
    };
    const std::vector<TimedWord> none;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(highlight(c.words ? *c.words : none, c.position, c.skip), c.expected);
    }
}

TEST(WordHighlightMatcherTest, PunctuationTable)
{
    struct Case
    {
        const char *text;
        bool expected;
    };
    // One letter, digit or Chinese character is enough for false, and so is an empty text.
    const Case cases[] = {
        {",", true}, {"...", true}, {"-", true}, {"。", true}, {"“”", true},
        {"", false}, {"a", false}, {"apple,", false}, {"7.", false}, {"我。", false}, {"Z!", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isPunctuation(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(WordHighlightMatcherTest, SentenceTable)
{
    // Two sentences start at 2000, and position 3000 must give the first of them, index 1. The
    // entry without a start is never chosen.
    const std::vector<std::optional<double>> starts{0, 2000, std::nullopt, 2000, 5000};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double position;
        int expected;
    };
    // Infinity would lie after each start and could pick the last sentence, so positions that are
    // not finite have to give -1.
    for (const Case c : {Case{3000, 1}, Case{-1, -1}, Case{inf, -1}, Case{nan, -1}, Case{0, 0}, Case{5000, 4}})
        EXPECT_EQ(locateSentenceIndex(starts, c.position), c.expected) << c.position;
    // Out of order and negative entries.
    EXPECT_EQ(locateSentenceIndex({4000, -10, 1000, nan}, 2000), 2);
    EXPECT_EQ(locateSentenceIndex({}, 2000), -1);
}

} // namespace
} // namespace movra::vanto_audio
