#pragma once

// The module 0 cache entry of the reading tab: the grade and kind choices,
// the grade's kinds and the books shown. Pure; the loader runs them on
// workers.

#include "features/reading/data/models/reading_tab_state.h"

#include "platform/json/json.h"

namespace movra::features::reading {

// The payload of the state's choices and lists. Throws std::logic_error
// when displayBookList holds no data.
platform::Json buildTextbookModulePayload(const ReadingTabState &state);
// The books of "displayBookList" and the kinds of "gradeBookList" (missing
// or null: none). A bean that does not read is a JsonTypeError.
TextbookModuleCacheData parseTextbookModulePayload(const platform::Json &payload);

} // namespace movra::features::reading
