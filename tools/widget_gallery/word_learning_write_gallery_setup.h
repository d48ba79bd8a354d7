#pragma once

class QQmlEngine;

namespace movra::tools {

// The write step's section: a container with the in-app keyboard allowed
// (`galleryWriteKeyboard` says whether the letter keyboard is shown, as
// MOVRA_GALLERY_CUSTOM_KEYBOARD=1 asks) as the word-learning pages' context.
void installWordLearningWriteGallery(QQmlEngine &engine);

} // namespace movra::tools
