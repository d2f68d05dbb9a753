// Mesh.cpp -- meshes made on first need.
#include "engine/render/Mesh.hpp"

#include <mutex>

namespace engine {

// Defers building a mesh until it is drawn: Later stores the function, and Made runs it under
// call_once and keeps the result. Copies of such a mesh share one Maker, and so its geometry.
struct Mesh::Maker {
    std::once_flag once;
    std::function<std::shared_ptr<const Mesh>()> make;
    std::shared_ptr<const Mesh> made;
};

std::shared_ptr<const Mesh> Mesh::Later(std::string name, std::function<std::shared_ptr<const Mesh>()> make) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->_maker = std::make_shared<Maker>();
    mesh->_maker->make = std::move(make);
    return mesh;
}

const Mesh& Mesh::Made() const {
    if (!_maker) return *this;
    std::call_once(_maker->once, [this] {
        _maker->made = _maker->make ? _maker->make() : nullptr;
        _maker->make = nullptr;
        if (!_maker->made) _maker->made = std::make_shared<const Mesh>();  // nothing made: nothing drawn
    });
    // Recursing handles a maker that itself returns a mesh made later.
    return _maker->made->Made();
}

}  // namespace engine
