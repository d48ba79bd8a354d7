#pragma once

// What the phonics linkage views compute: the board's measures (in rpx,
// so that the views' bindings follow the window), the place of a tile and
// of a link bracket, and the colours of a listed word's letters and of its
// transcription pieces.

#include "features/wordbook/data/models/reply_beans.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::phonics_linkage {

struct PhonicsBoardMeasures
{
    double tileWidthRpx = 0;
    double gapRpx = 0;
    double cellHeightRpx = 0;
    // The links layer's bottom edge above the board's bottom edge.
    double linksBottomRpx = 0;

    bool operator==(const PhonicsBoardMeasures &) const = default;
};
PhonicsBoardMeasures phonicsBoardMeasures(bool bigWords, bool phone);

// The row starts this many logical pixels from the board's left edge.
inline constexpr double kPhonicsBoardInset = 25;
inline constexpr double kPhonicsRowAboveRpx = 40;
inline constexpr double kPhonicsRowBelowRpx = 50;
inline constexpr double kPhonicsLinksHeightRpx = 35;

// Tile i at i × (W + G).
double phonicsTileX(int index, double tileWidth, double gap);

// A link bracket from the centre of tile `first` to the centre of tile `last`.
struct PhonicsBracketSpan
{
    double left = 0;
    double width = 0;

    bool operator==(const PhonicsBracketSpan &) const = default;
};
PhonicsBracketSpan phonicsBracketSpan(int first, int last, double tileWidth, double gap);

// One drawn piece of text; no colour: the surrounding one.
struct ColoredText
{
    QString text;
    std::optional<QColor> color;

    bool operator==(const ColoredText &) const = default;
};

// The word cut into UTF-16 code units: those that letterIndex holds in the
// colour of changeColor when it parses, the others (and all when it does
// not) in the base colour text's, or none when that does not parse.
std::vector<ColoredText> phonicsColoredWord(const PhonicsWordBean &word, const QString &baseColorText);
// The transcription's pieces, each in its own colour when that parses.
std::vector<ColoredText> phonicsSymbolPieces(const PhonicsWordBean &word);

} // namespace movra::features::wordbook::phonics_linkage
