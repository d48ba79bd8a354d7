/*
 * Builds the page location from the word id and stays suspended until the task returned by the
 * push ends; an empty push function also ends it early.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/open_word_elaboration.h"

#include "router/wordbook_params.h"

namespace movra::features::wordbook {

QCoro::Task<void> openWordElaboration(WordbookPush push, qint64 wordId)
{
    if (wordId == 0 || !push)
        co_return;
    router::WordElaborationParams params;
    params.bookWordId = wordId;
    QString location = params.toLocation(router::WordElaborationParams::path());
    co_await push(std::move(location));
}

} // namespace movra::features::wordbook
