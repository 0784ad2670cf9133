/*
 * Runs a floating text through a chain of tweens, each step started by the completion of the one
 * before: pulse, rise, destroy. Breaking a link would leave the object in the scene.
 */
#include "combat/TextmeshBlood.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextMesh.h"

#include <string>

void TextmeshBlood::Start() {
    if (!textmeshblood) {
        // Without its text there is nothing to pulse; rise and go all the same.
        engine::Log::Error("TextmeshBlood on \"{}\": no textmeshblood", gameObject()->name());
        // No pulse will run to call this, so the chain is entered at its second step.
        CompleteTween();
        return;
    }
    if (type == 0)
        textmeshblood->SetText(std::to_string(blood));
    else if (type == 1)
        textmeshblood->SetText("+ " + std::to_string(blood));
    // Two yoyo loops go to 0.75 and back, so the pulse takes twice the drawn duration: 0.3 gives
    // 0.6 s.
    engine::Tween::Scale(textmeshblood->transform(), 0.75f, engine::Random::Range(0.2f, 0.4f))
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this] { CompleteTween(); });
}

void TextmeshBlood::CompleteTween() {
    const float rise = engine::Random::Range(0.7f, 1.f);
    const float duration = engine::Random::Range(0.5f, 0.8f);
    engine::Tween::MoveY(transform(), transform()->position().y + rise, duration)
        .SetEase(engine::Ease::InOutBack)
        .SetDelay(0.2f)
        .OnComplete([this] { DestroyObject(); });
}

void TextmeshBlood::DestroyObject() { engine::Destroy(gameObject()); }
