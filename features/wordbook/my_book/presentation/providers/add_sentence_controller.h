#pragma once

// The adding-sentences page's book name (the record's, or the server's
// suggestion for a record without one), photo recognition and the
// submission of one page of sentences. Recognition and submission never
// fail: they give a message or nothing. One member per record, gone with
// its page.

#include "features/wordbook/my_book/data/add_sentence_state.h"

#include "features/sentence/data/models/textbook_beans.h"

#include "router/wordbook_params.h"

#include "platform/state/async_notifier.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <optional>

template <>
struct std::hash<movra::router::AddSentenceParams>
{
    std::size_t operator()(const movra::router::AddSentenceParams &params) const noexcept;
};

namespace movra::features::wordbook::my_book {

class AddSentenceController : public platform::AsyncNotifier<AddSentenceState>
{
public:
    static constexpr const char *kRecognitionFailed = "图片识别失败，请重试";

    explicit AddSentenceController(router::AddSentenceParams params) : params_(std::move(params)) {}

    QCoro::Task<AddSentenceState> build() override;

    const router::AddSentenceParams &params() const { return params_; }
    // The state's name once it has a value, else the record's.
    QString bookName() const;

    QCoro::Task<SentenceOcrResult> recognize(QString imagePath);
    // The reply's data, or none on any failure (nothing reported here).
    QCoro::Task<std::optional<sentence::BookAddDataBean>> submit(QString bookName, QString pageName,
                                                                 QString sentenceText, QString unitName);

private:
    router::AddSentenceParams params_;
};

inline const platform::AsyncNotifierProviderFamily<AddSentenceController, router::AddSentenceParams>
    addSentenceControllerProvider{{.autoDispose = true, .name = "addSentenceControllerProvider"}};

} // namespace movra::features::wordbook::my_book
