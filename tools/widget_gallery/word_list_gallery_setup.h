#pragma once

class QQmlEngine;

namespace movra::tools {

// Gives the word list section its 500 sample rows (`wordListSamples`, a
// list model) and registers the wordbook views. MOVRA_GALLERY_BIG_WORDS=1
// shows the page with big words on.
void installWordListGallery(QQmlEngine &engine);

} // namespace movra::tools
