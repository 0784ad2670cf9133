#pragma once
// Plays each animation of its skeleton in turn, one loop each, and counts the loops completed.
#include "platform/core/Behaviour.h"

#include <string>
#include <vector>

namespace testing_support {

class SkeletonCycler : public engine::Behaviour {
  public:
    void Start() override;

    int completedLoops() const { return completed_; }
    // Names of the animations that completed, in order.
    const std::vector<std::string>& completedNames() const { return names_; }

  private:
    void PlayNext();
    size_t next_ = 0;
    int completed_ = 0;
    std::vector<std::string> names_;
};

} // namespace testing_support
