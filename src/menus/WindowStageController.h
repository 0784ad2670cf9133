#pragma once
// The planet window: the planet's name and its ten stage buttons on a board that pops in, and a close button.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class TextMesh;
class UiHitBox;
} // namespace engine

class WindowStageController : public engine::Behaviour {
  public:
    int idWindow = 0;                                // set by the opener
    engine::WeakRef<engine::GameObject> board;       // template
    engine::WeakRef<engine::UiHitBox> btnclose;      // template
    engine::WeakRef<engine::TextMesh> textMeshtitle; // template
    std::array<std::string, 16> nameMap;

    static constexpr std::array<const char*, 16> kPlanetNames{
        "SATURN", "MARS",  "URANUS",  "PEFRORA", "OBLONE",   "MOPHUS",   "VASCORIA", "SCEROPRA",
        "YOLIV",  "UYLIA", "KUBLOTH", "NIENOV",  "EUTHENIA", "SUPRYRIA", "WAYRUS",   "HORUS"};

    WindowStageController();
    void Start() override;
    void OnclickClose();
    void SetTextTitle();
    void InstanceStage();
    void Delete();
};
