/*
 * Keeps one selected id and two duplicate-free id lists, and tells observers about real changes
 * only. Each mutator finishes updating its fields before it calls notify(), so a listener sees the
 * final state of the operation. notify() runs the registered callbacks first and then emits
 * `changed`, which QML bindings follow.
 */
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

#include <algorithm>

namespace movra::features::wordbook {
namespace {

bool wordCardIdsContain(const std::vector<qint64> &ids, qint64 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// True when the id was not there yet.
bool wordCardIdsAdd(std::vector<qint64> &ids, qint64 id)
{
    if (wordCardIdsContain(ids, id))
        return false;
    ids.push_back(id);
    return true;
}

bool wordCardIdsErase(std::vector<qint64> &ids, qint64 id)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end())
        return false;
    ids.erase(it);
    return true;
}

} // namespace

WordCardSelectionController::WordCardSelectionController(QObject *parent) : QObject(parent) {}

bool WordCardSelectionController::isExpanded(qint64 id) const { return wordCardIdsContain(expanded_, id); }

bool WordCardSelectionController::isRevealed(qint64 id) const { return wordCardIdsContain(revealed_, id); }

// False options leave a card as it is; they do not collapse or cover it. From an empty state,
// select(7) selects and expands 7 and notifies, while a second select(7) changes nothing and stays
// silent.
void WordCardSelectionController::select(qint64 id, SelectOptions options)
{
    bool changedAny = false;
    if (selectedId_ != id) {
        selectedId_ = id;
        changedAny = true;
    }
    if (options.expand && wordCardIdsAdd(expanded_, id))
        changedAny = true;
    if (options.reveal && wordCardIdsAdd(revealed_, id))
        changedAny = true;
    if (changedAny)
        notify();
}

void WordCardSelectionController::reveal(qint64 id)
{
    if (wordCardIdsAdd(revealed_, id))
        notify();
}

void WordCardSelectionController::remove(qint64 id)
{
    bool changedAny = selectedId_ == id;
    if (changedAny)
        selectedId_.reset();
    // The erase stands to the left of ||, so it runs even when changedAny is already true; the
    // other way round, short-circuiting would leave the id in the list.
    changedAny = wordCardIdsErase(expanded_, id) || changedAny;
    changedAny = wordCardIdsErase(revealed_, id) || changedAny;
    if (changedAny)
        notify();
}

void WordCardSelectionController::clearExpanded()
{
    if (expanded_.empty())
        return;
    expanded_.clear();
    notify();
}

void WordCardSelectionController::reset()
{
    if (!selectedId_ && expanded_.empty() && revealed_.empty())
        return;
    selectedId_.reset();
    expanded_.clear();
    revealed_.clear();
    notify();
}

WordCardSelectionController::ListenerId WordCardSelectionController::addListener(Listener listener)
{
    // Ids start at 1 and count up, so a holder can use 0 to mean that nothing is registered.
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void WordCardSelectionController::removeListener(ListenerId id)
{
    std::erase_if(listeners_, [id](const auto &entry) { return entry.first == id; });
}

// Walking a copy keeps the loop valid when listeners_ changes, and the look-up in the live list
// skips entries removed meanwhile. A listener added during the loop is first called at the next
// change.
void WordCardSelectionController::notify()
{
    // A listener may remove itself or others while it runs.
    const auto listeners = listeners_;
    for (const auto &[id, listener] : listeners) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const auto &entry) { return entry.first == id; });
        if (stillThere)
            listener();
    }
    emit changed();
}

} // namespace movra::features::wordbook

#include "moc_word_card_selection_controller.cpp"
