/*
 * Shows whatever the lobby panel pushes into it: names, background and slot icons go in, and a tap
 * goes back out to the panel with the row itself as argument. Each template pointer is tested
 * before use, so a row whose template lacks a part still works without it.
 */
#include "defense/RoomItem.h"

#include "defense/SystemDefenseOnline.h"
#include "platform/core/Transform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"

void RoomItem::Awake() {
    // The two texts move apart a little when the row is made.
    if (txtRoomName)
        txtRoomName->transform()->SetLocalPosition(txtRoomName->transform()->localPosition() +
                                                   engine::Vector3{0.f, 0.15f, 0.f});
    if (txtPlayerName)
        txtPlayerName->transform()->SetLocalPosition(txtPlayerName->transform()->localPosition() -
                                                     engine::Vector3{0.f, 0.15f, 0.f});
}

void RoomItem::SetRoomName(const std::string& name) {
    if (txtRoomName) txtRoomName->SetText(name);
}

void RoomItem::SetPlayerName(const std::string& name) {
    if (txtPlayerName) txtPlayerName->SetText(name);
}

void RoomItem::SetState(State state) {
    // Indexed by the State value, so the order must match the enum: Inside (1) picks "tab
    // wave_close".
    static constexpr const char* kSprites[] = {"tab wave", "tab wave_close", "tab wave_lock"};
    if (sprBackground) sprBackground->SetSprite(kSprites[state]);
}

void RoomItem::SetTappable(bool on) {
    if (boxCollider) boxCollider->SetEnabled(on);
}

void RoomItem::SetSlot(int slot, const char* sprite) {
    if (engine::Sprite* icon = slot == 1 ? sprPlayerIcon1 : sprPlayerIcon2) icon->SetSprite(sprite);
}

void RoomItem::OnClickJoin() {
    if (systemDO) systemDO->OnRowTapped(*this);
}
