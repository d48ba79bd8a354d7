#pragma once

// The text page's data: one unit's pages with each page's sentences loaded
// when first shown (one load per page at a time; a load older than the
// last unit load, move on or delete is dropped), the move on to the book's
// next unit, deleting a page of an own book, the cover mode, the English
// size, the uncovered sentences, the stored menu visibility and the
// listened task report. One instance per route's parameters, disposed when
// no page watches it.

#include "features/sentence/data/lecture_text_details_loader.h"
#include "features/sentence/data/models/lecture_text_details_state.h"

#include "router/sentence_params.h"

#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>

namespace movra::features::sentence {

class TextbookRepository;

class LectureTextDetailsController : public platform::AsyncNotifier<LectureTextDetailsState>
{
public:
    explicit LectureTextDetailsController(router::LectureTextDetailsParams params);

    QCoro::Task<LectureTextDetailsState> build() override;

    // Everything again; calls meanwhile share the one reload.
    QCoro::Task<void> retry();
    // Ends when that page's sentences are loaded or failed.
    QCoro::Task<void> ensurePageLoaded(int index);
    // The book's next unit (the first after the last); fails as its pages do.
    QCoro::Task<void> advanceUnit();
    // An own book's page, then the unit's pages again; fails as either does.
    QCoro::Task<void> deletePage(int index);
    // The listened task; never fails. While one report is on its way the
    // next is not sent.
    QCoro::Task<void> completeReadTask();

    void setCoverIndex(int index);
    void setWordSize(double size);
    void revealSentence(qint64 sentenceId);
    bool savedMenuShow() const;
    // Throws std::runtime_error when the preferences refuse it.
    void saveMenuShow(bool show);

    qint64 currentUnitId() const { return unitId_; }

private:
    std::optional<LectureTextDetailsState> currentValue() const;
    void publish(LectureTextDetailsState state);
    void resetPageLoads();
    // A unit's pages reloaded: no page load older counts, nothing uncovered.
    void showUnitPages(LectureTextDetailsLoader::PageData pageData, const std::optional<QString> &unitName);
    QCoro::Task<LectureTextDetailsState> initialLoad();
    QCoro::Task<void> runRetry();
    QCoro::Task<void> loadPage(int index);
    std::optional<QString> menuKey() const;

    router::LectureTextDetailsParams params_;
    std::shared_ptr<TextbookRepository> repository_;
    std::shared_ptr<LectureTextDetailsLoader> loader_;
    qint64 unitId_ = 0;
    qint64 bookId_ = 0;
    QString dataType_;
    std::map<int, platform::SharedFuture<void>> pageLoads_;
    quint64 generation_ = 0;
    // Initial loads started; a later one wins.
    quint64 loads_ = 0;
    platform::SingleFlight<void> retrying_;
    bool reportOnTheWire_ = false;
};

} // namespace movra::features::sentence

template<>
struct std::hash<movra::router::LectureTextDetailsParams>
{
    std::size_t operator()(const movra::router::LectureTextDetailsParams &params) const noexcept;
};

namespace movra::features::sentence {

inline const platform::AsyncNotifierProviderFamily<LectureTextDetailsController, router::LectureTextDetailsParams>
    lectureTextDetailsControllerProvider{{.autoDispose = true, .name = "lectureTextDetailsControllerProvider"}};

} // namespace movra::features::sentence
