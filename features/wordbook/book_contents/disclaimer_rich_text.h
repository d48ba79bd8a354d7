#pragma once

// The server's disclaimer is shown as restricted rich text: its formatting
// (paragraphs, bold, italic, colours, lists, tables) is kept; scripts,
// style sheets, pictures and every other outside resource are dropped, and
// links become plain text, so that nothing is fetched or opened.

#include "platform/state/provider.h"

#include <QString>

namespace movra::features::wordbook::book_contents {

QString restrictDisclaimerRichText(const QString &html);

// The disclaimer text of bookDisclaimerProvider, restricted.
extern const platform::FutureProvider<QString> restrictedBookDisclaimerProvider;

} // namespace movra::features::wordbook::book_contents
