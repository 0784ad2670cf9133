#pragma once
// A Catmull-Rom curve through points in order, walked by distance along it so that a tween along
// the path moves at an even speed.
#include "platform/core/Vec.h"

#include <vector>

namespace engine {

class CatmullRomPath {
  public:
    // At least two points; resolution: samples per segment for measuring the curve (1 or more).
    CatmullRomPath(std::vector<Vector3> points, int resolution);

    float length() const { return lengths_.back(); }
    // The point at a fraction of the length: exactly the first point at 0 and the last at 1.
    Vector3 PointAt(float fraction) const;

  private:
    // s runs from 0 at the first point to the number of segments at the last.
    Vector3 Evaluate(float s) const;

    std::vector<Vector3> points_;
    std::vector<float> params_;  // curve parameter of each sample
    std::vector<float> lengths_; // distance along the curve at each sample
};

} // namespace engine
