/*
 * Prepares sample words, an audio runtime and a local picture server for the word-learning QML.
 * One scope object, a child of the engine, owns the runtime and the server. Each sample word is
 * built as JSON, has its address placeholders filled with the server's base URL, passes through a
 * bean and lands in a map keyed by word name. The runtime gets a player that only runs a timer and
 * a cache that finds nothing.
 */
#include "tools/widget_gallery/word_learning_learn_gallery_setup.h"

#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "tools/api_stand_in/word_learning_stand_in.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/media_player.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace movra::tools {

namespace {

constexpr int kLearnGalleryClipMs = 700;

// Plays nothing: each clip reports its end a while after it started.
class LearnGallerySilentPlayer final : public vanto_audio::MediaPlayer
{
public:
    // The timeout clears playing_ before it announces completed, so a listener that asks
    // isPlaying() in response already gets false.
    LearnGallerySilentPlayer()
    {
        end_.setSingleShot(true);
        end_.setInterval(kLearnGalleryClipMs);
        QObject::connect(&end_, &QTimer::timeout, this, [this] {
            playing_ = false;
            setState(vanto_audio::AudioProcessingState::completed);
        });
    }

    // Stops the timer of a clip still running, so that its timeout cannot mark the new one as
    // completed. The source is ignored: each load succeeds and reports 700 ms.
    QCoro::Task<std::optional<platform::Millis>> load(vanto_audio::AudioSource,
                                                      std::optional<platform::Millis>) override
    {
        end_.stop();
        setState(vanto_audio::AudioProcessingState::ready);
        co_return platform::Millis(kLearnGalleryClipMs);
    }
    QCoro::Task<void> play() override
    {
        playing_ = true;
        // Starting the timer again begins the whole interval anew, so nothing is resumed: a clip
        // paused after 500 ms still needs 700 ms more once played again.
        end_.start();
        co_return;
    }
    QCoro::Task<void> pause() override
    {
        // The processing state is left alone, so a clip paused half-way is still ready.
        playing_ = false;
        end_.stop();
        co_return;
    }
    QCoro::Task<void> stop() override
    {
        playing_ = false;
        // The timer stops before idle is announced, so no completed from this clip can follow it.
        end_.stop();
        setState(vanto_audio::AudioProcessingState::idle);
        co_return;
    }
    QCoro::Task<void> seek(platform::Millis) override { co_return; }
    QCoro::Task<void> setSpeed(double) override { co_return; }
    QCoro::Task<void> setLoopOne(bool) override { co_return; }
    QCoro::Task<void> setVolume(double) override { co_return; }
    QCoro::Task<void> dispose() override
    {
        end_.stop();
        co_return;
    }
    bool isPlaying() const override { return playing_; }
    std::optional<platform::Millis> duration() const override { return platform::Millis(kLearnGalleryClipMs); }
    vanto_audio::AudioProcessingState processingState() const override { return state_; }

private:
    // Stores the state before emitting, so a slot that reads processingState() sees the new one.
    // It also emits when the state is unchanged, as on two loads in a row.
    void setState(vanto_audio::AudioProcessingState state)
    {
        state_ = state;
        emit processingStateChanged(state);
    }

    QTimer end_;
    vanto_audio::AudioProcessingState state_ = vanto_audio::AudioProcessingState::idle;
    bool playing_ = false;
};

// Reports each address as having no local file, even when a download is asked for, and keeps
// nothing.
class LearnGalleryNoCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// The stand-in serving the sample pictures and the audio runtime, gone with
// the engine.
class LearnGalleryScope final : public QObject
{
public:
    explicit LearnGalleryScope(QObject *parent) : QObject(parent)
    {
        vanto_audio::AudioRuntime::Options options;
        options.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        options.cache = std::make_shared<LearnGalleryNoCache>();
        // The sample addresses are the in-process stand-in's.
        options.allowLoopbackHttp = true;
        // Each call makes a new player, since the service takes sole ownership of the one it is
        // given.
        options.playerFactory = [] {
            vanto_audio::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<LearnGallerySilentPlayer>();
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = vanto_audio::AudioRuntime::create(std::move(options));
        // Comes after the runtime and has its own handler, so a server that cannot start costs the
        // pictures but not the audio.
        try {
            StandInOptions serverOptions;
            serverOptions.dataDir = MOVRA_STAND_IN_DATA_DIR;
            serverOptions.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
            server = std::make_unique<StandInServer>(std::move(serverOptions));
            server->start();
        } catch (const std::runtime_error &error) {
            std::fprintf(stderr, "the learn step's sample pictures are not served: %s\n", error.what());
            // The destructor and baseUrl() take a null server to mean that nothing is served, so a
            // failed one must not stay here.
            server.reset();
        }
    }
    ~LearnGalleryScope() override
    {
        if (server)
            server->stop();
    }

    // Names under .invalid are reserved and never resolve, so without a server the addresses stay
    // well formed but reach no real host.
    std::string baseUrl() const { return server ? server->baseUrl() : std::string("https://pictures.invalid/"); }

    vanto_audio::AudioRuntime::Ptr runtime;
    std::unique_ptr<StandInServer> server;
};

// The sample's text with the stand-in's address in place of its placeholder.
platform::Json learnGalleryResolved(const platform::Json &value, const std::string &baseUrl)
{
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        static const std::string placeholder = "{{baseUrl}}";
        // The search goes on from the replaced spot, so several placeholders in one text are all
        // filled: with the base "B/", "{{baseUrl}}a.png" becomes "B/a.png". The base must not
        // contain the placeholder, or the loop would never end.
        for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
            text.replace(at, placeholder.size(), baseUrl);
        return text;
    }
    platform::Json copy = value;
    // Arrays and objects are walked to any depth. Iterating an object gives its values, so keys
    // keep their text; numbers, booleans and null are returned unchanged.
    if (copy.is_structured()) {
        for (auto &item : copy)
            item = learnGalleryResolved(item, baseUrl);
    }
    return copy;
}

} // namespace

void installWordLearningLearnGallery(QQmlEngine &engine)
{
    features::wordbook::registerWordLearningQml(engine);
    vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
    auto *scope = new LearnGalleryScope(&engine);
    const WordbookSampleData data(MOVRA_STAND_IN_DATA_DIR);
    QVariantMap samples;
    for (const SampleWord *word : data.wordsOfCourse(kWordLearningSampleCourse)) {
        const platform::Json json = wordLearningWordJson(*word, WordbookSampleData::wordJson(*word, false, false));
        samples.insert(QString::fromStdString(word->wordName),
                       features::wordbook::BookUnitWordBean::fromJson(learnGalleryResolved(json, scope->baseUrl()))
                           .toVariantMap());
    }
    engine.rootContext()->setContextProperty(QStringLiteral("learnSamples"), samples);
    // The context property does not own the runtime; the scope keeps it alive.
    engine.rootContext()->setContextProperty(QStringLiteral("galleryLearnAudio"), scope->runtime.get());
    // A clip for the piece the section sounds: the silent player plays any.
    engine.rootContext()->setContextProperty(
        QStringLiteral("galleryLearnClip"),
        QString::fromStdString(scope->baseUrl()) + QStringLiteral("static/audio/gallery-piece.mp3"));
}

} // namespace movra::tools
