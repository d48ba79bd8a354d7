#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::sentence::reading {

// The reading lessons' views for `engine`: the QML module
// Movra.Features.Sentence.Reading (once per process) and the container
// the views work in. Nothing is read or sent here.
void registerReadingLessonQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::sentence::reading
