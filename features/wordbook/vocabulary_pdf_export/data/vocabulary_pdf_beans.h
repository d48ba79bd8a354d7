#pragma once

// The replies of the PDF export: preview rows, the option lists and the
// finished file's address. Every field is optional without a default; the
// writers write every key, absent ones as null; a value of the wrong kind
// fails the whole read with JsonTypeError.

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

#define MOVRA_WORD_SPLIT_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, letterSymbol)                                                        \
    F(std::optional<qint64>, maxLetterIndex)                                                       \
    F(std::optional<QString>, wordsLetter)                                                         \
    F(std::optional<QString>, wordsSymbolShowColor)

// One syllable piece of a word.
struct WordSplitBean
{
    MOVRA_BEAN(WordSplitBean, MOVRA_WORD_SPLIT_BEAN_FIELDS);
};

#define MOVRA_WORD_PHONICS_BEAN_FIELDS(F)                                                          \
    F(std::optional<std::vector<qint64>>, letterIndex)                                             \
    F(std::optional<QString>, letterSymbol)                                                        \
    F(std::optional<QString>, wordsLetter)                                                         \
    F(std::optional<QString>, wordsSymbolColor)

// One phonics piece of a word with its letter positions.
struct WordPhonicsBean
{
    MOVRA_BEAN(WordPhonicsBean, MOVRA_WORD_PHONICS_BEAN_FIELDS);
};

#define MOVRA_WORD_PDF_DATA_FIELDS(F)                                                              \
    F(std::optional<QString>, example)                                                             \
    F(std::optional<QString>, extension)                                                           \
    F(std::optional<QString>, meaning)                                                             \
    F(std::optional<QString>, partOfSpeech)                                                        \
    F(std::optional<QString>, translation)                                                         \
    F(std::optional<QString>, word)                                                                \
    F(std::optional<QString>, wordImg)                                                             \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<qint64>, wordsBasicId)                                                         \
    F(std::optional<std::vector<WordPhonicsBean>>, wordsPhonicsSplitDataList)                      \
    F(std::optional<std::vector<WordSplitBean>>, wordsSplitDataList)

// One word row of a preview; a row without wordsBasicId is a blank row.
struct WordPdfData
{
    MOVRA_BEAN(WordPdfData, MOVRA_WORD_PDF_DATA_FIELDS);
};

#define MOVRA_PDF_DATA_BEAN_FIELDS(F) F(std::optional<std::vector<WordPdfData>>, dataList)

// The reply of every preview request.
struct PdfDataBean
{
    MOVRA_BEAN(PdfDataBean, MOVRA_PDF_DATA_BEAN_FIELDS);
};

#define MOVRA_PDF_TYPE_BEAN_FIELDS(F)                                                              \
    F(std::optional<QString>, key)                                                                 \
    F(std::optional<QString>, name)

// One option: its wire text and its label.
struct PdfTypeBean
{
    MOVRA_BEAN(PdfTypeBean, MOVRA_PDF_TYPE_BEAN_FIELDS);
};

// A JSON object whose every value is text, kept in its order; a null value
// is skipped, any other value fails the read.
struct PdfTextMap
{
    std::vector<std::pair<QString, QString>> entries;

    static PdfTextMap fromJson(const platform::Json &json);
    platform::Json toJson() const;
    bool operator==(const PdfTextMap &) const = default;
};

#define MOVRA_CREATE_PDF_TYPE_BEAN_FIELDS(F)                                                       \
    F(std::optional<std::vector<PdfTypeBean>>, settingList)                                        \
    F(std::optional<PdfTextMap>, showUrlMap)                                                       \
    F(std::optional<std::vector<PdfTypeBean>>, templateList)

// The reply of the options request: the word settings and the templates.
struct CreatePdfTypeBean
{
    MOVRA_BEAN(CreatePdfTypeBean, MOVRA_CREATE_PDF_TYPE_BEAN_FIELDS);
};

#define MOVRA_EXPORT_PDF_BEAN_FIELDS(F) F(std::optional<QString>, pdfUrl)

// The reply of every create request: the finished PDF's address.
struct ExportPdfBean
{
    MOVRA_BEAN(ExportPdfBean, MOVRA_EXPORT_PDF_BEAN_FIELDS);
};

} // namespace movra::features::wordbook::vocabulary_pdf_export
