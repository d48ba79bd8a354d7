#pragma once

class QQmlEngine;

namespace movra::features::wordbook {

// Registers the QML module Movra.Features.Wordbook.WordLearning and the
// modules its views import, once per process.
void registerWordLearningQml(QQmlEngine &engine);

} // namespace movra::features::wordbook
