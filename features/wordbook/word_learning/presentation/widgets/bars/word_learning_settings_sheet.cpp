/*
 * Opens the settings sheet through the shared dialogs, by two routes. C++ callers await show() and
 * handle its exceptions themselves, while QML goes through showSettings(), which returns at once
 * and leaves the waiting and the error logging to a detached coroutine.
 */
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_settings_sheet.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "shared/widgets/app_dialogs.h"

#include <QQuickItem>

namespace movra::features::wordbook {

namespace {

QCoro::Task<void> runWordLearningSettingsSheet(QQuickItem *opener)
{
    // Nobody awaits this task, so an exception that left it would go unnoticed.
    try {
        co_await WordLearningSettingsSheet::show(opener);
    } catch (...) {
        core::AppLog::warning(QStringLiteral("设置面板无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

} // namespace

QUrl WordLearningSettingsSheet::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordLearning/presentation/widgets/bars/qml/WordLearningSettingsSheet.qml"));
}

QCoro::Task<void> WordLearningSettingsSheet::show(QQuickItem *opener)
{
    const QVariantMap noProperties;
    const shared::DialogOptions options{.opener = opener};
    co_await shared::AppDialogs::show(viewUrl(), noProperties, options);
}

void WordLearningSheets::showSettings(QObject *opener)
{
    // The cast gives null for a null opener or an object that is not a QQuickItem, and the sheet
    // is then opened without an opener.
    runWordLearningSettingsSheet(qobject_cast<QQuickItem *>(opener));
}

} // namespace movra::features::wordbook

#include "moc_word_learning_settings_sheet.cpp"
