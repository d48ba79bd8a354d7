/*
 * Opens one QML view as an app dialog, handing it the page model as its only property. show() lets
 * a failure through to whoever awaits it; open() runs the same steps through a helper coroutine
 * that catches the failure.
 */
#include "features/wordbook/spell_exercise/spell_exercise_settings_sheet.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "shared/widgets/app_dialogs.h"

#include <QPointer>
#include <QQuickItem>

namespace movra::features::wordbook::spell_exercise {

namespace {

// Holds guarded pointers in its frame and turns an exception into a warning: open() drops the
// task, so one left inside it would go unseen.
QCoro::Task<void> runSpellSettingsSheet(QPointer<QQuickItem> opener, QPointer<QObject> pageModel)
{
    try {
        co_await SpellExerciseSettingsSheet::show(opener, pageModel);
    } catch (...) {
        core::AppLog::warning(QStringLiteral("拼写设置无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

} // namespace

QUrl SpellExerciseSettingsSheet::viewUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/SpellExercise/qml/SpellExerciseSettingsSheet.qml"));
}

QCoro::Task<void> SpellExerciseSettingsSheet::show(QQuickItem *opener, QObject *pageModel)
{
    const QVariantMap properties{{QStringLiteral("pageModel"), QVariant::fromValue(pageModel)}};
    const shared::DialogOptions options{.opener = opener};
    co_await shared::AppDialogs::show(viewUrl(), properties, options);
}

void SpellExerciseSettingsSheet::open(QQuickItem *opener, QObject *pageModel)
{
    runSpellSettingsSheet(opener, pageModel);
}

} // namespace movra::features::wordbook::spell_exercise
