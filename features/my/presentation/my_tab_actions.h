#pragma once

// The my tab's requests: the add-tutor data and the feedback list the
// feedback entry decides on, which never fail, and the profile's updates
// and the cropped avatar's upload, whose failures reach the caller. Kept
// for the run; a new one for new repositories. UI thread.

#include "features/common/data/customer_service_repository.h"
#include "features/my/data/repositories/feedback_repository.h"
#include "features/my/data/repositories/my_repository.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>

#include <functional>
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
    // A picture file's upload to the object storage, answering its public
    // address (the avatar's authorisation in the product).
    using UploadAvatarFile = std::function<QCoro::Task<QString>(QString path)>;

    MyTabActions(std::shared_ptr<common::CustomerServiceRepository> customerService,
                 std::shared_ptr<FeedbackRepository> feedback, std::shared_ptr<MyRepository> my = nullptr,
                 UploadAvatarFile uploadAvatarFile = {}, QString temporaryRoot = {});
    virtual ~MyTabActions();

    // Model type 2 outside the phone layout, else 1; a mini-program tutor
    // also asks the mini program. Any failure (logged) gives none, also
    // when only the second request failed.
    virtual QCoro::Task<std::optional<AddTeacherData>> fetchAddTeacherData(bool nonPhoneLayout);
    // The pupil's entries; a failure (logged) gives none.
    virtual QCoro::Task<std::vector<UserFeedbackBean>> loadFeedbackListForEntry();

    // "user/update" with the one field.
    virtual QCoro::Task<core::ResponseBase> updateNickName(QString name);
    virtual QCoro::Task<core::ResponseBase> updateUserAvatar(QString address);
    // The PNG as "avatar.png" in a new folder "avatar_crop_XXXXXX" of the
    // temporary root (the system's by default), uploaded; the folder is
    // removed whether the upload succeeded or not. The public address.
    virtual QCoro::Task<QString> uploadCroppedAvatar(QByteArray png);

private:
    std::shared_ptr<common::CustomerServiceRepository> customerService_;
    std::shared_ptr<FeedbackRepository> feedback_;
    std::shared_ptr<MyRepository> my_;
    UploadAvatarFile uploadAvatarFile_;
    QString temporaryRoot_;
};

extern const platform::Provider<std::shared_ptr<MyTabActions>> myTabActionsProvider;

} // namespace movra::features::my
