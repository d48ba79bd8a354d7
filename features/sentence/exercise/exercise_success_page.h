#pragma once

// What "/sentence/exercise-success" binds to: the texts and cards of the
// route's record, and the finishing chime played once on the page's own
// audio session. The page closes with true for "再来一次" and with nothing
// otherwise; pushExerciseSuccess gives the caller that answer.
//
//   ExerciseSuccessPageModel { routeParams: page.routeParams }

#include "router/sentence_params.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Router;
}

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::sentence::exercise {

inline const QString kExerciseSuccessSound = QStringLiteral("assets/mp3/success.mp3");

// Pushes the result page; true when the pupil chose to practise again, none
// when the page was left any other way.
QCoro::Task<std::optional<bool>> pushExerciseSuccess(platform::Router &router, router::ExerciseSuccessParams params);

// The stat cards: [{title, value, glyph, accent}], two or three.
QVariantList exerciseSuccessCards(const router::ExerciseSuccessParams &params);

class ExerciseSuccessPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ExerciseSuccessPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(bool perfect READ perfect NOTIFY routeParamsChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY routeParamsChanged)
    Q_PROPERTY(QString line READ line NOTIFY routeParamsChanged)
    Q_PROPERTY(QString accent READ accent NOTIFY routeParamsChanged)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY routeParamsChanged)

public:
    explicit ExerciseSuccessPage(QObject *parent = nullptr);
    ~ExerciseSuccessPage() override;

    // The chime's session in tests; the page's AudioSessionHost when unset.
    void setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session) { session_ = std::move(session); }
    void setParams(const router::ExerciseSuccessParams &params);
    const router::ExerciseSuccessParams &params() const { return params_; }
    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);

    bool perfect() const { return params_.skippedCount < 1; }
    QString heading() const;
    QString line() const;
    QString accent() const;
    QVariantList cards() const { return exerciseSuccessCards(params_); }

    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();

private:
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }

    router::ExerciseSuccessParams params_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    bool disposed_ = false;
};

} // namespace movra::features::sentence::exercise
