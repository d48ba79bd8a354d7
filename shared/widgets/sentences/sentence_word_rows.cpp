/*
 * Turns word beans into QML rows in the same order, one row per word.
 */
#include "shared/widgets/sentences/sentence_word_rows.h"

namespace movra::shared {

QVariantList sentenceWordRows(const std::vector<SentenceTextWordBean> &words)
{
    QVariantList rows;
    rows.reserve(qsizetype(words.size()));
    for (const auto &word : words) {
        QVariantMap row = word.toVariantMap();
        // An untimed word gets no entry here instead of a zero, which would read as a real time.
        if (word.beginTime)
            row.insert(QStringLiteral("beginTime"), *word.beginTime);
        if (word.endTime)
            row.insert(QStringLiteral("endTime"), *word.endTime);
        rows.append(row);
    }
    return rows;
}

} // namespace movra::shared
