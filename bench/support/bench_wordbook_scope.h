#pragma once

// A wordbook page's surroundings for the benchmarks: the preferences in a
// temporary folder, an HTTP client whose every request one handler answers
// (a JSON body, no network), the wordbook repository and the learning
// progress service over it, and a container with those and the English
// voice setting overridden (plus the caller's own). Also the word list of
// the exercise pages: words with four options each, the first right, and
// no voices, so that moving to the next word is silent.
// Link movra_features_wordbook_data, movra_features_wordbook_word_kit,
// movra_core_storage, movra_platform_http, movra_platform_prefs and
// movra_platform_state.

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "core/storage/app_storage.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"

#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace movra::bench {

// The body for a request (the envelope included).
using BenchReplies = std::function<platform::Json(const platform::HttpRequest &)>;

class BenchRepliesInterceptor final : public platform::HttpInterceptor
{
public:
    explicit BenchRepliesInterceptor(BenchReplies replies) : replies_(std::move(replies)) {}

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = replies_(request);
        co_return response;
    }

private:
    BenchReplies replies_;
};

inline platform::Json benchEnvelope(platform::Json data)
{
    return platform::Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

// `count` words "word1".. with ids from 1, four options each (the first
// right), without voices.
inline platform::Json benchChoiceWords(int count)
{
    using platform::Json;
    Json words = Json::array();
    for (int id = 1; id <= count; ++id) {
        const std::string name = "word" + std::to_string(id);
        Json options = Json::array();
        for (int i = 0; i < 4; ++i) {
            const std::string option = i == 0 ? name : name + "x" + std::to_string(i);
            options.push_back({{"name", option}, {"chinese", Json::array({option + "的意思"})}, {"rightFlg", i == 0}});
        }
        words.push_back({{"autoId", id},
                         {"name", name},
                         {"letter", "/" + name + "/"},
                         {"chinese", Json::array({name + "的意思"})},
                         {"collectStatus", 0},
                         {"optionsList", options}});
    }
    return words;
}

// The index of the right option, -1 without one.
template<typename Options>
int rightOptionOf(const std::optional<Options> &options)
{
    if (!options)
        return -1;
    for (std::size_t i = 0; i < options->size(); ++i) {
        if ((*options)[i].rightFlg.value_or(false))
            return int(i);
    }
    return -1;
}

class BenchWordbookScope
{
public:
    explicit BenchWordbookScope(BenchReplies replies, std::vector<platform::Override> extra = {})
    {
        client_->addInterceptor(std::make_shared<BenchRepliesInterceptor>(std::move(replies)));
        std::vector<platform::Override> overrides{
            features::wordbook::wordBookRepositoryProvider.overrideWithValue(repository_),
            features::wordbook::learningProgressServiceProvider.overrideWithValue(progress_),
            features::wordbook::wordAudioTypeControllerProvider.overrideWithValue(features::wordbook::WordAudioType::en)};
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        container_ = std::make_unique<platform::Container>(platform::ContainerOptions{.overrides = std::move(overrides)});
    }
    ~BenchWordbookScope()
    {
        container_.reset();
        core::AppStorage::resetForTests();
    }
    BenchWordbookScope(const BenchWordbookScope &) = delete;
    BenchWordbookScope &operator=(const BenchWordbookScope &) = delete;

    platform::Container &container() { return *container_; }
    const std::shared_ptr<features::wordbook::WordBookRepository> &repository() const { return repository_; }
    QString folder() const { return folder_.path(); }

private:
    static bool initStorage(const QTemporaryDir &folder)
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(folder.filePath(QStringLiteral("p.json"))));
        return true;
    }

    QTemporaryDir folder_;
    // Before the services, which may read it.
    bool storage_ = initStorage(folder_);
    std::shared_ptr<platform::HttpClient> client_ = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<features::wordbook::WordBookRepository> repository_ =
        std::make_shared<features::wordbook::WordBookRepository>(client_);
    std::shared_ptr<features::wordbook::LearningProgressService> progress_ =
        std::make_shared<features::wordbook::LearningProgressService>(
            repository_, QStringLiteral("bench"), [] { return std::optional<QString>(QStringLiteral("bench")); });
    std::unique_ptr<platform::Container> container_;
};

} // namespace movra::bench
