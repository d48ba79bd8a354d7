#pragma once

class QQmlEngine;

namespace movra::tools {

// The answer field's keyboard mode and session for the gallery, as the
// context properties galleryKeyboardMode and galleryKeyboardSession, and
// galleryCustomKeyboard: whether the in-app keyboard is on. It is off, as
// on every desktop build, unless MOVRA_GALLERY_CUSTOM_KEYBOARD=1 turns on
// the test override; then a stand-in handwriting host answers the pads so
// that they show each phase (checking, downloading, ready, failed) in order.
void installKeyboardGallery(QQmlEngine &engine);

} // namespace movra::tools
