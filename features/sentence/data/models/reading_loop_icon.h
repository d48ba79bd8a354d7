#pragma once

// The glyph the reading players draw for a loop mode.

#include "shared/widgets/study_glyph.h"

namespace movra::features::sentence {

// 5 single chapter, 3 random, 4 single sentence; anything else in order.
constexpr shared::StudyGlyph readingLoopIcon(qint64 loopSelectId)
{
    switch (loopSelectId) {
    case 5:
        return shared::StudyGlyphs::loopSingle;
    case 3:
        return shared::StudyGlyphs::loopRandom;
    case 4:
        return shared::StudyGlyphs::loopSentence;
    default:
        return shared::StudyGlyphs::loopOrder;
    }
}

} // namespace movra::features::sentence
