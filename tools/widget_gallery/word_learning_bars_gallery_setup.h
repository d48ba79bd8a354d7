#pragma once

class QQmlEngine;

namespace movra::tools {

// The word-learning bars' section: the module, and a provider container
// with a temporary preferences file for the settings sheet.
void installWordLearningBarsGallery(QQmlEngine &engine);

} // namespace movra::tools
