#include "shared/widgets/qml_async_value.h"

#include "core/network/network_error_texts.h"

namespace movra::shared {

QVariantMap asyncFailure(const std::exception_ptr &error)
{
    if (!error)
        return {};
    QString detail;
    // The address of the thrown object: rethrowing hands back the object
    // the pointer holds, so every copy of one failure has the same key.
    quintptr key = 0;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        detail = QString::fromUtf8(e.what());
        key = reinterpret_cast<quintptr>(&e);
    } catch (...) {
        detail = QStringLiteral("unknown error");
    }
    return {
        {QStringLiteral("message"), core::userFacingErrorMessage(error)},
        {QStringLiteral("detail"), detail},
        {QStringLiteral("networkNotified"), core::wasNetworkErrorNotified(error)},
        {QStringLiteral("key"), QString::number(key, 16)},
    };
}

} // namespace movra::shared

#include "moc_qml_async_value.cpp"
