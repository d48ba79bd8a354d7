/*
 * Opens the order dialog's QML view through AppDialogs and turns its answer into an optional
 * number.
 */
#include "features/wordbook/exercise_content_picker/exercise_content_picker_order_dialog.h"

#include "shared/widgets/app_dialogs.h"

namespace movra::features::wordbook::exercise_content_picker {

QUrl ExerciseContentPickerOrderDialog::viewUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/ExerciseContentPicker/qml/ExerciseContentPickerOrderDialog.qml"));
}

QCoro::Task<std::optional<int>> ExerciseContentPickerOrderDialog::show(QQuickItem *opener)
{
    shared::DialogOptions options;
    options.barrierDismissible = false;
    options.barrierOpacity = 0.4;
    options.opener = opener;
    const std::optional<QVariant> chosen = co_await shared::AppDialogs::show(viewUrl(), {}, options);
    // A dismissed dialog, an invalid or null answer and one toInt() can't read all end as none.
    // The range is not checked here: an answer of 7 would come back as 7.
    if (!chosen || !chosen->isValid() || chosen->isNull())
        co_return std::nullopt;
    bool ok = false;
    const int value = chosen->toInt(&ok);
    if (!ok)
        co_return std::nullopt;
    co_return value;
}

} // namespace movra::features::wordbook::exercise_content_picker
