#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::frequency_heatmap {

// The views of the heat map and its page at "/wordbook/frequency-heatmap"
// (with bookId). The page finds its services through `container`, attached to the engine.
void registerFrequencyHeatmapQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::frequency_heatmap
