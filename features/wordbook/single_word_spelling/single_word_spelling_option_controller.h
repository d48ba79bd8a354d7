#pragma once

// Whether a wrong typed word goes into the pupil's wrong-word book (the
// stored option, true when never stored), and the request that puts it there.

#include "platform/state/notifier.h"
#include "platform/state/notifier_provider.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook {

struct SingleWordSpellingOption
{
    bool addToWrongBook = true;
    bool operator==(const SingleWordSpellingOption &) const = default;
};

class SingleWordSpellingOptionController : public platform::Notifier<SingleWordSpellingOption>
{
public:
    SingleWordSpellingOption build(platform::Ref &ref) override;

    // Sends the word to the wrong-word book. Transport failures and a
    // refusing envelope (core::ResponseError) reach the caller.
    QCoro::Task<void> submitWrongWord(qint64 wordsBasicId);
};

inline const platform::NotifierProvider<SingleWordSpellingOptionController> singleWordSpellingOptionProvider{
    {.name = "singleWordSpellingOptionProvider"}};

} // namespace movra::features::wordbook
