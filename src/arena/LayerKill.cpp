/*
 * Fills one kill feed row and times its removal, which counts from Awake and not from when the
 * names are set.
 */
#include "arena/LayerKill.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/TextMesh.h"

void LayerKill::Awake() { engine::Destroy(gameObject(), kLifetime); }

void LayerKill::SettingLayerKill(const std::string& nameKiller, int teamKiller, const std::string& nameVictim,
                                 int teamVictim) {
    // Each text is checked by itself, so a row with just one of them still shows that name.
    if (txtKiller) {
        txtKiller->SetText(nameKiller);
        txtKiller->SetColor(SideColour(teamKiller));
    }
    if (txtVictim) {
        txtVictim->SetText(nameVictim);
        txtVictim->SetColor(SideColour(teamVictim));
    }
}
