#pragma once

// The books a cover photo matched, keyed by the photo's address: one book
// at a time with its units and the words of one unit, fifteen a page. The
// candidates come from the recognised-books holder; the search by image is
// asked again only for an address this run uploaded, any other gives no
// candidates. Replies for a book or unit no longer shown are dropped. A
// choice asks the server first and writes the device only after it agreed;
// one choice runs at a time.

#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_state.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>

namespace movra::features::wordbook::textbook_recognition_result {

class TextbookRecognitionResultController : public platform::AsyncNotifier<TextbookRecognitionResultState>
{
public:
    static constexpr int kPageSize = 15;

    explicit TextbookRecognitionResultController(QString imgUrl);

    QCoro::Task<TextbookRecognitionResultState> build() override;

    // Shows the candidate at index from its first unit, through loading.
    QCoro::Task<void> switchBook(int index);
    // Shows the words of the unit at index; the list keeps the previous
    // unit's words until they arrive. A failure leaves the state as it was.
    QCoro::Task<void> tabsChange(int index);
    // Appends the next page of the shown unit; nothing without data, while
    // a page loads or when none remains. A failure clears isLoadingMore and
    // reaches the caller.
    QCoro::Task<void> loadMore();
    // Makes the shown candidate the current textbook. True once the server
    // took it and the device was written; false, with nothing done, without
    // a candidate and while another choice runs. A failure reaches the
    // caller with the device as it was.
    QCoro::Task<bool> addChoice();

private:
    struct WordsPage
    {
        qint64 total = 0;
        std::vector<BookCourseWordsListBean> words;
    };

    QCoro::Task<TextbookRecognitionResultState> loadBook(std::vector<TextbookEnglishBean> books, int index);
    QCoro::Task<WordsPage> loadWords(qint64 bookId, qint64 courseId, qint64 startWordsId = 0);
    // The book and course of the shown unit.
    static qint64 shownBookId(const TextbookRecognitionResultState &state);
    static qint64 courseIdAt(const TextbookRecognitionResultState &state, int index);
    void patch(const std::function<void(TextbookRecognitionResultState &)> &update);

    QString imgUrl_;
    // A new book or unit asked for.
    platform::RequestGate unitGate_;
    // A further page asked for; a new unit shown makes it stale.
    platform::RequestGate pageGate_;
    bool choosing_ = false;
};

// Keyed by the photo's address.
extern const platform::AsyncNotifierProviderFamily<TextbookRecognitionResultController, QString>
    textbookRecognitionResultControllerProvider;

} // namespace movra::features::wordbook::textbook_recognition_result
