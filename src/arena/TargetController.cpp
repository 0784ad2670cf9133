/*
 * Runs a capture point as a small state machine on one client and a display on all of them. Update
 * lets the controlling copy count down the hold time, look for fighters in reach and move
 * progressTarget; a flip passes through ChangeFlag, which resets the hold and makes the box. The
 * stream carries the results to the other copies, which only draw them. The end of the match goes
 * out as a call, and CheckEndGame passes it to the arena controller on each client.
 */
#include "arena/TargetController.h"

#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/BoxWeapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"

#include <algorithm>
#include <cmath>

using engine::net::ArgSpec;
using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;

namespace {
constexpr int kRed = 1, kBlue = 2;
constexpr engine::Vector3 kBoxAt{0.f, 2.f, 0.f};

engine::net::NetworkView* ViewOf(const engine::Component& c) {
    return c.gameObject()->GetComponent<engine::net::NetworkView>();
}
} // namespace

void TargetController::Awake() {
    gameObject()->SetTag(kTag);
    auto* view = ViewOf(*this);
    if (!view) {
        engine::Log::Error("arena: the capture point has no network view");
        return;
    }
    view->RegisterCall("CheckEndGame", CallRule{CallSender::Owner, {ArgSpec::Int(0, 3)}},
                       [this](const NetArgs& a, const engine::net::CallInfo&) {
                           // A range cannot leave out a value in its middle, so 2 is dropped here.
                           if (a[0].AsInt() != 2) CheckEndGame(a[0].AsInt());
                       });
    view->RegisterCall("CheckEndGameTime", CallRule{CallSender::Master, {}},
                       [this](const NetArgs&, const engine::net::CallInfo&) { CheckEndGameTime(); });
    // The counts travel with the point: a reader that saw a flip the next controller never saw (a lost update
    // before a hand-over, or an update read before this copy started) takes the controller's counts again.
    view->Observe(
        {ArgSpec::Float(-1.0, kFull + 1.0), ArgSpec::Int(0, 2), ArgSpec::Float(-1.e6, kHold + 1.0),
         ArgSpec::Int(0, kMaxCaptures), ArgSpec::Int(0, kMaxCaptures)},
        [this](NetArgs& out) {
            // The reader below takes the five values in this same order, which must also match the
            // argument list above.
            out.emplace_back(progressTarget);
            out.emplace_back(isTeam);
            out.emplace_back(time);
            out.emplace_back(capturesBlue);
            out.emplace_back(capturesRed);
        },
        [this](const NetArgs& in, const engine::net::CallInfo&) {
            progressTarget = in[0].AsFloat();
            isTeam = in[1].AsInt();
            time = in[2].AsFloat();
            capturesBlue = in[3].AsInt();
            capturesRed = in[4].AsInt();
            // The total is not streamed; it is rebuilt from the two sides so that it cannot
            // disagree with them.
            captures = capturesBlue + capturesRed;
        });
}

void TargetController::Start() {
    isTeam = 0;
    progressTarget = 0.f;
}

void TargetController::OnEnable() { _arenaController = ArenaController::Find(); }

bool TargetController::IsOwner() const {
    const auto* view = ViewOf(*this);
    return view && view->IsMine();
}

void TargetController::Update() {
    // The rules stop once the match has ended or while no arena controller is known, but the
    // drawing goes on.
    if (_arenaController && !_arenaController->isEnd && IsOwner()) OwnerLogic();
    Display();
}

void TargetController::OwnerLogic() {
    if (time > 0.f) {
        time -= engine::Time::deltaTime;
    } else if (!isEndTeam && (isTeam == kRed || isTeam == kBlue)) {
        // The call uses the fighters' numbering, 1 for red and 0 for blue, while isTeam has 1 and
        // 2.
        if (auto* view = ViewOf(*this))
            view->RPC("CheckEndGame", engine::net::RpcTarget::All, {isTeam == kRed ? 1 : 0});
        // This keeps the end call to one per hold; SetTeamTarget clears it at the next capture.
        isEndTeam = true;
    }
    bool red = false, blue = false;
    const float x = transform()->position().x;
    for (const auto& f : ArenaFighter::listPlayerArena()) {
        if (!f || f->isDeath) continue;
        // Only x is compared, so height does not matter, and a fighter exactly 2 away is already
        // out of reach.
        if (std::fabs(f->transform()->position().x - x) >= kReach) continue;
        (f->team != 0 ? red : blue) = true;
    }
    const float dt = engine::Time::deltaTime;
    // With both sides present the progress freezes, but the hold time above has already run on for
    // this frame.
    if (red && blue) return;
    // A neutral point is taken at once by the first side to reach it, without any filling.
    if (progressTarget == 0.f && isTeam == 0) {
        if (blue)
            ChangeFlag(kHold, kBlue);
        else if (red)
            ChangeFlag(kHold, kRed);
        return;
    }
    // With nobody in reach the progress stays where it is; it neither refills nor drains.
    if (!red && !blue) return;
    const int side = red ? kRed : kBlue;
    if (isTeam == side && progressTarget < kFull) {
        // The holder regains 1 per second, so a point drained to 3 is full again after 2 s.
        progressTarget = std::min(progressTarget + dt, kFull);
    } else if (progressTarget >= 0.f && isTeam != side) {
        // The other side drains at the same rate, 5 s from full. At 0 the point flips, and
        // SetTeamTarget fills it again for the new holder with a fresh 90 s.
        progressTarget -= dt;
        if (progressTarget <= 0.f) ChangeFlag(kHold, side);
    }
}

