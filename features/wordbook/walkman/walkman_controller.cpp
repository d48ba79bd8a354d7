/*
 * Builds and changes the state behind the walkman page. A build gathers the stored settings, the
 * playlist and the accent into one WalkmanState, while a listener set up beforehand carries later
 * accent changes into it. The setters copy the shown state, change one field and publish the copy,
 * and they do nothing unless shownValue finds a settled list.
 */
#include "features/wordbook/walkman/walkman_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "platform/async/run_and_report.h"

#include <QHash>

#include <memory>
#include <utility>

// Hashes the location text built from the parameters, so records that lead to the same location
// share a hash.
std::size_t std::hash<movra::router::WalkmanParams>::operator()(
    const movra::router::WalkmanParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::WalkmanParams::path()));
}

namespace movra::features::wordbook::walkman {

using State = platform::AsyncValue<WalkmanState>;

WalkmanController::WalkmanController(router::WalkmanParams params) : params_(std::move(params)) {}

QCoro::Task<WalkmanState> WalkmanController::build()
{
    const auto loader = std::make_shared<WalkmanLoader>(ref().read(wordBookRepositoryProvider));
    // The listener holds only a weak handle: it does not prolong the controller's life, and the
    // lock tells it whether `this` may still be used.
    std::weak_ptr<void> alive = retain();
    ref().listen(wordAudioTypeControllerProvider, [this, alive](const WordAudioType &accent) {
        const auto self = alive.lock();
        if (!self)
            return;
        if (const WalkmanState *shown = shownValue()) {
            WalkmanState next = *shown;
            next.audioType = accent;
            setState(State::data(std::move(next)));
        }
    });
    // Nobody waits for the report; its failures are dropped.
    platform::runAndReport([loader] { return loader->taskDaily(); });
    WalkmanState state;
    state.option = WalkmanLoader::loadOption();
    auto loading = loader->loadList(params_);
    state.playList = co_await std::move(loading);
    state.eyesShow = true;
    // Read after the wait on purpose: the listener skips an accent change while the list is
    // loading, and this read picks it up.
    state.audioType = ref().read(wordAudioTypeControllerProvider);
    co_return state;
}

QCoro::Task<void> WalkmanController::refresh()
{
    // Keeps the controller alive until the rebuild has finished, even if its last watcher leaves
    // meanwhile.
    auto self = retain();
    if (!mounted())
        co_return;
    try {
        co_await rebuildSelfAndWait();
    } catch (...) {
        // The failure is the state's now.
    }
}

void WalkmanController::setOption(const WalkmanOption &option)
{
    const WalkmanState *shown = shownValue();
    if (!shown)
        return;
    WalkmanState next = *shown;
    next.option = option;
    setState(State::data(std::move(next)));
    WalkmanLoader::saveOption(option);
}

void WalkmanController::setEyesShow(bool eyesShow)
{
    const WalkmanState *shown = shownValue();
    if (!shown)
        return;
    WalkmanState next = *shown;
    next.eyesShow = eyesShow;
    setState(State::data(std::move(next)));
}

const WalkmanState *WalkmanController::shownValue() const
{
    if (!mounted())
        return nullptr;
    const State &current = state();
    // A reload may still carry the earlier data, but it counts as not shown, so a setter cannot
    // publish over a running build.
    if (current.isLoading() || current.hasError())
        return nullptr;
    return current.valueOrNull();
}

} // namespace movra::features::wordbook::walkman
