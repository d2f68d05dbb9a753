// UISystem.hpp -- screen-space UI: canvases and pointer event delivery.
#pragma once

namespace engine {

class Input;

class UISystem {
public:
    void DispatchPointer(const Input& /*input*/) {}
};

}  // namespace engine
