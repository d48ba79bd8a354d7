#pragma once

class QQmlEngine;

namespace movra::tools {

// Gives the sentences section its sample data: `sentenceSamples` (the
// stand-in's textbook text) and `ruleSampleHtml`.
void installSentencesGallery(QQmlEngine &engine);

} // namespace movra::tools
