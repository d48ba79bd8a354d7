#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "features/account/account_entry.h"
#include "shared/widgets/pickers/app_image_picker.h"

namespace movra::features::wordbook {

const platform::Provider<SelectTextbookPageHooks> selectTextbookPageHooksProvider{
    [](platform::Ref &) {
        SelectTextbookPageHooks hooks;
        hooks.showLoginPrompt = [](QObject *view) { return account::showLoginPrompt(view); };
        hooks.pickPhoto = [](QPointer<QObject> view) { return shared::AppImagePicker::pick(std::move(view)); };
        return hooks;
    },
    {.name = "selectTextbookPageHooksProvider"}};

} // namespace movra::features::wordbook
