#pragma once

// The gap fill of one text page: the page's sentences with their blanks
// (underLine 1) and offered words as the server digs them, the current
// sentence in a selection cursor, the blank being answered and the wrong
// chip last picked. Answers live only here, for as long as a page watches
// the controller. A sentence is done when no open blank is left, whatever
// options remain.

#include "router/sentence_params.h"
#include "shared/models/unit_sentence_info_bean.h"
#include "shared/selection/single_level_selection_controller.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

template<>
struct std::hash<movra::router::GapFillingDictionShortParams>
{
    std::size_t operator()(const movra::router::GapFillingDictionShortParams &params) const noexcept;
};

namespace movra::features::sentence::exercise {

inline const QString kRightColor = QStringLiteral("#22CC77");
inline const QString kWrongColor = QStringLiteral("#FF4400");
inline const QString kNoNextSentence = QStringLiteral("没有下一句了");
inline const QString kNoPreviousSentence = QStringLiteral("已经是第一句了");

struct GapFillingDictionShortState
{
    std::vector<shared::UnitSentenceInfoBean> sentences;
    bool sentenceCnShow = true;
    // In the current sentence's wordList; -1 without an open blank.
    int cursorIndex = -1;
    // In the current sentence's digWordsList; -1 without a wrong pick.
    int selectWordIndex = -1;

    bool operator==(const GapFillingDictionShortState &) const = default;
};

enum class GapFillingAnswerResult { ignored, wrong, correctPart, completed };

// The index of the sentence's first open blank, or -1.
int firstOpenBlank(const std::vector<shared::UnitSentenceInfoBean> &sentences, int index);

// A word as the card draws it: leading punctuation, core (up to the last
// letter or digit) and trailing punctuation; none when it has no letter or
// digit.
struct GapWordParts
{
    QString lead;
    QString core;
    QString trail;
};
std::optional<GapWordParts> gapWordParts(const QString &word);

class GapFillingDictionShortController : public platform::AsyncNotifier<GapFillingDictionShortState>
{
public:
    explicit GapFillingDictionShortController(router::GapFillingDictionShortParams params);

    QCoro::Task<GapFillingDictionShortState> build() override;

    GapFillingAnswerResult selectOptions(const QString &option, int optionIndex);
    void next();
    void previous();
    void swiperSentenceChange(int index);
    void toggleSentenceCnShow();

    shared::SingleLevelSelectionController &selection() { return *selection_; }
    const router::GapFillingDictionShortParams &params() const { return params_; }
    std::optional<GapFillingDictionShortState> currentValue() const;

private:
    void publish(GapFillingDictionShortState state);

    router::GapFillingDictionShortParams params_;
    std::unique_ptr<shared::SingleLevelSelectionController> selection_;
};

inline const platform::AsyncNotifierProviderFamily<GapFillingDictionShortController,
                                                   router::GapFillingDictionShortParams>
    gapFillingDictionShortControllerProvider{{.autoDispose = true, .name = "gapFillingDictionShortControllerProvider"}};

} // namespace movra::features::sentence::exercise
