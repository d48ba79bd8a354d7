/*
 * Feeds the exercise result screen: it turns one route record into display texts and stat cards,
 * and plays a single chime. setParams() stores the record and emits one signal that every derived
 * property shares, so heading, line, accent and cards refresh together. componentComplete() picks
 * the audio session and starts the chime, and dispose() ends it, from QML or from the destructor.
 * The caller side pushes the route and reduces its result to true or nothing.
 */
#include "features/sentence/exercise/exercise_success_page.h"

#include "shared/utils/exercise_duration.h"

#include "platform/router/router.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::sentence::exercise {

namespace {

QVariantMap successCard(const QString &title, const QString &value, const QString &glyph, const QString &accent)
{
    return QVariantMap{{QStringLiteral("title"), title},
                       {QStringLiteral("value"), value},
                       {QStringLiteral("glyph"), glyph},
                       {QStringLiteral("accent"), accent}};
}

// Takes the shared_ptr by value so the coroutine frame keeps the session alive while suspended,
// even after dispose() has reset session_.
QCoro::Task<void> playSuccessChime(std::shared_ptr<vanto_audio::AudioSession> session)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{kExerciseSuccessSound};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    request.speed = 1.0;
    request.loop = false;
    try {
        co_await session->playRequest(std::move(request));
    } catch (...) {
        // A chime that fails to start is left out.
    }
}

} // namespace

QCoro::Task<std::optional<bool>> pushExerciseSuccess(platform::Router &router, router::ExerciseSuccessParams params)
{
    const QVariant result = co_await params.push(router);
    // The type is checked first because QVariant::toBool() also converts numbers and strings; a
    // result of 1 or "true" still counts as no answer.
    if (result.typeId() == QMetaType::Bool && result.toBool())
        co_return true;
    co_return std::nullopt;
}

QVariantList exerciseSuccessCards(const router::ExerciseSuccessParams &params)
{
    QVariantList cards{
        successCard(QStringLiteral("练习时长"), shared::formatExerciseDuration(params.timeInterval),
                    QStringLiteral("successLighting"), QStringLiteral("#F9843A")),
        successCard(params.countLabel, QString::number(params.spaceCount), QStringLiteral("successIntoTarget"),
                    QStringLiteral("#22CC77")),
    };
    if (params.showCombo)
        cards.append(successCard(QStringLiteral("最大连击"), QString::number(params.maxRightCount),
                                 QStringLiteral("successClock"), QStringLiteral("#8DE275")));
    return cards;
}

ExerciseSuccessPage::ExerciseSuccessPage(QObject *parent) : QObject(parent) {}

ExerciseSuccessPage::~ExerciseSuccessPage()
{
    dispose();
}

void ExerciseSuccessPage::setParams(const router::ExerciseSuccessParams &params)
{
    if (params == params_)
        return;
    params_ = params;
    emit routeParamsChanged();
}

void ExerciseSuccessPage::setRouteParams(const QVariant &params)
{
    setParams(params.value<router::ExerciseSuccessParams>());
}

QString ExerciseSuccessPage::heading() const
{
    return perfect() ? QStringLiteral("完美无缺") : QStringLiteral("继续努力");
}

QString ExerciseSuccessPage::line() const
{
    if (perfect())
        return QStringLiteral("你的表现非常完美！");
    // With skippedCount 3 and the label "句" this reads "还有 3 句没做".
    return QStringLiteral("还有 %1 %2没做").arg(params_.skippedCount).arg(params_.skipUnitLabel);
}

QString ExerciseSuccessPage::accent() const
{
    return perfect() ? QStringLiteral("#22CC77") : QStringLiteral("#F9843A");
}

void ExerciseSuccessPage::componentComplete()
{
    // A session set beforehand wins and no host is made. The returned task is dropped on purpose:
    // a QCoro task starts at once and runs on without its handle.
    if (!session_) {
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
        session_ = audioHost_->audioSession();
    }
    playSuccessChime(session_);
}

void ExerciseSuccessPage::dispose()
{
    if (disposed_)
        return;
    // Set first, so the destructor's call does nothing after an earlier one from QML.
    disposed_ = true;
    if (session_)
        session_->stopPlayback();
    session_.reset();
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::sentence::exercise
