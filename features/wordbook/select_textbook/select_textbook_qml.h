#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

// Makes `import Movra.Features.Wordbook.SelectTextbook` work in the engine,
// with the container its views work in, and shows SelectTextbookPage for
// "/wordbook/select-book".
void registerSelectTextbookQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook
