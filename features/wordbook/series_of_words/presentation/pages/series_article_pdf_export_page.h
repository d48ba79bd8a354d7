#pragma once

// What the page "导出PDF" of "/wordbook/export-serie-pdf" binds to and calls:
// the export controller of the route's article (watched while the page
// lives), the chosen template's preview from the static host (none without
// a host or for an address the media rule refuses), the two options, the
// export, and the PDF address dialog once per rise of showPdfModal, shared
// under the page's title and closed again through the controller while the
// page lives. The container is the engine's unless one is set.

#include "features/wordbook/series_of_words/presentation/providers/series_article_pdf_export_controller.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::series_of_words {

class SeriesArticlePdfExportPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SeriesArticlePdfExportPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::SeriesArticlePdfExportParams; taken once, when complete.
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // {seriesOfWordIndex, loadingExport, preview, options [{label, selected}]};
    // empty before the page has its controller.
    Q_PROPERTY(QVariantMap state READ state NOTIFY stateChanged)
    // Address dialogs opened so far.
    Q_PROPERTY(int dialogsShown READ dialogsShown NOTIFY dialogsShownChanged)

public:
    explicit SeriesArticlePdfExportPage(QObject *parent = nullptr);
    ~SeriesArticlePdfExportPage() override;

    // The two previews on the static host, in template order; an empty
    // text for one the host or the media rule gives none.
    static QStringList previewUrls(const QString &host, bool allowLoopbackHttp);
    static QString staticHost();
    // A host of the test's, and whether its plain http loopback address counts.
    static void setStaticHostForTests(std::optional<QString> host, bool allowLoopbackHttp = false);

    void setContainer(platform::Container *container);

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QVariantMap state() const { return state_; }
    int dialogsShown() const { return dialogsShown_; }

    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void exportPdf();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void dialogsShownChanged();

private:
    platform::Container *container() const;
    SeriesArticlePdfExportController *controller() const;
    void watch();
    void readState();
    QCoro::Task<void> showPdfUrlModal();

    platform::Container *container_ = nullptr;
    std::optional<router::SeriesArticlePdfExportParams> params_;
    QStringList previews_;
    bool started_ = false;
    bool modalRaised_ = false;
    int dialogsShown_ = 0;
    platform::Subscription<SeriesArticlePdfExportState> subscription_;
    QVariantMap state_;
};

} // namespace movra::features::wordbook::series_of_words
