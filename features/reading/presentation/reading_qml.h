#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::reading {

// The reading tab's views for `engine`: the QML module
// Movra.Features.Reading (once per process), the container the views work
// in, and the pages of "/reading", "/reading/search-course" and
// "/reading/select-course". Nothing is read or sent here.
void registerReadingQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::reading
