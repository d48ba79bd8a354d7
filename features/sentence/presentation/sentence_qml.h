#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::sentence {

// The sentence views for `engine`: the QML module Movra.Features.Sentence
// and the text page's route (once per process) and the container the views
// work in. Nothing is read or sent here.
void registerSentenceQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::sentence
