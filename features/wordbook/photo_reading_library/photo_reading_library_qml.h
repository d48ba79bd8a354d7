#pragma once

class QQmlEngine;

namespace movra::features::wordbook::photo_reading_library {

// The views of the photo-reading library and its page at
// "/wordbook/learn-sentences". The page works in the engine's wordbook
// context (registerWordbookHomeQml).
void registerPhotoReadingLibraryQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::photo_reading_library
