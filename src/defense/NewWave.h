#pragma once
// The wave banner: its template plays an intro; when that ends the number shows, the banner loops its second
// animation and, 0.5 s later, rises 3 of its own units in 0.5 s and is gone.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"
#include "play/DefenseWindows.h"

namespace engine {
class SkeletonAnimation;
class TextMesh;
class TrackEntry;
} // namespace engine

class NewWave : public engine::Behaviour, public WaveBannerNumber {
  public:
    static constexpr float kFlyAfter = 0.5f;
    static constexpr float kRise = 3.f;
    static constexpr float kFlyTime = 0.5f;

    engine::WeakRef<engine::SkeletonAnimation> skeletonA; // scene
    int numberWave = 0;
    engine::WeakRef<engine::TextMesh> textMeshWave; // scene, hidden

    void SetNumberWave(int number) override { numberWave = number; }
    void Start() override;
    void Fly();

  private:
    void Complete(engine::TrackEntry& entry);
};
