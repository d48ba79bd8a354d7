#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::word_elaboration {

// The word detail views: the meaning card (WordMeaningContent.qml), and the
// pages of "/wordbook/elaboration" and "/wordbook/elaboration-details"; the
// engine's views work in `container`.
void registerWordElaborationQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::word_elaboration
