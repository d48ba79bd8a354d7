#pragma once

class QQmlEngine;

namespace movra::features::wordbook::unit_study {

// The views of unit study and its page at "/wordbook/unit-study" (with
// bookId, bookType and title). The page works in the engine's wordbook
// context (registerWordbookHomeQml).
void registerUnitStudyQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::unit_study
