/*
 * Picks a font size from a word's length by scanning a table of rising limits with one column for
 * phones and one for the rest; the QML singleton forwards to the same function.
 */
#include "shared/widgets/word_with_bg_metrics.h"

#include <array>

namespace movra::shared {
namespace {

struct WordWithBgSizeRow
{
    qsizetype below;
    double phone;
    double other;
};

constexpr std::array<WordWithBgSizeRow, 6> kWordWithBgSizeRows{{
    {10, 72, 150},
    {15, 60, 135},
    {20, 55, 110},
    {25, 50, 85},
    {30, 41, 68},
    {35, 37, 55},
}};

} // namespace

double wordWithBgFontRpx(qsizetype length, bool phone)
{
    // The first match wins, so the limits must rise: length 10 fails 10 < 10 and takes the second
    // row, 60 or 135. From 35 on no row matches.
    for (const WordWithBgSizeRow &row : kWordWithBgSizeRows)
        if (length < row.below)
            return phone ? row.phone : row.other;
    return phone ? 30 : 52;
}

double WordWithBgMetrics::wordWithBgFontRpx(const QString &word, bool phone) const
{
    return shared::wordWithBgFontRpx(word.size(), phone);
}

} // namespace movra::shared

#include "moc_word_with_bg_metrics.cpp"
