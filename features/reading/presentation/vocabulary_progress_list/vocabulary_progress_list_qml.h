#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::reading::vocabulary_progress_list {

// The reading views, the word kit's views and the page of "/reading/list"
// (once per process). Nothing is read or sent here.
void registerVocabularyProgressListQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::reading::vocabulary_progress_list
