#pragma once

class QQmlEngine;

namespace movra::tools {

// The reading lessons' section: their module and a provider container.
void installReadingLessonGallery(QQmlEngine &engine);

} // namespace movra::tools
