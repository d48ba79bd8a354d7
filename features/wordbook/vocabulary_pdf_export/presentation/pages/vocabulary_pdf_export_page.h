#pragma once

// What the page of "/wordbook/export-pdf" binds to and calls: the export
// controller of its route record (watched while the page lives), the
// preview as view maps, the filter, page and export actions, and the PDF
// address dialog once per rise of showPdfModal, closed again through the
// controller while the page lives. The container is the engine's unless
// one is set.

#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_state.h"

#include "router/wordbook_params.h"
#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::vocabulary_pdf_export {

class VocabularyPdfExportController;

class VocabularyPdfExportPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VocabularyPdfExportPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::VocabularyPdfExportRouteParams; taken once, when complete.
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The value is a map {filters [{title, content, contentKey, iconShow,
    // options [{key, name}]}], preview ("normal", "phonics", "bilingual",
    // "sentence", "theme"), showPager, page, count, nowDate, loadingExport,
    // rows [{indexText, hasWord, meaning, cell (wordPdfCellVariant)}]}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // Address dialogs opened so far.
    Q_PROPERTY(int dialogsShown READ dialogsShown NOTIFY dialogsShownChanged)

public:
    explicit VocabularyPdfExportPage(QObject *parent = nullptr);
    ~VocabularyPdfExportPage() override;

    // Opens the page (push); completes when it is closed.
    static QCoro::Task<void> push(platform::Router &router, router::VocabularyPdfExportRouteParams params);
    // "Movra_" and the date, or "Movra" without one.
    static QString shareTitle(const QString &nowDate);
    static QVariant stateVariant(const VocabularyPdfExportState &state);

    void setContainer(platform::Container *container);

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    int dialogsShown() const { return dialogsShown_; }

    // Builds again; resolve() once the build settled.
    Q_INVOKABLE void retry(const QJSValue &resolve = {});
    Q_INVOKABLE void selectFilter(int index, const QString &key);
    Q_INVOKABLE void changeIconShow(int index);
    Q_INVOKABLE void pageClick(const QString &direction);
    Q_INVOKABLE void exportPdf();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void dialogsShownChanged();

private:
    platform::Container *container() const;
    VocabularyPdfExportController *controller() const;
    void watch();
    void readState();
    QCoro::Task<void> showPdfUrlModal();

    platform::Container *container_ = nullptr;
    std::optional<router::VocabularyPdfExportRouteParams> params_;
    bool started_ = false;
    bool modalRaised_ = false;
    int dialogsShown_ = 0;
    platform::Subscription<platform::AsyncValue<VocabularyPdfExportState>> subscription_;
    shared::QmlAsyncValue state_;
};

} // namespace movra::features::wordbook::vocabulary_pdf_export
