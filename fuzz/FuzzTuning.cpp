// FuzzTuning.cpp -- libFuzzer target: any bytes as a remote tuning file and as a --remote
// override; either is read or refused with a message, never more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/services/RemoteConfig.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::RemoteConfig remote;
    std::string error;
    if (!remote.LoadText(text, "fuzz.json", error) && error.empty()) __builtin_trap();  // refused without a reason
    error.clear();
    if (!remote.ApplyOverride(text, error) && error.empty()) __builtin_trap();
    remote.UnknownKeys({"stack_count_for_merge"});
    return 0;
}
