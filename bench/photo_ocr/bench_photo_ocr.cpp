// The photo recognitions' client road against the in-process stand-in.
//   build/bench/photo_ocr/bench_photo_ocr
//
// BM_OcrEncoder: OcrImageRequestEncoder::encodeBytesNow (what the vision
// road sends) of a 15 MB photo with two words, beside BM_RawBase64Dump: the
// same file read, QByteArray::toBase64 and an nlohmann dump of the same body
// built by hand. Both on the calling thread.
//
// BM_WordOcrRecognize: WordOcrService::recognize of a 10 MB photo on the
// client road (token, vision request, word extraction), beside
// BM_BareWordOcrRequests: the same three requests with the headers and bodies
// the service sent, replayed through a bare QNetworkAccessManager, the body
// read, Base64-encoded and dumped on a plain thread while the UI thread
// waits in its event loop. BM_WordOcrRecognize_Alternating: the two in
// turns, with both medians, the recognize's 95th percentile and the ratio
// (the figure to read). BM_DictationCheck: DictationOcrService::recognize of
// a 15 MB photo (token, vision request), beside BM_IdleLoop: the event loop
// alone for the same wall time.
//
// ui_max_ms: the longest stretch the UI thread stayed away from its event
// loop, seen as the largest lateness of a 1 ms timer (a loaded machine adds
// its own pauses to both sides).

#include "bench/support/bench_alternating.h"
#include "bench/support/bench_await.h"
#include "bench/support/bench_spin.h"
#include "features/wordbook/data/ocr_image_request_encoder.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/word_ocr_service.h"
#include "features/wordbook/word_dictation/data/dictation_ocr_service.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tools/api_stand_in/stand_in_server.h"

#include "core/network/api_http_clients.h"
#include "platform/json/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using movra::platform::Json;
namespace wordbook = movra::features::wordbook;

constexpr const char *kOcrBenchVision = "outside/vision/chat/completions";

// Photos of the given sizes (MB), made once.
struct OcrBenchPhotos
{
    OcrBenchPhotos()
    {
        for (int megabytes : {10, 15}) {
            QFile file(dir.filePath(QStringLiteral("photo-%1.jpg").arg(megabytes)));
            file.open(QIODevice::WriteOnly);
            QByteArray bytes(megabytes * 1024 * 1024, '\0');
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 131 + 7) & 0xff);
            file.write(bytes);
        }
    }
    QString path(int megabytes) const { return dir.filePath(QStringLiteral("photo-%1.jpg").arg(megabytes)); }

    static OcrBenchPhotos &instance()
    {
        static auto *photos = new OcrBenchPhotos;
        return *photos;
    }

    QTemporaryDir dir;
};

// The stand-in with its token answers and a short vision answer; kept to
// the end of the process (its thread outlives main).
struct OcrBenchServer
{
    OcrBenchServer()
    {
        movra::tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        server = std::make_unique<movra::tools::StandInServer>(std::move(options));
        server->start();
    }
    static OcrBenchServer &instance()
    {
        static auto *bench = new OcrBenchServer;
        return *bench;
    }
    std::shared_ptr<wordbook::WordBookRepository> repository() const
    {
        return std::make_shared<wordbook::WordBookRepository>(
            movra::test::makeTestApiClient(QString::fromStdString(server->baseUrl())));
    }

    std::unique_ptr<movra::tools::StandInServer> server;
};

// The largest lateness of a 1 ms timer while it runs.
class OcrBenchStallMeter
{
public:
    OcrBenchStallMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
        });
        clock_.start();
        last_ = clock_.nsecsElapsed();
        timer_.start(1);
    }
    double worstMs() const { return double(worst_) / 1e6 - 1.0; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
};

void BM_OcrEncoder(benchmark::State &state)
{
    const QString path = OcrBenchPhotos::instance().path(15);
    const QStringList words{QStringLiteral("apple"), QStringLiteral("pear")};
    for (auto _ : state)
        benchmark::DoNotOptimize(wordbook::OcrImageRequestEncoder::encodeBytesNow(path, QStringLiteral("bot-1"), words));
}

