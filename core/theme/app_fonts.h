#pragma once

#include <QString>
#include <QStringList>

namespace movra::core {

// The application's own Chinese font: the glyphs of Noto Sans CJK SC for
// GB 2312's characters (make_cjk_subset_font.py), in the folder "fonts"
// beside the application library.
inline constexpr const char *kCjkFontFamily = "Movra Sans SC";
// The family that takes the glyphs the others lack: simplified Chinese.
inline constexpr const char *kCjkFallbackFontFamily = "Noto Sans CJK SC";

// Inter, the application's Chinese font, then the whole system font.
QStringList applicationFontFamilies();

// "data/fonts" in the program's folder.
QString applicationFontFolder();

// Makes the fonts in `fontFolder` known (a missing folder adds nothing)
// and Inter the default font of the whole application, with the Chinese
// families as its fallbacks, also for views that name Inter themselves
// (left alone, the system would pick any CJK font for Chinese text, often
// a Japanese one). Once, after the application object exists, before the
// first text is laid out: the font database is read then.
void installApplicationFonts(const QString &fontFolder = applicationFontFolder());

} // namespace movra::core
