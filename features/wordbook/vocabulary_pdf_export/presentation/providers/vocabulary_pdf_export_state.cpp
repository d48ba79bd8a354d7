/*
 * Derives the page's display values without changing their inputs: a filter copy, the preview
 * table cut from all word rows, and the date text.
 */
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_state.h"

#include <algorithm>
#include <utility>

namespace movra::features::wordbook::vocabulary_pdf_export {

// iconShow is always replaced, while content and contentKey keep their old values unless given; an
// empty text counts as given.
PdfFilterItem PdfFilterItem::copyWith(bool iconShow, std::optional<QString> content,
                                      std::optional<QString> contentKey) const
{
    PdfFilterItem copy = *this;
    copy.iconShow = iconShow;
    if (content)
        copy.content = std::move(*content);
    if (contentKey)
        copy.contentKey = std::move(*contentKey);
    return copy;
}

VocabularyPdfExportState paginate(VocabularyPdfExportState state, const std::vector<WordPdfData> &rows)
{
    constexpr int kRows = VocabularyPdfExportState::kRowsPerPage;
    std::vector<WordPdfData> words;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(words),
                 [](const WordPdfData &row) { return row.wordsBasicId.has_value(); });
    const int n = static_cast<int>(words.size());
    // Rounds up: 23 words give 3 pages and 30 padded rows. Page 3 then covers indexes 20 to 29,
    // numbered 21 to 23 and followed by 7 blank rows.
    const int count = (n + kRows - 1) / kRows;
    const int padded = count * kRows;
    const int start = (state.page - 1) * kRows;
    const int end = std::max(0, std::min(state.page * kRows, padded));
    std::vector<PdfTableRow> table;
    // A page below 1 or past the last one gives an empty table, as does a source without words;
    // state.page itself is not corrected.
    for (int i = std::max(0, start); i < end && start < padded; ++i) {
        if (i < n)
            table.push_back({QString::number(i + 1), true, words[static_cast<std::size_t>(i)]});
        else
            table.push_back({QString(), false, WordPdfData{}});
    }
    state.count = count;
    state.dataList = std::move(words);
    state.tableRows = std::move(table);
    return state;
}

QString formatDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
