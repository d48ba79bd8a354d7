// The local API stand-in: serves the sample data on 127.0.0.1 and prints
// the port it listens on as the first line of its output.
//
//   movra_api_stand_in [--port N] [--data DIR] [--audio DIR] [--image DIR] [--video DIR] [--pdf DIR] [--rule JSON]...
//
// --rule takes the JSON of one rule, e.g. '{"path":"*","encrypt":true,"zip":0}'
// to send every payload encrypted and gzipped. Stops on SIGINT or SIGTERM.
// --help prints the usage and the test accounts.

#include "tools/api_stand_in/stand_in_server.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#ifndef MOVRA_STAND_IN_DATA_DIR
#define MOVRA_STAND_IN_DATA_DIR "data"
#endif

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

constexpr const char *kUsage = "usage: movra_api_stand_in [--port N] [--data DIR] [--audio DIR] [--image DIR] [--video DIR] [--pdf DIR] [--rule JSON]...\n";

int usage(const std::string &problem)
{
    std::cerr << "movra_api_stand_in: " << problem << "\n" << kUsage;
    return 2;
}

int help()
{
    std::cout << kUsage
              << "\n"
                 "Test accounts (SMS code 123456 for both; every start begins with them):\n"
                 "  13800000001  林小明 (main account) with the child accounts 林小红 and 林小刚\n"
                 "  13800000002  陈小雨, a single account\n"
                 "Other numbers get no code. DELETE /__stand_in/accounts restores the accounts.\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    movra::tools::StandInOptions options;
    options.dataDir = MOVRA_STAND_IN_DATA_DIR;
    options.audioDir = MOVRA_STAND_IN_AUDIO_DIR;
    options.imageDir = MOVRA_STAND_IN_IMAGE_DIR;
    options.videoDir = MOVRA_STAND_IN_VIDEO_DIR;
    options.pdfDir = MOVRA_STAND_IN_PDF_DIR;
    options.appStaticDir = MOVRA_STAND_IN_APP_STATIC_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return help();
        if (i + 1 >= argc)
            return usage("missing value after " + arg);
        const std::string value = argv[++i];
        try {
            if (arg == "--port") {
                options.port = std::stoi(value);
                if (options.port < 0 || options.port > 65535)
                    return usage("bad port " + value);
            } else if (arg == "--data") {
                options.dataDir = value;
            } else if (arg == "--audio") {
                options.audioDir = value;
            } else if (arg == "--image") {
                options.imageDir = value;
            } else if (arg == "--video") {
                options.videoDir = value;
            } else if (arg == "--pdf") {
                options.pdfDir = value;
            } else if (arg == "--rule") {
                options.rules.push_back(
                    movra::tools::StandInRule::fromJson(nlohmann::ordered_json::parse(value)));
            } else {
                return usage("unknown option " + arg);
            }
        } catch (const std::exception &error) {
            return usage(arg + ": " + error.what());
        }
    }

    movra::tools::StandInServer server(options);
    try {
        server.start();
    } catch (const std::exception &error) {
        std::cerr << "movra_api_stand_in: " << error.what() << "\n";
        return 1;
    }
    std::cout << server.port() << std::endl;
    std::cerr << "movra_api_stand_in: serving " << server.paths().size() << " paths on " << server.baseUrl()
              << "\n";

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}