void BM_RawBase64Dump(benchmark::State &state)
{
    const QString path = OcrBenchPhotos::instance().path(15);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray address = "data:image/jpeg;base64," + file.readAll().toBase64();
        Json body{{"messages", Json::array({{{"role", "user"},
                                             {"content", Json::array({{{"type", "image_url"},
                                                                       {"image_url", {{"url", address.toStdString()}}}}})}},
                                            {{"role", "user"},
                                             {"content", Json::array({{{"text", "applepear"}, {"type", "text"}}})}}})},
                  {"model", "bot-1"},
                  {"thinking", {{"type", "disabled"}}},
                  {"max_tokens", 12960}};
        benchmark::DoNotOptimize(QString::fromStdString(body.dump()));
    }
}

void BM_WordOcrRecognize(benchmark::State &state)
{
    auto &bench = OcrBenchServer::instance();
    const QString path = OcrBenchPhotos::instance().path(10);
    wordbook::WordOcrService service(bench.repository(), movra::core::ApiHttpClients::makeAiClient(false),
                                     {.allowLoopback = true});
    double worst = 0;
    for (auto _ : state) {
        OcrBenchStallMeter meter;
        benchmark::DoNotOptimize(movra::bench::awaitTask(service.recognize(path)));
        worst = std::max(worst, meter.worstMs());
    }
    state.counters["ui_max_ms"] = worst;
}

