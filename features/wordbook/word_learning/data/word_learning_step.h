#pragma once

// The five steps every word goes through, in pager order, and the identity
// that keys the step screens: a new word or a reload gives a new id.

#include <QString>
#include <QtGlobal>

#include <array>

namespace movra::features::wordbook {

enum class WordLearningStep { learn, read, practice, spell, write };

inline constexpr std::array<WordLearningStep, 5> kWordLearningSteps{
    WordLearningStep::learn, WordLearningStep::read, WordLearningStep::practice, WordLearningStep::spell,
    WordLearningStep::write};

// "学", "读", "练", "拼", "写".
QString wordLearningStepLabel(WordLearningStep step);

struct WordLearningSession
{
    QString scopeId;
    qint64 wordId = -1;
    qint64 contentRevision = 0;

    // "detail:" and a number distinct for every live page state object.
    static QString scopeIdOf(const void *pageState);

    // scopeId + ":word:" + wordId + ":revision:" + contentRevision.
    QString id() const;
    // "WordLearningSession(id: <id>)".
    QString toString() const;

    bool operator==(const WordLearningSession &) const = default;
};

} // namespace movra::features::wordbook
