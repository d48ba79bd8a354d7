/*
 * Computes the import field's next text without keeping state: one function joins photo words to
 * it, the other trims a typed edit and places the caret.
 */
#include "features/wordbook/word_dictation/presentation/pages/dictation_word_import_text.h"

#include <algorithm>

namespace movra::features::wordbook::word_dictation {

QString appendedImportText(const QString &field, const QString &recognized)
{
    if (field.isEmpty())
        return recognized;
    return field + u'\n' + recognized;
}

LimitedImportText limitTypedImportText(const QString &before, const QString &edited, int cursor, int limit)
{
    // With limit 2000, before 1999 long, edited 2004 long and the caret at 10, allowed is 2000 and
    // excess 4: characters 6 to 9 go and the caret lands at 6.
    const qsizetype allowed = std::max<qsizetype>(limit, before.size());
    const qsizetype excess = edited.size() - allowed;
    const int caret = std::clamp(cursor, 0, static_cast<int>(edited.size()));
    if (edited.size() <= before.size() || excess <= 0)
        return {edited, caret};
    // The inserted text ends at the caret; its last `excess` characters go.
    const qsizetype cut = std::min<qsizetype>(excess, caret);
    QString kept = edited;
    kept.remove(caret - cut, cut);
    // A caret smaller than the excess cuts too little, so the rest comes off the end.
    if (kept.size() > allowed)
        kept.truncate(allowed);
    return {kept, static_cast<int>(std::min<qsizetype>(caret - cut, kept.size()))};
}

} // namespace movra::features::wordbook::word_dictation