// One recorded request, sent again as it was.
struct OcrBenchReplay
{
    QByteArray method;
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// The service's three requests, recorded from one recognize and replayed
// through a bare QNetworkAccessManager; the photo is read, Base64-encoded
// and dumped on a plain thread while the UI thread waits in its event loop.
class OcrBenchBareRequests
{
public:
    OcrBenchBareRequests(OcrBenchServer &bench, wordbook::WordOcrService &service, QString path)
        : path_(std::move(path))
    {
        bench.server->clearCalls();
        movra::bench::awaitTask(service.recognize(path_));
        for (const auto &call : bench.server->calls()) {
            OcrBenchReplay replay{QByteArray::fromStdString(call.method),
                                  QUrl(QString::fromStdString(bench.server->baseUrl() + call.path)), {},
                                  QByteArray::fromStdString(call.body)};
            QUrlQuery query;
            for (const auto &[key, value] : call.query)
                query.addQueryItem(QString::fromStdString(key), QString::fromStdString(value));
            replay.url.setQuery(query);
            for (const auto &[name, value] : call.headers) {
                if (name != "host" && name != "content-length" && name != "connection")
                    replay.headers.emplace_back(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
            }
            replays_.push_back(std::move(replay));
        }
    }

    bool recorded() const { return replays_.size() == 3; }

    void run()
    {
        benchmark::DoNotOptimize(send(replays_[0], {}));
        QByteArray body;
        std::atomic<bool> encoded = false;
        std::thread worker([&] {
            QFile file(path_);
            file.open(QIODevice::ReadOnly);
            const QByteArray address = "data:image/jpeg;base64," + file.readAll().toBase64();
            Json json{{"messages", Json::array({{{"role", "user"},
                                                 {"content", Json::array({{{"type", "image_url"},
                                                                           {"image_url", {{"url", address.toStdString()}}}}})}}})},
                      {"model", "bot"},
                      {"max_tokens", 12960}};
            body = QByteArray::fromStdString(json.dump());
            encoded = true;
        });
        movra::bench::waitUntil([&] { return encoded.load(); }, 60'000);
        worker.join();
        const QByteArray answer = send(replays_[1], body);
        benchmark::DoNotOptimize(Json::parse(answer.toStdString(), nullptr, false));
        benchmark::DoNotOptimize(send(replays_[2], replays_[2].body));
    }

private:
    QByteArray send(const OcrBenchReplay &replay, const QByteArray &body)
    {
        QNetworkRequest request(replay.url);
        for (const auto &[name, value] : replay.headers)
            request.setRawHeader(name, value);
        QNetworkReply *reply = manager_.sendCustomRequest(request, replay.method, body);
        movra::bench::spinUntil([reply] { return reply->isFinished(); }, 60'000);
        const QByteArray answer = reply->readAll();
        reply->deleteLater();
        return answer;
    }

    QString path_;
    std::vector<OcrBenchReplay> replays_;
    QNetworkAccessManager manager_;
};

void BM_BareWordOcrRequests(benchmark::State &state)
{
    auto &bench = OcrBenchServer::instance();
    wordbook::WordOcrService service(bench.repository(), movra::core::ApiHttpClients::makeAiClient(false),
                                     {.allowLoopback = true});
    OcrBenchBareRequests bare(bench, service, OcrBenchPhotos::instance().path(10));
    if (!bare.recorded()) {
        state.SkipWithError("the service did not make three requests");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        OcrBenchStallMeter meter;
        bare.run();
        worst = std::max(worst, meter.worstMs());
    }
    state.counters["ui_max_ms"] = worst;
}

// A recognize and its bare requests in turns, the first side changing
// every round, so that the machine's drifts reach both alike.
void BM_WordOcrRecognize_Alternating(benchmark::State &state)
{
    auto &bench = OcrBenchServer::instance();
    const QString path = OcrBenchPhotos::instance().path(10);
    wordbook::WordOcrService service(bench.repository(), movra::core::ApiHttpClients::makeAiClient(false),
                                     {.allowLoopback = true});
    OcrBenchBareRequests bare(bench, service, path);
    if (!bare.recorded()) {
        state.SkipWithError("the service did not make three requests");
        return;
    }
    std::vector<double> product;
    std::vector<double> bareTimes;
    double worst = 0;
    double bareWorst = 0;
    const auto timed = [](double &stall, const auto &work) {
        OcrBenchStallMeter meter;
        QElapsedTimer clock;
        clock.start();
        work();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        stall = std::max(stall, meter.worstMs());
        return ms;
    };
    const auto recognize = [&] { benchmark::DoNotOptimize(movra::bench::awaitTask(service.recognize(path))); };
    const auto replay = [&] { bare.run(); };
    for (auto _ : state) {
        if (product.size() % 2 == 0) {
            product.push_back(timed(worst, recognize));
            bareTimes.push_back(timed(bareWorst, replay));
        } else {
            bareTimes.push_back(timed(bareWorst, replay));
            product.push_back(timed(worst, recognize));
        }
    }
    movra::bench::reportAgainstBare(state, product, bareTimes);
    state.counters["ui_max_ms"] = worst;
    state.counters["bare_ui_max_ms"] = bareWorst;
}

void BM_DictationCheck(benchmark::State &state)
{
    auto &bench = OcrBenchServer::instance();
    const QString path = OcrBenchPhotos::instance().path(15);
    movra::features::wordbook::word_dictation::DictationOcrService service(
        bench.repository(), movra::core::ApiHttpClients::makeAiClient(false), {.allowLoopback = true});
    const QStringList words{QStringLiteral("apple"), QStringLiteral("pear")};
    double worst = 0;
    for (auto _ : state) {
        OcrBenchStallMeter meter;
        benchmark::DoNotOptimize(movra::bench::awaitTask(service.recognize(path, words)));
        worst = std::max(worst, meter.worstMs());
    }
    state.counters["ui_max_ms"] = worst;
}

void BM_IdleLoop(benchmark::State &state)
{
    double worst = 0;
    for (auto _ : state) {
        OcrBenchStallMeter meter;
        QElapsedTimer clock;
        clock.start();
        movra::bench::waitUntil([&] { return clock.elapsed() >= state.range(0); }, 60'000);
        worst = std::max(worst, meter.worstMs());
    }
    state.counters["ui_max_ms"] = worst;
}

BENCHMARK(BM_OcrEncoder)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawBase64Dump)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WordOcrRecognize)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BareWordOcrRequests)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WordOcrRecognize_Alternating)->Iterations(24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DictationCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
// The wall time of about one check.
BENCHMARK(BM_IdleLoop)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    OcrBenchPhotos::instance();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
