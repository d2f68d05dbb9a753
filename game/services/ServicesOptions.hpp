// ServicesOptions.hpp -- the command-line options of the local publisher services:
//   --remote KEY=VALUE     a tuning integer (repeatable; wins over the tuning file)
//   --remote-file PATH     a JSON object of tuning integers
//   --analytics-out PATH   also write every analytics report to PATH as JSON lines
// Without them the services keep everything in memory and write nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class LocalPublisherServices;

struct ServicesOptions {
    std::vector<std::string> remoteOverrides;  // "KEY=VALUE"
    std::string remoteFile;
    std::string analyticsFile;

    // Picks the options above out of `args`; other arguments are left to other readers.
    // False, with a message, when an option lacks its value.
    static bool Parse(const std::vector<std::string>& args, ServicesOptions& out, std::string& error);
    // Builds the services these options describe; null, with a message, when a file is bad.
    std::unique_ptr<LocalPublisherServices> Create(std::string& error) const;
};

}  // namespace game
