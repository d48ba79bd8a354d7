#pragma once

#include "platform/state/notifier.h"
#include "platform/state/notifier_provider.h"

namespace movra::core {

// The big-words setting: always off in the phone layout, else the stored
// preference.
class ShowBigWordsController : public platform::Notifier<bool>
{
public:
    bool build(platform::Ref &ref) override;
    void set(bool value);
};

inline const platform::NotifierProvider<ShowBigWordsController> showBigWordsControllerProvider{
    {.name = "showBigWordsControllerProvider"}};

} // namespace movra::core
