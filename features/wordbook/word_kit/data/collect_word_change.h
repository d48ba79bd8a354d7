#pragma once

#include "features/wordbook/data/repositories/word_book_repository.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>

namespace movra::features::wordbook {

// What a collect request ended with: its failure, or none.
struct CollectWordSent
{
    std::exception_ptr failure;
};

// Adds the word to the collection, or takes it out when it was collected;
// the request's failure comes back instead of being raised.
QCoro::Task<CollectWordSent> sendCollectWordChange(std::shared_ptr<WordBookRepository> repository, qint64 id,
                                                   bool wasCollected);

// Logs a refused collect under `where` and toasts it, unless the network
// layer has already told the pupil.
void reportCollectWordFailure(const QString &where, const std::exception_ptr &failure);

} // namespace movra::features::wordbook
