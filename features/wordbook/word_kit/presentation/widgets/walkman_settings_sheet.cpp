/*
 * Opens a caller's content view inside the shared sheet view, by passing its URL and properties on
 * as properties of the sheet, and waits until the dialog closes.
 */
#include "features/wordbook/word_kit/presentation/widgets/walkman_settings_sheet.h"

#include "shared/widgets/app_dialogs.h"

#include <QQuickItem>

namespace movra::features::wordbook {

QUrl WalkmanSettingsSheet::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordKit/presentation/widgets/qml/WalkmanSettingsSheet.qml"));
}

QCoro::Task<void> WalkmanSettingsSheet::show(QQuickItem *opener, QUrl content, QVariantMap properties)
{
    const QVariantMap sheet{{QStringLiteral("contentUrl"), content},
                            {QStringLiteral("contentProperties"), properties}};
    const shared::DialogOptions options{.opener = opener};
    // The dialog's result is dropped, so callers learn only that the sheet has closed.
    co_await shared::AppDialogs::show(viewUrl(), sheet, options);
}

} // namespace movra::features::wordbook
