#pragma once

// The server's disclaimer, shown as restricted rich text
// (shared::restrictDisclaimerRichText).

#include "platform/state/provider.h"

#include <QString>

namespace movra::features::wordbook::book_contents {

// The disclaimer text of bookDisclaimerProvider, restricted.
extern const platform::FutureProvider<QString> restrictedBookDisclaimerProvider;

} // namespace movra::features::wordbook::book_contents
