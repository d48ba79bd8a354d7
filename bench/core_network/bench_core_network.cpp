// An encrypted, gzip-compressed catalogue payload (about 2 MB of JSON)
// through the decoder, against the same steps written with the raw OpenSSL,
// zlib and JSON calls.
//   build/bench/core_network/bench_core_network
// BM_DecryptPayloadOnWorker is the path the API client takes: the work runs
// on a worker while this (UI) thread keeps serving its event loop; the
// counter ui_max_gap_ms is the longest the loop went without running a 1 ms
// timer (TICK_MS in the environment changes it) meanwhile. Freeing the
// result is left out of every timing: it is not one of the steps.

#include "core/network/crypto_utils.h"
#include "core/network/signed_response_decoder.h"
#include "network_build_settings.h"
#include "platform/json/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <stdexcept>

namespace {

using movra::core::CryptoUtils;
using movra::core::SignedResponseDecoder;
using movra::platform::Json;

// The loops give 3 * 6 * 18 = 324 books with 5184 units and 25920 words, the same in each run.
Json makeCatalogue()
{
    const char *stages[] = {"小学", "初中", "高中"};
    const char *editions[] = {"人教版PEP", "外研版（三年级起点）", "译林版", "北师大版", "沪教牛津版", "冀教版"};
    Json catalogue = Json::array();
    int id = 100000;
    for (int s = 0; s < 3; ++s) {
        Json stage = {{"stageId", s + 1}, {"stageName", stages[s]}, {"editions", Json::array()}};
        for (int e = 0; e < 6; ++e) {
            Json edition = {{"editionId", ++id}, {"editionName", editions[e]}, {"books", Json::array()}};
            for (int book = 0; book < 18; ++book) {
                // Taken before the units are built, since they advance id. The first book is
                // 100002 and its first unit 100003; the words of that unit are numbered from the
                // id before it, 1000020 to 1000024.
                const int bookId = ++id;
                Json units = Json::array();
                for (int u = 1; u <= 16; ++u) {
                    Json words = Json::array();
                    for (int w = 0; w < 5; ++w)
                        words.push_back({{"wordId", id * 10 + w}, {"word", "classroom"}, {"mean", "教室"}});
                    units.push_back({{"unitId", ++id},
                                     {"unitName", "Unit " + std::to_string(u) + " 我们的学校"},
                                     {"coverUrl", "https://static.movra.example/unit/" + std::to_string(id) + ".jpg"},
                                     {"score", 0.5 * u},
                                     {"words", std::move(words)}});
                }
                edition["books"].push_back({{"bookId", bookId},
                                            {"bookName", std::to_string(book) + "年级"},
                                            {"isVip", bookId % 3 == 0},
                                            {"units", std::move(units)}});
            }
            stage["editions"].push_back(std::move(edition));
        }
        catalogue.push_back(std::move(stage));
    }
    return catalogue;
}

// The members are built in this order, each from the one before: text, encrypted hex, envelope.
struct Fixture
{
    std::string json = makeCatalogue().dump();
    // The hex is longer than the gzip bytes it carries. 3000 gzip bytes become 4000 characters of
    // base64, 4016 bytes with AES padding (a full block is added when the length already fits) and
    // 8032 hex digits.
    std::string hex = CryptoUtils::encryptResponse(QByteArray::fromStdString(json), 0).toStdString();
    Json envelope = {{"code", 200}, {"msg", "ok"}, {"encrypt", 2}, {"zip", 0}, {"data", hex}};
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void setCounters(benchmark::State &state)
{
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture().json.size()));
    state.counters["json_kB"] = double(fixture().json.size()) / 1024.0;
    state.counters["hex_kB"] = double(fixture().hex.size()) / 1024.0;
}

int kTickMs = 1;

