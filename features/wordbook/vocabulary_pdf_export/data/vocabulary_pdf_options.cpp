/*
 * Translates the two option enums to and from their wire texts through one constant table per
 * enum, searched linearly by two shared templates. Both directions read the same table, so a text
 * and its value cannot drift apart.
 */
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_options.h"

#include <array>
#include <utility>

namespace movra::features::wordbook::vocabulary_pdf_export {

namespace {

// In declaration order.
constexpr std::array<std::pair<VocabularyPdfType, const char *>, 7> kPdfTypeWireTexts{{
    {VocabularyPdfType::all, "all"},
    {VocabularyPdfType::bilingual, "sxsg"},
    {VocabularyPdfType::sentence, "slzs"},
    {VocabularyPdfType::theme, "dczt"},
    {VocabularyPdfType::phonics, "abhs"},
    {VocabularyPdfType::chinese, "zh"},
    {VocabularyPdfType::english, "en"},
}};

// The array size is written out, so a new enum value needs both a row and a larger size. A size
// raised without a row leaves a pair of the first enum value and a null text, which an empty text
// would then match.
constexpr std::array<std::pair<VocabularyPdfSettingType, const char *>, 3> kPdfSettingWireTexts{{
    {VocabularyPdfSettingType::normal, "normal"},
    {VocabularyPdfSettingType::split, "split"},
    {VocabularyPdfSettingType::phonics, "phonics"},
}};

template <class E, std::size_t N>
QString pdfOptionWireText(const std::array<std::pair<E, const char *>, N> &table, E value)
{
    for (const auto &[each, text] : table) {
        if (each == value)
            return QString::fromLatin1(text);
    }
    // Reached for a value without a row; the result is a null QString.
    return {};
}

template <class E, std::size_t N>
std::optional<E> pdfOptionFromWireText(const std::array<std::pair<E, const char *>, N> &table, const QString &text)
{
    for (const auto &[each, wire] : table) {
        if (text == QLatin1String(wire))
            return each;
    }
    return std::nullopt;
}

} // namespace

QString wireValue(VocabularyPdfType type)
{
    return pdfOptionWireText(kPdfTypeWireTexts, type);
}

QString wireValue(VocabularyPdfSettingType type)
{
    return pdfOptionWireText(kPdfSettingWireTexts, type);
}

std::optional<VocabularyPdfType> vocabularyPdfTypeFromWireValue(const QString &text)
{
    return pdfOptionFromWireText(kPdfTypeWireTexts, text);
}

std::optional<VocabularyPdfSettingType> vocabularyPdfSettingTypeFromWireValue(const QString &text)
{
    return pdfOptionFromWireText(kPdfSettingWireTexts, text);
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
