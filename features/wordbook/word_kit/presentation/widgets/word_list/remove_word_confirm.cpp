/*
 * Reduces the popup's three possible answers to a yes or no, then runs one of two callbacks on it.
 * The flow checks its context after the wait and before either callback.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/remove_word_confirm.h"

#include "core/sizing/size_extension.h"
#include "shared/widgets/confirm_popup_dialog.h"

namespace movra::features::wordbook {

QCoro::Task<bool> RemoveWordConfirmDialog::show(std::optional<double> width, std::optional<double> messageFontSize)
{
    shared::ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("确定");
    options.width = width;
    options.messageFontSize = messageFontSize;
    const std::optional<bool> answer = co_await shared::ConfirmPopupDialog::show(
        QStringLiteral("删除单词"), QStringLiteral("确定要删除该单词吗？"), std::move(options));
    // A dismissed popup gives no value, which counts as a refusal.
    co_return answer.value_or(false);
}

QCoro::Task<void> showRemoveWordConfirmFlow(QPointer<QObject> context, std::function<void()> cancel,
                                            WordListAction confirm, RemoveWordAsk ask)
{
    if (!ask)
        ask = [] { return RemoveWordConfirmDialog::show(core::calcWidth(652), core::calcWidth(34)); };
    const bool confirmed = co_await ask();
    // The context can be destroyed or leave its window while the question is open, so testing it
    // before the wait would not be enough.
    if (!wordListContextMounted(context))
        co_return;
    if (confirmed)
        co_await confirm();
    else if (cancel)
        cancel();
}

} // namespace movra::features::wordbook
