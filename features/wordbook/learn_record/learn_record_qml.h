#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::learn_record {

// The views of the learning record and its page at
// "/wordbook/learning-record" (bookId, title, tabIndex). The page finds its
// services through `container`, attached to the engine.
void registerLearnRecordQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::learn_record
