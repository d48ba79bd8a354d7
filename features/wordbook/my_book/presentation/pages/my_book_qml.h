#pragma once

class QQmlEngine;

namespace movra::features::wordbook::my_book {

// Registers the QML module Movra.Features.Wordbook.MyBook and the modules
// its views import, once per process.
void registerMyBookQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::my_book
