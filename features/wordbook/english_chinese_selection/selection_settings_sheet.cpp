/*
 * Shows a QML sheet as a dialog and hands it the page model. The awaitable way lets a failure
 * reach its caller; the other starts the same work and ends any failure in the log.
 */
#include "features/wordbook/english_chinese_selection/selection_settings_sheet.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "shared/widgets/app_dialogs.h"

#include <QPointer>
#include <QQuickItem>

namespace movra::features::wordbook::english_chinese_selection {

namespace {

QCoro::Task<void> runSelectionSettingsSheet(QPointer<QQuickItem> opener, QPointer<QObject> pageModel)
{
    try {
        co_await SelectionSettingsSheet::show(opener, pageModel);
    } catch (...) {
        core::AppLog::warning(QStringLiteral("中英互译设置无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

} // namespace

QUrl SelectionSettingsSheet::viewUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/EnglishChineseSelection/qml/SelectionSettingsSheet.qml"));
}

QCoro::Task<void> SelectionSettingsSheet::show(QQuickItem *opener, QObject *pageModel)
{
    const QVariantMap properties{{QStringLiteral("pageModel"), QVariant::fromValue(pageModel)}};
    const shared::DialogOptions options{.opener = opener};
    // The properties and options are locals of this coroutine, so they stay valid until the dialog
    // finishes.
    co_await shared::AppDialogs::show(viewUrl(), properties, options);
}

void SelectionSettingsSheet::open(QQuickItem *opener, QObject *pageModel)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    runSelectionSettingsSheet(opener, pageModel);
}

} // namespace movra::features::wordbook::english_chinese_selection
