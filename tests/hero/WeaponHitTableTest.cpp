// The weapon hit table, run through its dispatcher against a fighter that writes down what it is
// asked to do. Damage is written back as its formula (D = 101, G = 51, and the Shiver talent at level 2
// so that its rows read "S(D)"), so an expected row reads as the table's own row does.
#include "hero/WeaponHitTable.h"
#include "platform/core/Random.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <spdlog/fmt/fmt.h>
#include <string>
#include <vector>

namespace {

// Chosen so that the formulas come out as different whole numbers: D/2 is 50, 2D/3 is 67, 3D/2 is
// 151, S(D) is 171, 7D/2 is 353 and 11D/2 is 555. Two equal results would make the recorder name
// the wrong formula.
constexpr int kD = 101;
// One more than D/2, which is 50, so that G and D/2 stay apart. 3G/2 gives 76, which no other
// formula yields either.
constexpr int kG = 51;

// There is no default case, so a kind without a case falls out of the switch and shows as "?" in
// the log.
const char* SkillName(WeaponSkillKind kind) {
    switch (kind) {
    case WeaponSkillKind::ShieldSpecial:
        return "ShieldSpecial";
    case WeaponSkillKind::Skill2Scythe:
        return "Skill2Scythe";
    case WeaponSkillKind::SoulLsword:
        return "SoulLsword";
    case WeaponSkillKind::LongSword:
        return "LongSword";
    case WeaponSkillKind::Skill2Whip:
        return "Skill2Whip";
    case WeaponSkillKind::Skill2WhipReturn:
        return "Skill2WhipReturn";
    case WeaponSkillKind::Skill3Whip:
        return "Skill3Whip";
    case WeaponSkillKind::ShowSkill2Double:
        return "ShowSkill2Double";
    case WeaponSkillKind::ShowSkill3Xoay:
        return "ShowSkill3Xoay";
    case WeaponSkillKind::ShowSkill3Cloud:
        return "ShowSkill3Cloud";
    case WeaponSkillKind::ShowSkill1SwordAndShield:
        return "ShowSkill1SwordAndShield";
    case WeaponSkillKind::ShowSkill2Chuy:
        return "ShowSkill2Chuy";
    case WeaponSkillKind::BladeStep:
        return "BladeStep";
    }
    return "?";
}

// Stands in for the fighter. Actions are written to the log as text, while the counters are handed
// out by reference, so the table changes them directly and Run finds the changes by comparing
// values before and after.
class Recorder : public WeaponHitActions {
  public:
    int d = kD, g = kG;
    // What the table is told through FreeShots and ChargeHeld.
    bool power = false, focus = false;
    // The starting values the expected texts count from: with five bullets, one shot reads
    // "bullets 5->4".
    int countSkill = 0, count = 0, bullets = 5;
    float crrTime = 1.5f;
    float released = 0.f; // the charge a release latched; none while 0
    std::vector<std::string> log;
    // Kept as numbers beside the log, for the test of the randomly placed shots, whose text can't
    // be foretold. Run does not clear it, so it gathers the shots of many runs.
    std::vector<engine::Vector2> pistolShots;

    int WeaponDamage() const override { return d; }
    int GunDamage() const override { return g; }
    bool FreeShots() const override { return power; }
    bool ChargeHeld() const override { return focus; }
    // This and the next three hand out references, so a row's change stays in the recorder and is
    // seen by the next run.
    int& SkillCounter() override { return countSkill; }
    int& BeamCounter() override { return count; }
    int& Bullets() override { return bullets; }
    float& ChargeTime() override { return crrTime; }
    // A latched charge wins over the running timer and is used up by being taken. With 3 latched
    // and the timer at 0 the first call gives 3, and a second would give the timer's 0.
    float TakeReleasedCharge() override {
        const float charge = released > 0.f ? released : crrTime;
        released = 0.f;
        return charge;
    }

    void PlaySound(const std::string& effect) override { log.push_back(effect); }
    void DayPlayer(float forceDay) override { log.push_back(fmt::format("lunge {}", forceDay)); }
    void ShakeCamera() override { log.push_back("shake"); }
    // "F" marks a scan in front and "B" one behind. The numbers after it are the range, the next
    // argument as passed, the damage as a formula, and the flag as yes or no.
    void HitEnemyBefore(float r, int c, int m, bool s) override { log.push_back(Scan("F", r, c, m, s)); }
    void HitEnemyAfter(float r, int c, int m, bool s) override { log.push_back(Scan("B", r, c, m, s)); }
    void DayEnemy(float d, int type) override { log.push_back(fmt::format("DayEnemy({}, {})", d, type)); }
    void ContinueCombo() override { log.push_back("chuyen"); }
    void Dive() override { log.push_back("dive"); }
    // A skill passed no damage is logged by its bare name, as in "ShieldSpecial". Otherwise the
    // formula follows, as in "Skill2Scythe(D/2)".
    void WeaponSkill(WeaponSkillKind kind, int damage) override {
        log.push_back(damage == 0 ? SkillName(kind) : fmt::format("{}({})", SkillName(kind), Formula(damage)));
    }
    void ShowBulletPistol(engine::Vector2 pos, bool sound) override {
        // The position is stored unformatted as well, so that it can be compared as a number.
        pistolShots.push_back(pos);
        log.push_back(fmt::format("Pistol({}, {}, {})", pos.x, pos.y, sound));
    }
    void ShowBulletShotGun() override { log.push_back("ShotGun"); }
    void ShowbulletLaze(engine::Vector2 pos) override { log.push_back(fmt::format("Laze({}, {})", pos.x, pos.y)); }
    void ShowBulletQL(int type, int hs) override { log.push_back(fmt::format("QL({}, {})", type, hs)); }
    void ShowBulletMusic() override { log.push_back("Music"); }
    void ShowBulletMusic2() override { log.push_back("Music2"); }
    void ShowBulletElectric() override { log.push_back("Electric"); }
    void HitEnemyGun(float r, int damage) override { log.push_back(fmt::format("HitGun({}, {})", r, Formula(damage))); }
    void Gun6() override { log.push_back("Gun6"); }
    void ShowBulletHammer() override { log.push_back("ShowBulletHammer"); }
    void DestroyChargeEffect() override { log.push_back("DestroyCharge"); }

