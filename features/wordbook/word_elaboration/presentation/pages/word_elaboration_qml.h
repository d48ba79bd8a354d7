#pragma once

class QQmlEngine;

namespace movra::features::wordbook::word_elaboration {

// The word detail views: the meaning card (WordMeaningContent.qml), and the
// pages of "/wordbook/elaboration" and "/wordbook/elaboration-details".
void registerWordElaborationQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::word_elaboration
