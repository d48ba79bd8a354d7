/*
 * Pure functions over a sentence's optional fields, where a missing value counts as empty.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_sheet_rules.h"

#include <QStringList>

namespace movra::features::wordbook {

QString sentenceEvaluationText(const DialogueContentBean &sentence)
{
    const QString text = sentence.text.value_or(QString()).trimmed();
    if (!text.isEmpty())
        return text;
    QStringList words;
    for (const SentenceTextWordBean &word : sentence.textList.value_or(std::vector<SentenceTextWordBean>{})) {
        const QString trimmed = word.words.value_or(QString()).trimmed();
        if (!trimmed.isEmpty())
            words << trimmed;
    }
    return words.join(QLatin1Char(' '));
}

int sentenceFontSizeRpx(const std::optional<QString> &text)
{
    // Counts UTF-16 units, untrimmed: 19 gives 60, 20 and 30 give 45, 31 gives 60.
    const qsizetype length = text ? text->size() : 0;
    return length >= 20 && length <= 30 ? 45 : 60;
}

} // namespace movra::features::wordbook
