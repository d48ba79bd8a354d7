#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::core {

// The server switches of "bookV2/getAllConfigData". A switch is on only when
// its value is the exact text "1".
#define MOVRA_ALL_CONFIG_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, showCustomizeKeyboard)                                               \
    F(std::optional<QString>, showIndexPk)                                                         \
    F(std::optional<QString>, showReadBookChangeButton)                                            \
    F(std::optional<QString>, showWordWriting)                                                     \
    F(std::optional<QString>, useVideoMode)                                                        \
    F(std::optional<QString>, wordSpellSpeed)

struct AllConfigBean
{
    MOVRA_BEAN(AllConfigBean, MOVRA_ALL_CONFIG_BEAN_FIELDS);

    // The in-app keyboard may be used.
    bool canUseCustomizeKeyboard() const;
    // The word-writing step is enabled.
    bool canShowWordWriting() const;

    // The exact text "1".
    static bool isOn(const std::optional<QString> &value);
    // The PK-game entry of the home tab shows unless the loaded switch says
    // otherwise: a missing value or switches not (yet) loaded count as on.
    static bool showsIndexPk(const std::optional<AllConfigBean> &switches);
};

} // namespace movra::core
