/*
 * Holds the state of the export page and carries out its actions. build() loads the filter options
 * and the first rows, and later actions copy the current state, change the copy and publish it
 * through assign(), with paginate() deriving the page's rows. After a wait, actions read the state
 * afresh, so changes made in the meantime survive. A request gate drops outdated previews, and
 * retain() keeps the controller alive across waits.
 */
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_controller.h"

#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_data_loader.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_generator.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "shared/widgets/loading_overlay.h"

#include "core/toast/app_toast.h"
#include "platform/json/json.h"

#include <QDate>
#include <QHash>

#include <utility>

// Hashes the location text, so parameters that compare equal must also produce the same location.
std::size_t std::hash<movra::router::VocabularyPdfExportRouteParams>::operator()(
    const movra::router::VocabularyPdfExportRouteParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::VocabularyPdfExportRouteParams::path()));
}

namespace movra::features::wordbook::vocabulary_pdf_export {

namespace {

// Keeps order and duplicates and skips what is not a 64-bit integer: "12", "x", "7" gives 12, 7.
std::vector<qint64> integersOf(const QStringList &items)
{
    std::vector<qint64> ids;
    for (const QString &item : items) {
        bool ok = false;
        const qint64 id = item.toLongLong(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

// The first option's name and key ("" when none).
PdfFilterItem filterOf(const char *title, std::vector<PdfTypeBean> options)
{
    PdfFilterItem item{QString::fromUtf8(title), {}, {}, false, std::move(options)};
    if (!item.options.empty()) {
        item.content = item.options.front().name.value_or(QString());
        item.contentKey = item.options.front().key.value_or(QString());
    }
    return item;
}

} // namespace

VocabularyPdfExportController::VocabularyPdfExportController(router::VocabularyPdfExportRouteParams params)
    : params_(std::move(params))
{
}

// Tries the stored value as a text list first and then as raw text, where both "12,7" and [12,"7"]
// give 12 and 7. An absent or empty list also goes on to the raw reading.
std::vector<qint64> VocabularyPdfExportController::readWordsIdCheckList()
{
    try {
        if (const auto list = WordbookStudyStorage::checkedWordIds(); list && !list->isEmpty())
            return integersOf(*list);
    } catch (const std::exception &) {
        // Not a text list: read as text below.
    }
    try {
        const QString raw = WordbookStudyStorage::checkedWordIdsRaw().value_or(QString());
        if (raw.isEmpty())
            return {};
        // A JSON list holds commas too: it is read as JSON first.
        if (!raw.trimmed().startsWith(QLatin1Char('[')) && raw.contains(QLatin1Char(',')))
            return integersOf(raw.split(QLatin1Char(',')));
        const auto json = platform::Json::parse(raw.toStdString());
        if (!json.is_array())
            return {};
        QStringList items;
        // dump() turns a number into its digits, while a string is taken without its JSON quotes,
        // which would make integersOf skip it.
        for (const auto &element : json)
            items.push_back(QString::fromStdString(element.is_string() ? element.get<std::string>() : element.dump()));
        return integersOf(items);
    } catch (const std::exception &) {
        // Unreadable storage counts as no checked words, so it cannot fail the build.
        return {};
    }
}

// Returns a copy to edit and hand back to assign(), or nothing when the controller is unmounted or
// has no value. Mounting is tested before the state is touched.
std::optional<VocabularyPdfExportState> VocabularyPdfExportController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue())
        return std::nullopt;
    return current.value();
}

void VocabularyPdfExportController::assign(VocabularyPdfExportState next)
{
    setState(platform::AsyncValue<VocabularyPdfExportState>::data(std::move(next)));
}

// The loader lives in this coroutine's frame until the fetch ends. The coroutine also uses
// members, so the controller must stay alive meanwhile.
QCoro::Task<std::vector<WordPdfData>> VocabularyPdfExportController::fetchDataList(QString phonetic) const
{
    const VocabularyPdfExportDataLoader loader(repository_);
    auto fetching = loader.fetch(params_.bookId, checkedWordIds_, params_, std::move(phonetic), params_.bookType);
    co_return co_await std::move(fetching);
}

QCoro::Task<VocabularyPdfExportState> VocabularyPdfExportController::build()
{
    repository_ = ref().watch(vocabularyPdfExportRepositoryProvider);
    checkedWordIds_ = readWordsIdCheckList();
    // A preview still under way belongs to the previous state; its reply must not land in the new
    // one.
    previewGate_.invalidate();

    VocabularyPdfExportState state;
    state.nowDate = formatDate(QDate::currentDate());
    // Keeps this repository alive over the wait even if another build replaces repository_.
    const auto repository = repository_;
    auto asking = repository->getCreatePdfType();
    const auto types = (co_await std::move(asking)).data;
    const auto settings = types.settingList.value_or(std::vector<PdfTypeBean>{});
    const auto templates = types.templateList.value_or(std::vector<PdfTypeBean>{});
    // The order is a contract with selectFilter(), which goes by index: 0 word setting, 1
    // template, 2 phonetics. The third filter is defined here and not by the server.
    state.filterList = {filterOf("单词：", settings), filterOf("模板：", templates),
                        PdfFilterItem{QStringLiteral("音标："), QStringLiteral("音标"), QStringLiteral("1"), false,
                                      {PdfTypeBean{QStringLiteral("1"), QStringLiteral("音标")},
                                       PdfTypeBean{QStringLiteral("0"), QStringLiteral("无音标")}}}};
    state.settingType = state.filterList[0].contentKey;
    state.pdfType = state.filterList[1].contentKey;

    // Matches the preselected key of the phonetics filter.
    auto fetching = fetchDataList(QStringLiteral("1"));
    const auto rows = co_await std::move(fetching);
    state.page = 1;
    co_return paginate(std::move(state), rows);
}

QCoro::Task<void> VocabularyPdfExportController::retry()
{
    auto self = retain();
    if (!mounted())
        co_return;
    // Publishes loading first, then either the built state or the exception as an error state.
    // Both results are dropped if the controller was unmounted during the wait.
    setState(platform::AsyncValue<VocabularyPdfExportState>::loading());
    try {
        auto building = build();
        auto built = co_await std::move(building);
        if (mounted())
            assign(std::move(built));
    } catch (...) {
        if (mounted())
            setState(platform::AsyncValue<VocabularyPdfExportState>::error(std::current_exception()));
    }
}

QCoro::Task<void> VocabularyPdfExportController::selectFilter(int index, QString key)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || index < 0 || static_cast<std::size_t>(index) >= current->filterList.size())
        co_return;
    auto &item = current->filterList[static_cast<std::size_t>(index)];
    std::optional<PdfTypeBean> chosen;
    for (const auto &option : item.options) {
        // An option without a key matches no text, not even an empty one.
        if (option.key == key) {
            chosen = option;
            break;
        }
    }
    if (!chosen && !item.options.empty())
        chosen = item.options.front();
    item = item.copyWith(false, chosen ? chosen->name.value_or(QString()) : QString(), key);

