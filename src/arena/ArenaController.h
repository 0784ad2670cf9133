#pragma once
// One arena match on every client of a room of four: the local fighter and its side, the stake in the side's
// pot, the match clock, the rosters and the capture point's hold timer, the weapon boxes the master drops every
// 35 clock seconds, and the end of the match for the local player with a share of both pots or a loss.
//
// The end is accepted once, from the capture point's end call (code: the winning fighter team, or 3 for every
// player); the share is worked out from the join record every client holds alike, credited and saved at once.
#include "arena/ArenaPots.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/net/RoomCallbacks.h"
#include "play/RunEnd.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class TextMesh;
} // namespace engine
class ArenaFighter;
class EmotionControl;
class UIGamePlayController;

class ArenaController : public engine::Behaviour, public engine::net::RoomCallbacks {
  public:
    static constexpr const char* kTag = "ArenaController";
    static constexpr int kViewId = 2;
    static constexpr const char* kTargetTemplate = "Arena/ArenaTarget";
    static constexpr const char* kBaseBoxTemplate = "Arena/BoxWeapon2";
    static constexpr int kClockStart = 599;
    static constexpr int kBoxPeriod = 35;
    static constexpr int kLastBoxDrop = kClockStart / kBoxPeriod; // "CountBox" runs 0 to 17
    static constexpr int kCloseBelow = 200;
    static constexpr int kUnopposedBelow = 400;
    static constexpr int kEveryoneWins = 3;
    static constexpr float kBlueBaseX = -15.f, kRedBaseX = 23.f;

    // The stake mode (0 coins, 1 gems), set by the entry dialog before the scene loads.
    static thread_local int modePlay;
    // The local player's share of the pots, set at the accepted end.
    static thread_local int coinBonus, gemBonus;
    static thread_local int countKill;

    engine::WeakRef<ArenaFighter> _playerController;
    engine::WeakRef<engine::GameObject> _playerIsn;
    engine::WeakRef<UIGamePlayController> _UIGamePlay;
    // Where the result dialog opens, and the controls that go when it does.
    engine::WeakRef<engine::GameObject> pointMid;
    engine::WeakRef<engine::GameObject> systemJoytick;
    bool checkWin = false, checkLose = false;
    engine::WeakRef<engine::TextMesh> timeArenaTxt, _timeTeamRed, _timeTeamBlue, txtPots;
    engine::WeakRef<engine::GameObject> _waitTxt;
    std::vector<engine::WeakRef<engine::Sprite>> team1Players, team2Players;
    // The kill feed: the row template and the rows' parent; the emote panel's icons and whether it is open.
    std::string _layerKiller;
    engine::WeakRef<engine::GameObject> contentListKiller;
    std::vector<engine::WeakRef<EmotionControl>> _listIcon;
    bool isShowEmo = false;

    bool isEnd = false;
    bool hasStartTime = false;
    double startTime = 0.0;
    bool isStart = false;
    bool isCanMove = true;
    bool outOfTime = false;
    // The master's clock has run out (streamed): the clock stops, the end still comes by the point's call.
    bool clockEnded = false;
    int timesBoxLeft = -1;
    // The clock value of this client's previous frame: a frame that jumps over a drop's second still drops.
    int lastClockValue = std::numeric_limits<int>::min();
    int moneyTeamA = 0, moneyTeamB = 0;
    float timeTeam = 0.f;
    int isTeam = 0;
    // Whether this client's stake is in a pot (taken when the join is sent, given back if the room refuses it).
    bool stakePaid = false;
    int stakeTaken = 0, stakeReturned = 0;
    int endCode = -1;
    // The room had no place for this player (both sides full, or the joins kept failing).
    bool refused = false;

    const ArenaPots& pots() const { return pots_; }
    static ArenaController* Find();
    // The clock as the HUD shows it: minutes, a colon and seconds, cut toward zero, no leading zeros.
    static std::string ClockText(int value);
    int ClockValue() const;

    void SetMoneyTeam(int teamAM, int teamBM);
    void SetTimeTeam(float time, int team);
    // The capture point's end call with the winners' fighter team code, or 3.
    void EndMatch(int code);
    void Win();
    void Lose();
    void CheckTeam();
    // The killer's own client tells every client of a kill (fighter team codes: 1 red, 0 blue).
    void SetKillLayer(const std::string& nameKiller, int teamKiller, const std::string& nameVictim, int teamVictim);
    void SetKillerWorld(const std::string& nameKiller, int teamKiller, const std::string& nameVictim, int teamVictim);
    // The emote button: opens or closes the panel.
    void ShowEmotion();
    void MakeEmo(int indexEmo);
    // The HUD's relays to the local fighter; each does nothing without one.
    void PlayerMove(engine::Vector2 dir);
    void StopPlayePhotonNetwork();
    void ClickChangeWeapon();
    // Back to the map: the room is left and the stake stays in its pot.
    void Leave();
    // Side counts among the players in the room (team utility codes: 1 red, 2 blue).
    int RedCount() const;
    int BlueCount() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnRoomPropertiesUpdate(const engine::net::Properties& changed, int setterActor) override;
    void OnPropertiesChangeFailed(int targetActor) override;
    void OnPlayerLeftRoom(const engine::net::Player& player) override;
    void OnMasterClientSwitched(const engine::net::Player& newMaster) override;
    // A master client going to the background hands the role to the next player.
    void OnApplicationPause(bool paused) override;
    void OnDisconnected(engine::net::DisconnectCause cause) override;
    void OnLeftRoom() override;

  private:
    RunEnd::Run ResultRun() const;
    static bool IsOwnKill(int senderActor, const std::string& nameKiller, int teamKiller);
    void SendJoin();
    void SettingPlayer(int fighterTeam);
    void RunClock();
    void DropBoxes(int value);
    // A place at a base: x within 1 of its middle, y 0.2, a small z from a second draw.
    static engine::Vector3 BasePosition(int fighterTeam);
    std::vector<int> Present() const;
    void CloseRoom();
    // Asks the server to make the next player the master (by actor number, round to the lowest).
    void HandOver();

    ArenaPots pots_;
    int joinTries_ = 0;
    bool leaving_ = false;
    int creatorActor_ = 0;
    // The player this client asked the server to make master, until the switch is heard of.
    int handOverTo_ = 0;
};
