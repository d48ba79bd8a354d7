#pragma once

// The in-process stand-in serving the generated sample audio from
// /static/audio/, and what it was asked.

#include "tools/api_stand_in/stand_in_server.h"

#include <QString>

#include <memory>

namespace movra::vanto_audio::test {

class StandInAudio
{
public:
    StandInAudio()
    {
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.audioDir = MOVRA_AUDIO_FIXTURES_DIR;
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();
    }
    ~StandInAudio() { server->stop(); }

    QString url(const char *file) const
    {
        return QString::fromStdString(server->baseUrl()) + QStringLiteral("static/audio/") + QString::fromLatin1(file);
    }
    static std::string path(const char *file) { return std::string("static/audio/") + file; }

    int requestsFor(const char *file) const
    {
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == path(file) ? 1 : 0;
        return count;
    }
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
};

} // namespace movra::vanto_audio::test
