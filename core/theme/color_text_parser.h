#pragma once

#include "core/theme/app_linear_gradient.h"

#include <QColor>
#include <QString>
#include <optional>

namespace movra::core {

// Colours and gradients from the colour texts the server sends. Each parser
// keeps a small cache of its results (empty results included) of at most 256
// entries; a new entry into a full cache empties it first. UI thread only.

// "#RRGGBB" or "#AARRGGBB" (alpha first), "#" optional, blanks trimmed.
std::optional<QColor> parseHexColor(const std::optional<QString> &text);

// The colour of a letter symbol: the server's light blue 42A5F5 (any case,
// any "#") becomes the darker 1E88E5; otherwise the hex colour, or fallback.
QColor letterSymbolColor(const std::optional<QString> &text, const QColor &fallback);

// "rgb(r, g, b)" or "rgba(r, g, b, a)", channels rounded and clamped, alpha
// a fraction; or hex "RRGGBB" (alpha 0.18) or "RRGGBBAA" (alpha last).
std::optional<QColor> parseRgbToHex(const std::optional<QString> &text);

// A CSS "linear-gradient(...)" with an angle in deg or a "to <side>"
// direction and rgb()/rgba() colour stops; other colour notations are not
// recognised.
std::optional<AppLinearGradient> parseCssLinearGradient(const std::optional<QString> &text);

// The number of entries in each cache, and a way to empty them (tests).
struct ColorTextCacheSizes
{
    qsizetype hex = 0;
    qsizetype rgb = 0;
    qsizetype gradient = 0;
};
ColorTextCacheSizes colorTextCacheSizes();
void clearColorTextCaches();

} // namespace movra::core
