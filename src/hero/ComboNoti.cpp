/*
 * Shows a picture and plays a sound for a streak of kills, then fades the picture and switches its
 * own object off. SetNewCombo drives it all and may be called again at any moment. The running
 * fade is kept in fade_ so that the next call can stop it.
 */
#include "hero/ComboNoti.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "shell/AudioController.h"

void ComboNoti::SetNewCombo(int comboTimes) {
    if (comboTimes < 2) return;
    if (!_icon) {
        engine::Log::Error("ComboNoti: no _icon; the streak of {} is not shown", comboTimes);
        return;
    }
    // A notice that comes while the last one fades starts over: the old fade would hide it early.
    fade_.Kill();
    // An earlier fade leaves the icon partly or fully transparent, so full alpha is restored
    // before it shows again.
    _icon->SetColor({1.f, 1.f, 1.f, 1.f});
    gameObject()->SetActive(true);
    AudioController* audio = AudioController::Instance();
    if (comboTimes == 4) {
        _icon->SetSprite("Ultra_kill");
        if (audio) audio->SoundUltraKill();
    } else if (comboTimes == 3) {
        _icon->SetSprite("Triple_kill");
        if (audio) audio->SoundTripleKill();
    } else if (comboTimes == 2) {
        _icon->SetSprite("Double_kill");
        if (audio) audio->SoundDoubleKill();
    } else {
        // Reached from 5 upwards, so a streak of 7 shows this picture too.
        _icon->SetSprite("Penta_kill");
        if (audio) audio->SoundPentaKill();
    }
    fade_ = engine::Tween::Tint(_icon.get(), {1.f, 1.f, 1.f, 0.f}, kFadeTime).SetDelay(kShowTime).OnComplete([this] {
        DisableNoti();
    });
}

void ComboNoti::DisableNoti() { gameObject()->SetActive(false); }
