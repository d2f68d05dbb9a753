// Physics.hpp -- box colliders on named layers and ray casts against them.
#pragma once

namespace engine {

class Physics {};

}  // namespace engine
