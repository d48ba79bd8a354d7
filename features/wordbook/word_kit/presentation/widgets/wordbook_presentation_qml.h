#pragma once

class QQmlEngine;

namespace movra::features::wordbook {

// Registers the QML module Movra.Features.Wordbook.Presentation and the
// modules its views import, once per process.
void registerWordbookPresentationQml(QQmlEngine &engine);

} // namespace movra::features::wordbook
