#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::photo_reading_library {

// The views of the photo-reading library and its page at
// "/wordbook/learn-sentences". The page works in `container`.
void registerPhotoReadingLibraryQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::photo_reading_library
