#include "features/wordbook/word_kit/presentation/widgets/word_text/word_text_metrics.h"

#include <algorithm>
#include <array>

namespace movra::features::wordbook {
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
    for (const WordWithBgSizeRow &row : kWordWithBgSizeRows)
        if (length < row.below)
            return phone ? row.phone : row.other;
    return phone ? 30 : 52;
}

double tipBubbleOpacityAt(double elapsedMs)
{
    constexpr double fade = kTipBubbleShowMs / 10.0;
    if (elapsedMs <= 0 || elapsedMs >= kTipBubbleShowMs)
        return 0;
    if (elapsedMs < fade)
        return elapsedMs / fade;
    if (elapsedMs > kTipBubbleShowMs - fade)
        return (kTipBubbleShowMs - elapsedMs) / fade;
    return 1;
}

QList<double> guideDashStarts(double width)
{
    QList<double> starts;
    for (double x = 0; x < width; x += 10)
        starts.append(x);
    return starts;
}

double WordTextMetrics::wordWithBgFontRpx(const QString &word, bool phone) const
{
    return wordbook::wordWithBgFontRpx(word.size(), phone);
}

double WordTextMetrics::tipBubbleOpacityAt(double elapsedMs) const
{
    return wordbook::tipBubbleOpacityAt(elapsedMs);
}

} // namespace movra::features::wordbook

#include "moc_word_text_metrics.cpp"
