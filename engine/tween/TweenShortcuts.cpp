/*
 * Builds tweens on transforms, alpha targets and colour targets from a getter, a setter and an end
 * value. The public functions pick a property and pass it to Vector, Axis, Euler or Turn, which
 * wrap it in lambdas for Make; fades and colours call Make directly. Make turns away a null
 * target, gives the core its key and life link and hands it to TweenManager::Add. The lambdas hold
 * raw pointers to the target, so they depend on that link to end the tween once the target's
 * object is gone.
 */
#include "engine/tween/TweenShortcuts.h"

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace oto {
namespace {

// `key` is the address by which kills find the tween, and `life` the object whose destruction ends
// it. `mix` blends start and end. `prepare`, when given, may change the end once the start is
// known, as ShortestTurn does.
template <class T>
Tween Make(const char* what, const void* key, Object* life, typename detail::Tweener<T>::Getter getter,
           typename detail::Tweener<T>::Setter setter, const T& end, float duration,
           typename detail::Tweener<T>::Mix mix = &detail::LerpValue<T>,
           typename detail::Tweener<T>::Prepare prepare = nullptr) {
    // The lambdas passed in have captured the null target but not used it, which is why the check
    // can wait until here.
    if (key == nullptr) {
        Debug::LogWarning(std::string(what) + ": no target");
        return {};
    }
    auto core = std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), end, duration, mix,
                                                     prepare);
    core->key = key;
    if (life != nullptr) core->links.emplace_back(life);
    return TweenManager::Add(core);
}

// One coordinate of a vector property, the others kept as they are at each step.
template <class Get, class Set>
Tween Axis(const char* what, Transform* t, int axis, float end, float duration, Get get, Set set) {
    return Make<float>(
        what, t, detail::TargetObject(t), [t, axis, get] { return (t->*get)()[axis]; },
        [t, axis, get, set](const float& v) {
            // Reading the vector afresh lets tweens on different axes share one transform. If
            // another tween has moved it to (1, 5, 0), a new x of 3 writes (3, 5, 0) and keeps
            // that y.
            Vector3 p = (t->*get)();
            p[axis] = v;
            (t->*set)(p);
        },
        end, duration);
}

using VectorGetter = Vector3 (Transform::*)() const;
using VectorRefGetter = const Vector3& (Transform::*)() const;
using VectorSetter = void (Transform::*)(const Vector3&);

// Tweens all three coordinates together. The getter's type is a template parameter because
// position returns a value and the local properties return references; the lambda makes a copy
// from either.
template <class Get>
Tween Vector(const char* what, Transform* t, const Vector3& end, float duration, Get get, VectorSetter set) {
    return Make<Vector3>(
        what, t, detail::TargetObject(t), [t, get] { return Vector3((t->*get)()); },
        [t, set](const Vector3& v) { (t->*set)(v); }, end, duration);
}

// Moves each end angle to the equivalent one nearest the start. From 350 to 10 the signed
// difference is 20, so the end becomes 370 and the axis turns 20 degrees forward instead of 340
// back. A relative end is an amount to add, not an angle to reach, so it stays as given.
void ShortestTurn(const Vector3& start, Vector3& end, bool relative) {
    if (relative) return;
    for (int i = 0; i < 3; ++i) end[i] = start[i] + math::DeltaAngle(start[i], end[i]);
}

// Unclamped, so that an ease that overshoots carries the turn past its end: on a turn from 0 to 90
// degrees, a `t` of 1.1 gives 99.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return math::SlerpUnclamped(a, b, t);
}

// Only RotateMode::Fast installs ShortestTurn; otherwise the end angles are used untouched. The
// getter and the setter must agree on `local`, or the start would be read in one space and written
// in the other, and a transform with a rotated parent would jump.
Tween Euler(const char* what, Transform* t, const Vector3& end, float duration, RotateMode mode, bool local) {
    return Make<Vector3>(
        what, t, detail::TargetObject(t),
        [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
        [t, local](const Vector3& v) {
            if (local) {
                t->SetLocalEulerAngles(v);
            } else {
                t->SetEulerAngles(v);
            }
        },
        end, duration, &detail::LerpValue<Vector3>, mode == RotateMode::Fast ? &ShortestTurn : nullptr);
}

// Takes no rotation mode, as a quaternion holds an orientation and not a number of turns. Spins of
// more than half a turn need the Euler tweens.
Tween Turn(const char* what, Transform* t, const Quaternion& end, float duration, bool local) {
    return Make<Quaternion>(
        what, t, detail::TargetObject(t), [t, local] { return local ? t->localRotation() : t->rotation(); },
        [t, local](const Quaternion& q) {
            if (local) {
                t->SetLocalRotation(q);
            } else {
                t->SetRotation(q);
            }
        },
        end, duration, &Slerp);
}

// The declared type states how each getter returns, and with it which instance of Vector or Axis
// is used.
constexpr VectorGetter kPosition = &Transform::position;
constexpr VectorRefGetter kLocalPosition = &Transform::localPosition;
constexpr VectorRefGetter kLocalScale = &Transform::localScale;

}  // namespace

