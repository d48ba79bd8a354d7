#pragma once

class QQmlEngine;

namespace movra::features::wordbook::word_pronunciation_assessment {

// The reading test's views and the page of "/wordbook/reading-test". The
// page works in the engine's wordbook context (registerWordbookHomeQml).
void registerWordPronunciationAssessmentQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::word_pronunciation_assessment
