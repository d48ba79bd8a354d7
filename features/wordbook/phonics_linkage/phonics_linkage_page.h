#pragma once

// What the page of "/wordbook/phonics-linkage" binds to and calls: it
// watches the phonics linkage controller of the route's arguments, shows
// its value (the loading, error and data views), owns the page's audio
// session and turns taps into the controller's operations and sounds. The
// two word lists are properties of their own, told only when their words
// change, so that a selection or a loading flag does not rebuild the
// cards. The container is the engine's unless one is set; the sounds come
// from the audio scope above the page's item.

#include "features/wordbook/phonics_linkage/phonics_linkage_controller.h"
#include "features/wordbook/phonics_linkage/phonics_linkage_audio_session.h"

#include "shared/widgets/qml_async_value.h"

#include "router/wordbook_params.h"

#include "platform/async/clock.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook::phonics_linkage {

// The view of a data state: wordName, phoneticText ("/" + phonetic + "/"),
// wordVoice, pieces [{ letter, symbol ("/…/"), colorText }], highlight
// (piece indices), brackets [{ first, last, color }] (the learn step's
// rule), videoUrl, tip { monogram, text, phonics, color (none: the base
// colour) }, bookTitle, otherTitle, and per list its selectedIndex,
// haveNext and loading.
QVariantMap phonicsLinkageView(const PhonicsLinkageState &state);
// The cards of a list: [{ characters, symbols: [{ text, color }],
// translations }], colours none where the surrounding one applies.
QVariantList phonicsLinkageCards(const std::vector<PhonicsWordBean> &words, const QString &baseColorText);

class PhonicsLinkagePage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PhonicsLinkagePageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::PhonicsLinkageArgs (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantList bookWords READ bookWords NOTIFY bookWordsChanged)
    Q_PROPERTY(QVariantList otherWords READ otherWords NOTIFY otherWordsChanged)
    // The header's sound icon: a word (the headword or a listed one) plays.
    Q_PROPERTY(bool wordPlaying READ wordPlaying NOTIFY playbackChanged)
    // PhonicsLinkagePlayback's text form.
    Q_PROPERTY(QString playback READ playbackText NOTIFY playbackChanged)

public:
    enum class List { book = 1, other = 2 };
    static constexpr std::chrono::milliseconds kSelectionWait{100};

    explicit PhonicsLinkagePage(QObject *parent = nullptr);
    ~PhonicsLinkagePage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::PhonicsLinkageArgs &args);

    // Before the component completes (tests); else the engine's.
    void setContainer(platform::Container *container) { container_ = container; }
    void setArgs(const router::PhonicsLinkageArgs &args) { args_ = args; }
    // Opens the lesson video (tests); else AppVideoDialog.
    void setVideoOpener(std::function<void(QString)> opener) { openVideo_ = std::move(opener); }
    void start();

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList bookWords() const { return bookWords_; }
    QVariantList otherWords() const { return otherWords_; }
    bool wordPlaying() const { return playback() == PhonicsLinkagePlayback::word; }
    PhonicsLinkagePlayback playback() const;
    QString playbackText() const { return toString(playback()); }

    PhonicsLinkageController *controller() const;
    std::optional<PhonicsLinkageState> shownState() const;
    // Made once, at the first sound, when the page's item stands in its scope.
    PhonicsLinkageAudioSession *sounds();

    // A piece: plays its clip, also when it was selected already, and
    // selects it (not awaited) once the clip sounds or cannot, at the latest
    // after kSelectionWait.
    Q_INVOKABLE void tapLetter(int index);
    // A card of list 1 (the current book's) or 2: selects it and plays its word.
    Q_INVOKABLE void tapWord(int list, int index);
    // The header: the split's word.
    Q_INVOKABLE void playHeadWord();
    Q_INVOKABLE void loadMoreBook();
    Q_INVOKABLE void loadMoreOther();
    Q_INVOKABLE void openVideo();
    // Reloads the controller; resolve() once the reload settled.
    Q_INVOKABLE void retry(const QJSValue &resolve = {});
    // Once: the sounds, then the page's audio host, then the controller.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void routeParamsChanged();
    void stateChanged();
    void bookWordsChanged();
    void otherWordsChanged();
    void playbackChanged();

private:
    platform::Container *container() const;
    void arrived(const platform::AsyncValue<PhonicsLinkageState> &value);
    WordAudioType audioType() const;
    QCoro::Task<void> runRetry(QJSValue resolve);
    void stopSelectionWait();

    platform::Container *container_ = nullptr;
    std::optional<router::PhonicsLinkageArgs> args_;
    std::function<void(QString)> openVideo_;
    platform::Subscription<platform::AsyncValue<PhonicsLinkageState>> subscription_;
    platform::AsyncValue<PhonicsLinkageState> value_ = platform::AsyncValue<PhonicsLinkageState>::loading();
    shared::QmlAsyncValue state_;
    std::optional<std::vector<PhonicsWordBean>> shownBookWords_;
    std::optional<std::vector<PhonicsWordBean>> shownOtherWords_;
    QString shownBaseColor_;
    QVariantList bookWords_;
    QVariantList otherWords_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<PhonicsLinkageAudioSession> sounds_;
    // The latest piece tap and the one whose selection ran.
    quint64 letterTaps_ = 0;
    quint64 selectedTap_ = 0;
    // The selection's wait, on the clock it started on.
    platform::Clock *selectionClock_ = nullptr;
    platform::Clock::TimerId selectionWait_ = 0;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::phonics_linkage
