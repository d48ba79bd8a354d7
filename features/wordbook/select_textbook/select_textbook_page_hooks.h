#pragma once

// What the selection page reaches outside its feature: the login prompt and
// the photo picker. The application's are LoginModal and AppImagePicker
// (20 MiB, "文件过大"); in develop builds shared::testPickedPhoto stands in
// for the picker. Tests replace the provider.

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace movra::features::wordbook {

struct SelectTextbookPageHooks
{
    std::function<QCoro::Task<void>(QObject *view)> showLoginPrompt;
    // The picked photo's path, or none (cancelled, refused, page gone).
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QObject> view)> pickPhoto;
};

extern const platform::Provider<SelectTextbookPageHooks> selectTextbookPageHooksProvider;

} // namespace movra::features::wordbook
