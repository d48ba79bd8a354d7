#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace movra::platform {

// A multipart/form-data body: text fields and files, sent in the order
// they were added.
class MultipartForm
{
public:
    struct Field
    {
        QString name;
        QString value;
        bool operator==(const Field &) const = default;
    };

    struct File
    {
        QString name;        // form field name
        QString fileName;    // file name the server sees
        QByteArray contentType = "application/octet-stream";
        // Either the bytes themselves or a local path that is streamed from
        // disk when the request is sent.
        std::variant<QByteArray, QString> content;
        bool operator==(const File &) const = default;
    };

    using Part = std::variant<Field, File>;

    MultipartForm &addField(const QString &name, const QString &value);
    MultipartForm &addFile(const QString &name, const QString &fileName,
                           const QByteArray &contentType, const QByteArray &bytes);
    MultipartForm &addFileFromPath(const QString &name, const QString &fileName,
                                   const QByteArray &contentType, const QString &path);

    const std::vector<Part> &parts() const { return parts_; }
    std::vector<Part> &parts() { return parts_; }

    // The value of the first text field of that name (names compare exactly).
    std::optional<QString> field(const QString &name) const;

    bool operator==(const MultipartForm &) const = default;

private:
    std::vector<Part> parts_;
};

} // namespace movra::platform
