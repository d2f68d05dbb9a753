// Assets.hpp -- the asset database: data assets loaded once, shared by reference, outliving
// scenes. Keyed by type and name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class Assets {
public:
    template <class T>
    T& Add(const std::string& name, std::unique_ptr<T> asset) {
        T& ref = *asset;
        // insert_or_assign: the holder has no default state for operator[] to make.
        _assets.insert_or_assign({std::type_index(typeid(T)), name}, Holder(asset.release(), [](void* p) { delete static_cast<T*>(p); }));
        return ref;
    }
    template <class T>
    T* Find(const std::string& name) const {
        auto it = _assets.find({std::type_index(typeid(T)), name});
        return it == _assets.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void Clear() { _assets.clear(); }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    std::map<std::pair<std::type_index, std::string>, Holder> _assets;
};

}  // namespace engine
