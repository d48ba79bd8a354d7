/*
 * Expands the field lists of the PDF replies into their bean definitions, and reads and writes by
 * hand PdfTextMap, whose keys are not known in advance.
 */
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_beans.h"

namespace movra::features::wordbook::vocabulary_pdf_export {

MOVRA_BEAN_DEFINE(WordSplitBean, MOVRA_WORD_SPLIT_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(WordPhonicsBean, MOVRA_WORD_PHONICS_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(WordPdfData, MOVRA_WORD_PDF_DATA_FIELDS)
MOVRA_BEAN_DEFINE(PdfDataBean, MOVRA_PDF_DATA_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(PdfTypeBean, MOVRA_PDF_TYPE_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(CreatePdfTypeBean, MOVRA_CREATE_PDF_TYPE_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(ExportPdfBean, MOVRA_EXPORT_PDF_BEAN_FIELDS)

PdfTextMap PdfTextMap::fromJson(const platform::Json &json)
{
    platform::bean_detail::requireObject(json);
    PdfTextMap map;
    for (const auto &[key, value] : json.items()) {
        if (value.is_null())
            continue;
        // The kind check sits inside the try so that its error, too, is rethrown with the failing
        // key added.
        try {
            if (!value.is_string())
                platform::bean_detail::throwWrongKind("a string", value);
            map.entries.emplace_back(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
        } catch (const platform::JsonTypeError &error) {
            throw error.inside(key);
        }
    }
    return map;
}

platform::Json PdfTextMap::toJson() const
{
    // Starts as an object so that a map with no entries is written as {} and not as null. If a key
    // occurs twice in entries, the later value overwrites the earlier one.
    platform::Json json = platform::Json::object();
    for (const auto &[key, value] : entries)
        json[key.toStdString()] = value.toStdString();
    return json;
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
