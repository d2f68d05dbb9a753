// Transform.cpp -- world placement through the parent chain, and re-parenting.
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"

namespace engine {

Transform::~Transform() = default;

// Applied to a point, this scales first, then rotates, then translates.
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

// Worked out on demand: a stale matrix asks its parent, which refreshes itself the same way up the
// chain. The reference is to the kept member, so its contents change with a later recalculation.
const Mat4& Transform::localToWorldMatrix() const {
    if (!_worldKept) {
        _localToWorld = _parent ? _parent->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _worldKept = true;
    }
    return _localToWorld;
}

const Mat4& Transform::worldToLocalMatrix() const {
    // Has its own flag, so that the costly inversion is done only when someone asks for it.
    if (!_inverseKept) {
        _worldToLocal = glm::inverse(localToWorldMatrix());
        _inverseKept = true;
    }
    return _worldToLocal;
}

void Transform::ForgetWorld() {
    _worldKept = false;
    _inverseKept = false;
    // Children's world matrices are built from this one, so they must be told as well.
    for (Transform* child : _children) child->Moved();
}

Vec3 Transform::position() const {
    return _parent ? Vec3(_parent->localToWorldMatrix() * Vec4(_localPosition, 1.0f)) : _localPosition;
}

Quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

// A plain product per axis that ignores rotation, so the skew from a rotated child under an
// unevenly scaled parent does not show in it.
Vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const Vec3& world) {
    // Undoes position(): under an unrotated parent at x = 10 with scale 2, world x = 14 becomes
    // local x = 2.
    SetLocalPosition(_parent ? Vec3(_parent->worldToLocalMatrix() * Vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * world : world);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

namespace {
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    assert(!(newParent && newParent->IsChildOf(*this)) && "SetParent: a transform cannot become its own descendant");
    // IsChildOf counts the transform itself, so self-parenting is refused too. A cycle would make
    // the walks up the parent chain endless, hence the return where asserts are compiled out.
    if (newParent && newParent->IsChildOf(*this)) return;

    // Only a move that keeps the world placement needs it (a prefab's parts are placed locally).
    const Vec3 worldPos = worldPositionStays ? position() : Vec3(0.0f);
    const Quat worldRot = worldPositionStays ? rotation() : kIdentityQuat;
    const Vec3 worldScale = worldPositionStays ? lossyScale() : Vec3(1.0f);

    // Must come after the world placement is read and before _parent is overwritten, as it uses
    // the old parent's child list.
    DetachFromParent();
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    Edited();
    Moved();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = _parent ? _parent->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3; an axis where the parent's
        // scale is 0 gets 0 instead of a division by zero.
        SetLocalScale({SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
    }
    // Comes after the link and placement are set. DetachFromParent on its own does not make this
    // call.
    gameObject().RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    Edited();
    Moved();
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts the siblings without this one, already erased: moving a to 2 in a b c gives
    // b c a. A negative or too large index means last.
    const auto at = (index < 0 || index > static_cast<int>(s.size())) ? s.end() : s.begin() + index;
    s.insert(at, this);
}

// True for the transform itself as well as for those below `ancestor`.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

}  // namespace engine
