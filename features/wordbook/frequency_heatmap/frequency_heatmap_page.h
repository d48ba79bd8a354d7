#pragma once

// What the page of "/wordbook/frequency-heatmap" binds to and calls: the
// heat map controller of its bookId (kept alive while the page lives), its
// words as a list model with the controller's card selection, the filter
// menus, the grid cell's sound on the page's own session, and the three
// study actions with their checks and toasts. The container is the
// engine's unless one is set.

#include "features/wordbook/frequency_heatmap/frequency_word_model.h"
#include "features/wordbook/frequency_heatmap/frequency_heatmap_state.h"

#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "router/wordbook_params.h"
#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook::frequency_heatmap {

class FrequencyHeatmapController;

// The filter menus: [{ title, field, options: [{ id, name }] }] in the
// bar's order; field is "wordStageId", "wordRangeId" or "wordStatusId".
QVariantList frequencyFilterSections();
// The filter with the one field replaced; an unknown field changes nothing.
FrequencyHeatmapFilter newFilter(FrequencyHeatmapFilter filter, const QString &field, qint64 id);

// Where the study actions start: the selected word's place (0 when none
// or not loaded); none without words.
std::optional<int> jumpIndexOf(const FrequencyHeatmapState &state, const std::optional<qint64> &selectedId);
std::optional<router::FastLearningParams> fastLearningParamsOf(qint64 bookId, const FrequencyHeatmapState &state,
                                                               const std::optional<qint64> &selectedId);
struct HeatmapStudyStart
{
    WordLearningParams params;
    std::optional<WordLearningPrefill> prefill;
};
std::optional<HeatmapStudyStart> studyStartOf(qint64 bookId, const FrequencyHeatmapState &state,
                                              const std::optional<qint64> &selectedId);
std::optional<UnitTrainingSource> unitTrainingSourceOf(qint64 bookId, const FrequencyHeatmapState &state);

class FrequencyHeatmapPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FrequencyHeatmapPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY bookIdChanged)
    // The value is a map {showType, wordStageId, wordRangeId, wordStatusId,
    // wordsTotal, loading, canLoadMore, wordCount}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(int showType READ showType NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::frequency_heatmap::FrequencyWordModel *words READ words CONSTANT)
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *selection READ selection NOTIFY
                   selectionChanged)
    Q_PROPERTY(QVariantList filterSections READ filterSections CONSTANT)

public:
    explicit FrequencyHeatmapPage(QObject *parent = nullptr);
    ~FrequencyHeatmapPage() override;

    static QCoro::Task<void> push(platform::Router &router, qint64 bookId);

    void setContainer(platform::Container *container);
    qint64 bookId() const { return bookId_; }
    void setBookId(qint64 bookId);
    shared::QmlAsyncValue state() const { return state_; }
    int showType() const;
    FrequencyWordModel *words() { return &words_; }
    WordCardSelectionController *selection() const;
    static QVariantList filterSections() { return frequencyFilterSections(); }
    FrequencyHeatmapController *controller() const;
    // The shown data, or null.
    const FrequencyHeatmapState *shownData() const;

    Q_INVOKABLE void retry();
    // Pull and end of the list; `done` (a function) gets true, or false
    // when the load failed.
    Q_INVOKABLE void refresh(const QJSValue &done);
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void changeModel(int showType);
    Q_INVOKABLE void changeFilter(const QString &field, qint64 id);
    // A grid cell: selects it and plays its voice (not awaited).
    Q_INVOKABLE void tapCell(int index);
    Q_INVOKABLE void selectRow(int index);
    Q_INVOKABLE void toggleCollect(int index);
    Q_INVOKABLE void toggleMaster(int index);
    // "专项练习", "快速刷词", "开始学习".
    Q_INVOKABLE void openUnitTraining() { openUnitTrainingNow(); }
    Q_INVOKABLE void fastLearning() { jumpNow(true); }
    Q_INVOKABLE void startStudy() { jumpNow(false); }
    QCoro::Task<void> openUnitTrainingNow();
    QCoro::Task<void> jumpNow(bool fast);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void bookIdChanged();
    void stateChanged();
    void selectionChanged();

private:
    platform::Container *container() const;
    std::shared_ptr<platform::Router> router() const;
    void watch();
    void readState();
    std::optional<qint64> selectedId() const;
    void loadThen(QCoro::Task<void> load, const QJSValue &done);

    platform::Container *container_ = nullptr;
    qint64 bookId_ = 0;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<FrequencyHeatmapState>> subscription_;
    shared::QmlAsyncValue state_;
    FrequencyWordModel words_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audio_;
};

} // namespace movra::features::wordbook::frequency_heatmap
