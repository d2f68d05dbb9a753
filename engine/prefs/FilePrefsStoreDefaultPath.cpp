// FilePrefsStoreDefaultPath.cpp -- where the player's prefs file lives by default.
// Apart from the rest of the file store because only the window front end asks: the headless
// command, linked statically, then carries no user-database look-up, which a static program
// cannot make alone.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/prefs/FilePrefsStore.hpp"

namespace engine {

namespace fs = std::filesystem;

fs::path FilePrefsStore::DefaultPath(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "milliner" / "prefs.json";
    if (home && *home) return fs::path(home) / ".local" / "share" / "milliner" / "prefs.json";
    return fs::path("milliner") / "prefs.json";  // no home at all: beside the working folder
}

fs::path FilePrefsStore::DefaultPath() {
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    return DefaultPath(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace engine
