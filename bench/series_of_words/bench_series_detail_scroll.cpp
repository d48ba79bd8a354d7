// Scrolling the article detail's reading view over a 60-sentence article,
// side by side in one run:
//   build/bench/series_of_words/bench_series_detail_scroll
// - SeriesArticleReadingView (title, one ArticleSectionView per sentence:
//   the English cut into tappable parts, every fourth word in its own
//   colour, and the Chinese line) over a page model with no questions;
// - a bare ListView of each sentence's two lines as plain texts.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare); frame times until each step's
// frame is shown. Run under a display with the display server on other
// cores, e.g. `taskset -c 4,5 Xvfb :77` and `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_qml.h"
#include "platform/state/container.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QVariantList>
#include <QVariantMap>

namespace {

constexpr int kSentences = 60;

const QByteArray kImports = "import QtQuick\nimport Movra.Features.Wordbook.SeriesOfWords\n";

// The page's reading view over a stand-in page model.
const QByteArray kReadingView =
    kImports + "SeriesArticleReadingView {\n"
               " pageModel: QtObject { property var sections: samples; property var topics: []\n"
               "  property int selectedIndex: -1; signal scrollToSection(int index)\n"
               "  function wordTap(index, word) {} function aiTap(text) {} function scrollListTo(list, y) {} }\n"
               " info: ({ topImage: \"\", hasTitle: true, titleEn: \"A Day With My Family\",\n"
               "  titleCn: \"和家人的一天\", transShow: 1, swiperCurrentIndex: 0 }) }";
const QByteArray kBareList = kImports
                             + "ListView { model: samples; clip: true; boundsBehavior: Flickable.StopAtBounds\n"
                               " delegate: Column { required property var modelData; width: ListView.view.width\n"
                               "  Text { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText\n"
                               "   font.pixelSize: 18; text: modelData.en }\n"
                               "  Text { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText\n"
                               "   font.pixelSize: 15; text: modelData.cn } } }";

// Sentences in the shape the page object hands its views.
QVariantList sampleSentences()
{
    const QStringList words = QStringLiteral("My father and my mother like to walk in the green park near our "
                                             "house on a sunny morning")
                                  .split(u' ');
    QVariantList sentences;
    for (int i = 0; i < kSentences; ++i) {
        QVariantList parts;
        QStringList english;
        const int length = 8 + i % 9;
        for (int w = 0; w < length; ++w) {
            const QString word = words[(i + w) % words.size()];
            const bool last = w == length - 1;
            const QString text = word + (last ? QStringLiteral(".") : QStringLiteral(" "));
            english << word;
            parts.push_back(QVariantMap{{QStringLiteral("text"), text},
                                        {QStringLiteral("colour"), w % 4 == 1 ? QStringLiteral("#ff6a00") : QString()},
                                        {QStringLiteral("piece"), word}});
        }
        const QString cn = QStringLiteral("我的爸爸和妈妈喜欢在阳光明媚的早晨去我们家附近的公园散步。");
        const QString en = english.join(u' ') + u'.';
        sentences.push_back(QVariantMap{
            {QStringLiteral("key"), QStringLiteral("section-1-%1").arg(i)},
            {QStringLiteral("en"), en},
            {QStringLiteral("cn"), cn},
            {QStringLiteral("enRuns"), parts},
            {QStringLiteral("cnRuns"), QVariantList{QVariantMap{{QStringLiteral("text"), cn},
                                                                {QStringLiteral("colour"), QString()}}}}});
    }
    return sentences;
}

void BM_FlingSeriesArticle_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::features::wordbook::series_of_words::registerSeriesOfWordsQml(engine, container);
    engine.rootContext()->setContextProperty(QStringLiteral("samples"), sampleSentences());

    movra::bench::FlingSide page(engine, kReadingView, size, QPoint(0, 0));
    movra::bench::FlingSide bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
}

BENCHMARK(BM_FlingSeriesArticle_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
