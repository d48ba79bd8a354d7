#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::sentence::exercise {

// Registers the Movra.Features.Sentence.Exercise types and the pages of
// "/sentence/gap-filling-short" and "/sentence/exercise-success".
void registerSentenceExerciseQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::sentence::exercise
