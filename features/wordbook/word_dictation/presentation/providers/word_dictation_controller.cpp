/*
 * Holds one dictation's state and changes it by copy: the setters take currentValue, edit the copy
 * and publish it with assign, so without data or after disposal they do nothing. build and refresh
 * fill the state through the loader. startPhotoCheck sends the photo with the word names and
 * passes the answer to handOverPhotoCheck, which stores it for the result page. Code that resumes
 * after an await checks mounted or reads the state again, since both may have changed meanwhile.
 */
#include "features/wordbook/word_dictation/presentation/providers/word_dictation_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/shared/scene_book.h"
#include "features/wordbook/word_dictation/data/dictation_check_result.h"
#include "features/wordbook/word_dictation/data/dictation_ocr_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

#include <QHash>

#include <utility>

// The provider family looks its controllers up by this record, so equal records must hash alike.
// Hashing the location text built from the record gives that without listing its fields here.
std::size_t std::hash<movra::router::WordDictationParams>::operator()(
    const movra::router::WordDictationParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::WordDictationParams::path()));
}

namespace movra::features::wordbook::word_dictation {

WordDictationController::WordDictationController(router::WordDictationParams params) : params_(std::move(params)) {}

QCoro::Task<WordDictationState> WordDictationController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    loader_ = std::make_shared<WordDictationLoader>(repository_);
    WordDictationState initial;
    // The state carries the parameters after withSceneBook, while params_ keeps the record the
    // controller was made with.
    initial.params = withSceneBook(params_);
    initial.form = WordDictationLoader::loadForm();
    const auto loader = loader_;
    return loader->initList(std::move(initial));
}

QCoro::Task<void> WordDictationController::refresh()
{
    auto self = retain();
    const auto current = currentValue();
    // With no data there are no words to keep on screen, so this repeats the first load: loading,
    // then data or an error. The failure ends up in the state and is not thrown to the caller.
    if (!current) {
        if (!mounted())
            co_return;
        setState(platform::AsyncValue<WordDictationState>::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(platform::AsyncValue<WordDictationState>::error(std::current_exception()));
        }
        co_return;
    }
    WordDictationState reloading = *current;
    reloading.loading = true;
    // An error of the previous load is dropped at once, so it does not stand beside the running
    // attempt.
    reloading.errorMessage.reset();
    assign(reloading);
    const auto loader = loader_;
    auto loading = loader->initList(std::move(reloading));
    auto loaded = co_await std::move(loading);
    if (mounted())
        assign(std::move(loaded));
}

void WordDictationController::eyesShowHandle()
{
    if (auto current = currentValue()) {
        current->eyesShow = true;
        assign(std::move(*current));
    }
}

void WordDictationController::eyesHideHandle()
{
    if (auto current = currentValue()) {
        current->eyesShow = false;
        assign(std::move(*current));
    }
}

void WordDictationController::setForm(const DictationForm &form)
{
    // Without data the form is neither published nor saved.
    auto current = currentValue();
    if (!current)
        return;
    current->form = form;
    assign(std::move(*current));
    WordDictationLoader::saveForm(form);
}

void WordDictationController::showCompleteDialog()
{
    if (auto current = currentValue()) {
        current->showCompleteDialog = true;
        assign(std::move(*current));
    }
}

void WordDictationController::closeCompleteDialog()
{
    if (auto current = currentValue()) {
        current->showCompleteDialog = false;
        assign(std::move(*current));
    }
}

QCoro::Task<int> WordDictationController::collectWordChange(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || index < 0 || static_cast<std::size_t>(index) >= current->list.size())
        co_return -1;
    // The id and the old mark are copied out before the request; the index may point to another
    // word once the list is reloaded.
    const qint64 id = current->list[static_cast<std::size_t>(index)].autoId.value_or(0);
    const std::optional<qint64> before = current->list[static_cast<std::size_t>(index)].collectStatus;
    // Given to the toggle to set a mark. It searches the state of that moment by id, so it also
    // fits a list loaded in between, and rows sharing the id change together.
    const auto mark = [this, id](std::optional<qint64> value) {
        auto latest = currentValue();
        if (!latest)
            return;
        for (auto &word : latest->list) {
            if (word.autoId.value_or(0) == id)
                word.collectStatus = value;
        }
        assign(std::move(*latest));
    };
    // The owner gives the toggle a name for its reports, a way to ask whether this controller
    // still lives, and the marker above.
    CollectWordToggle::Owner owner{QStringLiteral("WordDictationController"), [this] { return mounted(); }, mark};
    auto toggling = collectToggle_.toggle(repository_, id, before, std::move(owner));
    co_return co_await std::move(toggling);
}

bool WordDictationController::hasPhotoCheckWords() const
{
    const auto current = currentValue();
    return current && !current->list.empty();
}

QStringList WordDictationController::photoCheckWordNames() const
{
    QStringList names;
    if (const auto current = currentValue()) {
        // An unnamed word keeps its place: three words with the second unnamed give three entries,
        // the middle one empty, so positions match the list.
        for (const auto &word : current->list)
            names << word.name.value_or(QString());
    }
    return names;
}

QCoro::Task<DictationOcrResult> WordDictationController::startPhotoCheck(QString imagePath)
{
    auto self = retain();
    // Taken before the request, so a reload during the check does not change what the photo is
    // compared with.
    QStringList names = photoCheckWordNames();
    if (names.isEmpty())
        throw DictationOcrException(QStringLiteral("暂无可检查的单词"));
    const std::shared_ptr<DictationOcrService> service = ref().read(dictationOcrServiceProvider);
    auto checking = service->recognize(std::move(imagePath), std::move(names));
    DictationOcrResult result = co_await std::move(checking);
    // A page that is gone opens no result page: nothing to hand over.
    if (!mounted())
        co_return result;
    co_return handOverPhotoCheck(std::move(result));
}

DictationOcrResult WordDictationController::handOverPhotoCheck(DictationOcrResult result) const
{
    // Any other result goes back unchanged and leaves the stored hand-over as it was.
    if (!result.clientRecognized)
        return result;
    platform::Json words = platform::Json::array();
    // The words come from the state at this moment, in list order; without data the array stays
    // empty.
    if (const auto current = currentValue()) {
        for (const auto &word : current->list)
            words.push_back(word.toJson());
    }
    const QString wordsText = QString::fromStdString(words.dump());
    // The result page reads the hand-over with this reader; what it refuses
    // would replace the dictation with a page that can only fail.
    try {
        // The parsed value is dropped, only a throw matters. It runs before both writes, so a
        // refused reply leaves the earlier hand-over untouched.
        readDictationCheckResult(wordsText, result.text);
    } catch (const platform::JsonTypeError &) {
        throw DictationOcrException(QString::fromUtf8(DictationOcrException::kFailed));
    }
    WordbookStudyStorage::setDictationResultWords(wordsText);
    WordbookStudyStorage::setDictationResultOrc(result.text);
    return result;
}

// Returns a copy, so an edit shows up only after assign. None while loading without data, after an
// error without data, or once disposed.
std::optional<WordDictationState> WordDictationController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const WordDictationState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void WordDictationController::assign(WordDictationState next)
{
    setState(platform::AsyncValue<WordDictationState>::data(std::move(next)));
}

} // namespace movra::features::wordbook::word_dictation
