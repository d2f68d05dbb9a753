// Transform.hpp -- placement of a game object and its place in the hierarchy.
//
// Stores the local position, rotation and scale; world values are derived through the parent
// chain. Children are kept in sibling order. The world matrix and its inverse are kept once
// worked out, until this transform or one above it moves: ray casts and the renderer ask for
// them many times a frame, and most objects stand still.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/SmallVector.hpp"

namespace engine {

class Transform : public Component {
public:
    Transform() { SkipUpdatePass(); }
    ~Transform() override;

    // Local placement.
    const Vec3& localPosition() const { return _localPosition; }
    const Quat& localRotation() const { return _localRotation; }
    const Vec3& localScale() const { return _localScale; }
    Vec3 localEulerAngles() const { return QuatToEuler(_localRotation); }
    // Setting the value already held (to the bit) keeps the kept matrices below: UI upkeep and
    // tweens write unchanged values every frame, and each real change costs a walk and a rework.
    void SetLocalPosition(const Vec3& p) { Set(_localPosition, p); }
    void SetLocalRotation(const Quat& q) { Set(_localRotation, q); }
    void SetLocalScale(const Vec3& s) { Set(_localScale, s); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(EulerToQuat(e)); }

    // World placement.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    // Product of the scales up the chain; exact only without rotated, non-uniform parents.
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }

    Mat4 LocalMatrix() const;
    const Mat4& localToWorldMatrix() const;
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // Hierarchy. With worldPositionStays the world position, rotation and scale are kept;
    // without it the local values are kept. A null parent moves the object to the scene root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* parent() const { return _parent; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int i) const { return _children.at(static_cast<std::size_t>(i)); }
    // The first few children are kept in place; more go to the heap (reserve room for a parent
    // known to gather many, so that play does not allocate).
    using Children = SmallVector<Transform*, 4>;
    const Children& children() const { return _children; }
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();

    // Counts the changes to this transform's own placement (local values, parent, a rect's
    // anchors, pivot and size): whoever placed it can tell later whether anyone has since.
    std::uint64_t edits() const { return _edits; }

protected:
    void Edited() { ++_edits; }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // The kept matrices of this transform and everything under it are out of date. A transform
    // whose matrix is not kept has none kept under it either, so the walk stops there.
    void Moved() {
        if (_worldKept) ForgetWorld();
    }
    template <class V>
    void Set(V& field, const V& value) {
        if (SameBits(field, value)) return;
        field = value;
        Edited();
        Moved();
    }
    void ForgetWorld();

    Vec3 _localPosition{0.0f};
    Quat _localRotation = kIdentityQuat;
    Vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    Children _children;
    mutable Mat4 _localToWorld{1.0f};
    mutable Mat4 _worldToLocal{1.0f};
    mutable bool _worldKept = false;    // _localToWorld is up to date
    mutable bool _inverseKept = false;  // _worldToLocal too (never without the former)
    std::uint64_t _edits = 0;
};

}  // namespace engine
