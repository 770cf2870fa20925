#pragma once
// The screen in world units, through the main orthographic camera: its centre, edge midpoints
// and corners wherever the camera stands. Width and height are the view's size less the
// camera's x and y, which the points below take back out; callers that read them alone get
// the true size only while the camera is at the origin.
#include "engine/base/math.h"

namespace framework {

// The nine points, in the order the anchors of the scenes number them.
enum class ScreenPoint { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

class Native2dScreenUtil {
public:
    static float GetScreenWidth();
    static float GetScreenHeight();
    static eng::vec2 GetScreenCenter();
    static eng::vec2 GetScreenTopCenter();
    static eng::vec2 GetScreenBottomCenter();
    static eng::vec2 GetScreenMiddleLeft();
    static eng::vec2 GetScreenMiddleRight();
    static eng::vec2 GetScreenTopLeft();
    static eng::vec2 GetScreenTopRight();
    static eng::vec2 GetScreenBottomLeft();
    static eng::vec2 GetScreenBottomRight();
    static eng::vec2 GetScreenPoint(ScreenPoint point);
};

}  // namespace framework
