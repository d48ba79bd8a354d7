#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::phonics_linkage {

// The page of "/wordbook/phonics-linkage" and its views for `engine`,
// working in `container` (which must outlive the engine's pages).
void registerPhonicsLinkageQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::phonics_linkage
