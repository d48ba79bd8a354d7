/*
 * Gives the two cursor types their printable text and their hash. Each hash uses the same fields
 * that operator== compares, so equal cursors hash alike, as QHash requires.
 */
#include "shared/selection/sentence_word_cursor.h"

#include <QHashFunctions>

namespace movra::shared {

QString SentenceWordCursor::toString() const
{
    return QStringLiteral("SentenceWordCursor(page: %1, sentence: %2, word: %3)").arg(page).arg(sentence).arg(word);
}

std::size_t qHash(const SentenceWordCursor &cursor, std::size_t seed) noexcept
{
    return qHashMulti(seed, cursor.page, cursor.sentence, cursor.word);
}

QString IndexCursor::toString() const { return QStringLiteral("IndexCursor(index: %1)").arg(index); }

// The :: is needed because the overloads in this namespace hide Qt's qHash for int.
std::size_t qHash(const IndexCursor &cursor, std::size_t seed) noexcept { return ::qHash(cursor.index, seed); }

} // namespace movra::shared
