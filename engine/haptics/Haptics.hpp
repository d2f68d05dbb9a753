// Haptics.hpp -- impact presets and the global switch, over a swappable backend.
#pragma once

namespace engine {

class Haptics {};

}  // namespace engine
