#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::planned_word_study {

// Registers the planned study's QML module and the page of "/wordbook/work-plan".
void registerPlannedWordStudyQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::planned_word_study