    // The actions, then " | " and the state the row changed.
    std::string Run(std::string_view event, std::string_view animation, bool isGun, int idWp, int idGun) {
        // Taken before the table runs, because the table writes through the references and the old
        // values would be lost.
        const Recorder before = Snapshot();
        WeaponHitTable::Run(event, animation, isGun, idWp, idGun, *this);
        std::string out;
        for (const auto& entry : log)
            out += (out.empty() ? "" : "; ") + entry;
        std::vector<std::string> changes;
        // The counters are compared in a fixed order: bullets, count, crrTime, countSkill.
        // Expected texts have to list their changes in that order, whatever order the row makes
        // them in. A counter that ends where it began is left out, so a row that writes the same
        // value back shows no change.
        if (bullets != before.bullets) changes.push_back(fmt::format("bullets {}->{}", before.bullets, bullets));
        if (count != before.count) changes.push_back(fmt::format("count {}->{}", before.count, count));
        // An exact comparison is enough, since an untouched timer keeps the very value that was
        // copied.
        if (crrTime != before.crrTime) changes.push_back(fmt::format("crrTime {}->{}", before.crrTime, crrTime));
        if (countSkill != before.countSkill)
            changes.push_back(fmt::format("countSkill {}->{}", before.countSkill, countSkill));
        for (size_t i = 0; i < changes.size(); ++i)
            out += (i == 0 ? " | " : ", ") + changes[i];
        // Cleared so that one recorder can run several events and get only the latest one's
        // actions. The counters are left alone, which the tests of repeated hits rely on.
        log.clear();
        return out;
    }

