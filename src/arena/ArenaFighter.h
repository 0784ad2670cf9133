#pragma once
// isMotal (for immortal): the fighter takes no hits; see docs/GLOSSARY.md.
// What the arena match reads and asks of a fighter, on every copy of it: its side (fighter team code: 1 red,
// 0 blue), whether it is dead or inside its base zone (`isMotal`: hits pass it by), its name, and the content of a
// weapon box it picked. The network view on the same object says whose it is.
#include "hero/ArenaFighterPresses.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>
#include <vector>

class ArenaFighter : public ArenaFighterPresses {
  public:
    int team = 0;
    bool isDeath = false;
    bool isMotal = false;
    std::string _namePlayer;

    // Every fighter that has started on this client; entries of destroyed fighters stay until a player leaves
    // (readers skip them).
    static std::vector<engine::WeakRef<ArenaFighter>>& listPlayerArena();
    static void ForgetDestroyed();

    // The local fighter's side, once the match has taken its stake: every copy learns it with the name.
    virtual void SetTeam(int fighterTeam) = 0;
    // The picker's client hands its own fighter a box's content (0 melee, 1 gun, 2 skin).
    virtual void FixWeapon(int type, int index) = 0;
    // The emote (1 to 16) over the fighter on every client.
    virtual void ShowEmo(int id) = 0;
    // The joystick's direction while it is held, and its release.
    virtual void OnMoveJoy(engine::Vector2 dir) = 0;
    virtual void OnStopPlayer() = 0;
    // The weapon button: the fighter takes the given weapon (type as in FixWeapon) on every copy.
    virtual void ChangeWeapon(int type, int index) = 0;
    // The kills this client has seen a death for and whose feed row it has not shown yet: the killer's view,
    // the victim's name and side. A kill-feed row is taken only against one of these, once.
    struct OwedKill {
        int killerView = 0;
        std::string victim;
        int victimTeam = 0;
    };
    static std::vector<OwedKill>& owedKills();
    // Kill-feed rows this client has taken, by the killer's side, and deaths it has seen, by the victim's.
    static std::array<int, 2>& sideKills();
    static std::array<int, 2>& sideDeaths();
    static void OweKill(int killerView, const std::string& victim, int victimTeam);
    // Whether SENDER may tell of this kill: its own fighter (by name and side) killed the victim in a death this
    // client accepted and no row has been taken for. The kill is used up when it may.
    static bool ClaimKill(int senderActor, const std::string& nameKiller, int teamKiller, const std::string& victim,
                          int victimTeam);
    // The local fighter of this client (its view is this client's), or none.
    static ArenaFighter* Local();
    bool IsMine() const;

    void Start() override;
};
