// The phonics linkage's word lists, side by side in one run:
//   build/bench/phonics_linkage/bench_phonics_linkage_lists
// - the page's PhonicsWordLists (one lazy ListView of both lists: their
//   title rows, 200 cards each, one selected, and their load-more
//   buttons), the words in coloured letter groups and phonetic pieces;
// - a bare ListView of the same 400 PhonicsWordCard delegates.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare). Run under a display with the
// display server on other cores, e.g. `taskset -c 4,5 Xvfb :77` and
// `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/phonics_linkage/phonics_linkage_qml.h"
#include "platform/state/container.h"

#include <QGuiApplication>
#include <QQmlContext>

namespace {

constexpr int kListCards = 200;

// Cards as the page hands them over: letter groups and phonetic pieces,
// the linked ones coloured.
QVariantList phonicsCards(const QString &prefix)
{
    QVariantList cards;
    for (int i = 0; i < kListCards; ++i) {
        const QString name = prefix + QString::number(i);
        QVariantList characters;
        QVariantList symbols;
        for (int p = 0; p < 3; ++p) {
            const QVariant color = p == 1 ? QVariant(QStringLiteral("#FF7043")) : QVariant();
            characters.append(QVariantMap{{QStringLiteral("text"), name.mid(p * 2, p == 2 ? -1 : 2)},
                                          {QStringLiteral("color"), color}});
            symbols.append(QVariantMap{{QStringLiteral("text"), QStringLiteral("ˈeɪ%1").arg(p)},
                                       {QStringLiteral("color"), color}});
        }
        const QStringList translations{QStringLiteral("n. 词%1；例词").arg(i), QStringLiteral("v. 连读")};
        cards.append(QVariantMap{{QStringLiteral("characters"), characters},
                                 {QStringLiteral("symbols"), symbols},
                                 {QStringLiteral("translations"), translations}});
    }
    return cards;
}

const QByteArray kImports = "import QtQuick\nimport Movra.Core.Sizing\n"
                            "import Movra.Features.Wordbook.PhonicsLinkage\n";

// The page's lists below an empty header, each with its button.
const QByteArray kPageLists =
    kImports + "PhonicsWordLists { bookTitle: \"当前词书同类词\"; otherTitle: \"其他词书同类词(200)\"\n"
               " bookWords: bookCards; otherWords: otherCards; bookSelectedIndex: 3; bookHaveNext: 1; otherHaveNext: 1 }";
const QByteArray kBareList =
    kImports + "ListView { id: list; model: bookCards.concat(otherCards); clip: true; spacing: Sizing.rpx(20)\n"
               " delegate: PhonicsWordCard { required property var modelData\n"
               "  x: Sizing.windowWidth * 0.05; width: list.width - 2 * x; word: modelData } }";

void BM_ScrollPhonicsLists_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::platform::Container container;
    movra::features::wordbook::phonics_linkage::registerPhonicsLinkageQml(engine, container);
    engine.rootContext()->setContextProperty(QStringLiteral("bookCards"), phonicsCards(QStringLiteral("bookword")));
    engine.rootContext()->setContextProperty(QStringLiteral("otherCards"), phonicsCards(QStringLiteral("otherword")));

    movra::bench::FlingSide page(engine, kPageLists, size, QPoint(0, 0));
    movra::bench::FlingSide bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
}

BENCHMARK(BM_ScrollPhonicsLists_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
