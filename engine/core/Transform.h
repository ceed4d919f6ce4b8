#pragma once
// Position, rotation and scale of a game object in a left-handed, Y-up space, with its
// parent and ordered children. World values are computed from the parent chain and cached.
#include <string_view>
#include <vector>

#include "engine/math/Math3D.h"

namespace oto {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : m_GameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    [[nodiscard]] GameObject* gameObject() const { return m_GameObject; }

    // Local values (relative to the parent).
    [[nodiscard]] const Vector3& localPosition() const { return m_LocalPosition; }
    [[nodiscard]] const Quaternion& localRotation() const { return m_LocalRotation; }
    [[nodiscard]] const Vector3& localScale() const { return m_LocalScale; }
    [[nodiscard]] Vector3 localEulerAngles() const { return math::EulerAngles(m_LocalRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // World values.
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    [[nodiscard]] Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    [[nodiscard]] Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // Axes in world space. Writing up (or right) sets the rotation to the shortest turn from
    // world +Y (or +X) to the new axis; writing forward looks along it with world up.
    [[nodiscard]] Vector3 forward() const { return math::Forward(rotation()); }
    [[nodiscard]] Vector3 up() const { return math::Up(rotation()); }
    [[nodiscard]] Vector3 right() const { return math::Right(rotation()); }
    void SetForward(const Vector3& v);
    void SetUp(const Vector3& v);
    void SetRight(const Vector3& v);

    [[nodiscard]] const Matrix4& localToWorldMatrix() const;
    [[nodiscard]] Matrix4 worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const;
    [[nodiscard]] Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = {0, 1, 0});

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return m_Parent; }
    [[nodiscard]] Transform* root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(m_Children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return m_Children; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path ("Arm/Hand"), or null.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform* other) const;

private:
    void MarkDirty();
    void DetachFromParent();

    GameObject* m_GameObject;
    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    mutable Matrix4 m_LocalToWorld{1.0f};
    mutable bool m_Dirty = true;
};

}  // namespace oto
