#pragma once

class QQmlEngine;

namespace movra::tools {

// The word-learning module and the study unit's sample words (banana and
// cake as their beans' maps, `studySamples.banana`) for the study section.
void installWordLearningStudyGallery(QQmlEngine &engine);

} // namespace movra::tools