// maxGap lives outside the loop, so the counter reports the worst gap over all iterations and not
// an average.
void BM_DecryptPayloadOnWorker(benchmark::State &state)
{
    qint64 maxGap = 0;
    for (auto _ : state) {
        // decryptPayload replaces the data inside the envelope it is given, so each iteration
        // works on a copy and the shared one stays encrypted.
        Json envelope = fixture().envelope;
        QEventLoop loop;
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer tick;
        tick.setInterval(kTickMs);
        // restart() returns the time since the last tick and starts again from zero. Ticks at 1, 2
        // and 9 ms give gaps of 1, 1 and 7, and 7 is kept.
        QObject::connect(&tick, &QTimer::timeout, [&] { maxGap = std::max(maxGap, sinceTick.restart()); });
        tick.start();
        bool done = false;
        // The coroutine takes references to locals of this iteration. They stay valid because the
        // iteration does not go on until done is set.
        auto drive = [](Json &envelope, bool &done, QEventLoop &loop) -> QCoro::Task<void> {
            co_await SignedResponseDecoder::decryptPayload(envelope);
            done = true;
            loop.quit();
        };
        auto driving = drive(envelope, done, loop);
        // If the work ended without suspending, quit() has already been called to no effect, and
        // exec() would not return.
        if (!done)
            loop.exec();
        // Before decryption data is the hex string; afterwards it is the catalogue, whose top
        // level is a list.
        if (!envelope["data"].is_array())
            state.SkipWithError("not decrypted");
        benchmark::DoNotOptimize(envelope);
        // Freeing the tree is not one of the steps (and here it frees on
        // another thread than the one that allocated it).
        state.PauseTiming();
        // Assigned here and not left to the destructor, which would run after the timing has
        // resumed.
        envelope = Json();
        state.ResumeTiming();
    }
    state.counters["ui_max_gap_ms"] = double(maxGap);
    setCounters(state);
}

void BM_DecryptResponse(benchmark::State &state)
{
    for (auto _ : state) {
        // The same payload decoded by a direct call on this thread, so the difference from the
        // worker's path shows what the hand-over and the event loop add.
        Json value = CryptoUtils::decryptResponse(fixture().hex, 0);
        benchmark::DoNotOptimize(value);
        state.PauseTiming();
        value = Json();
        state.ResumeTiming();
    }
    setCounters(state);
}

// The same steps with the libraries' own calls and nothing around them.
Json rawDecrypt(const std::string &hex)
{
    // '7' gives 55 - 48 = 7. For letters, | 0x20 folds upper case to lower, so 'B' becomes 'b' and
    // gives 98 - 97 + 10 = 11. Other characters are not checked for.
    static const auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string cipher(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < cipher.size(); ++i)
        cipher[i] = char((nibble(hex[2 * i]) << 4) | nibble(hex[2 * i + 1]));

    // OpenSSL may need up to one block beyond the input length while decrypting, hence the 16
    // spare bytes. The string is cut to its real length afterwards.
    std::string plain(cipher.size() + 16, '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // AES-128 in CBC mode reads 16 bytes of key and 16 of initialisation vector through these
    // pointers, without knowing how long the arrays are.
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char *>(MOVRA_BUILD_PAYLOAD_AES_KEY),
                       reinterpret_cast<const unsigned char *>(MOVRA_BUILD_PAYLOAD_AES_IV));
    int n = 0;
    int last = 0;
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &n,
                      reinterpret_cast<const unsigned char *>(cipher.data()), int(cipher.size()));
    // Update holds back the last block, since it carries the padding, and Final checks and strips
    // it. For 4016 bytes, n is 4000 and last is 0, as the final block was all padding.
    if (EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + n, &last) != 1)
        throw std::runtime_error("padding");
    EVP_CIPHER_CTX_free(ctx);
    plain.resize(std::size_t(n + last));

    std::string gz(plain.size(), '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(gz.data()),
                                        reinterpret_cast<const unsigned char *>(plain.data()), int(plain.size()));
    // EVP_DecodeBlock counts the '=' padding as zero bytes, so its result is a multiple of 3.
    // "QUI=" returns 3, and taking off 1 leaves the two real bytes.
    gz.resize(std::size_t(decoded) - (plain.ends_with("==") ? 2 : plain.ends_with("=") ? 1 : 0));

    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    inflateInit2(&stream, 16 + MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef *>(gz.data());
    stream.avail_in = uInt(gz.size());
    std::string json;
    char buffer[1 << 16];
    int status = Z_OK;
    // inflate returns Z_OK while more is to come and Z_STREAM_END at the end; errors leave the
    // loop too.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // Only the filled part is appended: with 1000 bytes still free, 65536 - 1000 = 64536 are
        // taken.
        json.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return Json::parse(json);
}

void BM_RawOpenSslZlibJson(benchmark::State &state)
{
    for (auto _ : state) {
        Json value = rawDecrypt(fixture().hex);
        benchmark::DoNotOptimize(value);
        state.PauseTiming();
        value = Json();
        state.ResumeTiming();
    }
    setCounters(state);
}

BENCHMARK(BM_DecryptPayloadOnWorker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptResponse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenSslZlibJson)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Read before the benchmarks run, as each iteration sets its timer from kTickMs. Text that is
    // no number becomes 0, and a QTimer with interval 0 fires whenever the loop has nothing else
    // to do.
    if (const char *tick = std::getenv("TICK_MS"))
        kTickMs = std::atoi(tick);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
