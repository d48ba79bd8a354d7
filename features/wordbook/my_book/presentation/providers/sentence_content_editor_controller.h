#pragma once

// The sentences of one unit of a self-made textbook, a page at a time: the
// first load (pages, then the first page's sentences), page switches, the
// reload after adding, and deleting, moving and changing a sentence, each
// shown only once the server took it. Requests after the first load go out
// one after another; each carries the list it was made on (a version that
// every load moves), so a late reply never lands on another tab or on a
// list it was not made for. One member per record, gone with its page.

#include "features/wordbook/my_book/data/sentence_content_editor_state.h"

#include "router/wordbook_params.h"

#include "core/network/response_base.h"
#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/async_notifier.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

template <>
struct std::hash<movra::router::SentenceContentEditorParams>
{
    std::size_t operator()(const movra::router::SentenceContentEditorParams &params) const noexcept;
};

namespace movra::features::sentence {
class TextbookRepository;
}

namespace movra::features::wordbook::my_book {

class SentenceContentEditorController : public platform::AsyncNotifier<SentenceContentEditorState>
{
public:
    static constexpr const char *kDeleted = "删除成功";
    static constexpr const char *kDeleteFailed = "删除失败";
    static constexpr const char *kMoveFailed = "移动失败";
    static constexpr const char *kUpdated = "修改成功";
    static constexpr const char *kUpdateFailed = "修改失败";

    explicit SentenceContentEditorController(router::SentenceContentEditorParams params);
    ~SentenceContentEditorController() override;

    QCoro::Task<SentenceContentEditorState> build() override;

    const router::SentenceContentEditorParams &params() const { return params_; }

    // Without a value: the first load again (its error shows as the value).
    QCoro::Task<void> retry();
    // The current page's sentences again; the failure reaches the caller.
    QCoro::Task<void> refresh();
    QCoro::Task<void> switchPage(int index);
    // The current page's sentences after a failed load, with the loading view.
    QCoro::Task<void> reloadPage();
    QCoro::Task<void> deleteSentence(int index);
    // type 1: one place up, 2: one place down.
    QCoro::Task<void> moveSentence(int index, int type);
    QCoro::Task<void> updateSentence(int index, QString nameCn, QString nameEn);

private:
    struct Target;
    // A change of one sentence: its request by the sentence's place now,
    // its toasts, and what a success does to the list at that place (false:
    // nothing).
    struct Change
    {
        const char *operation = nullptr;
        const char *failed = nullptr;
        const char *succeeded = nullptr;
        std::function<QCoro::Task<core::ResponseBase>(int at)> send;
        std::function<bool(std::vector<shared::UnitSentenceInfoBean> &list, int at)> apply;
    };
    using ChangeOf = std::function<Change(const Target &)>;
    std::optional<SentenceContentEditorState> currentValue() const;
    void publish(SentenceContentEditorState next);
    // The sentence at index of the current page with a pageId, or none.
    std::optional<Target> targetOf(int index) const;
    bool stillShows(const Target &target) const;
    // Runs `request` after every request queued before it.
    QCoro::Task<void> inTurn(std::function<QCoro::Task<void>()> request);
    QCoro::Task<void> loadPage(int index, platform::RequestGate::Token switchToken);
    // The change of the sentence at index, in turn; nothing without one.
    QCoro::Task<void> change(int index, ChangeOf makeChange);
    QCoro::Task<void> runChange(Target picked, Change pending);

    router::SentenceContentEditorParams params_;
    std::shared_ptr<sentence::TextbookRepository> repository_;
    platform::SharedFuture<void> queue_;
    // Moves with every rebuild.
    platform::RequestGate lifecycle_;
    // Moves with every page switch.
    platform::RequestGate switches_;
    // Moves with every list a load replaced.
    std::uint64_t listVersion_ = 0;
};

inline const platform::AsyncNotifierProviderFamily<SentenceContentEditorController,
                                                   router::SentenceContentEditorParams>
    sentenceContentEditorControllerProvider{{.autoDispose = true, .name = "sentenceContentEditorControllerProvider"}};

} // namespace movra::features::wordbook::my_book
