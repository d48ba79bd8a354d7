/*
 * Collects the parts of a form in the order they are added; the add methods return the form so
 * that calls can be chained.
 */
#include "platform/http/multipart_form.h"

namespace movra::platform {

MultipartForm &MultipartForm::addField(const QString &name, const QString &value)
{
    parts_.emplace_back(Field{name, value});
    return *this;
}

MultipartForm &MultipartForm::addFile(const QString &name, const QString &fileName,
                                      const QByteArray &contentType, const QByteArray &bytes)
{
    parts_.emplace_back(File{name, fileName, contentType, bytes});
    return *this;
}

MultipartForm &MultipartForm::addFileFromPath(const QString &name, const QString &fileName,
                                              const QByteArray &contentType, const QString &path)
{
    // The QString alternative marks the content as a path; the file is not opened or checked here.
    parts_.emplace_back(File{name, fileName, contentType, path});
    return *this;
}

std::optional<QString> MultipartForm::field(const QString &name) const
{
    for (const auto &part : parts_) {
        // Files of the same name are skipped, and an empty text value is still returned, unlike a
        // missing field.
        if (const auto *f = std::get_if<Field>(&part); f && f->name == name)
            return f->value;
    }
    return std::nullopt;
}

} // namespace movra::platform
