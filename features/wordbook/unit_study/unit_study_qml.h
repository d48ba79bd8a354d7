#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::unit_study {

// The views of unit study and its page at "/wordbook/unit-study" (with
// bookId, bookType and title). The page works in `container`.
void registerUnitStudyQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::unit_study
