#pragma once

// How one example sentence is drawn: the words of its textList, each a
// tappable word of its own, or else its text with the first case-insensitive
// occurrence of the learned word as the one tappable run.

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

struct SentenceRun
{
    QString text;
    // Tapping looks up this text; none: the run takes no taps.
    std::optional<QString> lookup;
    // The textList word's own colour text ("" for the default colour).
    QString color;
    bool underline = false;
    // The learned word's match in a plain sentence.
    bool highlighted = false;

    bool operator==(const SentenceRun &) const = default;
};

struct SentenceRuns
{
    // Laid out word by word with gaps (textList), or as one flowing text.
    bool wordByWord = false;
    std::vector<SentenceRun> runs;

    bool operator==(const SentenceRuns &) const = default;
};

SentenceRuns sentenceRuns(const DialogueContentBean &sentence, const QString &learnedWord);

// For QML: { wordByWord, runs: [{ text, lookup (or ""), tappable, color,
// underline, highlighted }] }.
QVariantMap sentenceRunsVariant(const SentenceRuns &runs);

// textVoiceEn when present, else textVoice when present, else "".
QString sentenceAudioAddress(const DialogueContentBean &sentence);

} // namespace movra::features::wordbook
