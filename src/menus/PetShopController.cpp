/*
 * Moves the pet with two independent tween loops, UpDown on y and FlipMove on x, both started once
 * by Start. Each loop reads the anchor again for every leg, and ends for good if the anchor is
 * gone when a leg begins.
 */
#include "menus/PetShopController.h"

#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

void PetShopController::Start() {
    UpDown();
    FlipMove();
}

void PetShopController::UpDown() {
    if (!point) return;
    const bool low = engine::Random::Range(0, 2) == 1;
    const float y = point->transform().localPosition().y +
                    (low ? engine::Random::Range(1.1f, 1.4f) : engine::Random::Range(1.5f, 1.8f));
    // The tween's callback may run after the pet is destroyed, so it holds a weak reference and
    // checks it.
    const engine::WeakRef<PetShopController> self = this;
    engine::Tween::LocalMoveY(transform(), y, 1.f).OnComplete([self] {
        if (self) self->UpDown();
    });
}

void PetShopController::FlipMove() {
    if (!point) return;
    const int order = engine::Random::Range(0, 2) == 1 ? 14 : 16;
    for (const auto& part : child)
        if (part) part->SetSortingOrder(orderBase + order);
    const float anchor = point->transform().localPosition().x;
    // With the anchor at 5, a pet at 4 faces right and moves to 6; the next leg finds it at 6 and
    // sends it back to 4.
    const bool left = transform()->localPosition().x < anchor;
    if (left)
        turnRight();
    else
        turnLeft();
    const engine::WeakRef<PetShopController> self = this;
    engine::Tween::LocalMoveX(transform(), left ? anchor + 1.f : anchor - 1.f, 3.f).OnComplete([self] {
        if (self) self->FlipMove();
    });
}

// Art of type 0 faces left, so it is mirrored to face right; the other types are mirrored to face
// left.
void PetShopController::turnRight() { transform()->SetLocalScale({type != 0 ? 1.f : -1.f, 1.f, 1.f}); }
void PetShopController::turnLeft() { transform()->SetLocalScale({type != 0 ? -1.f : 1.f, 1.f, 1.f}); }
