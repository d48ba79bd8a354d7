#pragma once

class QQmlEngine;

namespace movra::features::wordbook::word_elaboration {

// The word detail views: the meaning card (WordMeaningContent.qml).
void registerWordElaborationQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::word_elaboration