  private:
    // Copies just the four values that Run compares. The other members keep their defaults and
    // must not be read from the snapshot.
    Recorder Snapshot() const {
        Recorder r;
        r.bullets = bullets;
        r.count = count;
        r.crrTime = crrTime;
        r.countSkill = countSkill;
        return r;
    }
    // The formula that gives this damage with the recorder's D and G, else the number.
    std::string Formula(int damage) const {
        // Built from the current d and g with the same truncating division the damage uses: 7 *
        // 101 / 2 is 353. The S(D) entry is fixed at 170 percent, 101 * 170 / 100 = 171, so it
        // fits the table only while Shiver is at level 2. If two formulas gave one number, the map
        // would keep the first alone.
        const std::map<int, std::string> formulas{
            {d, "D"},       {3 * d / 2, "3D/2"}, {2 * d / 3, "2D/3"}, {7 * d / 2, "7D/2"}, {11 * d / 2, "11D/2"},
            {d / 2, "D/2"}, {2 * d, "2D"},       {3 * d, "3D"},       {4 * d, "4D"},       {d * 170 / 100, "S(D)"},
            {g, "G"},       {3 * g / 2, "3G/2"}};
        const auto it = formulas.find(damage);
        // A damage that fits no formula is shown as its number, so a failing comparison still
        // tells what was dealt.
        return it != formulas.end() ? it->second : std::to_string(damage);
    }
    std::string Scan(const char* side, float r, int c, int m, bool s) const {
        return fmt::format("{}({}, {}, {}, {})", side, r, c, Formula(m), s ? "yes" : "no");
    }
};

class WeaponHitTableTest : public ::testing::Test {
  protected:
    // The talent level is set after the reset, so the reset can't undo it. Without level 2 the
    // Shiver rows would not read "S(D)".
    void SetUp() override {
        GameManager::ResetToDefaults();
        GameManager::levelTalentWp[4] = 2; // Shiver: 170 %
    }
    testing_support::Scenario world;
    // Shared by the events of one test, so its counters carry over from run to run. Tests that
    // need the starting values make a recorder of their own.
    Recorder fighter;
};

// One event with its key and the text Run should return for it. An empty text means that nothing
// was done and no counter changed.
struct Case {
    const char* event;
    bool isGun;
    int id; // idWp in melee stance, idGun in gun stance
    const char* animation;
    const char* expected;
};
// The weapon of the gun-stance cases and the gun of the melee ones: neither has a row of its own
// that the case could hit by mistake.
constexpr int kOtherGun = 1;
constexpr int kOtherWeapon = 0;

// A melee case: the id is a weapon's, and RunCase fills in the gun.
Case M(const char* event, int idWp, const char* animation, const char* expected) {
    return {event, false, idWp, animation, expected};
}
// A gun-stance case: the id is a gun's, and RunCase fills in the weapon.
Case Gun(const char* event, int idGun, const char* animation, const char* expected) {
    return {event, true, idGun, animation, expected};
}

// Every row the fighter answers with, written out by hand in the table's order; "attack1" (or another
// animation without a row) stands for "other".
const std::vector<Case>& Golden() {
    // clang-format off
    static const std::vector<Case> cases{
        // "attack", melee stance.
        M("attack", 0, "skill2", "SoundNoneSkill1; F(1.6, 3, 3D/2, yes)"),
        M("attack", 0, "skill1", "SoundNoneSkill1; F(2.4, 0, 2D/3, yes)"),
        M("attack", 0, "attack1", "SoundNoneAtk; F(1.5, 0, D, no)"),
        M("attack", 1, "skill2", "SoundNunAtk; F(1.8, 0, 3D/2, yes)"),
        M("attack", 1, "skill3", "SoundNunAtk; shake; F(1.8, 0, 4D, yes)"),
        M("attack", 1, "skill1", "SoundNunAtk; F(2, 0, D, yes); B(2, 0, D, yes)"),
        M("attack", 1, "attack1", "SoundNunAtk; F(1.6, 0, D, no)"),
        M("attack", 2, "skill1", "SoundSwordAtk; lunge 70; F(2, 6, D/2, yes)"),
        M("attack", 2, "attack1", "SoundSwordAtk; F(2, 0, D, no)"),
        M("attack", 3, "skill1", "SoundSwordAtk; F(4, 6, 3D/2, yes)"),
        M("attack", 3, "skill3", "F(1.8, 6, 3D/2, yes)"),
        M("attack", 3, "attack1", "SoundSwordAtk; F(1.8, 0, D, no)"),
        M("attack", 4, "attack4", "SoundXoayRange; F(4.5, 2, S(D), no)"),
        M("attack", 4, "skill1", "SoundXoayAtk; DayEnemy(2.5, 0); F(3.1, 3, D, yes) | countSkill 0->1"),
        M("attack", 4, "skill2", "SoundXoayAtk; lunge 500; F(2.2, 3, D, yes) | countSkill 0->1"),
        M("attack", 4, "attack1", "SoundXoayAtk; F(1.6, 0, D, no)"),
        M("attack", 5, "skill2", "SoundCloudAtk; lunge 90; F(2.4, 1, D, yes); B(2.4, 1, D, yes)"),
        M("attack", 5, "attack1", "SoundCloudAtk; F(2, 3, D, no)"),
        M("attack", 6, "skill3", "ShieldSpecial"),
        M("attack", 6, "skill2", "F(4, 0, D, yes)"),
        M("attack", 6, "attack1", "SoundPaladinAtk; F(2.2, 0, D, no)"),
        M("attack", 7, "skill1", "SoundPaladinSkill1; shake; F(3.5, 0, D, yes) | countSkill 0->1"),
        M("attack", 7, "skill2", "SoundPaladinSkill2; F(6.4, 0, 3D/2, yes)"),
        M("attack", 7, "skill3", "SoundHammerSkill3; F(2, 0, D/2, yes); B(2, 2, D/2, yes)"),
        M("attack", 7, "attack3", "SoundCloudSkill3; F(2.5, 0, D, no); shake"),
        M("attack", 7, "attack2", "SoundPaladin5; F(2.2, 0, D, no)"),
        M("attack", 7, "attack1", "SoundCloudAtk; F(2.2, 0, D, no)"),
        M("attack", 7, "attack4", "F(2.2, 0, D, no)"),
        M("attack", 8, "skill1", "SoundScythe; F(4.5, 0, D, yes)"),
        M("attack", 8, "skill2", "Skill2Scythe(D/2)"),
        M("attack", 8, "skill3", "SoundScythe; F(6.5, 0, D, yes); B(6.5, 0, D, yes)"),
        M("attack", 8, "attack1", "SoundScythe; F(2, 0, D, no)"),
        M("attack", 9, "attack2", "SoundSwordAtk; F(3.4, 0, D, no)"),
        M("attack", 9, "skill2", "SoulLsword"),
        M("attack", 9, "skill3", "LongSword(3D/2)"),
        M("attack", 9, "attack1", "SoundSwordAtk; F(2.8, 0, D, no)"),
        M("attack", 10, "attack3", "F(2.8, 0, D, no)"),
        M("attack", 10, "attack4", "F(3.5, 0, D, no)"),
        M("attack", 10, "skill1", "F(6, 2, D, yes)"),
        M("attack", 10, "skill2", "Skill2Whip(3D/2) | countSkill 0->1"),
        M("attack", 10, "skill3", "Skill3Whip(2D)"),
        M("attack", 10, "attack1", "F(2, 0, D, no)"),
        M("attack", 11, "attack4", "F(4.2, 0, 3D/2, no)"),
        M("attack", 11, "skill1", "F(3.1, 2, 3D/2, yes); B(3.1, 2, 3D/2, yes)"),
        M("attack", 11, "skill3", "F(3.5, 2, 4D, yes)"),
        M("attack", 11, "attack1", "F(2.4, 0, D, no)"),
        M("attack", 3, "jumpatt1", "dive; F(1.6, 0, D, no)"),

        // "attack1", melee stance.
        M("attack1", 0, "skill2", "SoundNoneSkill1; F(1.6, 1, D, yes)"),
        M("attack1", 0, "attack1", "SoundNoneAtk; F(1.5, 1, D, no)"),
        M("attack1", 1, "skill2", "SoundNunAtk; F(1.8, 1, D, yes)"),
        M("attack1", 1, "attack1", "SoundNunAtk"),
        M("attack1", 2, "skill1", "SoundSwordAtk; F(2, 1, D, no)"),
        M("attack1", 3, "skill3", "SoundSwordAtk; F(1.8, 1, D, no)"),
        M("attack1", 4, "skill2", "SoundXoayAtk; F(1.6, 1, D, no)"),
        M("attack1", 5, "skill1", "SoundCloudAtk; F(2, 5, 3D/2, yes)"),
        M("attack1", 5, "attack1", "SoundCloudAtk; F(2, 1, D, no)"),
        M("attack1", 6, "skill1", "SoundPaladinAtk; F(2.4, 1, D, no)"),
        M("attack1", 7, "attack1", ""),
        M("attack1", 8, "skill1", ""),
        M("attack1", 9, "skill2", "SoundSwordAtk; F(2.8, 1, D, no)"),
        M("attack1", 10, "attack1", ""),
        M("attack1", 11, "skill3", ""),

        // "attack2".
        M("attack2", 0, "skill1", "SoundNoneSkill1; F(2, 2, D, yes)"),
        M("attack2", 0, "skill2", "SoundNoneSkill1; F(1.5, 2, D, yes)"),
        M("attack2", 0, "attack1", "SoundNoneAtk; F(1.5, 2, S(D), no)"),
        M("attack2", 1, "skill3", "SoundNunAtk; F(2, 2, 4D, yes)"),
        M("attack2", 1, "skill1", "SoundNunAtk; F(2, 6, D, yes); B(2, 6, D, yes)"),
        M("attack2", 1, "skill2", "SoundNunAtk; F(2, 2, 2D, yes)"),
        M("attack2", 1, "attack1", "SoundNunAtk; F(1.8, 2, S(D), no)"),
        M("attack2", 2, "skill2", "SoundSwordSkill2; F(4.2, 2, 7D/2, yes)"),
        M("attack2", 2, "skill3", "SoundSwordSkill3; F(6, 2, 11D/2, yes)"),
        M("attack2", 2, "skill1", "SoundSwordAtk; F(2, 2, D/2, yes)"),
        M("attack2", 2, "attack1", "SoundSwordAtk; F(2, 2, S(D), no)"),
        M("attack2", 3, "skill3", "SoundSwordAtk; F(1.8, 6, 3D/2, yes)"),
        M("attack2", 3, "skill1", "SoundSwordSkill2; F(3.5, 4, 3D/2, yes)"),
        M("attack2", 3, "attack1", "SoundSwordAtk; F(1.8, 2, S(D), no)"),
        M("attack2", 4, "skill1", "SoundXoayAtk; F(3.1, 4, 3D/2, yes)"),
        M("attack2", 4, "skill2", "SoundXoayAtk; F(2, 4, 3D/2, yes)"),
        M("attack2", 4, "attack1", "SoundXoayAtk; F(1.6, 6, D, no)"),
        M("attack2", 5, "skill1", "SoundCloudSkill3; F(5, 2, 2D, yes); shake"),
        M("attack2", 5, "skill2", "SoundCloudAtk; F(2.5, 2, 3D/2, yes)"),
        M("attack2", 5, "attack1", "SoundCloudAtk; shake; F(2, 2, S(D), no)"),
        M("attack2", 6, "skill2", "F(4, 2, D, yes)"),
        M("attack2", 6, "attack1", "SoundPaladin5; shake; F(2.8, 2, S(D), no)"),
        M("attack2", 7, "skill1", "F(3.5, 2, D, yes)"),
        M("attack2", 7, "skill2", "F(6.4, 2, 3D/2, yes)"),
        M("attack2", 7, "attack1", "F(2, 2, D, no); B(2, 2, D, no)"),
        M("attack2", 8, "skill1", "SoundScythe; F(4.5, 2, D, yes)"),
        M("attack2", 8, "skill3", "SoundScythe; F(6.5, 2, 3D/2, yes); B(6.5, 2, 3D/2, yes)"),
        M("attack2", 8, "attack1", "SoundScythe; F(2.5, 2, S(D), no)"),
        M("attack2", 9, "attack4", "SoundSwordAtk; F(2.8, 2, S(D), no)"),
        M("attack2", 9, "attack1", "SoundScythe; B(6, 2, 3D/2, yes)"),
        M("attack2", 10, "attack4", "F(3.5, 2, S(D), no)"),
        M("attack2", 10, "attack1", ""),
        M("attack2", 11, "attack4", "F(3.5, 2, S(D), no)"),
        M("attack2", 11, "skill3", "F(3.5, 2, 4D, yes)"),
        M("attack2", 11, "attack1", ""),

        // "attack3", "attackS", "down", "chuyen", "footstep".
        M("attack3", 0, "attack3", "SoundNoneAtk; B(1.5, 4, D, no)"),
        M("attack3", 6, "attack3", "B(1.5, 4, D, no)"),
        M("attackS", 3, "skill2", "ShowSkill2Double; shake"),
        M("attackS", 4, "skill3", "SoundXoayRange; ShowSkill3Xoay"),
        M("attackS", 5, "skill3", "SoundCloudSkill3; F(3, 4, 3D, yes); ShowSkill3Cloud; shake"),
        M("attackS", 6, "skill1", "SoundPaladinSkill1; ShowSkill1SwordAndShield; F(1.6, 1, D, yes); shake"),
        M("attackS", 7, "skill1", "SoundHammerFire; ShowBulletHammer"),
        M("attackS", 11, "skill2", "ShowSkill2Chuy"),
        M("attackS", 0, "skill1", ""),
        M("attackS", 1, "skill1", ""),
        M("attackS", 2, "skill1", ""),
        M("attackS", 8, "skill1", ""),
        M("attackS", 9, "skill1", ""),
        M("attackS", 10, "skill1", ""),
        M("down", 4, "jumpatt1", "dive"),
        M("chuyen", 2, "attack1", "chuyen"),
        M("footstep", 3, "skill1", "SoundSwordSkill3; lunge 450"),
        M("footstep", 4, "skill1", "lunge -150"),
        M("footstep", 6, "skill1", "SoundPaladinSkill2; lunge 500"),
        M("footstep", 8, "skill1", "lunge 250"),
        M("footstep", 9, "skill1", "BladeStep"),
        M("footstep", 0, "skill1", ""),

        // Gun stance, with 5 bullets, no beam shown yet, a charge timer of 1.5 s.
        Gun("attack", 0, "attack1", "Pistol(0.8, 0.8, false)"),
        Gun("attack", 1, "attack1", "Pistol(0.8, 0.65, false)"),
        Gun("attack", 2, "attack1", "ShotGun"),
        Gun("attack", 3, "attack1", "Pistol(0.8, 0.65, false)"),
        Gun("attack", 4, "attack1", "Laze(0.5, 0.55)"),
        Gun("attack", 5, "attack1", "QL(0, 2) | bullets 5->4, crrTime 1.5->0"),
        Gun("attack", 6, "attack1", "SoundGunMusic1; Music | bullets 5->4"),
        Gun("attack", 6, "attack2", "HitGun(5, G); Music2 | bullets 5->4, count 0->1"),
        Gun("attack", 7, "attack1", "Pistol(0.8, 0.8, true)"),
        Gun("attack", 8, "attack1", "HitGun(6.2, G); Electric | bullets 5->4, count 0->1"),
        Gun("attack", 9, "attack1", "SoundAtkBall1; HitGun(6.8, G) | bullets 5->4"),
        Gun("attack", 9, "attack2", "SoundAtkBall2; HitGun(6.8, 3G/2); DayEnemy(6.8, 1) | bullets 5->4"),
        Gun("attack", 11, "attack1", "Pistol(0.8, 0.8, false)"),
        Gun("attack", -1, "attack1", "Pistol(0.8, 0.8, false)"),
        Gun("attack1", 7, "attack1", "Pistol(1.1, 0.7, true)"),
        Gun("attack1", 0, "attack1", "Pistol(0.8, 0.9, true)"),
        Gun("attack1", 6, "attack2", "Pistol(0.8, 0.9, true)"),
        Gun("attackS", 5, "attack1", "QL(1, 5); DestroyCharge | bullets 5->0, crrTime 1.5->0"),
        Gun("attackS", 4, "attack1", ""),
    };
    // clang-format on
    return cases;
}

// Puts the case's id in the slot its stance uses and a fixed id in the other. A melee case for
// weapon 4 runs with idWp 4 and idGun 1, a gun case for gun 5 with idWp 0 and idGun 5.
std::string RunCase(Recorder& fighter, const Case& c) {
    return fighter.Run(c.event, c.animation, c.isGun, c.isGun ? kOtherWeapon : c.id, c.isGun ? c.id : kOtherGun);
}

TEST_F(WeaponHitTableTest, EveryRowRunsItsActionsInOrder) {
    for (const Case& c : Golden()) {
        SCOPED_TRACE(fmt::format("{} {} {} \"{}\"", c.event, c.isGun ? "gun" : "weapon", c.id, c.animation));
        // A new recorder for each case, because rows spend bullets and raise counters. After one
        // case had raised countSkill to 1, a later "countSkill 0->1" could not appear.
        Recorder fresh;
        EXPECT_EQ(RunCase(fresh, c), c.expected);
    }
}

// Together with the case above: the table holds no row these cases do not expect.
TEST_F(WeaponHitTableTest, TheCasesReachEveryRow) {
    // Rows are told apart by address, so this relies on Find returning pointers into the same rows
    // that Rows hands out. Cases that meet in one row count once, and a null result is not added.
    std::set<const WeaponHitRow*> reached;
    for (const Case& c : Golden())
        if (const WeaponHitRow* row = WeaponHitTable::Find(c.event, c.animation, c.isGun, c.isGun ? kOtherWeapon : c.id,
                                                           c.isGun ? c.id : kOtherGun))
            reached.insert(row);
    // Gun 10's spread shot has a test of its own.
    reached.insert(WeaponHitTable::Find("attack", "attack1", true, 0, 10));
    // A row left over here has no case: either the table gained a row that the cases don't cover,
    // or another row now answers in its place.
    for (const WeaponHitRow& row : WeaponHitTable::Rows())
        EXPECT_TRUE(reached.contains(&row)) << row.event << " id " << row.id << " \"" << row.animation << "\"";
}

TEST_F(WeaponHitTableTest, EventsForEveryWeaponAndStance) {
    // Weapon ids run from 0 to 11. The test of keys without a row uses 12 and -1 as the ids just
    // outside.
    for (int wp = 0; wp < 12; ++wp) {
        SCOPED_TRACE(wp);
        // The air attack is the same for every weapon, and its row has to win over the weapon's
        // own "attack" rows.
        EXPECT_EQ(fighter.Run("attack", "jumpatt1", false, wp, 1), "dive; F(1.6, 0, D, no)");
        for (bool isGun : {false, true}) {
            // Goes by the weapon in both stances: weapon 0 adds its sound to the hit that the
            // others share. The animation here is not "attack3", which shows that it plays no
            // part.
            EXPECT_EQ(fighter.Run("attack3", "attack1", isGun, wp, 3),
                      wp == 0 ? "SoundNoneAtk; B(1.5, 4, D, no)" : "B(1.5, 4, D, no)");
            EXPECT_EQ(fighter.Run("down", "attack1", isGun, wp, 3), "dive");
            EXPECT_EQ(fighter.Run("chuyen", "skill1", isGun, wp, 3), "chuyen");
        }
    }
    // "attack2" and "footstep" go by the weapon in gun stance too.
    EXPECT_EQ(fighter.Run("attack2", "attack1", true, 9, 4), "SoundScythe; B(6, 2, 3D/2, yes)");
    // Weapon 6 gets its step with "attack1" just as the hand-written case gets it with "skill1",
    // so the animation doesn't matter for this one.
    EXPECT_EQ(fighter.Run("footstep", "attack1", true, 6, 4), "SoundPaladinSkill2; lunge 500");
    // These guns share one shot on "attack1".
    for (int gun = 0; gun < 11; ++gun) {
        // Gun 7 has a row of its own for this event, with the shot at (1.1, 0.7).
        if (gun == 7) continue;
        EXPECT_EQ(fighter.Run("attack1", "attack1", true, 0, gun), "Pistol(0.8, 0.9, true)") << gun;
    }
}

TEST_F(WeaponHitTableTest, KeysWithoutARowDoNothing) {
    // Near misses of real keys: wrong case, unknown events, ids outside the range and guns without
    // a release row. "JumpAtt1" does find a row, but it is weapon 0's ordinary attack and not the
    // dive that "jumpatt1" gives.
    const Case cases[] = {
        M("Attack", 0, "attack1", ""),
        M("CHUYEN", 0, "attack1", ""),
        M("attack4", 0, "attack1", ""),
        M("hit", 2, "attack1", ""),
        M("attack", 12, "attack1", ""),
        M("attack", -1, "skill1", ""),
        M("attack", 0, "JumpAtt1", "SoundNoneAtk; F(1.5, 0, D, no)"), // names are case-sensitive
        Gun("attackS", 0, "attack1", ""),
        Gun("attackS", 10, "attack1", ""),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {} \"{}\"", c.event, c.id, c.animation));
        // The shared recorder will do here, since no case in this list is expected to change a
        // counter.
        EXPECT_EQ(RunCase(fighter, c), c.expected);
    }
    // An empty text alone could also come from a row without actions, so these ask Find itself and
    // expect no row at all.
    EXPECT_EQ(WeaponHitTable::Find("footstep", "skill1", false, 0, 1), nullptr);
    EXPECT_EQ(WeaponHitTable::Find("attack", "skill1", false, 12, 1), nullptr);
}

