#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::word_pronunciation_assessment {

// The reading test's views and the page of "/wordbook/reading-test". The
// page works in `container`.
void registerWordPronunciationAssessmentQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::word_pronunciation_assessment
