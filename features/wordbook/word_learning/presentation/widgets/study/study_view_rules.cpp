/*
 * Pure calculations behind the study views, which hold no state. Font sizes come from a table of
 * length bands, brackets and tile centres from lists the caller passes in, and the flicker's
 * opacity from the elapsed time alone. Only the size in logical pixels also depends on the current
 * window.
 */
#include "features/wordbook/word_learning/presentation/widgets/study/study_view_rules.h"

#include "core/layout/window_layout.h"
#include "core/sizing/size_units.h"
#include "core/models/book_unit_words_phonics_data_bean.h"

#include <algorithm>
#include <array>

namespace movra::features::wordbook {
namespace {

struct StudyWordFontBand
{
    // Exclusive upper length of the band; the rows must stay in rising order, since the first
    // match wins.
    qsizetype below;
    double phone;
    double normal;
    double big;
};

constexpr std::array<StudyWordFontBand, 6> kStudyWordFontBands{{
    {10, 72, 150, 200},
    {15, 60, 135, 185},
    {20, 55, 110, 160},
    {25, 50, 85, 135},
    {30, 41, 68, 128},
    {35, 37, 55, 105},
}};
constexpr StudyWordFontBand kStudyWordFontLastBand{0, 30, 52, 102};

} // namespace

double wordLearningStudyWordFontRpx(qsizetype length, bool phone, bool bigWords)
{
    // Length 12 falls in the row below 15 (60, 135 or 185), length 10 does too, and 35 or more
    // finds no row and takes the last band.
    const auto band = std::find_if(kStudyWordFontBands.begin(), kStudyWordFontBands.end(),
                                   [length](const StudyWordFontBand &row) { return length < row.below; });
    const StudyWordFontBand &row = band == kStudyWordFontBands.end() ? kStudyWordFontLastBand : *band;
    // On a phone bigWords has no effect.
    return phone ? row.phone : bigWords ? row.big : row.normal;
}

double wordLearningStudyWordFontSize(const QString &word, bool bigWords)
{
    const core::SizeUnits units = core::SizeUnits::current();
    return units.rpx(wordLearningStudyWordFontRpx(word.size(), units.isPhonePortrait(), bigWords));
}

StudyWordForm studyWordForm(bool plain, bool syllableForm, qsizetype pieceCount)
{
    if (pieceCount <= 0)
        return StudyWordForm::whole;
    if (!plain)
        return StudyWordForm::letterGroups;
    return syllableForm ? StudyWordForm::syllables : StudyWordForm::whole;
}

std::vector<PhonicsBracket> phonicsBrackets(const std::vector<core::PhonicesLineDataBean> &lines,
                                            qsizetype tileCount)
{
    std::vector<PhonicsBracket> brackets;
    for (const core::PhonicesLineDataBean &line : lines) {
        // A bracket needs both ends; indices past the second are ignored.
        if (!line.lineIndex || line.lineIndex->size() < 2)
            continue;
        const qint64 first = (*line.lineIndex)[0];
        const qint64 last = (*line.lineIndex)[1];
        // With 4 tiles, 1 to 3 is kept, while 2 to 2 and 1 to 4 are dropped.
        if (first < 0 || first >= last || last >= tileCount)
            continue;
        brackets.push_back({int(first), int(last), line.lineColor});
    }
    return brackets;
}

double phonicsTileWidth(double letterWidth, double symbolWidth, double sideSpacing, double minWidth)
{
    return std::max(std::max(letterWidth, symbolWidth) + sideSpacing, minWidth);
}

std::vector<double> phonicsTileCentres(const std::vector<double> &widths, double separation)
{
    std::vector<double> centres;
    centres.reserve(widths.size());
    double left = 0;
    for (const double width : widths) {
        // Widths 100 and 60 with separation 10 give centres 50 and 140, as the second tile starts
        // at 110.
        centres.push_back(left + width / 2);
        left += width + separation;
    }
    return centres;
}

int clampedSymbolIndex(int stored, int count)
{
    // Must come before the clamp, whose upper bound would otherwise lie below its lower one.
    if (count <= 0)
        return -1;
    return std::clamp(stored, 0, count - 1);
}

double studyFlickerOpacityAt(double elapsedMs)
{
    constexpr double half = kStudyFlickerMs / 2.0;
    if (elapsedMs <= 0 || elapsedMs >= kStudyFlickerMs)
        return 1;
    // 250 ms gives 0.5, 500 gives 0 and 750 gives 0.5 again.
    return elapsedMs < half ? 1 - elapsedMs / half : (elapsedMs - half) / half;
}

} // namespace movra::features::wordbook
