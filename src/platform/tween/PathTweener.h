#pragma once
// A move along a Catmull-Rom curve from where the object stands through the waypoints, at an even
// speed; optionally turned to face along the path.
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tweener.h"

#include <optional>
#include <vector>

namespace engine {

class Transform;

struct PathOptions {
    int resolution = 10;       // samples per segment when measuring the curve
    bool orientToPath = false; // turn about z to face the direction of travel
    float lookAhead = 0.01f;   // fraction of the path ahead that the object faces
};

class PathTweener : public Tweener {
  public:
    PathTweener(float duration, Transform* transform, std::vector<Vector3> waypoints, PathOptions options);

  protected:
    bool Begin() override;
    void Apply(float p) override;
    float Length() const override { return path_ ? path_->length() : 0.f; }

  private:
    Transform* transform_;
    std::vector<Vector3> waypoints_;
    PathOptions options_;
    std::optional<CatmullRomPath> path_;
};

} // namespace engine
