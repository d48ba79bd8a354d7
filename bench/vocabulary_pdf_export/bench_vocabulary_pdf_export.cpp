// Turning the vocabulary PDF export's preview page, side by side in one run:
//   build/bench/vocabulary_pdf_export/bench_vocabulary_pdf_export
// - the page's preview sheet (VocabularyPdfExportTable, the phonics day
//   table with its dashed cell and row edges) whose rows turn between two
//   pages of ten phonics rows, as VocabularyPdfExportPage::stateVariant
//   hands them over, coloured pieces with their transcription;
// - a bare QML table of the same texts (number, pieces, transcription,
//   meaning, five day cells) in rows of Text items, without painters.
// Each turn is timed until the swap of the first frame after it
// (FrameClock); the two take turns. Run under a display with the display
// server on other cores, e.g. `taskset -c 4,5 Xvfb :77` and
// `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_options.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/pages/vocabulary_pdf_export_page.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/pages/vocabulary_pdf_export_qml.h"
#include "platform/state/container.h"

#include <QGuiApplication>

namespace {

namespace vpe = movra::features::wordbook::vocabulary_pdf_export;

// Page `page` (0 or 1): ten phonics words of three or four pieces, the
// second page's words and meanings longer, so that rows change height.
QVariantList previewRows(int page)
{
    static const char *const kColors[] = {"#FF7043", "#42A5F5", "#66BB6A", "#AB47BC"};
    vpe::VocabularyPdfExportState state;
    state.pdfType = vpe::wireValue(vpe::VocabularyPdfType::phonics);
    state.settingType = vpe::wireValue(vpe::VocabularyPdfSettingType::phonics);
    for (int i = 0; i < vpe::VocabularyPdfExportState::kRowsPerPage; ++i) {
        const int n = page * 10 + i;
        std::vector<vpe::WordPhonicsBean> pieces;
        const QStringList letters = page == 0 ? QStringList{QStringLiteral("tr"), QStringLiteral("ai"), QStringLiteral("n")}
                                              : QStringList{QStringLiteral("ch"), QStringLiteral("oc"),
                                                            QStringLiteral("o"), QStringLiteral("late")};
        for (int p = 0; p < letters.size(); ++p) {
            vpe::WordPhonicsBean piece;
            piece.wordsLetter = letters[p] + (p == letters.size() - 1 ? QString::number(n) : QString());
            piece.wordsSymbolColor = QString::fromLatin1(kColors[p % 4]);
            pieces.push_back(std::move(piece));
        }
        vpe::WordPdfData word;
        word.wordsBasicId = 1000 + n;
        word.word = letters.join(QString()) + QString::number(n);
        word.wordSymbolEn = page == 0 ? QStringLiteral("treɪn") : QStringLiteral("ˈtʃɒklət");
        word.meaning = page == 0 ? QStringLiteral("n. 火车；列车")
                                 : QStringLiteral("n. 巧克力；巧克力糖；巧克力色 adj. 巧克力做的；深褐色的");
        word.wordsPhonicsSplitDataList = std::move(pieces);
        state.tableRows.push_back({QString::number(n + 1), true, std::move(word)});
    }
    return vpe::VocabularyPdfExportPage::stateVariant(state).toMap().value(QStringLiteral("rows")).toList();
}

const QByteArray kImports = "import QtQuick\nimport Movra.Core.Theme\nimport Movra.Core.Sizing\n"
                            "import Movra.Features.Wordbook.VocabularyPdfExport\n";

const QByteArray kPageSheet = kImports + "VocabularyPdfExportTable { preview: \"phonics\"; wordSetting: \"phonics\";"
                                         " nowDate: \"2026-12-17\"; rows: [] }";

// The day table's texts at the page's column widths, without the edges.
const QByteArray kBareTable =
    kImports +
    "Column { id: sheet; property var rows: []\n"
    " readonly property var widths: PdfTableLayout.columnWidths(width - 2, [1, 1, 1, 1, 1, 1, 1, 1],\n"
    "  [Sizing.rpx(80), Sizing.rpx(230), null, Sizing.rpx(70), Sizing.rpx(70), Sizing.rpx(70), Sizing.rpx(70),"
    " Sizing.rpx(70)])\n"
    " component Cell: Text { padding: Sizing.rpx(15); wrapMode: Text.WordWrap; color: Theme.colors.textPrimary\n"
    "  font.family: Theme.fontFamily; font.pixelSize: Sizing.rpx(27) }\n"
    " Row { Repeater { model: [\"No\", \"Word\", \"Meaning\", \"D1\", \"D2\", \"D4\", \"D7\", \"D15\"]\n"
    "  Cell { required property var modelData; required property int index; width: sheet.widths[index]\n"
    "   text: modelData; font.weight: Font.Bold; horizontalAlignment: Text.AlignHCenter } } }\n"
    " Repeater { model: sheet.rows.length\n"
    "  Row { id: row; required property int index; readonly property var entry: sheet.rows[index] || ({ cell: {} })\n"
    "   Cell { width: sheet.widths[0]; text: row.entry.indexText; horizontalAlignment: Text.AlignHCenter }\n"
    "   Column { width: sheet.widths[1]; padding: Sizing.rpx(15)\n"
    "    Flow { width: parent.width - 2 * Sizing.rpx(15); Repeater { model: row.entry.cell.pieces || []\n"
    "     Text { required property var modelData; leftPadding: Sizing.rpx(5); text: modelData.text || \"\"\n"
    "      color: modelData.color ? modelData.color : Theme.colors.textPrimary\n"
    "      font.family: Theme.fontFamily; font.pixelSize: Sizing.calcWidth(50) } } }\n"
    "    Text { text: row.entry.cell.phonetic || \"\"; color: Theme.colors.textPrimary\n"
    "     font.family: Theme.fontFamily; font.pixelSize: Sizing.rpx(27) } }\n"
    "   Cell { width: sheet.widths[2]; text: row.entry.meaning }\n"
    "   Repeater { model: 5; Cell { required property int index; width: sheet.widths[3 + index] } } } } }";

// One side: its sheet in a window of its own, its rows turned per step.
class TurnSide
{
public:
    TurnSide(QQmlEngine &engine, const QByteArray &qml, QSize size, QPoint at)
    {
        window_.resize(size);
        window_.setPosition(at);
        window_.show();
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        root_.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root_) {
            error_ = component.errorString().toStdString();
            return;
        }
        root_->setParentItem(window_.contentItem());
        root_->setWidth(size.width());
        clock_ = std::make_unique<movra::bench::FrameClock>(window_);
        clock_->untilNextFrame();
    }
    const std::string &error() const { return error_; }
    QQuickItem *root() const { return root_.get(); }
    const std::vector<double> &frames() const { return frames_; }