Tween DOMove(Transform* target, const Vector3& end, float duration) {
    return Vector("DOMove", target, end, duration, kPosition, &Transform::SetPosition);
}
// The number given to Axis is the index into the vector: 0 for x, 1 for y, 2 for z.
Tween DOMoveX(Transform* target, float end, float duration) {
    return Axis("DOMoveX", target, 0, end, duration, kPosition, &Transform::SetPosition);
}
Tween DOMoveY(Transform* target, float end, float duration) {
    return Axis("DOMoveY", target, 1, end, duration, kPosition, &Transform::SetPosition);
}
Tween DOMoveZ(Transform* target, float end, float duration) {
    return Axis("DOMoveZ", target, 2, end, duration, kPosition, &Transform::SetPosition);
}
Tween DOLocalMove(Transform* target, const Vector3& end, float duration) {
    return Vector("DOLocalMove", target, end, duration, kLocalPosition, &Transform::SetLocalPosition);
}
Tween DOLocalMoveX(Transform* target, float end, float duration) {
    return Axis("DOLocalMoveX", target, 0, end, duration, kLocalPosition, &Transform::SetLocalPosition);
}
Tween DOLocalMoveY(Transform* target, float end, float duration) {
    return Axis("DOLocalMoveY", target, 1, end, duration, kLocalPosition, &Transform::SetLocalPosition);
}
Tween DOLocalMoveZ(Transform* target, float end, float duration) {
    return Axis("DOLocalMoveZ", target, 2, end, duration, kLocalPosition, &Transform::SetLocalPosition);
}

Tween DORotate(Transform* target, const Vector3& endEuler, float duration, RotateMode mode) {
    return Euler("DORotate", target, endEuler, duration, mode, false);
}
Tween DOLocalRotate(Transform* target, const Vector3& endEuler, float duration, RotateMode mode) {
    return Euler("DOLocalRotate", target, endEuler, duration, mode, true);
}
Tween DORotateQuaternion(Transform* target, const Quaternion& end, float duration) {
    return Turn("DORotateQuaternion", target, end, duration, false);
}
Tween DOLocalRotateQuaternion(Transform* target, const Quaternion& end, float duration) {
    return Turn("DOLocalRotateQuaternion", target, end, duration, true);
}

Tween DOScale(Transform* target, const Vector3& end, float duration) {
    return Vector("DOScale", target, end, duration, kLocalScale, &Transform::SetLocalScale);
}
Tween DOScale(Transform* target, float end, float duration) {
    return Vector("DOScale", target, Vector3(end), duration, kLocalScale, &Transform::SetLocalScale);
}
Tween DOScaleX(Transform* target, float end, float duration) {
    return Axis("DOScaleX", target, 0, end, duration, kLocalScale, &Transform::SetLocalScale);
}
Tween DOScaleY(Transform* target, float end, float duration) {
    return Axis("DOScaleY", target, 1, end, duration, kLocalScale, &Transform::SetLocalScale);
}
Tween DOScaleZ(Transform* target, float end, float duration) {
    return Axis("DOScaleZ", target, 2, end, duration, kLocalScale, &Transform::SetLocalScale);
}

// The key has to come from TargetKey, the function that TweenManager::Kill applies to its own
// argument. A key formed in another way could leave the fade out of DOKill's reach.
Tween DOFade(AlphaTarget* target, float endAlpha, float duration) {
    return Make<float>(
        "DOFade", detail::TargetKey(target), detail::TargetObject(target),
        [target] { return target->GetAlpha(); }, [target](const float& a) { target->SetAlpha(a); }, endAlpha,
        duration);
}

// Writes the whole colour at each step without reading it back, unlike Axis. Two colour tweens
// running on one target therefore overwrite each other, and the one stepped later in the frame
// shows.
Tween DOColor(ColorTarget* target, const Color& end, float duration) {
    return Make<Color>(
        "DOColor", detail::TargetKey(target), detail::TargetObject(target),
        [target] { return target->GetColor(); }, [target](const Color& c) { target->SetColor(c); }, end,
        duration);
}

}  // namespace oto