    // A template change needs no request: the loaded rows are paginated again from page 1.
    if (index == 1) {
        current->pdfType = key;
        current->page = 1;
        // Copied first, because the state is moved in the same call and its dataList could already
        // be gone.
        const auto rows = current->dataList;
        assign(paginate(std::move(*current), rows));
        co_return;
    }
    // Phonetics change the display alone, so page and rows stay.
    if (index != 0) {
        current->phonetic = key;
        assign(std::move(*current));
        co_return;
    }
    current->settingType = key;
    const QString phonetic = current->phonetic;
    // Shows the chosen setting at once, with the old rows until the reply comes. The phonetic key
    // was copied above because this moves the state away.
    assign(std::move(*current));
    // Only the newest setting change applies its reply (or its failure).
    const auto token = previewGate_.begin();
    try {
        auto fetching = fetchDataList(phonetic);
        const auto rows = co_await std::move(fetching);
        if (!isActive(previewGate_, token))
            co_return;
        // Starts from the newest state, so a template picked while loading is kept; just the rows
        // and the page are replaced.
        if (auto newest = currentValue()) {
            newest->page = 1;
            assign(paginate(std::move(*newest), rows));
        }
    } catch (...) {
        // The old rows remain on failure, and an outdated request fails silently.
        if (isActive(previewGate_, token))
            core::AppToast::show(QStringLiteral("查询失败"));
    }
}

void VocabularyPdfExportController::changeIconShow(int index)
{
    auto current = currentValue();
    if (!current)
        return;
    for (std::size_t i = 0; i < current->filterList.size(); ++i) {
        auto &item = current->filterList[i];
        // Toggles the given filter and closes the others, so at most one is open. An index outside
        // the list closes them all.
        item = item.copyWith(static_cast<int>(i) == index ? !item.iconShow : false);
    }
    assign(std::move(*current));
}

void VocabularyPdfExportController::pageClick(const QString &direction)
{
    auto current = currentValue();
    if (!current || current->count <= 1)
        return;
    // Any text other than "prev" means forward. With 3 pages, forward on page 3 and "prev" on page
    // 1 change nothing.
    if (direction == QLatin1String("prev")) {
        if (current->page <= 1)
            return;
        --current->page;
    } else {
        if (current->page >= current->count)
            return;
        ++current->page;
    }
    const auto rows = current->dataList;
    assign(paginate(std::move(*current), rows));
}

QCoro::Task<void> VocabularyPdfExportController::exportPDF()
{
    auto self = retain();
    auto current = currentValue();
    // The flag doubles as a lock: a second export cannot start while one is running.
    if (!current || current->loadingExport)
        co_return;
    current->loadingExport = true;
    // The PDF is made from this snapshot, so filter changes during the wait do not mix into it.
    const VocabularyPdfExportState started = *current;
    assign(std::move(*current));
    auto &overlay = shared::LoadingOverlay::instance();
    overlay.show(QStringLiteral("文件准备中"));
    bool done = false;
    try {
        const VocabularyPdfExportGenerator generator(repository_);
        auto generating = generator.generate(params_.bookId, started.dataList, params_, started.pdfType,
                                             started.phonetic, started.settingType, params_.bookType);
        const QString url = co_await std::move(generating);
        // An answer without an address has nothing to copy or share.
        if (!url.trimmed().isEmpty()) {
            done = true;
            if (auto newest = currentValue()) {
                newest->loadingExport = false;
                newest->showPdfModal = true;
                newest->wordPdfUrl = url;
                assign(std::move(*newest));
            }
        }
    } catch (...) {
    }
    // The overlay is shared and not tied to this controller, so it is dismissed on success,
    // failure and unmounting alike.
    overlay.dismiss();
    if (done || !mounted())
        co_return;
    if (auto newest = currentValue()) {
        // Lowered on failure too, or the lock above would refuse further exports.
        newest->loadingExport = false;
        assign(std::move(*newest));
    }
    core::AppToast::show(QStringLiteral("生成pdf失败"));
}

// Lowers the flag and keeps the address; the page needs this fall to notice the next rise.
void VocabularyPdfExportController::closePdfModal()
{
    auto current = currentValue();
    if (!current)
        return;
    current->showPdfModal = false;
    assign(std::move(*current));
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
