#pragma once

// What a step view may call on the deep review: the controller's
// operations and the page's group end, bound by the page.

#include "features/wordbook/deep_review/deep_review_state.h"

#include <functional>
#include <vector>

namespace movra::features::wordbook::deep_review {

struct DeepReviewStepHooks
{
    std::function<void(qint64 allReviewWords, std::vector<qint64> reviewGroup)> initTopLine;
    std::function<void(int type, qint64 wordId)> progressChange;
    std::function<void(qint64 wordId)> addReviewWord;
    std::function<void(int step, DeepReviewStepChange change)> changeNextStep;
    std::function<void()> changeNextGroup;
};

} // namespace movra::features::wordbook::deep_review
