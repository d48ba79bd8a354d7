#pragma once

// What the article detail "/wordbook/series-detail" binds to and calls: the
// detail controller of the route's record, the article as rows for the
// views, the page's sounds and the flows behind the taps (a sentence played
// and the next one after it, word taps through a 300 ms debouncer, the
// answers' feedback, the bottom bar's moves and settings, follow-reading,
// the AI companion and the PDF export). The container is the engine's
// unless one is set; navigation can be replaced for tests.
//
//   SeriesOfWordsDetailPageModel { routeParams: page.routeParams }

#include "features/wordbook/series_of_words/presentation/pages/route_record_watch.h"
#include "features/wordbook/series_of_words/presentation/providers/series_detail_controller.h"

#include "shared/widgets/content_scroll_animation.h"
#include "shared/widgets/qml_async_value.h"

#include "platform/async/debouncer.h"
#include "router/sentence_params.h"
#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook::series_of_words {

class SeriesDetailAudioSession;

// What the page's body shows for a loaded state: "error" (errorMessage),
// "generating" (status 0), "article" (status 1 with an article), else
// "missing".
QString seriesDetailBody(const SeriesDetailState &state);
// A run's own colour as "#rrggbb": only for change 1 with a colour that
// reads; "" otherwise (the view's primary text colour).
QString seriesRunColour(const SectionSplitBean &run);
// Follow-reading of the article `writeId`: the title, sentence -1.
router::LectureTextFollowDetailsParams seriesFollowParams(const SeriesDetailState &state, qint64 writeId);
// The export of the route's article; none without a writeId above 0.
std::optional<router::SeriesArticlePdfExportParams> seriesExportParams(const SeriesDetailState &state,
                                                                       const router::SeriesDetailParams &params);
// The word a tap on an English part looks up: the part without the blanks
// and marks around it ("family." gives "family"; a run of several words is
// cut into parts first).
QString seriesTappedWord(const QString &part);
// The cover mode after `mode`: 2 after 1, 3 after 2, else 1.
int seriesNextCoverMode(int mode);

class SeriesOfWordsDetailPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SeriesOfWordsDetailPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::SeriesDetailParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The value is a map {body, errorMessage, percentage, topImage,
    // topImageUrl, topImageUrlPhone, hasTitle, titleEn, titleCn, transShow,
    // speed, rate, settingShow, selectCheck, swiperCurrentIndex}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per sentence: {key, en, enRuns, cnRuns}: a run {text, colour},
    // the English ones cut at blanks, each part with the word it looks up
    // (piece).
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    // One map per question: {key, questionEn, options, analyses, trueIndex}.
    Q_PROPERTY(QVariantList topics READ topics NOTIFY sectionsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int playingIndex READ playingIndex NOTIFY playbackChanged)
    Q_PROPERTY(QVariantList speeds READ speeds CONSTANT)

public:
    static constexpr const char *kRecordError = "文章参数无效";
    static constexpr const char *kIncomplete = "文章信息不完整，请重新进入";
    static constexpr platform::Millis kWordTapInterval{300};

    struct Navigation
    {
        std::function<void(const router::AiCompanionStudyParams &)> openAi;
        std::function<void(const router::LectureTextFollowDetailsParams &)> openFollow;
        std::function<void(const router::SeriesArticlePdfExportParams &)> openExport;
    };

    explicit SeriesOfWordsDetailPage(QObject *parent = nullptr);
    ~SeriesOfWordsDetailPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::SeriesDetailParams &params);

    void setContainer(platform::Container *container);
    void setNavigation(Navigation navigation);
    void setParams(const router::SeriesDetailParams &params);

    QVariant routeParams() const { return watch_.variant(); }
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList sections() const { return sections_; }
    QVariantList topics() const { return topics_; }
    int selectedIndex() const;
    int playingIndex() const;
    QVariantList speeds() const;

    SeriesDetailController *controller() const;
    // Made at the first sound, when the page's item stands in its scope.
    SeriesDetailAudioSession *sounds();

    // The flows, awaitable for tests; none throws.
    QCoro::Task<void> wordTapFlow(int index, QString word);
    QCoro::Task<void> playCheckVoiceFlow(int result);

    Q_INVOKABLE void playSentence(int index);
    Q_INVOKABLE void wordTap(int index, const QString &word) { wordTapFlow(index, word); }
    Q_INVOKABLE void aiTap(const QString &text);
    // 1 right, 2 wrong.
    Q_INVOKABLE void playCheckVoice(int result) { playCheckVoiceFlow(result); }
    Q_INVOKABLE void playStop();
    Q_INVOKABLE void previous() { moveSentence(true); }
    Q_INVOKABLE void next() { moveSentence(false); }
    Q_INVOKABLE void transChange();
    Q_INVOKABLE void speedChange();
    Q_INVOKABLE void speedSelect(int speedIndex);
    Q_INVOKABLE void dismissSpeedSelect();
    Q_INVOKABLE void toggleSetting();
    Q_INVOKABLE void follow();
    Q_INVOKABLE void exportPdf();
    Q_INVOKABLE void swiperChange(int index);
    Q_INVOKABLE void swiperLeft();
    Q_INVOKABLE void swiperRight();
    // Moves the list's contentY to `targetY` over 300 ms, ease-out, on the
    // process clock.
    Q_INVOKABLE void scrollListTo(QQuickItem *list, double targetY);
    // The error views' retry: the controller's refresh.
    Q_INVOKABLE void retry();
    // Once: the debouncer, the sounds, then the page's audio host.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void sectionsChanged();
    void selectedIndexChanged();
    void playbackChanged();
    // After a completed sentence: the view brings `index` into view
    // (through scrollListTo).
    void scrollToSection(int index);

private:
    const SeriesDetailState *shown() const { return disposed_ ? nullptr : watch_.shown(); }
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void readState();
    void rebuildRows(const SeriesDetailState &state);
    void watchSelection();
    void onSentenceCompleted(int index);
    static QCoro::Task<void> wordTapAction(QPointer<SeriesOfWordsDetailPage> self, int index, QString word);
    void moveSentence(bool backwards);
    void stopSounds();
    void go(const std::function<void(platform::Router &)> &open);

    RouteRecordWatch<router::SeriesDetailParams, SeriesDetailState> watch_;
    shared::QmlAsyncValue state_;
    QVariantList sections_;
    QVariantList topics_;
    std::optional<ArticleBean> rowsOf_;
    int keyGeneration_ = 0;
    int keyCount_ = -1;
    QMetaObject::Connection selectionWatch_;
    Navigation navigation_;
    std::unique_ptr<platform::Debouncer> wordTaps_;
    shared::ContentScrollAnimation scroll_{QEasingCurve(QEasingCurve::OutCubic)};
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<SeriesDetailAudioSession> sounds_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::series_of_words
