/*
 * Polls the skeleton once per frame and sets the sprite's name only when the skin differs from the
 * last one applied; an empty skin name keeps the current picture.
 */
#include "content/sceneries/SkinPicture.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Sprite.h"

namespace content {

void SkinPicture::LateUpdate() {
    const engine::SkeletonAnimation* sk = skeleton.get();
    engine::Sprite* sprite = picture.get();
    if (!sk || !sprite || sk->skeleton.skinName().empty()) return;
    const std::string& skin = sk->skeleton.skinName();
    if (skin == shown_) return;
    shown_ = skin;
    sprite->SetSprite(prefix + skin);
}

} // namespace content
