#pragma once

// The one flow by which camera and microphone permissions are explained,
// requested and, when refused for good, sent to the system settings. Every
// wait re-checks the calling page: once it is gone the flow answers false
// and shows nothing more.
//
//   if (co_await requestMicrophonePermission(page)) startRecording();

#include "shared/widgets/pickers/permission_service.h"

#include <QObject>
#include <QPointer>

namespace movra::shared {

QCoro::Task<bool> requestCameraPermission(QPointer<QObject> page);
QCoro::Task<bool> requestMicrophonePermission(QPointer<QObject> page);

class PermissionRequest
{
public:
    PermissionRequest() = delete;

    // True when the permission is granted at the end of the flow.
    static QCoro::Task<bool> run(QPointer<QObject> page, AppPermission permission);
    // The permissions refused once in this run of the application.
    static bool wasDeniedOnce(AppPermission permission);
    static void resetForTests();
};

} // namespace movra::shared
