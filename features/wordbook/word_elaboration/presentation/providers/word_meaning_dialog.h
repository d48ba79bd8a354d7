#pragma once

// The tap-a-word meaning dialog. Every tappable word calls show() through
// the word-tap handler: it decides whether the tap leads to a lookup, looks
// the word up while the calling page stays active, shows the card and hands
// "去学习" over to word learning. One lookup or card at a time in the whole
// application (the busy flag).
//
// The calling page stays active while its view exists, the lookup was not
// cancelled (every route push cancels it) and, when the view sits in an
// audio playback scope, that scope can play and its epoch is still the one
// the lookup started with. An abandoned lookup shows nothing.

#include "features/wordbook/data/models/book_unit_sentence_words_mean_bean.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::word_elaboration {

class WordMeaningDialog
{
public:
    WordMeaningDialog() = delete;

    // Looks `word` up and shows its card over `context`'s page; completes
    // when the card has closed. Errors that escape (opening the card) reach
    // the caller, with the busy flag cleared.
    static QCoro::Task<void> show(QObject *context, QString word);

    // True for a contraction ("I'm", "isn't", "they’re"), which is never
    // looked up; false for possessives ("Tom's", "students'") and words.
    static bool isContraction(const QString &word);

    // A lookup or card is under way.
    static bool isBusy();

    // The meaning, or none when the lookup failed (toasted), was abandoned
    // or the view went away.
    static QCoro::Task<std::optional<BookUnitSentenceWordsMeanBean>> loadMeaning(QObject *context, QString word);

    // Shows the card; completes with the word id its "去学习" closed it with,
    // or none when it was dismissed. Throws what AppDialogs::show throws.
    static QCoro::Task<std::optional<qint64>> showDetails(QObject *context, QString word,
                                                          BookUnitSentenceWordsMeanBean bean);

    // Opens word learning for the word id (a single word, "搜索详情"). Does
    // not wait for the learning page to close.
    static void openStudyPage(QObject *context, qint64 wordId);

    static QUrl viewUrl();

    // The provider container of the views: the word-tap scope's.
    static platform::Container *containerFor(QObject *context);
};

} // namespace movra::features::wordbook::word_elaboration
