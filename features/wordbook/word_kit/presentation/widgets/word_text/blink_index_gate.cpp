/*
 * Stores and announces the index before blinking; setting 2, 2 blinks once, while 2, -1, 2 blinks
 * twice.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/blink_index_gate.h"

namespace movra::features::wordbook {

void BlinkIndexGate::setIndex(int index)
{
    if (index == index_)
        return;
    index_ = index;
    emit indexChanged();
    if (index >= 0)
        emit blink();
}

} // namespace movra::features::wordbook

#include "moc_blink_index_gate.cpp"
