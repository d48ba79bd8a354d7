/*
 * Opens a popup for a QR code, passing the address, title and fallback message to the view as
 * named properties.
 */
#include "contact_service_popup.h"

#include "app_dialogs.h"

namespace movra::shared {

QUrl ContactServicePopup::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/dialogs/qml/ContactServicePopup.qml"));
}

QVariantMap ContactServicePopup::viewProperties(const Options &options)
{
    // The keys are the view's property names, so a rename must be made on both sides.
    return {{QStringLiteral("qrUrl"), options.qrUrl},
            {QStringLiteral("title"), options.title},
            {QStringLiteral("emptyQrMessage"), options.emptyQrMessage}};
}

QCoro::Task<void> ContactServicePopup::show(Options options)
{
    QUrl view = viewUrl();
    const DialogOptions dialogOptions;
    co_await AppDialogs::show(std::move(view), viewProperties(options), dialogOptions);
}

QCoro::Task<void> ContactServicePopup::show()
{
    // Shows the default texts with an empty qrUrl; the temporary is moved into the other
    // coroutine's own parameter.
    return show(Options{});
}

} // namespace movra::shared
