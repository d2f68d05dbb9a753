// Audio.hpp -- clips, sources and the global pause, over a swappable backend.
#pragma once

namespace engine {

class Audio {};

}  // namespace engine
