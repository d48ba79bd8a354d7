#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

// The word-learning page of "/wordbook/detail" for `engine`, working in
// `container` (which must outlive the engine's pages); registers the
// module too.
void registerWordLearningPageQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook
