#pragma once

// The PDF templates and word settings the pupil picks from the server's
// option lists, each with the wire text of its option key.

#include <QString>

#include <optional>

namespace movra::features::wordbook::vocabulary_pdf_export {

enum class VocabularyPdfType { all, bilingual, sentence, theme, phonics, chinese, english };
enum class VocabularyPdfSettingType { normal, split, phonics };

QString wireValue(VocabularyPdfType type);
QString wireValue(VocabularyPdfSettingType type);

// The value whose wire text equals the text exactly (case-sensitive); none
// for any other text, the empty one included.
std::optional<VocabularyPdfType> vocabularyPdfTypeFromWireValue(const QString &text);
std::optional<VocabularyPdfSettingType> vocabularyPdfSettingTypeFromWireValue(const QString &text);

} // namespace movra::features::wordbook::vocabulary_pdf_export
