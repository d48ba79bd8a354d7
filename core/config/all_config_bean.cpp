/*
 * Reads switches held as optional texts: exactly "1" is on, and a missing one is off except in
 * showsIndexPk.
 */
#include "core/config/all_config_bean.h"

namespace movra::core {

MOVRA_BEAN_DEFINE(AllConfigBean, MOVRA_ALL_CONFIG_BEAN_FIELDS)

bool AllConfigBean::isOn(const std::optional<QString> &value)
{
    return value && *value == u"1";
}

bool AllConfigBean::canUseCustomizeKeyboard() const
{
    return isOn(showCustomizeKeyboard);
}

bool AllConfigBean::canShowWordWriting() const
{
    return isOn(showWordWriting);
}

bool AllConfigBean::showsIndexPk(const std::optional<AllConfigBean> &switches)
{
    // Without switches or without this value the answer is yes; a present text other than "1"
    // turns it off.
    if (!switches || !switches->showIndexPk)
        return true;
    return isOn(switches->showIndexPk);
}

} // namespace movra::core
