#pragma once

// Hands the feedback list the my tab's feedback entry loaded to the list
// page: one slot, emptied by take(), so a list is used at most once. Kept
// for the run. UI thread.

#include "features/my/data/models/feedback_beans.h"

#include "platform/state/provider.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace movra::features::my {

class FeedbackListPrefetch
{
public:
    void put(std::vector<UserFeedbackBean> list) { slot_ = std::move(list); }
    std::optional<std::vector<UserFeedbackBean>> take() { return std::exchange(slot_, std::nullopt); }

private:
    std::optional<std::vector<UserFeedbackBean>> slot_;
};

inline const platform::Provider<std::shared_ptr<FeedbackListPrefetch>> feedbackListPrefetchProvider{
    [](platform::Ref &) { return std::make_shared<FeedbackListPrefetch>(); }, {.name = "feedbackListPrefetchProvider"}};

} // namespace movra::features::my
