/*
 * Turns the server's sentence list for one book into the dialogue tab's state. build() reads the
 * stored translation mode, awaits the reply, merges the sentences on a worker and resets the
 * selection, checking after each wait that it is still mounted. Later mode changes publish a
 * changed copy of the state and store the choice.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_controller.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "features/sentence/data/repositories/textbook_repository.h"
#include "features/sentence/data/stores/sentence_setting_storage.h"
#include "features/wordbook/data/worker_thread_name.h"

#include "core/logger/app_log.h"
#include "platform/async/async.h"

namespace movra::features::sentence::ai_speaking_detail {

namespace {

std::optional<QString> storedMenuSetting()
{
    // A failing store counts as no setting, so the book still loads.
    try {
        return SentenceSettingStorage::menuSetting();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

ReadingTabController::ReadingTabController(qint64 bookId)
    : bookId_(bookId), selection_(std::make_unique<shared::SingleLevelSelectionController>())
{}

ReadingTabController::~ReadingTabController() = default;

ReadingTabState ReadingTabController::emptyState() const
{
    ReadingTabState empty;
    empty.transShow = restored_;
    return empty;
}

QCoro::Task<ReadingTabState> ReadingTabController::build()
{
    // Holds the controller through the waits below, as the code after them uses its members.
    auto self = retain();
    restored_ = transShowFromSetting(storedMenuSetting());
    const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
    const auto reply = co_await repository->getSceneBookSentenceList(bookId_);
    if (!mounted())
        co_return emptyState();
    const QString defaultPicture = reply.data.bookTopImage.value_or(QString());
    // The lambda owns its copy of the list, so the worker shares no sentence data with this
    // thread. It is mutable so that the copy can be moved out.
    auto merge = [sentences = reply.data.sceneBookSentenceList.value_or(
                      std::vector<SceneBookSentenceItemBean>{})]() mutable {
        const wordbook::WorkerThreadName label(kPrepareWorker);
        return mergeSceneSentences(std::move(sentences));
    };
    std::vector<SceneBookSentenceItemBean> merged = co_await platform::runOnWorker(std::move(merge));
    if (!mounted())
        co_return emptyState();

    ReadingTabState state;
    state.topImages = buildTopImages(merged, defaultPicture);
    state.defaultBookTopImage = defaultPicture;
    state.transShow = restored_;
    // The length comes before the position, and both before the state is returned, so readers of
    // the new sentences find the first one selected.
    selection_->setLength(static_cast<int>(merged.size()));
    selection_->select(0);
    // Moved last, because the pictures and the length above still read the list.
    state.sentences = std::move(merged);
    co_return state;
}

void ReadingTabController::changeTransShow(TransShowMode mode)
{
    const ReadingTabState *current = state().valueOrNull();
    if (!mounted() || !current)
        return;
    ReadingTabState next = *current;
    next.transShow = mode;
    setState(State::data(std::move(next)));
    // restored_ isn't updated here; a rebuild reads the mode from the store again.
    saveMenuSetting(QJsonObject{{QStringLiteral("coverIndex"), coverIndexOf(mode)}});
}

QCoro::Task<void> ReadingTabController::completeSceneSpokenTask()
{
    auto self = retain();
    try {
        const auto repository = ref().read(textbookRepositoryProvider);
        co_await repository->completeTaskDaily(kSceneSpokenTaskId);
    } catch (...) {
        // Logged and not passed on, so a caller may drop the returned task.
        core::AppLog::operationFailed("ReadingTabController", "completeSceneSpokenTask", std::current_exception());
    }
}

} // namespace movra::features::sentence::ai_speaking_detail
