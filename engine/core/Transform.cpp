/*
 * Keeps an object's position, rotation and scale relative to its parent and derives world values
 * from them. Setters write the local values and call MarkDirty, which flags the whole subtree; the
 * world matrix is rebuilt only when next read. World setters convert into the parent's space and
 * end in the local setters. SetParent relinks the tree, rebuilds the local values if asked, and
 * only then tells the GameObject, because that may run component callbacks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace oto {

// Children are left with a null parent, so none follows a dangling pointer. The extra
// HierarchyChanged is needed because DetachFromParent returns early for a root.
Transform::~Transform() {
    DetachFromParent();
    for (Transform* child : m_Children) child->m_Parent = nullptr;
    GameObject::HierarchyChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_LocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    m_LocalRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    m_LocalScale = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (m_Dirty) {
        const Matrix4 local = math::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        // With an unrotated parent at (10, 0, 0) scaled by 2, a child at local (1, 0, 0) ends up
        // at 10 + 2 * 1 = 12 on x.
        m_LocalToWorld = m_Parent != nullptr ? m_Parent->localToWorldMatrix() * local : local;
        m_Dirty = false;
    }
    return m_LocalToWorld;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

// Multiplied from the local rotations, not taken out of the matrix, so scale cannot distort it.
Quaternion Transform::rotation() const {
    Quaternion q = m_LocalRotation;
    for (const Transform* p = m_Parent; p != nullptr; p = p->m_Parent) q = p->m_LocalRotation * q;
    return q;
}

// A per-axis product that ignores rotation, so it is only approximate for a rotated object under
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_LocalScale;
    for (const Transform* p = m_Parent; p != nullptr; p = p->m_Parent) s *= p->m_LocalScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_Parent != nullptr ? m_Parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(m_Parent != nullptr ? glm::inverse(m_Parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// As in the common engine: the new rotation depends only on the axis written, so an object
// that follows a surface normal every frame does not drift about that normal.
void Transform::SetForward(const Vector3& v) { SetRotation(math::LookRotation(v, {0, 1, 0})); }
void Transform::SetUp(const Vector3& v) { SetRotation(math::FromToRotation({0, 1, 0}, v)); }
void Transform::SetRight(const Vector3& v) { SetRotation(math::FromToRotation({1, 0, 0}, v)); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return math::MultiplyPoint(localToWorldMatrix(), p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return math::MultiplyPoint(worldToLocalMatrix(), p);
}
// Uses rotation alone, so the length is kept; TransformVector goes through the matrix and picks up
// scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const {
    return math::MultiplyVector(localToWorldMatrix(), v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // Self turns the delta by the object's rotation but does not scale it: 1 unit stays 1 world
    // unit even on an object scaled by 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion r = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_LocalRotation * r);
    } else {
        const Quaternion world = rotation();
        SetRotation(r * world);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_Parent != nullptr) t = t->m_Parent;
    return t;
}

void Transform::DetachFromParent() {
    if (m_Parent == nullptr) return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
    GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // Everything that depends on the old parent has to be read before the detach.
    const bool wasActive = m_GameObject->activeInHierarchy();
    const int oldScene = m_GameObject->sceneIndex();
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    m_Parent = parent;
    GameObject::HierarchyChanged();
    if (parent != nullptr) parent->m_Children.push_back(this);
    if (worldPositionStays) {
        m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(worldPos) : worldPos;
        m_LocalRotation = parent != nullptr ? glm::inverse(parent->rotation()) * worldRot : worldRot;
        const Vector3 ps = parent != nullptr ? parent->lossyScale() : Vector3(1);
        // World scale 6 under a parent of 2 gives local 3; on an axis where the parent is 0 the
        // world value is kept, to avoid dividing by zero.
        m_LocalScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    MarkDirty();
    m_GameObject->OnHierarchyChanged(wasActive, oldScene);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (m_Parent == nullptr) return m_GameObject->RootSiblingIndex();
    const auto& s = m_Parent->m_Children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (m_Parent == nullptr) {
        m_GameObject->SetRootSiblingIndex(index);
        return;
    }
    auto& s = m_Parent->m_Children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: of 3 children 2 remain, so index 5 becomes 2, the end.
    // SetAsLastSibling relies on this for children with its huge index.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Matches one path part at a time and takes the first child that fits, without backtracking: for
// "a/b" with two children named a, only the first is searched for b. An empty path returns this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->m_GameObject->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// True for the transform itself too, which SetParent's cycle check can rely on.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->m_Parent) {
        if (t == other) return true;
    }
    return false;
}

void Transform::MarkDirty() {
    m_Dirty = true;
    for (Transform* child : m_Children) child->MarkDirty();
}

}  // namespace oto
