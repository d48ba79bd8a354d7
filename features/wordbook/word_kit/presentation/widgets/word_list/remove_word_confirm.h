#pragma once

// Deleting a word from a custom or saved wordbook always asks.

#include "features/wordbook/word_kit/presentation/widgets/word_list/master_toggle.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace movra::features::wordbook {

class RemoveWordConfirmDialog
{
public:
    RemoveWordConfirmDialog() = delete;

    // "删除单词": true only for the confirm button "确定".
    static QCoro::Task<bool> show(std::optional<double> width = std::nullopt,
                                  std::optional<double> messageFontSize = std::nullopt);
};

using RemoveWordAsk = std::function<QCoro::Task<bool>()>;

// Asks (at calcWidth 652 with a calcWidth 34 message unless `ask` is
// given); confirmed runs `confirm`, anything else `cancel`; neither once the
// context is gone.
QCoro::Task<void> showRemoveWordConfirmFlow(QPointer<QObject> context, std::function<void()> cancel,
                                            WordListAction confirm, RemoveWordAsk ask = {});

} // namespace movra::features::wordbook
