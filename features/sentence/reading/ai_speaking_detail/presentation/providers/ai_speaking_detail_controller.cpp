/*
 * Builds the page's state from two requests that run side by side, then changes it only by
 * publishing altered copies. The AI switch decides the tabs and must arrive, while the index only
 * fills the catalogue and may fail.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/providers/ai_speaking_detail_controller.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "core/logger/app_log.h"
#include "core/network/api/api_all_config_repository.h"

namespace movra::features::sentence::ai_speaking_detail {

AiSpeakingDetailController::AiSpeakingDetailController(qint64 selectSceneKindIndex)
    : kindIndex_(selectSceneKindIndex)
{}

QCoro::Task<AiSpeakingDetailState> AiSpeakingDetailController::build()
{
    // Holds the controller through both waits, as its last watcher may leave meanwhile.
    auto self = retain();
    const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
    auto indexing = repository->getSceneIndexListV2();
    auto judging = ref().watchFuture(core::judgeShowAiServiceProvider);
    const qint64 aiShow = co_await std::move(judging);

    AiSpeakingDetailState state;
    state.aiShow = aiShow;
    state.tabList = sceneTabsFor(aiShow);
    // Catching here leaves catalogueList empty and lets the build go on, so the tabs still show
    // when the index request fails.
    std::exception_ptr failure;
    try {
        const auto index = co_await std::move(indexing);
        state.catalogueList = sceneCatalogueOf(index.data, kindIndex_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        core::AppLog::operationFailed("AiSpeakingDetailController", "build", failure);
    co_return state;
}

void AiSpeakingDetailController::selectTab(int position)
{
    const AiSpeakingDetailState *current = state().valueOrNull();
    if (!mounted() || !current || current->tabCurrentIndex == position)
        return;
    // The published state is not edited in place; setState() gets a changed copy.
    AiSpeakingDetailState next = *current;
    next.tabCurrentIndex = position;
    next.isLoading = false;
    setState(State::data(std::move(next)));
}

} // namespace movra::features::sentence::ai_speaking_detail
