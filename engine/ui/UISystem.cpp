// UISystem.cpp -- canvas upkeep, hit testing, pointer delivery and the draw walk.
#include "engine/ui/UISystem.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/IPointerClickHandler.hpp"
#include "engine/ui/IPointerDownHandler.hpp"
#include "engine/ui/IPointerUpHandler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

template <class T>
T* FirstEnabled(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (auto* t = ComponentAs<T>(c); t && c->enabled()) return t;
    return nullptr;
}

// Nearest object from `hit` up that holds an active, enabled component of one of the kinds.
template <class A, class B = A>
GameObject* NearestHandler(GameObject* hit) {
    // Starting at the hit object and climbing lets a press on a picture inside a button reach the
    // button. A disabled handler is passed over and the search goes on upwards.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if ((ComponentAs<A>(c) || ComponentAs<B>(c)) && c->isActiveAndEnabled())
                return &t->gameObject();
    return nullptr;
}

// Whether the canvas groups on one object let the pointer reach it and what lies under it.
bool LetsPointerThrough(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (auto* g = ComponentAs<CanvasGroup>(c); g && g->enabled() && (!g->blocksRaycasts || !g->interactable))
            return false;
    return true;
}

bool HasArea(const std::array<Vec3, 4>& c) {
    // Twice the signed area of the quad (it is a parallelogram): zero when squashed.
    const Vec2 u = Vec2(c[3]) - Vec2(c[0]);
    const Vec2 v = Vec2(c[1]) - Vec2(c[0]);
    return std::abs(u.x * v.y - u.y * v.x) > 1e-6f;
}

}  // namespace

void UISystem::Register(Canvas& canvas) {
    // A repeated call must not add a second entry, nor give the canvas a new serial, which would
    // move it among canvases of equal sorting order.
    if (canvas._system == this) return;
    canvas._system = this;
    canvas._serial = _nextSerial++;
    _canvases.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), &canvas), _canvases.end());
    canvas._system = nullptr;
}

namespace {
// Counts the ancestors, so a root has depth 0 and a child is always deeper than its parent;
// Refresh orders the rows by this.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}
}  // namespace

void UISystem::Register(HorizontalLayoutGroup& layout) {
    if (layout._system == this) return;
    layout._system = this;
    _layouts.push_back(&layout);
}

void UISystem::Unregister(HorizontalLayoutGroup& layout) {
    _layouts.erase(std::remove(_layouts.begin(), _layouts.end(), &layout), _layouts.end());
    layout._system = nullptr;
}

// Lowest order first, which is drawing order; Raycast walks the same list backwards. std::sort
// does not keep equal elements in place, so the serial is needed to make the order definite.
void UISystem::SortCanvases() const {
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->_serial < b->_serial;
    });
}

const std::vector<Canvas*>& UISystem::canvases() const {
    SortCanvases();
    return _canvases;
}

void UISystem::Refresh() {
    // Canvases go before rows, because ApplyLayout reads rectangles that may depend on the size of
    // the canvas.
    for (Canvas* c : _canvases)
        if (c->gameObject().activeInHierarchy()) c->Refresh();
    // Parents first: a nested row is placed after its own row has sized the space. Rows are
    // few: an insertion sort by depth keeps them in order without allocating.
    for (std::size_t i = 1; i < _layouts.size(); ++i)
        for (std::size_t j = i; j > 0 && Depth(_layouts[j - 1]->transform()) > Depth(_layouts[j]->transform()); --j)
            std::swap(_layouts[j - 1], _layouts[j]);
    for (std::size_t i = 0; i < _layouts.size(); ++i) {
        HorizontalLayoutGroup& layout = *_layouts[i];
        // Of several enabled rows on one object just the first is applied; otherwise they would
        // each place the same children.
        if (layout.enabled() && layout.gameObject().activeInHierarchy() && FirstEnabled<HorizontalLayoutGroup>(layout.gameObject()) == &layout &&
            UnderActiveCanvas(layout.transform()))
            layout.ApplyLayout();
    }
}

// The search includes the object itself, and a canvas counts only while it is registered with this
// system.
bool UISystem::UnderActiveCanvas(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent())
        if (const Canvas* canvas = p->GetComponent<Canvas>(); canvas && canvas->_system == this) return true;
    return false;
}

void UISystem::DispatchPointer(const Input& input) {
    // Hit tests below must see this frame's rectangles. Down is handled before up, so a tap that
    // begins and ends within one frame still finds its pressed object.
    Refresh();
    if (input.GetPointerDown()) PointerDown(input.pointerPosition());
    if (input.GetPointerUp()) PointerUp(input.pointerPosition());
}

GameObject* UISystem::Raycast(Vec2 p) const {
    SortCanvases();
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        if (!canvas.gameObject().activeInHierarchy()) continue;
        GameObject* top = nullptr;
        RaycastSubtree(canvas.transform(), p, top);
        // A canvas without a hit lets the point fall through to the one beneath it.
        if (top) return top;
    }
    return nullptr;
}

