/*
 * Steps one index through a list and emits changed() only when the index or the length differs.
 * setLength() leaves the index alone: shrinking from 5 to 2 at index 4 keeps 4, from where next()
 * does nothing and previous() gives 3.
 */
#include "shared/selection/single_level_selection_controller.h"

namespace movra::shared {

SingleLevelSelectionController::SingleLevelSelectionController(QObject *parent) : QObject(parent) {}

void SingleLevelSelectionController::apply(const IndexCursor &next)
{
    if (next == cursor_)
        return;
    cursor_ = next;
    emit changed();
}

void SingleLevelSelectionController::next()
{
    if (hasNext())
        apply(cursor_.next());
}

void SingleLevelSelectionController::previous()
{
    if (hasPrev())
        apply(cursor_.previous());
}

void SingleLevelSelectionController::setLength(int n)
{
    if (n == length_)
        return;
    length_ = n;
    emit changed();
}

} // namespace movra::shared

#include "moc_single_level_selection_controller.cpp"
