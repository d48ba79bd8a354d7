/*
 * Converts optional request fields to JSON, one overload per field type; the toJson() that
 * MOVRA_PDF_BODY generates calls them, and an absent value becomes null so that its key stays in
 * the body.
 */
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_bodies.h"

#include "features/wordbook/data/repositories/word_book_api.h"

namespace movra::features::wordbook::vocabulary_pdf_export::pdf_body_detail {

using platform::Json;

Json value(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json value(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json value(const std::optional<bool> &value)
{
    // Converted to a number first, since a bool given to Json directly would be written as true or
    // false.
    return value ? Json(*value ? 1 : 0) : Json(nullptr);
}

Json value(const std::optional<VocabularyPdfType> &value)
{
    return value ? Json(wireValue(*value).toStdString()) : Json(nullptr);
}

Json value(const std::optional<VocabularyPdfSettingType> &value)
{
    return value ? Json(wireValue(*value).toStdString()) : Json(nullptr);
}

Json value(const std::optional<router::WordListSequence> &value)
{
    return value ? Json(router::sequenceWireValue(*value)) : Json(nullptr);
}

Json value(const std::optional<std::vector<qint64>> &value)
{
    // An empty list still goes through wordIdArray(); only an absent one becomes null.
    return value ? wordIdArray(*value) : Json(nullptr);
}

} // namespace movra::features::wordbook::vocabulary_pdf_export::pdf_body_detail
