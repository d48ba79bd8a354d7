#pragma once

// Lists the words that share the selected piece's letter pattern and sound:
// the current book's and the other books', each paged from the server and
// loaded together for a piece. Every reply is applied to the newest state and
// rewrites only its own list's fields. A piece change advances each list's
// generation, so a late reply of an earlier piece is dropped; a list takes one
// load-more at a time. One instance per argument record, disposed when no page
// watches it.

#include "features/wordbook/phonics_linkage/phonics_linkage_state.h"

#include "router/wordbook_params.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::phonics_linkage {

class PhonicsLinkageController : public platform::AsyncNotifier<PhonicsLinkageState>
{
public:
    using Piece = core::BookUnitWordsPhonicsSplitDataBean;

    explicit PhonicsLinkageController(router::PhonicsLinkageArgs args);

    QCoro::Task<PhonicsLinkageState> build() override;

    // Selects a piece and reloads both lists from page 1; ends when both
    // loads have ended. The selected piece again changes nothing.
    QCoro::Task<void> selectLetter(int index);
    QCoro::Task<void> loadMoreBook();
    QCoro::Task<void> loadMoreOther();
    // One selected card over both lists; the index is not checked.
    void selectBookWord(int index);
    void selectOtherWord(int index);

    const router::PhonicsLinkageArgs &args() const { return args_; }

    // The piece's searchWordsLetter, else its wordsLetter, else "".
    static QString monogramName(const std::optional<Piece> &piece);
    // The lineIndex of the first line holding the index, else [index].
    static std::vector<qint64> highlightFor(const core::BookUnitWordsPhonicsDataBean &split, int index);

private:
    enum class List { book, other };
    using Reply = PhonicsAndMonogramWordBean;

    std::optional<PhonicsLinkageState> currentValue() const;
    void assign(PhonicsLinkageState next);
    std::optional<Piece> letterAt(int index) const;
    QCoro::Task<Reply> request(List list, qint64 pageNo, std::optional<Piece> piece);
    QCoro::Task<void> fetchBookWords(bool reset);
    QCoro::Task<void> fetchOtherWords(bool reset);

    router::PhonicsLinkageArgs args_;
    std::shared_ptr<WordBookRepository> repository_;
    platform::RequestGate bookGate_;
    platform::RequestGate otherGate_;
    // The other list has no loading flag in its state.
    bool otherLoading_ = false;
};

} // namespace movra::features::wordbook::phonics_linkage

template<>
struct std::hash<movra::router::PhonicsLinkageArgs>
{
    std::size_t operator()(const movra::router::PhonicsLinkageArgs &args) const noexcept;
};

namespace movra::features::wordbook::phonics_linkage {

inline const platform::AsyncNotifierProviderFamily<PhonicsLinkageController, router::PhonicsLinkageArgs>
    phonicsLinkageControllerProvider{{.autoDispose = true, .name = "phonicsLinkageControllerProvider"}};

} // namespace movra::features::wordbook::phonics_linkage
