/*
 * Joins a skeleton's pose and its animation state into one component and draws it as a placeholder
 * figure. Initialize gives both the same data, Advance moves the state's time on, and Draw reads
 * the result: slots give sizes and colours, while the name and time of the animation on track 0
 * drive the legs and the weapon. Afterimage copies go through the same DrawFigure, with a shift
 * and a lower alpha. Shapes are issued from back to front, so their order matters.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/anim/SkeletonAfterimage.h"
#include "platform/anim/SkeletonAnimationSystem.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Figure proportions, in the skeleton's local units, feet at the origin.
constexpr Vector2 kBodySize{0.5f, 0.8f};
constexpr float kHip = 0.1f;
constexpr float kHeadRadius = 0.22f;
constexpr float kWeaponLength = 0.7f;
constexpr float kLabelSize = 0.18f;
constexpr float kWornSize = 0.2f;

// Multiplies channel by channel, so white leaves a colour unchanged and a zero alpha in either
// colour hides the shape.
Color Tint(Color c, Color by, float alpha) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a * alpha}; }
Color Tint(Color c, Color a, Color b, float alpha) { return Tint(Tint(c, a, 1.f), b, alpha); }

// Searching backwards from position 0 can only match at the start, which makes this a
// case-sensitive prefix test: "run_fast" strides, "outrun" does not.
bool Strides(const std::string& animation) {
    return animation.rfind("run", 0) == 0 || animation.rfind("walk", 0) == 0 || animation.rfind("move", 0) == 0;
}

// A colour darkened by FACTOR (1 unchanged), its alpha kept.
Color Shaded(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

bool Swings(const std::string& animation) {
    return animation.rfind("attack", 0) == 0 || animation.rfind("skill", 0) == 0;
}

} // namespace

// The owner lets the state stop its callbacks once this component is dead. The named constructor
// delegates here, so the owner is set before any data is loaded.
SkeletonAnimation::SkeletonAnimation() { state.SetOwner(this); }

SkeletonAnimation::SkeletonAnimation(const std::string& dataName) : SkeletonAnimation() { Initialize(dataName); }

bool SkeletonAnimation::Initialize(const std::string& dataName) {
    auto data = SkeletonDataRegistry::Current().Find(dataName);
    if (!data) {
        Log::Warn("SkeletonAnimation on '{}': skeleton '{}' not found, left as it was",
                  gameObject() ? gameObject()->name() : std::string("(unattached)"), dataName);
        return false;
    }
    // The skeleton takes a copy of the pointer first because the next line moves it away; swapping
    // the two would hand the skeleton a null.
    skeleton.SetData(data);
    state.SetData(std::move(data));
    return true;
}

const std::string& SkeletonAnimation::dataName() const {
    static const std::string none;
    return skeleton.data() ? skeleton.data()->name : none;
}

// A negative time scale counts as 0, so it freezes the animation and never plays it backwards.
void SkeletonAnimation::Advance(float deltaTime) { state.Update(deltaTime * std::max(0.f, timeScale)); }

void SkeletonAnimation::Awake() { SkeletonAnimationSystem::Current().Add(this); }

void SkeletonAnimation::Draw(Canvas& canvas) {
    if (!visible || !valid()) return;
    if (auto* ghost = GetComponent<SkeletonAfterimage>(); ghost && ghost->isActiveAndEnabled()) {
        const Vector2 here = transform()->position();
        const auto& trail = ghost->trail();
        // The oldest image is the faintest: four images get alphas of 0.15, 0.2375, 0.325 and
        // 0.4125. They are drawn before the figure itself, so it covers them.
        for (size_t i = 0; i < trail.size(); ++i)
            DrawFigure(canvas, Vector2(trail[i]) - here, 0.15f + 0.35f * static_cast<float>(i) / trail.size());
    }
    DrawFigure(canvas, {}, 1.f);
}

// Reads the skeleton's data without a check, so callers must make sure it is loaded.
void SkeletonAnimation::DrawFigure(Canvas& canvas, Vector2 shift, float alpha) const {
    const Transform& t = *transform();
    const float side = skeleton.flipX ? -1.f : 1.f;
    const Vector3 scale = t.lossyScale();
    const Vector2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
    // Mirrors x in local space before the transform applies, so everything placed through here
    // turns with the facing. The shift is added afterwards because it is in world units.
    auto at = [&](float x, float y) { return Vector2(t.TransformPoint({x * side, y, 0.f})) + shift; };
    const Color base = ColorFromName(skeleton.data()->name);
    auto colorOf = [&](const Slot* slot) {
        // An attachment's own colour wins over the colour derived from the skeleton's name; the
        // tints of the skeleton and the slot then multiply either one.
        const Attachment* a = slot ? slot->attachment() : nullptr;
        const Color own = a && a->color ? *a->color : base;
        return Tint(own, skeleton.color, slot ? slot->color : Color::white(), alpha);
    };

    const Slot* bodySlot = skeleton.FindSlot("body");
    const Slot* headSlot = skeleton.FindSlot("head");
    Vector2 body = kBodySize;
    if (const Attachment* a = bodySlot ? bodySlot->attachment() : nullptr) {
        if (a->width > 0.f) body.x = a->width;
        if (a->height > 0.f) body.y = a->height;
    }
    float head = kHeadRadius;
    // The attachment's width is a diameter, so a width of 0.5 gives a radius of 0.25.
    if (const Attachment* a = headSlot ? headSlot->attachment() : nullptr; a && a->width > 0.f) head = a->width / 2.f;

    const Color bodyColor = colorOf(bodySlot);
    const Color limbColor = Shaded(bodyColor, 0.65f);
    const TrackEntry* current = state.GetCurrent(0);
    // Legs stride while the figure runs or walks, and stand apart otherwise.
    float stride = 0.f;
    // One full sine wave per animation: a quarter of the way through, each foot is 0.14 from its
    // rest position, and at half it is back. The sign of the leg sends the two feet in opposite
    // directions. The duration check avoids dividing by zero.
    if (current && Strides(current->animationName()) && current->animation().duration > 0.f)
        stride = 0.14f * std::sin(2.f * Mathf::PI * current->animationTime() / current->animation().duration);
    const float legWidth = 0.09f * absScale.x;
    for (const float leg : {-1.f, 1.f})
        canvas.Line(space, at(leg * body.x * 0.25f, kHip + 0.02f), at(leg * body.x * 0.25f + leg * stride, 0.f),
                    legWidth, limbColor);
    canvas.FillRect(space, at(0.f, kHip + body.y / 2.f), {body.x * absScale.x, body.y * absScale.y}, t.rotation(),
                    bodyColor);
    // The lower third of the body in shade, so the figure has a waist and does not read as a box.
    canvas.FillRect(space, at(0.f, kHip + body.y / 6.f), {body.x * absScale.x, body.y / 3.f * absScale.y}, t.rotation(),
                    Shaded(bodyColor, 0.8f));
    const Vector2 headAt{0.f, kHip + body.y + head};
    canvas.Circle(space, at(headAt.x, headAt.y), head * absScale.y, colorOf(headSlot), true);
    // An eye on the side it faces.
    canvas.Circle(space, at(headAt.x + head * 0.45f, headAt.y + head * 0.15f), head * 0.16f * absScale.y,
                  Shaded(colorOf(headSlot), 0.25f), true);
    // Worn pictures on slots that say where they sit (skins, outfits).
    for (const Slot& s : skeleton.slots()) {
        const Attachment* a = s.attachment();
        // Slots without a position are skipped here; the weapon fallback below may still pick one
        // of them.
        if (!a || !s.data().at) continue;
        const Vector2 size{a->width > 0.f ? a->width : kWornSize, a->height > 0.f ? a->height : kWornSize};
        canvas.FillRect(space, at(s.data().at->x, s.data().at->y), {size.x * absScale.x, size.y * absScale.y},
                        t.rotation(), colorOf(&s));
    }
    // A boss's crest crowns its head.
    if (const Slot* crest = skeleton.FindSlot("crest"); crest && crest->attachment()) {
        // Without a width of its own the crest spans the head, 0.44 by default. Its base lies 0.7
        // of a radius above the head's centre, so it overlaps the head.
        const float w = crest->attachment()->width > 0.f ? crest->attachment()->width : head * 2.f;
        const float base = headAt.y + head * 0.7f;
        const Vector2 crown[] = {
            at(-w / 2.f, base),       at(-w / 2.f, base + w * 0.55f), at(-w / 4.f, base + w * 0.25f),
            at(0.f, base + w * 0.7f), at(w / 4.f, base + w * 0.25f),  at(w / 2.f, base + w * 0.55f),
            at(w / 2.f, base)};
        canvas.Polygon(space, crown, colorOf(crest));
    }

    const Slot* weapon = skeleton.FindSlot("weapon");
    // When the "weapon" slot is absent or empty, the first filled slot not already drawn above
    // stands in for it. Dropping one of the exclusions would draw that slot twice, once as a
    // weapon.
    if (!weapon || !weapon->attachment()) {
        weapon = nullptr;
        for (const Slot& s : skeleton.slots())
            if (s.attachment() && &s != bodySlot && &s != headSlot && !s.data().at && s.name() != "crest") {
                weapon = &s;
                break;
            }
    }
    if (weapon) {
        // Attacks swing the weapon from overhead to low across the animation; otherwise it rests raised.
        float angle = 20.f;
        // The angle falls linearly from 110 degrees at the start, through 35 halfway, to -40 at
        // the end.
        if (current && Swings(current->animationName()))
            angle = 110.f - 150.f * std::clamp(current->animationTime() / current->animation().duration, 0.f, 1.f);
        const float length = weapon->attachment()->width > 0.f ? weapon->attachment()->width : kWeaponLength;
        const Vector2 shoulder{body.x * 0.2f, kHip + body.y * 0.85f};
        const Vector2 hand{body.x / 2.f + 0.05f, kHip + body.y * 0.6f};
        canvas.Line(space, at(shoulder.x, shoulder.y), at(hand.x, hand.y), legWidth * 0.9f, limbColor);
        const float rad = angle * Mathf::Deg2Rad;
        // The tip is computed in local space and passed through the same mirroring as the hand, so
        // a left-facing figure needs no angle of its own.
        canvas.Line(space, at(hand.x, hand.y), at(hand.x + std::cos(rad) * length, hand.y + std::sin(rad) * length),
                    0.06f * absScale.x, colorOf(weapon));
    }

    // The alpha test keeps labels off the afterimages, which stay below 1. The anchor mirrors with
    // the figure, so the alignment flips too and the text runs away from the body.
    if (alpha >= 1.f && !AnimationName().empty() && canvas.debugView())
        canvas.Text(space, at(body.x / 2.f + 0.15f, kHip + body.y + 2.f * head + 0.1f), AnimationName(),
                    kLabelSize * absScale.y, Tint(Color::white(), skeleton.color, 1.f),
                    skeleton.flipX ? TextAlign::Right : TextAlign::Left);
}

} // namespace engine
