/*
 * Supplies the default login prompt and photo picker through a provider, so that the page calls
 * both only as hooks.
 */
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "features/account/account_entry.h"
#include "shared/widgets/pickers/app_image_picker.h"
#include "shared/widgets/pickers/test_picked_photo.h"

namespace movra::features::wordbook {

namespace {

// view is taken by value, so the guarded pointer lives in the coroutine itself. A test photo, when
// there is one, is returned without opening the picker.
QCoro::Task<std::optional<QString>> selectTextbookPickPhoto(QPointer<QObject> view)
{
    if (std::optional<QString> path = shared::testPickedPhoto())
        co_return path;
    auto picking = shared::AppImagePicker::pick(std::move(view));
    co_return co_await std::move(picking);
}

} // namespace

const platform::Provider<SelectTextbookPageHooks> selectTextbookPageHooksProvider{
    [](platform::Ref &) {
        SelectTextbookPageHooks hooks;
        hooks.showLoginPrompt = [](QObject *view) { return account::showLoginPrompt(view); };
        hooks.pickPhoto = selectTextbookPickPhoto;
        return hooks;
    },
    {.name = "selectTextbookPageHooksProvider"}};

} // namespace movra::features::wordbook
