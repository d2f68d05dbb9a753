// WindowHandOff.cpp -- finding the window front end beside the milliner command and exec'ing it.
#include "WindowHandOff.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

std::string WindowExecutablePath(std::string& error) {
    char self[4096];
    // readlink adds no terminating null and cuts a long path without an error, so a completely
    // filled buffer is treated as too long and the string is built from n.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof self)) {
        error = std::string("cannot tell where this executable is (/proc/self/exe: ") + (n < 0 ? std::strerror(errno) : "path too long") + ")";
        return {};
    }
    std::string path(self, static_cast<std::size_t>(n));
    // The slash stays, so "/opt/bin/milliner" becomes "/opt/bin/" and the window executable's name
    // can be appended directly.
    path.erase(path.rfind('/') + 1);  // the kernel's path is absolute: there is always a slash
    return path + MILLINER_WINDOW_EXECUTABLE;
}

int HandToWindow(char** argv) {
    std::string error;
    const std::string window = WindowExecutablePath(error);
    if (window.empty()) {
        std::fprintf(stderr, "milliner: %s; run with --headless to play without a window.\n", error.c_str());
        return 1;
    }
    // On success execv does not return, so everything below is the failure path. argv goes on
    // whole, with argv[0] still naming the command as it was typed.
    execv(window.c_str(), argv);
    // Kept at once, since the printing below may itself change errno.
    const int why = errno;
    if (why == ENOENT)
        std::fprintf(stderr, "milliner: no window front end: %s is missing (a build without the window, or this program was copied without it); "
                     "run with --headless to play without a window.\n",
                     window.c_str());
    else
        std::fprintf(stderr, "milliner: cannot start the window front end %s: %s; run with --headless to play without a window.\n", window.c_str(),
                     std::strerror(why));
    return 1;
}

}  // namespace app