// Walks in the order CollectSubtree draws, parent before children and siblings in order,
// overwriting `top` at each hit. Children are tested even when the point misses their parent,
// since they may reach outside its rectangle. A group that refuses the pointer ends the walk for
// its whole subtree.
void UISystem::RaycastSubtree(const Transform& t, Vec2 p, GameObject*& top) const {
    const GameObject& obj = t.gameObject();
    if (!LetsPointerThrough(obj)) return;
    if (const Image* image = FirstEnabled<Image>(obj); image && image->raycastTarget)
        if (auto* rt = ComponentAs<RectTransform>(&t); rt && rt->ContainsScreenPoint(p))
            top = &image->gameObject();  // later in draw order wins
    // Checking the child's own switch is enough: the walk starts at a canvas active in the
    // hierarchy and enters active children alone.
    for (const Transform* child : t.children())
        if (child->gameObject().activeSelf()) RaycastSubtree(*child, p, top);
}

void UISystem::PointerDown(Vec2 position) {
    _pressed.Reset();
    // Either kind of handler makes an object the press target, so one that listens just for clicks
    // is remembered for PointerUp too.
    GameObject* target = NearestHandler<IPointerDownHandler, IPointerClickHandler>(Raycast(position));
    if (!target) return;
    // Stored before the handlers run, so the press is already on record whatever they do.
    _pressed.Reset(target);
    _event.position = position;
    _event.pressPosition = position;
    Send(*target, &IPointerDownHandler::OnPointerDown);
}

void UISystem::PointerUp(Vec2 position) {
    // Taken and cleared at once, so each press is answered by at most one release.
    GameObject* pressed = _pressed.get();
    _pressed.Reset();
    if (!pressed) return;
    // Where the release lands is judged before any handler moves things around.
    const bool overPressed = NearestHandler<IPointerClickHandler>(Raycast(position)) == pressed;
    // pressPosition is left as PointerDown set it, so the up and click handlers see both ends of
    // the gesture.
    _event.position = position;
    Ref<GameObject> keep(pressed);
    Send(*pressed, &IPointerUpHandler::OnPointerUp);
    // OnPointerUp may have destroyed the object, so `pressed` must not be used again until the
    // reference confirms it is alive.
    if (overPressed && keep.alive()) Send(*pressed, &IPointerClickHandler::OnPointerClick);
}

template <class Handler>
void UISystem::Send(GameObject& target, void (Handler::*call)(const PointerEventData&)) {
    // Gathered first: a handler may add, remove or destroy components as it runs.
    _handlers.clear();
    for (const auto& c : target.components())
        if (ComponentAs<Handler>(c)) _handlers.emplace_back(c);
    for (const Ref<Component>& ref : _handlers) {
        Component* c = ref.get();
        // Checked just before each call, because an earlier handler may have destroyed or disabled
        // this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        // A failing handler must not take the frame down, as in the update pass.
        try {
            (ComponentAs<Handler>(c)->*call)(_event);
        } catch (const std::exception& e) {
            c->engine().log.Console("Pointer event of " + c->gameObject().name() + " failed: " + e.what());
        } catch (...) {
            c->engine().log.Console("Pointer event of " + c->gameObject().name() + " failed");
        }
    }
    _handlers.clear();
}

void UISystem::CollectDrawList(std::vector<UIDrawItem>& out) const {
    SortCanvases();
    for (const Canvas* canvas : _canvases)
        if (canvas->gameObject().activeInHierarchy()) CollectSubtree(*canvas, canvas->transform(), 1.0f, out);
}

// `alpha` is passed by value, so a group affects its own subtree and not its siblings: groups of
// 0.5 and 0.5 nested give 0.25 below the inner one.
void UISystem::CollectSubtree(const Canvas& canvas, const Transform& t, float alpha, std::vector<UIDrawItem>& out) const {
    const GameObject& obj = t.gameObject();
    for (const auto& c : obj.components())
        if (auto* g = ComponentAs<CanvasGroup>(c); g && g->enabled()) alpha *= g->alpha();
    // Nothing below can raise a product that has reached zero, so the whole subtree is skipped.
    if (alpha <= 0.0f) return;

    if (auto* rt = ComponentAs<RectTransform>(&t)) {
        const std::array<Vec3, 4> corners = rt->WorldCorners();
        // The height test keeps the division for pixelsPerUnit from being by zero. An element that
        // fails here still has its children visited, as they can have a size of their own.
        if (HasArea(corners) && rt->rect().height != 0.0f) {
            for (const auto& c : obj.components()) {
                if (!c->enabled()) continue;
                UIDrawItem item;
                item.image = ComponentAs<Image>(c);
                item.text = item.image ? nullptr : ComponentAs<Text>(c);
                if (!item.image && !item.text) continue;
                item.canvas = &canvas;
                item.rectTransform = rt;
                for (int i = 0; i < 4; ++i) item.corners[static_cast<std::size_t>(i)] = Vec2(corners[static_cast<std::size_t>(i)]);
                item.groupAlpha = alpha;
                item.color = item.image ? item.image->color : item.text->color;
                // Changes the item's copy; the component keeps its own colour, so fading does not
                // build up from frame to frame.
                item.color.a *= alpha;
                item.pixelsPerUnit = glm::length(Vec2(corners[1]) - Vec2(corners[0])) / std::abs(rt->rect().height);
                out.push_back(item);
            }
        }
    }
    for (const Transform* child : t.children())
        if (child->gameObject().activeSelf()) CollectSubtree(canvas, *child, alpha, out);
}

}  // namespace engine