void TargetController::ChangeFlag(float _time, int _team) {
    // The capture is complete before the box is made, so a failed box costs only the reward.
    SetTeamTarget(_team, _time);
    CountCapture(_team);
    engine::net::RoomService& rs = engine::net::RoomService::Get();
    engine::GameObject* box = rs.InstantiateRoomObject(kBoxTemplate, kBoxAt, transform()->rotation());
    if (!box) return;
    boxWeaponIns = box;
    const bool skin = engine::Random::Range(0, 100) <= 50;
    const int type = skin ? BoxWeapon::kSkin : BoxWeapon::kGun;
    const int index = skin ? engine::Random::Range(0, 9) : engine::Random::Range(0, 6);
    if (auto* view = box->GetComponent<engine::net::NetworkView>())
        view->RPC("ChangeTypeBox", engine::net::RpcTarget::All, {type, index}, true);
}

void TargetController::CountCapture(int team) {
    ++(team == kRed ? capturesRed : capturesBlue);
    captures = capturesBlue + capturesRed;
}

void TargetController::SetTeamTarget(int _team, float _time) {
    // A team of 0 is ignored, so a held point cannot be turned neutral this way.
    if (_team == 0) return;
    isTeam = _team;
    time = _time;
    isEndTeam = false;
    if (_arenaController) _arenaController->SetTimeTeam(_time, _team);
    progressTarget = kFull;
}

void TargetController::CheckEndGame(int _isTeam) {
    // OnEnable may have found no controller, so the search is repeated before the result is given
    // up.
    if (!_arenaController) _arenaController = ArenaController::Find();
    if (!_arenaController) return;
    _arenaController->EndMatch(_isTeam);
}

void TargetController::CheckEndGameTime() {
    // Only the controlling copy answers the clock, so a single result is sent, based on its own
    // isTeam.
    if (!IsOwner()) return;
    auto* view = ViewOf(*this);
    if (!view) return;
    if (isTeam == kBlue)
        view->RPC("CheckEndGame", engine::net::RpcTarget::All, {0});
    else if (isTeam == kRed)
        view->RPC("CheckEndGame", engine::net::RpcTarget::All, {1});
    else {
        engine::Log::Info("team3 win");
        view->RPC("CheckEndGame", engine::net::RpcTarget::All, {ArenaController::kEveryoneWins});
    }
}

void TargetController::Display() {
    if (txtTime) {
        // The fraction is dropped before splitting: 75.9 s becomes 75 and shows as 1:15.
        const int s = static_cast<int>(time);
        txtTime->SetText(std::to_string(s / 60) + ":" + std::to_string(s % 60));
        txtTime->gameObject()->SetActive(isTeam == kRed || isTeam == kBlue);
        txtTime->SetColor(isTeam == kRed ? engine::Color{1.f, 0.f, 0.f, 1.f} : engine::Color{0.f, 0.f, 1.f, 1.f});
    }
    if (lightArena) lightArena->SetSprite(isTeam == kRed ? "lightred" : isTeam == kBlue ? "light" : "lightWhite");
    if (progressBar) {
        progressBar->gameObject()->SetActive(isTeam == kRed || isTeam == kBlue);
        // The bar's width is the share of a full point, 2.5 giving 0.5, and the absolute value
        // keeps a negative progress from mirroring it.
        const float fill = progressTarget == 0.f ? 0.f : std::fabs(progressTarget / kFull);
        progressBar->transform()->SetLocalScale({fill, 1.f, 1.f});
    }
}
