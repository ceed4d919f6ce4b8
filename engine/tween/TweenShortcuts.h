#pragma once
// Tweens on transforms and alpha / colour targets, named as the common tween library names them.
// Each tween's target is the transform (or the alpha target) it was made on: DOKill(transform)
// kills them, and they end quietly once the target's object is destroyed. The start value is
// read when the tween starts (after its delay), not when it is created. A null target logs a
// warning and gives an empty handle.
#include "engine/core/Transform.h"
#include "engine/math/Math3D.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/Tween.h"

namespace oto {

// How Euler turns go. Each axis is interpolated on its own from the angles read at the start
// (in [0, 360)) to the end angles:
enum class RotateMode {
    Fast,           // each axis the short way round (at most 180 degrees); the end angles may be
                    // given in any range (-90 and 270 are the same end)
    FastBeyond360,  // straight from the start angles to the end angles as given: (0, 720, 0)
                    // spins twice
};

Tween DOMove(Transform* target, const Vector3& end, float duration);
Tween DOMoveX(Transform* target, float end, float duration);
Tween DOMoveY(Transform* target, float end, float duration);
Tween DOMoveZ(Transform* target, float end, float duration);
Tween DOLocalMove(Transform* target, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform* target, float end, float duration);
Tween DOLocalMoveY(Transform* target, float end, float duration);
Tween DOLocalMoveZ(Transform* target, float end, float duration);

// Euler angles in degrees. With SetRelative the angles are added as given, in either mode.
Tween DORotate(Transform* target, const Vector3& endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* target, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
// The shortest turn between the two orientations (spherical interpolation).
Tween DORotateQuaternion(Transform* target, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform* target, const Quaternion& end, float duration);

// Local scale.
Tween DOScale(Transform* target, const Vector3& end, float duration);
Tween DOScale(Transform* target, float end, float duration);
Tween DOScaleX(Transform* target, float end, float duration);
Tween DOScaleY(Transform* target, float end, float duration);
Tween DOScaleZ(Transform* target, float end, float duration);

// Alpha of a canvas group, image, material...; the colour's other channels are left alone.
Tween DOFade(AlphaTarget* target, float endAlpha, float duration);
Tween DOColor(ColorTarget* target, const Color& end, float duration);

}  // namespace oto
