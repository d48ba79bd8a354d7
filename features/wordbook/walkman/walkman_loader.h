#pragma once

// What the walkman page asks on opening: the playlist of its word source
// (the checked words when opened from a word list), the stored settings,
// and the daily task report.

#include "features/wordbook/walkman/walkman_state.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::walkman {

class WalkmanLoader
{
public:
    explicit WalkmanLoader(std::shared_ptr<WordBookRepository> repository);

    // The list's data in the server's order; a reply without a list is an
    // empty playlist. Transport and envelope failures are passed on.
    QCoro::Task<Playlist> loadList(router::WalkmanParams params) const;
    static WalkmanOption loadOption();
    // Written at once; a failed write is not reported.
    static void saveOption(const WalkmanOption &option);
    // The daily coin task; the reply is not looked at.
    QCoro::Task<void> taskDaily() const;

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::walkman
