// Opening the dictation check result ("/wordbook/select-result") with 300
// handed-over words until the first frame that shows its rows, side by side
// in one run (run under a display, e.g. Xvfb on other cores):
//   build/bench/select_result/bench_select_result
// - the page, its words and the photo check's reply read from the stored
//   hand-over (as the photo check leaves it) in the engine's wordbook
//   context;
// - nlohmann::ordered_json parsing the same two texts, each word matched to
//   its verdict, and a bare QML ListView of the same rows (word, meaning,
//   verdict picture and text, collect picture).
// Both take turns within one run (median of each and their ratio), so that
// the machine's drifts reach both sides alike. Between two opens, untimed,
// the page goes and a frame without it is swapped.

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/bench_alternating.h"
#include "bench/support/bench_spin.h"
#include "bench/support/window_bench_main.h"
#include "core/storage/app_storage.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_dictation/presentation/pages/word_dictation_qml.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "router/router_qml.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace wb = movra::features::wordbook;
using movra::platform::Json;

constexpr int kCheckedWords = 300;
constexpr QSize kResultBenchSize(400, 800);

// The dictated words as the dictation stores them (every key of the bean).
QString checkedWordsText()
{
    Json list = Json::array();
    for (int i = 0; i < kCheckedWords; ++i) {
        wb::UserBookWordsStudyItemBean word;
        word.autoId = 200000 + i;
        word.name = QStringLiteral("word%1").arg(i);
        word.chinese = QStringList{QStringLiteral("n. 单词%1").arg(i), QStringLiteral("v. 说话")};
        word.completeChinese = word.chinese;
        word.collectStatus = i % 4 == 0 ? 1 : 0;
        word.voice = QStringLiteral("https://media.example/us/word%1.mp3").arg(i);
        word.voiceEn = QStringLiteral("https://media.example/en/word%1.mp3").arg(i);
        word.wordBookTranslate = QStringLiteral("单词%1").arg(i);
        list.push_back(word.toJson());
    }
    return QString::fromStdString(list.dump());
}

// The photo check's reply: one verdict per word, every third one wrong.
QString checkReplyText()
{
    Json details = Json::array();
    for (int i = 0; i < kCheckedWords; ++i)
        details.push_back({{"standardWord", "word" + std::to_string(i)}, {"status", i % 3 == 2 ? 0 : 1}});
    return QString::fromStdString(Json{{"details", std::move(details)}}.dump());
}

// The bare side's rows: both texts parsed, each word with its first
// meaning and the first verdict under its name.
QVariantList bareRows(const QString &wordsText, const QString &replyText)
{
    const QByteArray wordsBytes = wordsText.toUtf8();
    const QByteArray replyBytes = replyText.toUtf8();
    const Json words = nlohmann::ordered_json::parse(wordsBytes.begin(), wordsBytes.end());
    const Json reply = nlohmann::ordered_json::parse(replyBytes.begin(), replyBytes.end());
    std::unordered_map<std::string, qint64> verdicts;
    for (const Json &detail : reply.at("details"))
        verdicts.try_emplace(detail.at("standardWord").get<std::string>(), detail.value("status", qint64(2)));
    QVariantList rows;
    rows.reserve(qsizetype(words.size()));
    for (const Json &word : words) {
        const std::string name = word.at("name").get<std::string>();
        const Json &chinese = word.at("chinese");
        const auto verdict = verdicts.find(name);
        rows.append(QVariantMap{
            {QStringLiteral("word"), QString::fromStdString(name)},
            {QStringLiteral("translate"),
             chinese.is_array() && !chinese.empty() ? QString::fromStdString(chinese[0].get<std::string>()) : QString()},
            {QStringLiteral("right"), verdict != verdicts.end() && verdict->second == 1},
            {QStringLiteral("collected"), word.value("collectStatus", Json()) == 1},
        });
    }
    return rows;
}

