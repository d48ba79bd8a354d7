/*
 * Merges extra data into a sentence's words in two independent passes, each returning a new vector
 * and leaving its input alone. The timing pass uses up a copy of the spoken timings while it walks
 * the words, and folds punctuation backwards, so its result can be shorter than its input. The
 * grammar pass rebuilds the sentence text, remembers where each word lies in it and colours the
 * words that a found span overlaps; it keeps the number of words.
 */
#include "shared/models/sentence_word_merge.h"

#include <algorithm>

namespace movra::shared {

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// An absent text equals an empty one here.
bool sameText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return textOf(a).toLower() == textOf(b).toLower();
}

bool isPunctuation(const SentenceTextWordBean &word)
{
    return isPunctuationWord(textOf(word.words));
}

} // namespace

bool isPunctuationWord(const QString &text)
{
    // none_of is true for an empty range, so without this check an empty word would be folded away
    // as punctuation.
    if (text.isEmpty())
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
               || (u >= 0x4E00 && u <= 0x9FA5);
    });
}

// With timings hello 100 to 400 and world 500 to 900, the words "Hello", "," and "world" become
// "Hello," from 100 to 500 and "world" from 500 to 900.
std::vector<SentenceTextWordBean> mergeWordsTimeData(const std::vector<SentenceVoiceBean> &timings,
                                                     const std::vector<SentenceTextWordBean> &words)
{
    if (timings.empty())
        return words;

    // Each matched timing is erased from this copy, so the second "the" of a sentence finds the
    // second timing and not the first again.
    std::vector<SentenceVoiceBean> remaining = timings;
    std::vector<SentenceTextWordBean> result;
    result.reserve(words.size());
    std::optional<qint64> lastEnd;

    auto findTiming = [&remaining](const std::optional<QString> &text) {
        return std::find_if(remaining.begin(), remaining.end(),
                            [&](const SentenceVoiceBean &timing) { return sameText(timing.word, text); });
    };

    for (std::size_t i = 0; i < words.size(); ++i) {
        const SentenceTextWordBean &word = words[i];
        if (isPunctuation(word)) {
            // A leading mark has no word to join and stands alone at 0. A second mark right after
            // it is folded into it by the code below.
            if (result.empty()) {
                SentenceTextWordBean mark = word;
                mark.beginTime = 0;
                mark.endTime = 0;
                result.push_back(std::move(mark));
                continue;
            }
            SentenceTextWordBean previous = std::move(result.back());
            result.pop_back();
            // Skips further marks, so in "word", "," and a closing quote both marks stretch the
            // word to the same next begin time.
            const auto next = std::find_if(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end(),
                                           [](const SentenceTextWordBean &w) { return !isPunctuation(w); });
            // The old end time stays when no word follows or the next one has no timing left.
            std::optional<qint64> end = previous.endTime;
            if (next != words.end()) {
                // The timing only lends its begin time; it stays for the next word.
                const auto timing = findTiming(next->words);
                if (timing != remaining.end())
                    end = timing->beginTime;
            }
            previous.words = textOf(previous.words) + textOf(word.words);
            previous.endTime = end;
            result.push_back(std::move(previous));
            continue;
        }

        SentenceTextWordBean merged = word;
        const auto timing = findTiming(word.words);
        if (timing != remaining.end()) {
            merged.beginTime = timing->beginTime;
            merged.endTime = timing->endTime;
            lastEnd = timing->endTime;
            remaining.erase(timing);
        } else {
            // A word without timing gets zero length: after a match that ended at 400 it runs from
            // 400 to 400.
            merged.beginTime = lastEnd.value_or(0);
            merged.endTime = lastEnd.value_or(0);
        }
        result.push_back(std::move(merged));
    }
    return result;
}

std::vector<SentenceTextWordBean>
mergeGrammarBackground(const std::vector<SentenceTextWordBean> &words,
                       const std::optional<std::vector<UnitSentenceGrammarInfoBean>> &grammar)
{
    std::vector<SentenceTextWordBean> result = words;
    // Old colours are cleared before any return, so a repeated merge leaves none behind, even
    // without grammar.
    for (SentenceTextWordBean &word : result)
        word.grammarBackgroundColor = QString();
    if (result.empty() || !grammar || grammar->empty())
        return result;

    // The sentence text and each word's [start, end) in it, in UTF-16 units.
    QString sentence;
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    spans.reserve(result.size());
    for (const SentenceTextWordBean &word : result) {
        const QString text = textOf(word.words);
        if (text.isEmpty()) {
            // The zero-width entry keeps spans and result aligned by index.
            spans.emplace_back(sentence.size(), sentence.size());
            continue;
        }
        const bool joinsPrevious = text.startsWith(u'\'') || text.startsWith(QChar(0x2019));
        if (!sentence.isEmpty() && !isPunctuationWord(text) && !joinsPrevious && !sentence.endsWith(u' '))
            sentence += u' ';
        const qsizetype start = sentence.size();
        sentence += text;
        spans.emplace_back(start, sentence.size());
    }
    if (sentence.isEmpty())
        return result;

    const QString lower = sentence.toLower();
    qsizetype position = 0;
    for (const UnitSentenceGrammarInfoBean &entry : *grammar) {
        const QString needle = textOf(entry.text).trimmed().toLower();
        const QString colour = textOf(entry.backgroundColor);
        if (needle.isEmpty() || colour.isEmpty())
            continue;
        // Starting behind the last match lets two entries with the same text mark two occurrences;
        // the search from 0 serves entries listed out of sentence order.
        qsizetype match = lower.indexOf(needle, position);
        if (match < 0 && position > 0)
            match = lower.indexOf(needle, 0);
        if (match < 0)
            continue;
        const qsizetype matchEnd = match + needle.size();
        for (std::size_t i = 0; i < result.size(); ++i) {
            if (spans[i].first < matchEnd && match < spans[i].second)
                result[i].grammarBackgroundColor = colour;
        }
        // A match found from the start must not move the search position back.
        position = std::max(position, matchEnd);
    }
    return result;
}

} // namespace movra::shared