TEST_F(WeaponHitTableTest, FirstTimeActionsHappenOncePerSkillUse) {
    // countSkill is 0 at the first hit, which adds DayEnemy and raises the counter to 1.
    EXPECT_EQ(fighter.Run("attack", "skill1", false, 4, 1),
              "SoundXoayAtk; DayEnemy(2.5, 0); F(3.1, 3, D, yes) | countSkill 0->1");
    // With the counter at 1 the same event only plays the sound and hits.
    EXPECT_EQ(fighter.Run("attack", "skill1", false, 4, 1), "SoundXoayAtk; F(3.1, 3, D, yes)");
    fighter.countSkill = 0; // the controls end the use
    // Here it is the camera shake that belongs to the first hit alone.
    EXPECT_EQ(fighter.Run("attack", "skill1", false, 7, 1),
              "SoundPaladinSkill1; shake; F(3.5, 0, D, yes) | countSkill 0->1");
    EXPECT_EQ(fighter.Run("attack", "skill1", false, 7, 1), "SoundPaladinSkill1; F(3.5, 0, D, yes)");
    fighter.countSkill = 0;
    // The whip raises the counter on each event, not just the first. At 0 it sends the skill out,
    // and at 1 and 2 it brings it back.
    EXPECT_EQ(fighter.Run("attack", "skill2", false, 10, 1), "Skill2Whip(3D/2) | countSkill 0->1");
    EXPECT_EQ(fighter.Run("attack", "skill2", false, 10, 1), "Skill2WhipReturn | countSkill 1->2");
    EXPECT_EQ(fighter.Run("attack", "skill2", false, 10, 1), "Skill2WhipReturn | countSkill 2->3");
}

