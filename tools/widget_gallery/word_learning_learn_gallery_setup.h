#pragma once

class QQmlEngine;

namespace movra::tools {

// The learn step section: the stand-in's sample words as bean maps whose
// picture and video addresses point at an in-process stand-in
// (`learnSamples.banana`), and an audio runtime whose silent player ends
// every clip after a short while (`galleryLearnAudio`), so that the
// automatic study runs through its pieces as in the application.
void installWordLearningLearnGallery(QQmlEngine &engine);

} // namespace movra::tools
