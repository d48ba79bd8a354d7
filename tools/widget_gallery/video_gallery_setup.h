#pragma once

class QQmlEngine;

namespace movra::tools {

// The video section's sample videos: an in-process stand-in serves the
// videos made at build time on loopback, and the context properties
// galleryVideoUrl, galleryPortraitVideoUrl and galleryMissingVideoUrl (an
// address that answers 404, for the error view) name them. libmpv is set
// up as in the tests (no hardware decoding, no audio device).
void installVideoGallery(QQmlEngine &engine);

} // namespace movra::tools
