/*
 * Loads the book's words once per build and fits the selection's range to them.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/words/word_tab_controller.h"

namespace movra::features::sentence::ai_speaking_detail {

WordTabController::WordTabController(qint64 bookId)
    : bookId_(bookId), selection_(std::make_unique<shared::SingleLevelSelectionController>())
{}

WordTabController::~WordTabController() = default;

QCoro::Task<WordTabState> WordTabController::build()
{
    // Held because the last watcher may leave during the request.
    auto self = retain();
    const auto repository = ref().read(wordTabRepositoryProvider);
    const auto reply = co_await repository->loadSceneBookWordList(bookId_);
    WordTabState state;
    state.words = reply.data.sceneBookWordBeans.value_or(std::vector<SceneBookWordItemBean>{});
    state.isLoading = false;
    // The range is set before the state is returned, so listeners to the new words find it in
    // place, but only while mounted.
    if (mounted())
        selection_->setLength(static_cast<int>(state.words.size()));
    co_return state;
}

} // namespace movra::features::sentence::ai_speaking_detail
