#pragma once

// The textbook catalogue of the selection page: stages (tabs), editions
// (chips) and books, opened on the tab and edition of the current book. A
// choice asks the server first and writes the device only after it agreed;
// one choice runs at a time. Plan mode ("plan") uses the plan catalogue and
// caches nothing.

#include "features/wordbook/data/models/catalogue_beans.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace movra::features::wordbook {

struct SelectTextbookState
{
    bool isLoading = false;
    std::optional<QString> errorMessage;
    std::vector<BookStageResultBean> tabList;
    // Per stage: 0 with editions, -1 without.
    std::vector<int> filterSelectList;
    int tabCurrentIndex = 0;
    int activeIndex = 0;
    std::optional<qint64> selectAutoId;
    std::optional<QString> topImage;
    bool selecting = false;

    bool operator==(const SelectTextbookState &) const = default;
};

struct BookSearchResult
{
    std::vector<TextbookEnglishBean> books;
    QString imageUrl;

    bool operator==(const BookSearchResult &) const = default;
};

// Uploads the photo at a local path for a book search; gives its public address.
using BookSearchUpload = std::function<QCoro::Task<QString>(QString)>;
extern const platform::Provider<BookSearchUpload> bookSearchUploadProvider;

class SelectTextbookController : public platform::AsyncNotifier<SelectTextbookState>
{
public:
    static constexpr const char *kPlanType = "plan";

    explicit SelectTextbookController(QString type);

    QCoro::Task<SelectTextbookState> build() override;

    bool isPlanMode() const;

    // Shows the tab at index with its first edition; out of range does nothing.
    void selectTab(int index);
    // Selects the edition at index of the shown tab (not checked).
    void selectFilter(int index);
    // Makes book current (plan mode: the plan's book). classifyIndex is the
    // edition's index in the shown stage, -1 for a stage without editions;
    // topId the shown stage's id. Fails at once without data, and with the
    // server's error (the device is left as it was). Answers false, with
    // nothing done, while another choice runs.
    QCoro::Task<bool> selectBook(TextbookEnglishBean book, int classifyIndex, qint64 topId);
    // Uploads the photo and asks which textbooks it shows.
    QCoro::Task<BookSearchResult> recognizeBook(QString path);

private:
    QCoro::Task<SelectTextbookState> load();
    QCoro::Task<std::vector<BookStageResultBean>> fetchAndCacheCatalogue(std::optional<QString> &topImage);
    bool canWriteCache(platform::RequestGate::Token generation, const QString &domainId) const;
    std::optional<qint64> editionIdOf(const SelectTextbookState &state, int classifyIndex) const;
    // The current data with selecting set; nothing without data.
    void publishSelecting(bool selecting);

    QString type_;
    platform::RequestGate gate_;
    bool choosing_ = false;
};

// Keyed by the route's type text.
extern const platform::AsyncNotifierProviderFamily<SelectTextbookController, QString> selectTextbookControllerProvider;

} // namespace movra::features::wordbook
