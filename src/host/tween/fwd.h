#pragma once

// Forward declarations of the tween library's types.
namespace host {
class TweenCore;
class Tween;
template <typename V>
class ValueTween;
class PathTween;
class ShakeTween;
class Sequence;
class TweenManager;
class TweenRunner;
}  // namespace host
