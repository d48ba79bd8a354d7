#include "features/store/presentation/redemption_successful_popup.h"

#include "shared/widgets/app_dialogs.h"

namespace movra::features::store {

QUrl RedemptionSuccessfulPopup::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Store/qml/RedemptionSuccessfulPopup.qml"));
}

QCoro::Task<void> RedemptionSuccessfulPopup::show(std::function<void()> onDetails)
{
    // The view closes with the link's name; the callback runs once it is gone.
    auto showing = shared::AppDialogs::show(viewUrl(), {});
    const std::optional<QVariant> result = co_await std::move(showing);
    if (result && result->toString() == QLatin1String(kDetailsLink) && onDetails)
        onDetails();
}

} // namespace movra::features::store
