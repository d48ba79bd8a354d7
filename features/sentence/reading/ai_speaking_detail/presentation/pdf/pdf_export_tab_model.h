#pragma once

// What the PDF export tab binds to and calls: the controller member of
// (bookId, catalogueId), the preview pictures and the current page, and the
// export with the loading overlay, the address dialog and its share. The
// container is the engine's unless one is set.
//
//   PdfExportTabModel { bookId: tab.bookId; catalogueId: 0; title: tab.title }

#include "features/sentence/reading/ai_speaking_detail/presentation/pdf/pdf_export_tab_controller.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace movra::platform {
class Container;
} // namespace movra::platform

namespace movra::features::sentence::ai_speaking_detail {

class PdfExportTabModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PdfExportTabModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY keyChanged)
    Q_PROPERTY(qint64 catalogueId READ catalogueId WRITE setCatalogueId NOTIFY keyChanged)
    // Names the shared file.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(QStringList images READ images NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged)
    Q_PROPERTY(bool generating READ generating NOTIFY stateChanged)

public:
    static inline const QString kLastPage = QStringLiteral("已经是最后一页了");
    static inline const QString kFirstPage = QStringLiteral("没有上一页了");
    static inline const QString kPreparing = QStringLiteral("文件准备中");
    static inline const QString kFailed = QStringLiteral("生成失败，请稍后重试");

    // Shows the address dialog; PdfUrlModal::show when unset.
    using ShowDialog = std::function<QCoro::Task<void>(std::function<QCoro::Task<void>()> share, QString url)>;

    explicit PdfExportTabModel(QObject *parent = nullptr);
    ~PdfExportTabModel() override;

    void setContainer(platform::Container *container) { container_ = container; }
    void setShowDialog(ShowDialog show) { showDialog_ = std::move(show); }

    qint64 bookId() const { return key_.bookId; }
    void setBookId(qint64 bookId);
    qint64 catalogueId() const { return key_.catalogueId; }
    void setCatalogueId(qint64 catalogueId);
    QString title() const { return title_; }
    void setTitle(const QString &title);
    shared::QmlAsyncValue state() const { return state_; }
    QStringList images() const;
    int currentIndex() const;
    bool generating() const;
    PdfExportTabController *controller() const;

    // The page after or before the shown one; at the end a toast.
    Q_INVOKABLE void next();
    Q_INVOKABLE void pre();
    // "生成PDF": nothing while an export runs.
    Q_INVOKABLE void exportPdf();
    QCoro::Task<void> runExport();
    Q_INVOKABLE void retry();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void keyChanged();
    void titleChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    const PdfExportTabState *shown() const;
    void watch();
    void readState();

    platform::Container *container_ = nullptr;
    PdfExportTabKey key_;
    QString title_;
    bool complete_ = false;
    ShowDialog showDialog_;
    platform::Subscription<platform::AsyncValue<PdfExportTabState>> subscription_;
    shared::QmlAsyncValue state_;
};

} // namespace movra::features::sentence::ai_speaking_detail
