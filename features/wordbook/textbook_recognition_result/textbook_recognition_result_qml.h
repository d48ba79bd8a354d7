#pragma once

class QQmlEngine;

namespace movra::features::wordbook::textbook_recognition_result {

// The views of the recognition result and its page at
// "/wordbook/take-pictures" (with imgUrl). The page works in the engine's
// wordbook context (registerWordbookHomeQml).
void registerTextbookRecognitionResultQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::textbook_recognition_result
