// UISystem.hpp -- screen-space UI: the live canvases, pointer delivery and the draw walk.
//
// Each frame, after input is polled, DispatchPointer refits the canvases to the screen, runs
// the enabled layout groups and then delivers the pointer:
//   - down: the top-most hit area under the pointer is found (canvases by sorting order,
//     inside one the later sibling and the deeper child on top; hit areas are active, enabled
//     images with raycastTarget whose canvas groups let the pointer through). The press goes
//     to the nearest object, from that image up through its parents, holding an active,
//     enabled IPointerDownHandler or IPointerClickHandler; every such down handler on it is
//     told.
//   - up: the object that took the press is told, wherever the pointer now is; when the
//     pointer is released over that same object, its click handlers are told too.
// UI delivery consumes nothing: the game still reads the same pointer from Input, and
// physics ray casts are not blocked by UI.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UIDrawItem.hpp"

namespace engine {

class Canvas;
class Component;
class HorizontalLayoutGroup;
class GameObject;
class Input;
class Transform;

class UISystem {
public:
    UISystem() {
        _handlers.reserve(8);
        _layouts.reserve(16);
    }

    void DispatchPointer(const Input& input);

    // Fits every canvas to the screen and lays out enabled layout groups. Call before drawing
    // if anything may have changed since the frame began.
    void Refresh();

    // The object of the top-most hit area under a screen point, or null.
    GameObject* Raycast(Vec2 screenPoint) const;

    // Appends every visible graphic of the active canvases, in draw order (back to front).
    // Graphics that would draw nothing are left out: disabled or inactive ones, ones whose
    // group alpha is 0, ones squashed to no area.
    void CollectDrawList(std::vector<UIDrawItem>& out) const;

    // Every awoken, undestroyed canvas (active or not), back to front.
    const std::vector<Canvas*>& canvases() const;
    // The object holding the current press, or null.
    GameObject* pressed() const { return _pressed.get(); }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(HorizontalLayoutGroup& layout);
    void Unregister(HorizontalLayoutGroup& layout);

private:
    void SortCanvases() const;
    void PointerDown(Vec2 position);
    void PointerUp(Vec2 position);
    template <class Handler>
    void Send(GameObject& target, void (Handler::*call)(const PointerEventData&));
    bool UnderActiveCanvas(const Transform& t) const;
    void CollectSubtree(const Canvas& canvas, const Transform& t, float alpha, std::vector<UIDrawItem>& out) const;
    void RaycastSubtree(const Transform& t, Vec2 p, GameObject*& top) const;

    mutable std::vector<Canvas*> _canvases;
    std::vector<HorizontalLayoutGroup*> _layouts;  // parents before their children
    unsigned _nextSerial = 1;
    Ref<GameObject> _pressed;
    PointerEventData _event;
    std::vector<Ref<Component>> _handlers;  // scratch, reused so delivery does not allocate
};

}  // namespace engine