    void turn(const QVariantList &rows)
    {
        clock_->start();
        root_->setProperty("rows", rows);
        frames_.push_back(clock_->untilNextFrame());
    }

private:
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
    std::unique_ptr<movra::bench::FrameClock> clock_;
    std::string error_;
    std::vector<double> frames_;
};

void BM_TurnPhonicsPreview_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::platform::Container container;
    vpe::registerVocabularyPdfExportQml(engine, container);
    const QVariantList pages[] = {previewRows(0), previewRows(1)};
    if (pages[0].size() != 10 || pages[1].size() != 10) {
        state.SkipWithError("the preview pages do not hold ten rows");
        return;
    }
    TurnSide page(engine, kPageSheet, size, QPoint(0, 0));
    TurnSide bare(engine, kBareTable, size, QPoint(size.width() + 10, 0));
    for (const TurnSide *side : {&page, &bare}) {
        if (!side->error().empty()) {
            state.SkipWithError(side->error().c_str());
            return;
        }
    }
    // Both built once, untimed: the timed turns rebind rows already made.
    page.turn(pages[1]);
    bare.turn(pages[1]);
    int next = 0;
    for (auto _ : state) {
        page.turn(pages[next]);
        bare.turn(pages[next]);
        next = 1 - next;
    }
    const auto skipFirst = [](const std::vector<double> &frames) {
        return std::vector<double>(frames.begin() + 1, frames.end());
    };
    movra::bench::reportFramesAgainstBare(state, skipFirst(page.frames()), skipFirst(bare.frames()));
}

BENCHMARK(BM_TurnPhonicsPreview_Alternating)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
