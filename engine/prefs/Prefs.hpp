// Prefs.hpp -- the persistent integer key-value store.
#pragma once

namespace engine {

class Prefs {};

}  // namespace engine
