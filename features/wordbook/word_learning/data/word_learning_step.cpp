/*
 * Supplies the one-character step labels and the text that identifies a learning session. The page
 * part comes from an object's address, and id() joins the word and the revision to it.
 */
#include "features/wordbook/word_learning/data/word_learning_step.h"

namespace movra::features::wordbook {

QString wordLearningStepLabel(WordLearningStep step)
{
    switch (step) {
    case WordLearningStep::learn:
        return QStringLiteral("学");
    case WordLearningStep::read:
        return QStringLiteral("读");
    case WordLearningStep::practice:
        return QStringLiteral("练");
    case WordLearningStep::spell:
        return QStringLiteral("拼");
    case WordLearningStep::write:
        return QStringLiteral("写");
    }
    // Reached only by a value outside the enumerators, which gets a null string.
    return {};
}

QString WordLearningSession::scopeIdOf(const void *pageState)
{
    // The address is written in decimal: an object at 0x1000 gives "detail:4096".
    return QStringLiteral("detail:") + QString::number(reinterpret_cast<quintptr>(pageState));
}

QString WordLearningSession::id() const
{
    return scopeId + QStringLiteral(":word:") + QString::number(wordId) + QStringLiteral(":revision:")
           + QString::number(contentRevision);
}

QString WordLearningSession::toString() const
{
    return QStringLiteral("WordLearningSession(id: ") + id() + QLatin1Char(')');
}

} // namespace movra::features::wordbook
