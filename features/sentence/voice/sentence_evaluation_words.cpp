/*
 * Turns the results of a sentence evaluation into plain values: a number for the score text, a
 * clip path for a score, and the evaluated words in the sentence's own word type. The functions
 * keep no state.
 */
#include "features/sentence/voice/sentence_evaluation_words.h"

namespace movra::features::sentence {

int readAfterScore(const std::optional<QString> &text)
{
    if (!text)
        return -1;
    bool ok = false;
    // The whole trimmed text must be an integer: " 82 " gives 82, while "82.5" gives -1.
    const int score = text->trimmed().toInt(&ok, 10);
    return ok ? score : -1;
}

QString readAfterFeedbackClip(int score)
{
    // Testing from the top lets each band need just its lower bound: 81 stops here, 80 at the next
    // test, and 60 falls through, as does the -1 of an unreadable score.
    if (score >= 81)
        return QString::fromLatin1(kGreatFeedbackClip);
    if (score >= 61)
        return QString::fromLatin1(kGoodFeedbackClip);
    return QString::fromLatin1(kTryAgainFeedbackClip);
}

std::vector<shared::SentenceTextWordBean> toWordList(const std::vector<shared::VoiceEvaluationWordBean> &words)
{
    std::vector<shared::SentenceTextWordBean> list;
    list.reserve(words.size());
    for (const shared::VoiceEvaluationWordBean &word : words) {
        shared::SentenceTextWordBean out;
        out.words = word.words;
        out.wordsColor = word.wordsColor;
        out.wordsBackgroundColor = word.wordsBackgroundColor;
        out.underLine = word.underLine;
        out.wordScore = word.wordScore;
        // An absent phone list stays absent, while a present but empty one becomes an empty list.
        if (word.phoneList) {
            std::vector<shared::SentencePhoneBean> phones;
            phones.reserve(word.phoneList->size());
            for (const shared::VoiceEvaluationPhoneBean &phone : *word.phoneList) {
                shared::SentencePhoneBean p;
                p.ipaId = phone.ipaId;
                p.phone = phone.phone;
                p.phoneScore = phone.phoneScore;
                p.phoneSymbol = phone.phoneSymbol;
                p.wordsColor = phone.wordsColor;
                phones.push_back(std::move(p));
            }
            out.phoneList = std::move(phones);
        }
        list.push_back(std::move(out));
    }
    return list;
}

} // namespace movra::features::sentence
