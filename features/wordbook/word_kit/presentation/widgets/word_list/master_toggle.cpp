/*
 * Runs the master toggle behind an optional confirmation. Marking outside the remembered period
 * asks first, while unmarking or marking within it goes straight to the action.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/master_toggle.h"

#include "features/wordbook/word_kit/data/master_confirm_store.h"

#include "shared/widgets/capsule_confirm_dialog.h"

#include <QQuickItem>

namespace movra::features::wordbook {

bool wordListContextMounted(const QPointer<QObject> &context)
{
    if (!context)
        return false;
    // An item can outlive its place on screen, so one without a window counts as gone.
    if (auto *item = qobject_cast<QQuickItem *>(context.data()))
        return item->window() != nullptr;
    return true;
}

QUrl ConfirmMasterDialog::contentUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordKit/presentation/widgets/word_list/qml/"
                               "ConfirmMasterContent.qml"));
}

QCoro::Task<std::optional<bool>> ConfirmMasterDialog::show()
{
    QUrl content = contentUrl();
    shared::CapsuleConfirmDialog::OnConfirm ticked = [](QQuickItem *view) {
        // The result carries the tick, not the consent: false still means confirmed.
        return view && view->property("ticked").toBool();
    };
    const QVariantMap noProperties;
    co_return co_await shared::CapsuleConfirmDialog::show(std::move(content), noProperties, std::move(ticked));
}

QCoro::Task<void> handleMasterToggle(QPointer<QObject> context, bool marking, WordListAction action,
                                     const MasterConfirmStore &store, MasterConfirmAsk ask)
{
    if (marking && !store.isWithin15Days()) {
        const std::optional<bool> answer = co_await ask();
        // The page may have gone while the question was open, so this is checked after the wait;
        // `store` must also live until then. No answer cancels the toggle, while false runs the
        // action without remembering.
        if (!wordListContextMounted(context) || !answer)
            co_return;
        if (*answer)
            store.remember();
    }
    co_await action();
}

} // namespace movra::features::wordbook