TEST_F(WeaponHitTableTest, GunRowsByMagazineBeamPowerAndCharge) {
    // The state a gun row looks at, and the text expected from it. The charge timer isn't listed,
    // so it stays at the recorder's 1.5 s.
    struct GunCase {
        int gun;
        const char* animation;
        int bullets;
        int count;
        bool power;
        bool focus;
        const char* expected;
    };
    // Free shots don't act alike everywhere. Gun 5 and gun 6's "attack1" keep their bullets, but
    // gun 6's "attack2" still goes from 2 to 1. A held charge stops gun 5 from clearing its timer,
    // so that case shows no crrTime change. With count already at 1, guns 6 and 8 hit again
    // without showing their beam a second time.
    const GunCase cases[] = {
        {5, "attack1", 0, 0, false, false, "SoundErrorGun | crrTime 1.5->0"},
        {5, "attack1", 1, 0, false, true, "QL(0, 2) | bullets 1->0"},
        {5, "attack1", 3, 0, true, false, "QL(0, 2) | crrTime 1.5->0"},
        {6, "attack1", 0, 0, false, false, ""},
        {6, "attack1", 2, 0, true, false, "SoundGunMusic1; Music"},
        {6, "attack2", 0, 0, false, false, "Gun6"},
        {6, "attack2", 2, 1, false, false, "HitGun(5, G) | bullets 2->1"},
        {6, "attack2", 2, 0, true, false, "HitGun(5, G); Music2 | bullets 2->1, count 0->1"},
        {8, "attack1", 0, 0, false, false, "Gun6"},
        {8, "attack1", 1, 1, false, false, "HitGun(6.2, G) | bullets 1->0"},
        {9, "attack1", 0, 0, false, false, ""},
        {9, "attack2", 0, 0, false, false, ""},
        {10, "attack1", 0, 0, false, false, ""},
        {2, "attack1", 0, 0, false, false, "ShotGun"}, // an empty magazine is the shot's own business
    };
    for (const GunCase& c : cases) {
        SCOPED_TRACE(fmt::format("gun {} \"{}\" bullets {} count {} power {} focus {}", c.gun, c.animation, c.bullets,
                                 c.count, c.power, c.focus));
        // Starts from the defaults, so only the four values set below differ between the cases.
        Recorder f;
        f.bullets = c.bullets;
        f.count = c.count;
        f.power = c.power;
        f.focus = c.focus;
        EXPECT_EQ(f.Run("attack", c.animation, true, 0, c.gun), c.expected);
    }
}

