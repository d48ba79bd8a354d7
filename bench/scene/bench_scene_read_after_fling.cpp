// The read-after tab's cards flung, side by side in one run:
//   build/bench/scene/bench_scene_read_after_fling
// - 200 ReadAfterSentenceCard delegates with evaluated words, each in its
//   own colour, a badge on every other card and the first card selected;
// - a bare ListView of Text delegates with the same English and Chinese.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare). Run under a display with the
// display server on other cores, e.g. `taskset -c 4,5 Xvfb :77` and
// `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"
#include "platform/state/container.h"

#include <QQmlContext>

namespace {

constexpr int kCards = 200;

QVariantList readAfterBenchCards()
{
    static const char *const kColours[] = {"#22CC77", "#F9843A", "#EF4148"};
    static const char *const kLines[] = {"Excuse me, could you help me with my bags?",
                                         "Where is the gate for my flight to London?",
                                         "How long does it take to walk there from here?"};
    QVariantList cards;
    for (int i = 0; i < kCards; ++i) {
        const QString english = QString::fromLatin1(kLines[i % 3]);
        QVariantList words;
        int n = 0;
        for (const QString &word : english.split(QLatin1Char(' ')))
            words.append(QVariantMap{{QStringLiteral("text"), word},
                                     {QStringLiteral("color"), QString::fromLatin1(kColours[(i + n++) % 3])}});
        cards.append(QVariantMap{{QStringLiteral("english"), english},
                                 {QStringLiteral("chinese"), QStringLiteral("打扰一下，你能帮我拿一下包吗？")},
                                 {QStringLiteral("score"), i % 2 == 0 ? 40 + i % 60 : -1},
                                 {QStringLiteral("words"), words}});
    }
    return cards;
}

const QByteArray kImports =
    "import QtQuick\nimport Movra.Core.Sizing\nimport Movra.Core.Theme\nimport Movra.Features.Sentence.AiSpeakingDetail\n";

const QByteArray kCardList =
    kImports + "ListView { id: list; model: cards.length; clip: true; spacing: Sizing.rpx(20)\n"
               " delegate: ReadAfterSentenceCard { required property int index\n"
               "  x: Sizing.rpx(30); width: list.width - 2 * x; height: implicitHeight\n"
               "  card: cards[index]; cardIndex: index; wordSize: 20; selected: index === 0\n"
               "  cardTapAction: function() {}; wordTapAction: function(word, position) {} } }";
const QByteArray kBareList =
    kImports + "ListView { id: list; model: cards.length; clip: true; spacing: Sizing.rpx(20)\n"
               " delegate: Column { required property int index; x: Sizing.rpx(30); width: list.width - 2 * x\n"
               "  Text { width: parent.width; wrapMode: Text.Wrap; text: cards[index].english\n"
               "   font.pixelSize: 20; font.bold: true }\n"
               "  Text { width: parent.width; wrapMode: Text.Wrap; text: cards[index].chinese\n"
               "   font.pixelSize: Math.max(11, Sizing.rpx(28)); color: Theme.colors.textHint } } }";

void BM_FlingReadAfterCards_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::platform::Container container;
    movra::features::sentence::ai_speaking_detail::registerAiSpeakingDetailQml(engine, container);
    engine.rootContext()->setContextProperty(QStringLiteral("cards"), readAfterBenchCards());

    movra::bench::FlingSide page(engine, kCardList, size, QPoint(0, 0));
    movra::bench::FlingSide bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
}

BENCHMARK(BM_FlingReadAfterCards_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
