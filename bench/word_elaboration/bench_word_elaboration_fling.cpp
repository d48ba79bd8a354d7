// The word detail page's entry flung top to bottom, side by side in one run:
//   build/bench/word_elaboration/bench_word_elaboration_fling
// - WordElaborationPage over the wordbook repository answering the entry of
//   bench/word_elaboration (60 example sentences of 15 coloured runs, three
//   exam tabs, every section): the tab bar, the section frames, and the
//   tab sync the list's moves call;
// - a bare Flickable column of the same section views over the same entry
//   (the page's loaded value), in the tabs' order, without the frames,
//   the tab bar and the sync, as tall as the page's list.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare). Run under a display with the
// display server on other cores, e.g. `taskset -c 4,5 Xvfb :77` and
// `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/bench_spin.h"
#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "bench/word_elaboration/elaboration_entry_fixture.h"

#include "core/theme/qml_theme.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_qml.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_page.h"

#include <QGuiApplication>

namespace {

using movra::platform::Json;

Json elaborationReply(const movra::platform::HttpRequest &request)
{
    static const Json entry = Json::parse(movra::bench::elaborationEntryBytes());
    if (request.path.contains(QStringLiteral("wordDictionaryDetail")))
        return entry;
    return movra::bench::benchEnvelope(nullptr);
}

QQuickItem *named(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = named(child, name))
            return found;
    }
    return nullptr;
}

const QByteArray kImports = "import QtQuick\nimport Movra.Core.Sizing\n"
                            "import Movra.Features.Wordbook.WordElaboration\n";

// The section view of a tab's type, as the page's frame builds it.
QByteArray sectionView(int type)
{
    switch (type) {
    case 1: return "WordElaborationWordSection { width: sections.width; entry: bare.entry }";
    case 2: return "WordElaborationSentenceSection { width: sections.width; sentences: bare.entry.sentencesData || [] }";
    case 3: return "WordElaborationAnagramSection { width: sections.width; tenses: bare.entry.tensesData || [] }";
    case 4:
        return "WordElaborationAffixSection { width: sections.width; title: \"词根助记\"; iconColor: \"purple\";"
               " lines: bare.affixLines }";
    case 5:
        return "WordElaborationAffixSection { width: sections.width; title: \"词源故事\"; iconColor: \"orange\";"
               " lines: [bare.entry.storyData || \"\"] }";
    case 6:
        return "WordElaborationDerivativesSection { width: sections.width;"
               " derivatives: bare.entry.derivativesData || [] }";
    case 7: return "WordElaborationPhrasesSection { width: sections.width; phrases: bare.entry.phrasesData || [] }";
    case 8: return "WordElaborationExamSection { width: sections.width; wordExam: bare.entry.wordExam || ({}) }";
    }
    return {};
}

QByteArray bareColumn(const QVariantList &tabs)
{
    QByteArray views;
    for (const QVariant &tab : tabs)
        views += "  " + sectionView(tab.toMap().value(QStringLiteral("type")).toInt()) + "\n";
    return kImports + "Item { property alias list: bare\n"
                      " property alias entry: bare.entry; property alias affixLines: bare.affixLines\n"
                      " property alias listTop: bare.y; property alias listHeight: bare.height\n"
                      " Flickable { id: bare; width: parent.width; clip: true; contentWidth: width\n"
                      "  property var entry: ({}); property var affixLines: []\n"
                      "  contentHeight: sections.height + Sizing.rpx(20); boundsBehavior: Flickable.StopAtBounds\n"
                      "  Column { id: sections; x: Sizing.windowWidth * 0.05; width: bare.width - 2 * x\n"
                      "   spacing: Sizing.rpx(20)\n" +
           views + " } } }";
}

void BM_FlingWordElaboration_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::bench::BenchWordbookScope scope{elaborationReply};
    movra::features::wordbook::word_elaboration::registerWordElaborationQml(engine, scope.container());

    // The page over the bench's container; its list once the entry is shown
    // and the skeleton has faded out.
    QQuickItem *pageList = nullptr;
    movra::bench::FlingSide page(
        engine, kImports + "WordElaborationPage { bookWordId: 5002 }", size, QPoint(0, 0), [&](QQuickItem *root) {
            if (auto *model = qobject_cast<movra::features::wordbook::word_elaboration::WordElaborationPage *>(
                    root->property("model").value<QObject *>()))
                model->setContainer(&scope.container());
            movra::bench::spinUntil([&] {
                pageList = named(root, QStringLiteral("wordElaborationList"));
                return pageList && !named(root, QStringLiteral("wordElaborationSkeleton")) &&
                       pageList->property("contentHeight").toDouble() > pageList->height() * 4;
            }, 20'000);
            return pageList;
        });
    QQuickItem *content = page.root() ? named(page.root(), QStringLiteral("wordElaborationContent")) : nullptr;
    if (!content || !pageList) {
        state.SkipWithError(page.error().empty() ? "the page did not show the entry" : page.error().c_str());
        return;
    }
    const QVariantMap loaded = content->property("loaded").toMap();
    const QVariantMap entry = loaded.value(QStringLiteral("entry")).toMap();
    if (entry.value(QStringLiteral("sentencesData")).toList().size() != 60) {
        state.SkipWithError("the entry does not hold its 60 sentences");
        return;
    }
    const QPointF listAt = pageList->mapToItem(page.root(), QPointF());
    movra::bench::FlingSide bare(
        engine, bareColumn(loaded.value(QStringLiteral("tabs")).toList()), size, QPoint(size.width() + 10, 0),
        [](QQuickItem *root) { return root->property("list").value<QQuickItem *>(); },
        {{QStringLiteral("entry"), entry},
         {QStringLiteral("affixLines"), loaded.value(QStringLiteral("affixLines"))},
         {QStringLiteral("listTop"), listAt.y()},
         {QStringLiteral("listHeight"), pageList->height()}});
    movra::bench::runFlingAgainstBare(state, page, bare);
}

BENCHMARK(BM_FlingWordElaboration_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
