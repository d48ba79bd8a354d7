#pragma once

// The rules the study views compute: the study word's default font size
// and form, the phonics detail's tile widths and brackets, and the symbol
// chips' selection.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace movra::core {
struct PhonicesLineDataBean;
}

namespace movra::features::wordbook {

// The study word's default font size in rpx, by the word's length in
// characters (bands of five from 10, the last from 35).
double wordLearningStudyWordFontRpx(qsizetype length, bool phone, bool bigWords);
// The same in logical pixels for the current window and layout mode.
double wordLearningStudyWordFontSize(const QString &word, bool bigWords);

// How the study word is drawn. Without pieces the word is drawn whole in
// every form, so that a word without a split still shows.
enum class StudyWordForm { letterGroups, syllables, whole };
StudyWordForm studyWordForm(bool plain, bool syllableForm, qsizetype pieceCount);

// A bracket of the phonics detail from tile `first` to tile `last`.
struct PhonicsBracket
{
    int first = 0;
    int last = 0;
    std::optional<QString> color;

    bool operator==(const PhonicsBracket &) const = default;
};
// One bracket per line whose first two indices satisfy
// 0 <= first < second < tileCount; other lines are skipped.
std::vector<PhonicsBracket> phonicsBrackets(const std::vector<core::PhonicesLineDataBean> &lines,
                                            qsizetype tileCount);

// The least width of a phonics tile, in rpx.
inline double phonicsTileMinWidthRpx(bool phone)
{
    return phone ? 80 : 120;
}
// The wider of the two measured texts plus the side spacing, at least minWidth.
double phonicsTileWidth(double letterWidth, double symbolWidth, double sideSpacing, double minWidth);
// The centre of each tile in a row of tiles `separation` apart.
std::vector<double> phonicsTileCentres(const std::vector<double> &widths, double separation);

// The chip drawn as selected: the stored index clamped to [0, count - 1];
// -1 without chips.
int clampedSymbolIndex(int stored, int count);

// The part flicker's opacity `elapsedMs` after it started: 1 to 0 over the
// first half second, back to 1 over the second, 1 outside.
inline constexpr int kStudyFlickerMs = 1000;
double studyFlickerOpacityAt(double elapsedMs);

} // namespace movra::features::wordbook
