#pragma once

// What the vocabulary PDF export page shows: the three filters with their
// choices, every word row of the source, the current preview page of ten
// rows, and the export's flags and address.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_beans.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

// One filter of the filter bar; iconShow: its option list is open.
struct PdfFilterItem
{
    QString title;
    QString content;
    QString contentKey;
    bool iconShow = false;
    std::vector<PdfTypeBean> options;

    PdfFilterItem copyWith(bool iconShow, std::optional<QString> content = std::nullopt,
                           std::optional<QString> contentKey = std::nullopt) const;
    bool operator==(const PdfFilterItem &) const = default;
};

// One row of the preview table; a blank row has no number and no word.
struct PdfTableRow
{
    QString indexText;
    bool hasWord = false;
    WordPdfData data;

    bool operator==(const PdfTableRow &) const = default;
};

struct VocabularyPdfExportState
{
    static constexpr int kRowsPerPage = 10;

    std::vector<PdfFilterItem> filterList;
    QString settingType;
    QString pdfType;
    QString phonetic = QStringLiteral("1");
    std::vector<WordPdfData> dataList;
    std::vector<PdfTableRow> tableRows;
    int page = 1;
    int count = 0;
    bool loadingExport = false;
    bool showPdfModal = false;
    QString wordPdfUrl;
    QString nowDate;

    bool operator==(const VocabularyPdfExportState &) const = default;
};

// The state with the rows that have a word id as dataList, count pages of
// ten and the rows of state.page (blank rows fill the last page).
VocabularyPdfExportState paginate(VocabularyPdfExportState state, const std::vector<WordPdfData> &rows);

// year-month-day without leading zeros: 2026-3-5.
QString formatDate(const QDate &date);

} // namespace movra::features::wordbook::vocabulary_pdf_export
