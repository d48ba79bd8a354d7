#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::textbook_recognition_result {

// The views of the recognition result and its page at
// "/wordbook/take-pictures" (with imgUrl). The page works in `container`.
void registerTextbookRecognitionResultQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::textbook_recognition_result
