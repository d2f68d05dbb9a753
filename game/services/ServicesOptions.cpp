// ServicesOptions.cpp -- reading the services' command-line options and building the services.
#include "game/services/ServicesOptions.hpp"

#include "game/services/LocalPublisherServices.hpp"

namespace game {

// Turns command-line arguments into ready services in two steps. Parse only collects the strings
// and touches no file; Create then loads, applies and opens what they name, and stops at the first
// failure.
bool ServicesOptions::Parse(const std::vector<std::string>& args, ServicesOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--remote" && a != "--remote-file" && a != "--analytics-out") continue;
        if (i + 1 >= args.size()) {
            error = a + ": missing value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // dashes. Overrides pile up in order, while a repeated file option keeps its last value.
        const std::string& value = args[++i];
        if (a == "--remote") out.remoteOverrides.push_back(value);
        else if (a == "--remote-file") out.remoteFile = value;
        else out.analyticsFile = value;
    }
    return true;
}

std::unique_ptr<LocalPublisherServices> ServicesOptions::Create(std::string& error) const {
    auto services = std::make_unique<LocalPublisherServices>();
    // The file goes in before the overrides, which is what makes an override win over it.
    if (!remoteFile.empty() && !services->remote().LoadFile(remoteFile, error)) return nullptr;
    for (const std::string& o : remoteOverrides)
        if (!services->remote().ApplyOverride(o, error)) return nullptr;
    std::string why;
    // Opened last because opening replaces the file's contents: a bad tuning file or override
    // leaves an earlier report file untouched.
    if (!analyticsFile.empty() && !services->analytics().OpenFile(analyticsFile, why)) {
        error = analyticsFile + ": not usable as the analytics file: it " + why;
        return nullptr;
    }
    return services;
}

}  // namespace game
