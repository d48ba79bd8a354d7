#pragma once

// Server HTML shown as restricted rich text: its formatting (paragraphs,
// bold, italic, colours, lists, tables) is kept; scripts, style sheets,
// pictures and every other outside resource are dropped, and links become
// plain text, so that nothing is fetched or opened. Empty when nothing
// readable is left.

#include <QString>

namespace movra::shared {

QString restrictDisclaimerRichText(const QString &html);

} // namespace movra::shared
