// ScratchFolder.hpp -- an empty folder of a test's own in the system's temporary folder, named
// for the test and the process, and removed with all it holds when the test is done with it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("milliner-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ScratchFolder() {
        std::error_code ignored;  // a destructor must not throw; a leftover folder is harmless
        std::filesystem::remove_all(dir, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path dir;
};

}  // namespace testsupport
