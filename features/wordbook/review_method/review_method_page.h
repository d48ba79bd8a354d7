#pragma once

// The page of "/wordbook/aibhs-show": how reviews are scheduled, as two
// pictures from the static resource host. No host: no pictures.

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::review_method {

class ReviewMethodPage : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReviewMethodPageModel)
    // The picture addresses, top to bottom (the media rule applied).
    Q_PROPERTY(QStringList pictures READ pictures CONSTANT)

public:
    explicit ReviewMethodPage(QObject *parent = nullptr);

    static QString path();
    // Pushes the page; completes when it is closed.
    static QCoro::Task<QVariant> push(platform::Router &router);

    // The two pictures on `host`; none for an empty host or an address the
    // media rule refuses.
    static QStringList pictureUrls(QString host);
    // The host the page uses: the build's, unless tests set another (none:
    // the build's again).
    static QString staticHost();
    static void setStaticHostForTests(std::optional<QString> host);

    QStringList pictures() const { return pictures_; }

private:
    QStringList pictures_;
};

} // namespace movra::features::wordbook::review_method
