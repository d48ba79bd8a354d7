/*
 * Opens a QML dialog for a single name and turns its result into an optional string.
 * AddBookModal::show packs the texts, layout and opener for the view, lends it the object that
 * checks the input, and suspends until the dialog closes. The unit dialog is the same call with
 * fixed texts and the unit layout.
 */
#include "features/wordbook/my_book/presentation/widgets/add_book_modal.h"

#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/dialogs/app_text_input_dialog.h"

#include <memory>

namespace movra::features::wordbook::my_book {

QUrl AddBookModal::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/widgets/qml/AddBookModal.qml"));
}

QCoro::Task<std::optional<QString>> AddBookModal::show(Options options)
{
    // The blank check and the close with the typed text; lives as long as
    // the view can call it.
    const auto flow = std::make_unique<shared::AppTextInputFlow>(kEmptyMessage, shared::AppTextInputDialog::Check{});
    // The view gets only a raw pointer to `flow`; this coroutine's frame owns it. The wait below
    // must therefore stay inside the scope of `flow`, or the open dialog would call into a deleted
    // object.
    QVariantMap properties{{QStringLiteral("title"), options.title},
                           {QStringLiteral("initialName"), options.initialName},
                           {QStringLiteral("hintText"), options.hintText},
                           {QStringLiteral("maxLength"), kMaxLength},
                           {QStringLiteral("unitLayout"), options.variant == AddBookModalVariant::unit},
                           {QStringLiteral("flow"), QVariant::fromValue<QObject *>(flow.get())}};
    const shared::DialogOptions dialogOptions{.barrierDismissible = true,
                                              .canPop = true,
                                              .barrierOpacity = options.barrierOpacity,
                                              .opener = options.opener};
    const std::optional<QVariant> result = co_await shared::AppDialogs::show(viewUrl(), std::move(properties),
                                                                             dialogOptions);
    // No result, an invalid variant and a null one all count as closed without a name, so the
    // caller has one case to test.
    if (!result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    // "  Unit 1 " comes back as "Unit 1".
    co_return result->toString().trimmed();
}

QCoro::Task<std::optional<QString>> AddUnitModal::show(QQuickItem *opener)
{
    // A named record: the options are copied into the dialog's coroutine.
    const AddBookModal::Options options{.title = QStringLiteral("新增单元"),
                                        .hintText = QStringLiteral("请输入词本单元标题"),
                                        .variant = AddBookModalVariant::unit,
                                        .opener = opener};
    return AddBookModal::show(options);
}

} // namespace movra::features::wordbook::my_book
