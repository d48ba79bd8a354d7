#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::plan::plan_book_list {

// The views of the plan book list and its page at "/plan/history", working
// in `container` (which must outlive the engine's views).
void registerPlanBookListQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::plan::plan_book_list
