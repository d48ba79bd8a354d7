#pragma once

class QQmlEngine;

namespace movra::features::wordbook {

// Registers the QML module Movra.Features.Wordbook.WordKit and the
// modules its views import, once per process.
void registerWordKitQml(QQmlEngine &engine);

} // namespace movra::features::wordbook