TEST_F(WeaponHitTableTest, ChargeGunRelease) {
    // One release of gun 5: the seconds held, the bullets left and whether shots are free.
    struct ReleaseCase {
        float held;
        int bullets;
        bool power;
        const char* expected;
    };
    // The charges below 2 s fit five bullets for each second held, rounded down: 1 s gives 5, 1.99
    // s gives 9 and 0.1 s gives 0. From 2 s on it is the big shot of 10, which costs its bullets
    // even when shots are free. With too few bullets the shot shrinks to what is left: 3 bullets
    // give QL(1, 3), and a single one gives the plain QL(0, 2). With none left only the effect is
    // removed, unless the charge rounds down to 0, which needs no bullets and still fires.
    const ReleaseCase cases[] = {
        {3.f, 12, false, "QL(2, 10); DestroyCharge | bullets 12->2, crrTime 3->0"},
        {3.f, 12, true, "QL(2, 10); DestroyCharge | bullets 12->2, crrTime 3->0"},
        {2.f, 10, false, "QL(2, 10); DestroyCharge | bullets 10->0, crrTime 2->0"},
        {3.f, 5, false, "QL(1, 5); DestroyCharge | bullets 5->0, crrTime 3->0"},
        {3.f, 1, false, "QL(0, 2); DestroyCharge | bullets 1->0, crrTime 3->0"},
        {3.f, 0, false, "DestroyCharge | crrTime 3->0"},
        {1.f, 12, false, "QL(1, 5); DestroyCharge | bullets 12->7, crrTime 1->0"},
        {1.f, 12, true, "QL(1, 5); DestroyCharge | crrTime 1->0"},
        {1.f, 3, false, "QL(1, 3); DestroyCharge | bullets 3->0, crrTime 1->0"},
        {1.f, 1, false, "QL(0, 2); DestroyCharge | bullets 1->0, crrTime 1->0"},
        {1.f, 0, false, "DestroyCharge | crrTime 1->0"},
        {1.99f, 12, false, "QL(1, 9); DestroyCharge | bullets 12->3, crrTime 1.99->0"},
        {0.1f, 0, false, "QL(1, 0); DestroyCharge | crrTime 0.1->0"},
        {0.1f, 4, false, "QL(1, 0); DestroyCharge | crrTime 0.1->0"},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(fmt::format("held {} bullets {} power {}", c.held, c.bullets, c.power));
        Recorder f;
        // The time goes into the timer and nothing is latched, so TakeReleasedCharge falls back to
        // the timer.
        f.crrTime = c.held;
        f.bullets = c.bullets;
        f.power = c.power;
        EXPECT_EQ(f.Run("attackS", "attack1", true, 0, 5), c.expected);
    }
}

