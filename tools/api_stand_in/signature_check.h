#pragma once

#include <httplib.h>

#include <QByteArray>

#include <string>

namespace movra::tools {

// Rebuilds the sign data of a received API request the way the server does
// and compares its signature with the "sign" header.
class SignatureCheck
{
public:
    SignatureCheck() = delete;

    struct Result
    {
        bool ok = false;
        // Why it failed, for the stand-in's log (never the constant).
        std::string reason;
    };

    static Result verify(const httplib::Request &request, const QByteArray &constant);
};

} // namespace movra::tools
