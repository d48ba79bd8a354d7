#pragma once

// The in-process stand-in serving one folder of generated sample files
// (under "static/<kind>/"), with what it was asked and per-file rules.

#include "tools/api_stand_in/stand_in_server.h"

#include <QString>

#include <memory>
#include <string>

namespace movra::test {

class StandInStaticFiles
{
public:
    StandInStaticFiles(tools::StandInOptions options, std::string folder) : folder_(std::move(folder))
    {
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();
    }
    ~StandInStaticFiles() { server->stop(); }

    std::string path(const char *file) const { return folder_ + file; }
    QString url(const char *file) const
    {
        return QString::fromStdString(server->baseUrl() + path(file));
    }

    int requests() const { return int(server->calls().size()); }
    int requestsFor(const char *file) const
    {
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == path(file) ? 1 : 0;
        return count;
    }
    // The status of the last answer for the file, 0 when never asked.
    int status(const char *file) const
    {
        int last = 0;
        for (const auto &call : server->calls()) {
            if (call.path == path(file))
                last = call.status;
        }
        return last;
    }

    // Rule headers for one file; an empty value leaves the header out.
    void setRule(const char *file, nlohmann::ordered_json rule)
    {
        rule["path"] = path(file);
        server->setRule(tools::StandInRule::fromJson(rule));
    }

    std::unique_ptr<tools::StandInServer> server;

private:
    std::string folder_;
};

} // namespace movra::test