const QByteArray kBareResultPage = R"(
import QtQuick
Rectangle {
    property var rows: []
    color: "white"
    Text { id: head; y: 20; anchors.horizontalCenter: parent.horizontalCenter; font.pixelSize: 20
           text: "已完成" + rows.length + "个单词听写" }
    ListView {
        y: 80; x: parent.width * 0.05; width: parent.width * 0.9; height: parent.height - y
        clip: true
        model: rows
        delegate: Item {
            required property var modelData
            width: ListView.view.width; height: 64
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text { text: modelData.word; font.pixelSize: 18 }
                Text { text: modelData.translate; font.pixelSize: 14; color: "#888888" }
            }
            Row {
                x: parent.width * 0.45; anchors.verticalCenter: parent.verticalCenter; spacing: 6
                Image { width: 22; height: 22; asynchronous: true
                        source: modelData.right ? "qrc:/assets/image/word-book/index/right.png"
                                                : "qrc:/assets/image/word-book/index/wrong.png" }
                Text { text: modelData.right ? "正确" : "错误"; color: modelData.right ? "#21C17A" : "#F5504E" }
            }
            Image { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22; asynchronous: true
                    source: modelData.collected ? "qrc:/assets/image/word-book/collect-active.png"
                                                : "qrc:/assets/image/word-book/collect-none.png" }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#EEEEEE" }
        }
    }
}
)";

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Makes the page in the window; null (and the component's errors on
// stderr) when it cannot be made.
std::unique_ptr<QQuickItem> showPage(QQuickWindow &window, QQmlComponent &component, const QVariantMap &properties)
{
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!page) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    return page;
}

// Untimed: the page gone and a frame without it swapped.
void closePage(std::unique_ptr<QQuickItem> page, movra::bench::FrameClock &clock)
{
    page.reset();
    clock.untilNextFrame();
}

struct ResultBench
{
    ResultBench()
    {
        movra::core::AppStorage::init(
            std::make_shared<movra::platform::PreferencesStore>(folder.filePath(QStringLiteral("p.json"))));
        wordsText = checkedWordsText();
        replyText = checkReplyText();
        wb::WordbookStudyStorage::setDictationResultWords(wordsText);
        wb::WordbookStudyStorage::setDictationResultOrc(replyText);
    }

    QTemporaryDir folder;
    QString wordsText;
    QString replyText;
    std::shared_ptr<movra::platform::HttpClient> client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    movra::platform::Container container{{.overrides = {wb::wordBookRepositoryProvider.overrideWithValue(
                                              std::make_shared<wb::WordBookRepository>(client))}}};
};

void BM_OpenSelectResult_Alternating(benchmark::State &state)
{
    ResultBench bench;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, kResultBenchSize);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::router::registerAppRouterQml(engine);
    wb::word_dictation::registerWordDictationQml(engine, bench.container);
    QQuickWindow window;
    window.resize(kResultBenchSize);
    window.show();
    movra::bench::FrameClock clock(window);
    clock.untilNextFrame();

    QQmlComponent page(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordDictation/"
                                                    "presentation/pages/qml/DictationCheckResultPage.qml")));
    QQmlComponent bare(&engine);
    bare.setData(kBareResultPage, QUrl(QStringLiteral("qrc:/bench/BareResultPage.qml")));
    for (QQmlComponent *component : {&page, &bare}) {
        if (component->isError()) {
            state.SkipWithError(component->errorString().toStdString().c_str());
            return;
        }
    }

    // The page's first frame with its rows: the rows arrive through the
    // page's controller, so the frame is asked for once they are there.
    const auto openPage = [&]() -> double {
        clock.start();
        std::unique_ptr<QQuickItem> shown = showPage(window, page, {});
        if (!shown)
            return -1;
        const bool rows = movra::bench::spinUntil([&] {
            QQuickItem *list = findItem(shown.get(), QStringLiteral("dictationCheckResultRows"));
            return list && list->property("count").toInt() == kCheckedWords;
        });
        const double ms = rows ? clock.untilNextFrame() : -1;
        closePage(std::move(shown), clock);
        return ms;
    };
    const auto openBare = [&]() -> double {
        clock.start();
        const QVariantList rows = bareRows(bench.wordsText, bench.replyText);
        std::unique_ptr<QQuickItem> shown = showPage(window, bare, {{QStringLiteral("rows"), rows}});
        if (!shown)
            return -1;
        const double ms = clock.untilNextFrame();
        closePage(std::move(shown), clock);
        return ms;
    };
    // Once each untimed: both components' first creation is paid.
    if (openPage() < 0 || openBare() < 0) {
        state.SkipWithError("a page did not show its rows");
        return;
    }
    std::vector<double> pageTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const double pageMs = openPage();
        const double bareMs = openBare();
        if (pageMs < 0 || bareMs < 0) {
            state.SkipWithError("a page did not show its rows");
            return;
        }
        pageTimes.push_back(pageMs);
        bareTimes.push_back(bareMs);
    }
    movra::bench::reportAgainstBare(state, std::move(pageTimes), bareTimes);
}

BENCHMARK(BM_OpenSelectResult_Alternating)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
