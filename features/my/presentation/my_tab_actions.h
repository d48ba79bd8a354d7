#pragma once

// The my tab's requests that never fail: the add-tutor data and the
// feedback list the feedback entry decides on. Kept for the run; a new one
// for new repositories. UI thread.

#include "features/common/data/customer_service_repository.h"
#include "features/my/data/repositories/feedback_repository.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::my {

// The tutor's card and, for a tutor added through a mini program, the mini
// program.
struct AddTeacherData
{
    common::GradeVtCodeBean vtBean;
    std::optional<common::PdfMinAppBean> minApp;
};

class MyTabActions
{
public:
    MyTabActions(std::shared_ptr<common::CustomerServiceRepository> customerService,
                 std::shared_ptr<FeedbackRepository> feedback);
    virtual ~MyTabActions();

    // Model type 2 outside the phone layout, else 1; a mini-program tutor
    // also asks the mini program. Any failure (logged) gives none, also
    // when only the second request failed.
    virtual QCoro::Task<std::optional<AddTeacherData>> fetchAddTeacherData(bool nonPhoneLayout);
    // The pupil's entries; a failure (logged) gives none.
    virtual QCoro::Task<std::vector<UserFeedbackBean>> loadFeedbackListForEntry();

private:
    std::shared_ptr<common::CustomerServiceRepository> customerService_;
    std::shared_ptr<FeedbackRepository> feedback_;
};

extern const platform::Provider<std::shared_ptr<MyTabActions>> myTabActionsProvider;

} // namespace movra::features::my
