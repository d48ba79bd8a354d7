// The coin mall's kinds, a reply of about 1 MB (four kinds, each with five
// sub-kinds of five kinds, 2,000 goods at the bottom), in turns within one
// run:
//   build/bench/store_data/bench_store_kinds
// BM_KindGoods_Alternating: each iteration reads the reply once through
// StoreRepository::getKindGoodsList (the API client's decoder on a worker,
// then the envelope and the beans) and once with platform::parseJson of the
// same bytes alone (its tree freed, as the repository frees its own).
// median_ms and p95_ms are the repository's wall times, bare_median_ms the
// parse's, ratio their medians' quotient; beans_median_ms is the beans'
// share alone, read from a parsed tree; client_ms is the API client's
// share alone (the request through the decoder, the reply's tree kept) and
// client_free_ms the freeing of that tree.

#include "bench/support/bench_alternating.h"
#include "bench/support/bench_await.h"
#include "bench/support/bench_parsed_reply.h"

#include "features/store/data/repositories/store_repository.h"

#include "platform/json/json_parse.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using movra::platform::Json;
namespace store = movra::features::store;

constexpr int kTopKinds = 4;
constexpr int kSubKinds = 5;
constexpr int kGoodsPerKind = 20; // at each of the 100 kinds at the bottom
constexpr std::size_t kGoods = std::size_t(kTopKinds) * kSubKinds * kSubKinds * kGoodsPerKind;

Json benchGoods(int id)
{
    const std::string n = std::to_string(id);
    return Json{{"goodsDesc", "第" + n + "件商品的简短介绍，兑换后立即到账"},
                {"goodsDetailImage", "https://cdn.example/goods/detail/" + n + ".png"},
                {"goodsId", 40000 + id},
                {"goodsKind", id % 9},
                {"goodsLabel", "装扮"},
                {"goodsMainImage", "https://cdn.example/goods/main/" + n + ".png"},
                {"goodsName", "商品" + n},
                {"goodsOrder", id % 50},
                {"goodsPrice", 10 + id % 300 + (id % 2 ? 0.5 : 0.0)},
                {"goodsTag", id % 3 ? Json(nullptr) : Json("新品")},
                {"goodsType", 1 + id % 2},
                {"haveStatus", id % 5 == 0 ? 1 : 0},
                {"roleUrl", "https://cdn.example/goods/role/" + n + ".png"},
                {"sellCount", id * 7 % 1000},
                {"sellStatus", id % 11 == 0 ? 1 : 0},
                {"sellType", id % 6},
                {"tagUrl", "https://cdn.example/goods/tag/" + n + ".png"},
                {"userBuyRemark", id % 4 ? Json(nullptr) : Json("每日限兑1次")}};
}

std::string kindsBenchAnswer()
{
    int id = 0;
    Json kinds = Json::array();
    for (int a = 0; a < kTopKinds; ++a) {
        Json middle = Json::array();
        for (int b = 0; b < kSubKinds; ++b) {
            Json bottom = Json::array();
            for (int c = 0; c < kSubKinds; ++c) {
                Json goods = Json::array();
                for (int g = 0; g < kGoodsPerKind; ++g)
                    goods.push_back(benchGoods(id++));
                bottom.push_back(Json{{"goodsList", std::move(goods)}, {"kindGoodsList", Json::array()},
                                      {"kindName", "小类" + std::to_string(c)}, {"showOrder", c}});
            }
            middle.push_back(Json{{"goodsList", Json::array()}, {"kindGoodsList", std::move(bottom)},
                                  {"kindName", "中类" + std::to_string(b)}, {"showOrder", b}});
        }
        kinds.push_back(Json{{"goodsList", Json::array()}, {"kindGoodsList", std::move(middle)},
                             {"kindName", "大类" + std::to_string(a)}, {"showOrder", a}});
    }
    return Json{{"code", 200}, {"msg", "success"}, {"data", std::move(kinds)}}.dump();
}

const std::string &kindsBenchBytes()
{
    static const std::string bytes = kindsBenchAnswer();
    return bytes;
}

std::size_t goodsIn(const std::vector<store::KindGoodsBean> &kinds)
{
    std::size_t count = 0;
    for (const auto &kind : kinds) {
        count += kind.goodsList ? kind.goodsList->size() : 0;
        if (kind.kindGoodsList)
            count += goodsIn(*kind.kindGoodsList);
    }
    return count;
}

void BM_KindGoods_Alternating(benchmark::State &state)
{
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(kindsBenchBytes()));
    const auto repository = std::make_shared<store::StoreRepository>(client);
    std::vector<double> product;
    std::vector<double> bare;
    std::vector<double> beans;
    std::vector<double> clientShare;
    std::vector<double> clientFree;
    std::size_t goods = 0;
    std::size_t parsedKinds = 0;
    for (auto _ : state) {
        const double start = movra::bench::wallSeconds();
        std::optional<std::vector<store::KindGoodsBean>> result =
            movra::bench::awaitTask(repository->getKindGoodsList()).data;
        product.push_back((movra::bench::wallSeconds() - start) * 1e3);
        goods = goodsIn(*result);
        {
            const double clientStart = movra::bench::wallSeconds();
            auto response = movra::bench::awaitTask(client->get(QStringLiteral("goods-info/getKindGoodsList")));
            const double clientEnd = movra::bench::wallSeconds();
            response.data.reset();
            clientShare.push_back((clientEnd - clientStart) * 1e3);
            clientFree.push_back((movra::bench::wallSeconds() - clientEnd) * 1e3);
        }

        // The parse and the freeing of its tree, as the repository frees
        // its own; the beans alone from a kept tree, for the split.
        const double bareStart = movra::bench::wallSeconds();
        {
            const Json parsed = movra::platform::parseJson(kindsBenchBytes());
            parsedKinds = parsed.at("data").size();
            benchmark::DoNotOptimize(parsed);
        }
        bare.push_back((movra::bench::wallSeconds() - bareStart) * 1e3);
        state.PauseTiming();
        const Json kept = movra::platform::parseJson(kindsBenchBytes());
        state.ResumeTiming();
        const double beansStart = movra::bench::wallSeconds();
        std::vector<store::KindGoodsBean> read;
        for (const Json &kind : kept.at("data"))
            read.push_back(store::KindGoodsBean::fromJson(kind));
        beans.push_back((movra::bench::wallSeconds() - beansStart) * 1e3);
        benchmark::DoNotOptimize(read);

        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    movra::bench::reportAgainstBare(state, std::move(product), bare);
    state.counters["beans_median_ms"] = movra::bench::medianOf(beans);
    state.counters["client_ms"] = movra::bench::medianOf(clientShare);
    state.counters["client_free_ms"] = movra::bench::medianOf(clientFree);
    state.counters["json_kB"] = double(kindsBenchBytes().size()) / 1024.0;
    if (goods != kGoods || parsedKinds != std::size_t(kTopKinds))
        state.SkipWithError("not every goods item read");
}

BENCHMARK(BM_KindGoods_Alternating)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    kindsBenchBytes(); // made once, outside the timings
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