TEST_F(WeaponHitTableTest, ChargeGunReleaseFiresTheChargeLatchedAtTheRelease) {
    // The hold timer was cleared before the release animation fired its shot.
    Recorder f;
    // With the timer at 0 the charge of 3 s can come only from the latch. It is also why the
    // expected text has no crrTime change: the timer goes from 0 to 0.
    f.crrTime = 0.f;
    f.released = 3.f;
    f.bullets = 12;
    // A charge of 3 s is past the 2 s mark and 12 bullets are enough, so the big shot fires and
    // leaves 12 - 10 = 2.
    EXPECT_EQ(f.Run("attackS", "attack3", true, 0, 5), "QL(2, 10); DestroyCharge | bullets 12->2");
    EXPECT_EQ(f.released, 0.f) << "a charge fires once";
}

TEST_F(WeaponHitTableTest, SpreadShotOfGunTenFallsInItsBand) {
    // A fixed seed makes the 200 heights the same on every run, so the checks on their spread
    // can't fail by chance.
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i)
        fighter.Run("attack", "attack1", true, 0, 10);
    // The recorder starts with 5 bullets, and this gun does nothing with an empty magazine. That
    // all 200 shots arrive therefore also shows that the row itself spends no bullets.
    ASSERT_EQ(fighter.pistolShots.size(), 200u);
    // Both start beyond the far end of the band, low above it and high below it, so the first shot
    // replaces both.
    float low = 1.f, high = 0.f;
    for (const engine::Vector2 pos : fighter.pistolShots) {
        // Only the height varies, so x can be compared exactly.
        EXPECT_EQ(pos.x, 1.1f);
        low = std::min(low, pos.y);
        high = std::max(high, pos.y);
    }
    // The outer limits keep the shots within 0.4 to 0.6. The inner ones ask for shots within 0.05
    // of either end, which a fixed height or a much narrower band could not give.
    EXPECT_GE(low, 0.4f);
    EXPECT_LE(high, 0.6f);
    EXPECT_LT(low, 0.45f);
    EXPECT_GT(high, 0.55f);
}

