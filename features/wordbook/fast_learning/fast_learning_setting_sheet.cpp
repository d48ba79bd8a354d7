/*
 * Shows the settings dialog for a page. show() hands the page model and the two starting values to
 * the QML view and waits on the dialog helper, while open() runs the same flow through a wrapper
 * coroutine that nobody awaits.
 */
#include "features/wordbook/fast_learning/fast_learning_setting_sheet.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "shared/widgets/app_dialogs.h"

#include <QPointer>
#include <QQuickItem>

namespace movra::features::wordbook::fast_learning {

namespace {

QCoro::Task<void> runFastLearningSettingSheet(QPointer<QQuickItem> opener, QPointer<QObject> pageModel, bool showImage,
                                              qint64 showVideo)
{
    // With open() as the caller no one looks at the task's result, so an exception not caught here
    // would go unnoticed.
    try {
        co_await FastLearningSettingSheet::show(opener, pageModel, showImage, showVideo);
    } catch (...) {
        core::AppLog::warning(QStringLiteral("快速刷词设置无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

} // namespace

QUrl FastLearningSettingSheet::viewUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/FastLearning/qml/FastLearningSettingSheet.qml"));
}

QCoro::Task<void> FastLearningSettingSheet::show(QQuickItem *opener, QObject *pageModel, bool showImage,
                                                 qint64 showVideo)
{
    const QVariantMap properties{{QStringLiteral("pageModel"), QVariant::fromValue(pageModel)},
                                 {QStringLiteral("imageOn"), showImage},
                                 {QStringLiteral("videoOn"), showVideo == 1}};
    // Both locals live in the coroutine frame, so they stay valid for the whole wait below.
    const shared::DialogOptions options{.opener = opener};
    co_await shared::AppDialogs::show(viewUrl(), properties, options);
}

void FastLearningSettingSheet::open(QQuickItem *opener, QObject *pageModel, bool showImage, qint64 showVideo)
{
    runFastLearningSettingSheet(opener, pageModel, showImage, showVideo);
}

} // namespace movra::features::wordbook::fast_learning
