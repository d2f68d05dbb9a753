// CanvasGroup.cpp -- alpha and pointer switches gathered up the hierarchy.
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
// Calls f(group) for every enabled group on `element` and its ancestors, nearest first.
template <class F>
void ForEachGroupAbove(const Transform& element, F f) {
    for (const Transform* t = &element; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* g = ComponentAs<CanvasGroup>(c); g && g->enabled()) f(*g);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform& element) {
    float a = 1.0f;
    ForEachGroupAbove(element, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::ReceivesPointer(const Transform& element) {
    bool receives = true;
    ForEachGroupAbove(element, [&](const CanvasGroup& g) { receives = receives && g.blocksRaycasts && g.interactable; });
    return receives;
}

}  // namespace engine
