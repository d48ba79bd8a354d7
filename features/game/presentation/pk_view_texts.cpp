/*
 * Gives QML the avatar address and battle time through the PK helpers; a null or invalid address
 * is passed on as absent.
 */
#include "features/game/presentation/pk_view_texts.h"

#include "features/game/data/pk_utils.h"

namespace movra::features::game {

QString PkViewTexts::avatar(const QVariant &address) const
{
    if (address.isNull() || !address.isValid())
        return resolvePkAvatar(std::nullopt);
    return resolvePkAvatar(address.toString());
}

QString PkViewTexts::time(qint64 seconds) const
{
    return formatPkTime(seconds);
}

} // namespace movra::features::game
