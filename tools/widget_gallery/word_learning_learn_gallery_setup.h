#pragma once

class QQmlEngine;

namespace movra::tools {

// The learn step section: the stand-in's sample words as bean maps whose
// picture and video addresses point at an in-process stand-in
// (`learnSamples.banana`), and an audio runtime whose silent player reports
// every clip's end after a short while (`galleryLearnAudio`).
void installWordLearningLearnGallery(QQmlEngine &engine);

} // namespace movra::tools