TEST_F(WeaponHitTableTest, DamageFormulasTruncateInThirtyTwoBits) {
    // A formula with its inputs. D and G are the weapon's and the gun's damage, and shiver is the
    // talent level set before the call.
    struct DamageCase {
        HitDamage formula;
        int D;
        int G;
        int shiver;
        int expected;
    };
    // Multiplication comes before division: 11 * 101 = 1111, and half of that is cut to 555, where
    // 101 / 2 * 11 would give 550. Shiver takes 100, 150, 170 and 200 percent at levels 0 to 3.
    // The last case is 4,000,000,000, which less 4,294,967,296 gives -294,967,296.
    const DamageCase cases[] = {
        {HitDamage::D2_3, 100, 0, 0, 66},
        {HitDamage::D11_2, 101, 0, 0, 555},
        {HitDamage::D3_2, 7, 0, 0, 10},
        {HitDamage::D_2, 7, 0, 0, 3},
        {HitDamage::G3_2, 0, 7, 0, 10},
        {HitDamage::Shiver, 1000, 0, 0, 1000},
        {HitDamage::Shiver, 1000, 0, 1, 1500},
        {HitDamage::Shiver, 1000, 0, 2, 1700},
        {HitDamage::Shiver, 1000, 0, 3, 2000},
        {HitDamage::Shiver, 333, 0, 2, 566}, // 566.1 truncated
        {HitDamage::D, 1000, 0, 3, 1000},
        {HitDamage::None, 1000, 50, 0, 0},
        // Beyond the 32-bit range a product wraps round as the game's integers do.
        {HitDamage::D4, 1'000'000'000, 0, 0, -294'967'296},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(fmt::format("formula {} D {} G {} Shiver {}", static_cast<int>(c.formula), c.D, c.G, c.shiver));
        // Damage takes no talent argument and finds the level in GameManager, so it has to be set
        // before each call. Plain D must ignore it, as the case with level 3 checks.
        GameManager::levelTalentWp[4] = c.shiver;
        EXPECT_EQ(WeaponHitTable::Damage(c.formula, c.D, c.G), c.expected);
    }
}

TEST_F(WeaponHitTableTest, ShiverRowsHitWithCodeTwoLearnedOrNot) {
    // Unlearned, the row deals plain damage, 101, which the recorder names "D". The 2 after the
    // range stays the same, as it belongs to the row and not to the talent.
    GameManager::levelTalentWp[4] = 0;
    EXPECT_EQ(fighter.Run("attack2", "attack1", false, 0, 1), "SoundNoneAtk; F(1.5, 2, D, no)");
    // The same event now deals 101 * 170 / 100 = 171, shown as "S(D)".
    GameManager::levelTalentWp[4] = 2;
    EXPECT_EQ(fighter.Run("attack2", "attack1", false, 0, 1), "SoundNoneAtk; F(1.5, 2, S(D), no)");
    // The whip's and the mace's "attack4" keep their plain damage on "attack" and use Shiver on "attack2".
    EXPECT_EQ(fighter.Run("attack", "attack4", false, 10, 1), "F(3.5, 0, D, no)");
    // Weapon 11 starts from 3D/2 on "attack", yet on "attack2" it deals S(D) like weapon 10:
    // Shiver is taken from D and not from the raised damage.
    EXPECT_EQ(fighter.Run("attack", "attack4", false, 11, 1), "F(4.2, 0, 3D/2, no)");
    EXPECT_EQ(fighter.Run("attack2", "attack4", false, 10, 1), "F(3.5, 2, S(D), no)");
    EXPECT_EQ(fighter.Run("attack2", "attack4", false, 11, 1), "F(3.5, 2, S(D), no)");
}

} // namespace
