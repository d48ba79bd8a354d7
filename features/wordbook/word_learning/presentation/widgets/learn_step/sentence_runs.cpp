/*
 * Cuts a sentence into runs in reading order, then converts them for QML. The prepared word list
 * takes precedence; without one, the plain text becomes up to three runs around the learned word.
 * Whether a run can be tapped is carried by its lookup being set, not by its text.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/sentence_runs.h"

namespace movra::features::wordbook {

SentenceRuns sentenceRuns(const DialogueContentBean &sentence, const QString &learnedWord)
{
    SentenceRuns result;
    // A list that is present but empty falls through to the plain text.
    if (sentence.textList && !sentence.textList->empty()) {
        result.wordByWord = true;
        for (const auto &word : *sentence.textList) {
            SentenceRun run;
            run.text = word.words.value_or(QString());
            // Set even when the word's text is missing, so each run from the list is tappable.
            run.lookup = run.text;
            run.color = word.wordsColor.value_or(QString());
            run.underline = word.underLine && *word.underLine != 0;
            result.runs.push_back(std::move(run));
        }
        return result;
    }
    const QString text = sentence.text.value_or(QString());
    // Searching for an empty string would match at position 0 and highlight a run of no length,
    // hence the guard.
    const qsizetype at = learnedWord.isEmpty() ? -1 : text.indexOf(learnedWord, 0, Qt::CaseInsensitive);
    if (at < 0) {
        result.runs.push_back({.text = text});
        return result;
    }
    if (at > 0)
        result.runs.push_back({.text = text.left(at)});
    // The match looks up the learned word as the list writes it.
    result.runs.push_back({.text = text.mid(at, learnedWord.size()), .lookup = learnedWord, .highlighted = true});
    if (at + learnedWord.size() < text.size())
        result.runs.push_back({.text = text.mid(at + learnedWord.size())});
    return result;
}

QVariantMap sentenceRunsVariant(const SentenceRuns &runs)
{
    QVariantList list;
    for (const SentenceRun &run : runs.runs) {
        // The map writes a missing lookup as "", so tappable is stored apart to keep a missing
        // lookup distinct from an empty one.
        list.append(QVariantMap{{QStringLiteral("text"), run.text},
                                {QStringLiteral("lookup"), run.lookup.value_or(QString())},
                                {QStringLiteral("tappable"), run.lookup.has_value()},
                                {QStringLiteral("color"), run.color},
                                {QStringLiteral("underline"), run.underline},
                                {QStringLiteral("highlighted"), run.highlighted}});
    }
    return {{QStringLiteral("wordByWord"), runs.wordByWord}, {QStringLiteral("runs"), list}};
}

QString sentenceAudioAddress(const DialogueContentBean &sentence)
{
    // A textVoiceEn that is present but empty still wins, and textVoice is not tried.
    if (sentence.textVoiceEn)
        return *sentence.textVoiceEn;
    return sentence.textVoice.value_or(QString());
}

} // namespace movra::features::wordbook
