/*
 * Narrows list-wide notifications down to one row. refresh() works out the row's flags from the
 * controller, compares them with snapshot_ and emits only on a difference; the getters read
 * snapshot_, so their values change together with the signal.
 */
#include "features/wordbook/word_kit/presentation/providers/word_selection_builder.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

namespace movra::features::wordbook {

WordSelectionBuilder::WordSelectionBuilder(QObject *parent) : QObject(parent) {}

WordSelectionBuilder::~WordSelectionBuilder() { stopListening(); }

void WordSelectionBuilder::setController(WordCardSelectionController *controller)
{
    if (controller_ == controller)
        return;
    // Has to come before the reassignment, because the listener id belongs to the controller that
    // issued it.
    stopListening();
    controller_ = controller;
    if (controller_)
        listener_ = controller_->addListener([this] { refresh(); });
    emit controllerChanged();
    refresh();
}

void WordSelectionBuilder::setWordId(qint64 id)
{
    if (wordId_ == id)
        return;
    wordId_ = id;
    emit wordIdChanged();
    refresh();
}

WordCardFlags WordSelectionBuilder::current() const
{
    if (!controller_)
        return {};
    // With no card selected the comparison is false for any wordId_, including the default 0.
    return {.selected = controller_->selectedId() == wordId_,
            .expanded = controller_->isExpanded(wordId_),
            .revealed = controller_->isRevealed(wordId_)};
}

void WordSelectionBuilder::refresh()
{
    const WordCardFlags now = current();
    if (now == snapshot_)
        return;
    snapshot_ = now;
    emit flagsChanged();
}

void WordSelectionBuilder::stopListening()
{
    // The QPointer is null once the controller is destroyed, and its listener list went with it.
    if (controller_ && listener_)
        controller_->removeListener(listener_);
    listener_ = 0;
}

} // namespace movra::features::wordbook

#include "moc_word_selection_builder.cpp"
