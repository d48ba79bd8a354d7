#pragma once

// The adding-words page's state for one route record: the typed words and
// unit name, photo recognition appending its words, and the submission to a
// unit ("userSelfBookV2/addSelfBookWords") or to a new one
// ("userSelfBookV2/addSelfBookUnitAndWords"). Every await checks that the
// controller still lives; one member per record, gone with its page.

#include "features/wordbook/my_book/data/add_words_state.h"

#include "router/wordbook_params.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

template <>
struct std::hash<movra::router::AddWordsParams>
{
    std::size_t operator()(const movra::router::AddWordsParams &params) const noexcept;
};

namespace movra::features::wordbook::my_book {

class AddWordsController : public platform::Notifier<AddWordsState>
{
public:
    static constexpr const char *kDefaultUnitName = "Unit 1";
    static constexpr const char *kNoWords = "请添加单词";
    static constexpr const char *kSubmitFailed = "提交失败";
    static constexpr const char *kNothingRecognised = "未识别到单词，请重新上传";
    static constexpr const char *kRecognitionFailed = "图片识别失败：";

    explicit AddWordsController(router::AddWordsParams params) : params_(std::move(params)) {}

    AddWordsState build(platform::Ref &ref) override;

    const router::AddWordsParams &params() const { return params_; }
    // Create-unit mode: the record names no unit.
    bool createsUnit() const { return params_.unitId.isEmpty(); }

    void onUnitNameChanged(const QString &text);
    void onWordsChanged(const QString &text);
    QCoro::Task<void> scanOcr(QString imagePath);
    // True when the server took the words and the counts are in the state.
    QCoro::Task<bool> submit();
    void resultCancel();

private:
    router::AddWordsParams params_;
};

inline const platform::NotifierProviderFamily<AddWordsController, router::AddWordsParams> addWordsControllerProvider{
    {.autoDispose = true, .name = "addWordsControllerProvider"}};

} // namespace movra::features::wordbook::my_book
