#pragma once

#include <QStringList>

namespace movra::core {

// The family that takes the glyphs Inter lacks: simplified Chinese.
inline constexpr const char *kCjkFallbackFontFamily = "Noto Sans CJK SC";

// Inter, then the Chinese fallback.
QStringList applicationFontFamilies();

// Makes Inter the default font of the whole application with Noto Sans CJK
// SC as its fallback, also for views that name Inter themselves (left alone,
// the system would pick any CJK font for Chinese text, often a Japanese
// one). Once, after the application object exists, before the first view.
void installApplicationFonts();

} // namespace movra::core
