#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "features/account/account_entry.h"
#include "core/config/app_config.h"
#include "shared/widgets/pickers/app_image_picker.h"

#include <QFileInfo>

namespace movra::features::wordbook {

namespace {

constexpr const char *kSelectTextbookTestPhotoVariable = "MOVRA_TEST_PICKED_PHOTO";

// Develop builds only: the photo named by MOVRA_TEST_PICKED_PHOTO stands in
// for the picker, so that scripts driving the real program can search by a
// cover they made. Files over the picker's limit are not taken.
std::optional<QString> selectTextbookTestPhoto()
{
    if (core::AppConfig::isProduction() || !qEnvironmentVariableIsSet(kSelectTextbookTestPhotoVariable))
        return std::nullopt;
    const QFileInfo file(qEnvironmentVariable(kSelectTextbookTestPhotoVariable));
    if (!file.isFile() || file.size() > shared::AppImagePicker::kMaxBytes)
        return std::nullopt;
    return file.absoluteFilePath();
}

QCoro::Task<std::optional<QString>> selectTextbookPickPhoto(QPointer<QObject> view)
{
    if (std::optional<QString> path = selectTextbookTestPhoto())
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
