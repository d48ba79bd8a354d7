/*
 * Pure calculations behind the phonics board and its word lists, with no state between calls. The
 * bracket span is built on phonicsTileX, so links and tiles share one spacing; both colour
 * functions leave a piece without a colour when its text does not parse.
 */
#include "features/wordbook/phonics_linkage/phonics_linkage_rules.h"

#include "core/theme/color_text_parser.h"

#include <algorithm>

namespace movra::features::wordbook::phonics_linkage {

PhonicsBoardMeasures phonicsBoardMeasures(bool bigWords, bool phone)
{
    // bigWords wins over phone for the width, so the results are 164, 84 or 124; phone still
    // decides linksBottomRpx.
    const double width = bigWords ? 160 : phone ? 80 : 120;
    return {.tileWidthRpx = width + 4,
            .gapRpx = bigWords ? 5.0 : 20.0,
            .cellHeightRpx = bigWords ? 90.0 : phone ? 60.0 : 86.0,
            .linksBottomRpx = phone ? 35.0 : 20.0};
}

double phonicsTileX(int index, double tileWidth, double gap)
{
    return index * (tileWidth + gap);
}

PhonicsBracketSpan phonicsBracketSpan(int first, int last, double tileWidth, double gap)
{
    // Tiles 124 wide with gap 20, from 1 to 3: left is 144 + 62 = 206, width 2 × 144 = 288. Equal
    // indexes give width 0.
    return {.left = phonicsTileX(first, tileWidth, gap) + tileWidth / 2, .width = (last - first) * (tileWidth + gap)};
}

std::vector<ColoredText> phonicsColoredWord(const PhonicsWordBean &word, const QString &baseColorText)
{
    const QString name = word.wordName.value_or(QString());
    const std::optional<QColor> base = core::parseHexColor(baseColorText);
    const std::optional<QColor> changed = core::parseHexColor(word.changeColor);
    const std::vector<qint64> marked = word.letterIndex.value_or(std::vector<qint64>{});
    std::vector<ColoredText> characters;
    characters.reserve(static_cast<std::size_t>(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Positions outside the name match no i, and repeated ones change nothing.
        const bool inPattern = std::find(marked.begin(), marked.end(), qint64(i)) != marked.end();
        characters.push_back({QString(name.at(i)), inPattern && changed ? changed : base});
    }
    return characters;
}

std::vector<ColoredText> phonicsSymbolPieces(const PhonicsWordBean &word)
{
    std::vector<ColoredText> pieces;
    for (const PhonicsSymbolBean &symbol : word.symbolList.value_or(std::vector<PhonicsSymbolBean>{}))
        pieces.push_back({symbol.symbol.value_or(QString()), core::parseHexColor(symbol.color)});
    return pieces;
}

} // namespace movra::features::wordbook::phonics_linkage
