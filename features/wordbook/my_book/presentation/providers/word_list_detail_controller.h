#pragma once

// What the custom and the saved wordbook details' controllers share: the
// data-only reads and writes of the state, the retry, the card selection,
// the cover mode, edit mode with its checks and the single-delete mark, and
// the calls their page makes (`WordListDetailActions`). A subclass builds,
// loads pages, refreshes and deletes; `State` is as word_edit_mode needs it
// with showIndex too.

#include "features/wordbook/my_book/presentation/providers/word_edit_mode.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

#include "platform/async/request_gate.h"
#include "platform/state/async_notifier.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::my_book {

// The calls a wordbook detail page makes whatever its book.
class WordListDetailActions
{
public:
    virtual QCoro::Task<void> retry() = 0;
    virtual QCoro::Task<void> loadMore() = 0;
    virtual void sectionChange(int showIndex) = 0;
    virtual void toggleEditMode() = 0;
    virtual void checkAll(bool value) = 0;
    virtual void handleCheck(qint64 wordId) = 0;
    virtual void selectWordChange(qint64 wordId) = 0;
    // The checked words deleted at once.
    virtual QCoro::Task<void> selectThemeConfirm() = 0;
    virtual void deleteModalShow(qint64 wordId) = 0;
    virtual void delModalCancel() = 0;
    virtual QCoro::Task<void> removeSingle() = 0;
    virtual WordCardSelectionController &selection() = 0;
    // Keeps the controller alive while held.
    virtual std::shared_ptr<void> keepAlive() const = 0;

protected:
    ~WordListDetailActions() = default;
};

template <typename State>
class WordListDetailController : public platform::AsyncNotifier<State>, public WordListDetailActions
{
public:
    // Without data: loading, then the build's value or error; with data:
    // the subclass's refresh (its failure reaches the caller).
    QCoro::Task<void> retry() override
    {
        auto self = this->retain();
        if (currentValue()) {
            auto refreshing = refreshShown();
            co_await std::move(refreshing);
            co_return;
        }
        if (!this->mounted())
            co_return;
        this->setState(platform::AsyncValue<State>::loading());
        try {
            auto rebuilding = this->rebuildSelfAndWait();
            co_await std::move(rebuilding);
        } catch (...) {
            // The rebuilt provider shows its error.
        }
    }

    void sectionChange(int showIndex) override
    {
        auto current = currentValue();
        if (!current)
            return;
        selection_->reset();
        current->showIndex = showIndex;
        publish(std::move(*current));
    }

    void toggleEditMode() override
    {
        change([](State &state) { word_edit_mode::toggle(state); });
    }

    void checkAll(bool value) override
    {
        change([value](State &state) { word_edit_mode::checkAll(state, value); });
    }

    void handleCheck(qint64 wordId) override
    {
        if (wordId <= 0)
            return;
        change([this, wordId](State &state) { word_edit_mode::toggleCheck(state, wordId, checkTotal(state)); });
    }

    void selectWordChange(qint64 wordId) override
    {
        if (currentValue() && wordId > 0)
            selection_->select(wordId, {.expand = true, .reveal = true});
    }

    void deleteModalShow(qint64 wordId) override
    {
        change([wordId](State &state) { state.removeWordId = wordId; });
    }

    void delModalCancel() override
    {
        change([](State &state) { state.removeWordId = -1; });
    }

    WordCardSelectionController &selection() override { return *selection_; }
    std::shared_ptr<void> keepAlive() const override { return this->retain(); }

protected:
    WordListDetailController() : selection_(std::make_unique<WordCardSelectionController>()) {}

    // The refresh a retry with data runs.
    virtual QCoro::Task<void> refreshShown() = 0;
    // All is checked when as many words are checked as this.
    virtual qint64 checkTotal(const State &state) const = 0;

    std::optional<State> currentValue() const
    {
        if (!this->mounted())
            return std::nullopt;
        // An error keeps the value it replaced: no data then either.
        const auto &current = this->state();
        if (!current.hasValue() || current.hasError())
            return std::nullopt;
        return current.value();
    }

    void publish(State next) { this->setState(platform::AsyncValue<State>::data(std::move(next))); }

    // The words of `ids` leave the list and the card selection; see
    // word_edit_mode::dropWords.
    void dropWords(State &state, qint64 &total, const std::vector<qint64> &ids, bool all)
    {
        for (const qint64 id : ids)
            selection_->remove(id);
        word_edit_mode::dropWords(state, total, ids, all);
    }

    std::shared_ptr<WordBookRepository> repository_;
    std::unique_ptr<WordCardSelectionController> selection_;
    // Moves only when the controller builds: every reply after it is dropped.
    platform::RequestGate lifecycle_;
    // Moves with every page load: only the newest applies.
    platform::RequestGate loads_;

private:
    template <typename Change> void change(Change &&apply)
    {
        auto current = currentValue();
        if (!current)
            return;
        apply(*current);
        publish(std::move(*current));
    }
};

} // namespace movra::features::wordbook::my_book
