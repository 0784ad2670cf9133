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

Color Tint(Color c, Color by, float alpha) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a * alpha}; }
Color Tint(Color c, Color a, Color b, float alpha) { return Tint(Tint(c, a, 1.f), b, alpha); }

bool Swings(const std::string& animation) {
    return animation.rfind("attack", 0) == 0 || animation.rfind("skill", 0) == 0;
}

} // namespace

SkeletonAnimation::SkeletonAnimation() { state.SetOwner(this); }

SkeletonAnimation::SkeletonAnimation(const std::string& dataName) : SkeletonAnimation() { Initialize(dataName); }

bool SkeletonAnimation::Initialize(const std::string& dataName) {
    auto data = SkeletonDataRegistry::Current().Find(dataName);
    if (!data) {
        Log::Warn("SkeletonAnimation on '{}': skeleton '{}' not found, left as it was",
                  gameObject() ? gameObject()->name() : std::string("(unattached)"), dataName);
        return false;
    }
    skeleton.SetData(data);
    state.SetData(std::move(data));
    return true;
}

const std::string& SkeletonAnimation::dataName() const {
    static const std::string none;
    return skeleton.data() ? skeleton.data()->name : none;
}

void SkeletonAnimation::Advance(float deltaTime) { state.Update(deltaTime * std::max(0.f, timeScale)); }

void SkeletonAnimation::Awake() { SkeletonAnimationSystem::Current().Add(this); }

void SkeletonAnimation::Draw(Canvas& canvas) {
    if (!visible || !valid()) return;
    if (auto* ghost = GetComponent<SkeletonAfterimage>(); ghost && ghost->isActiveAndEnabled()) {
        const Vector2 here = transform()->position();
        const auto& trail = ghost->trail();
        for (size_t i = 0; i < trail.size(); ++i)
            DrawFigure(canvas, Vector2(trail[i]) - here, 0.15f + 0.35f * static_cast<float>(i) / trail.size());
    }
    DrawFigure(canvas, {}, 1.f);
}

void SkeletonAnimation::DrawFigure(Canvas& canvas, Vector2 shift, float alpha) const {
    const Transform& t = *transform();
    const float side = skeleton.flipX ? -1.f : 1.f;
    const Vector3 scale = t.lossyScale();
    const Vector2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
    auto at = [&](float x, float y) { return Vector2(t.TransformPoint({x * side, y, 0.f})) + shift; };
    const Color base = ColorFromName(skeleton.data()->name);
    auto colorOf = [&](const Slot* slot) {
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
    if (const Attachment* a = headSlot ? headSlot->attachment() : nullptr; a && a->width > 0.f) head = a->width / 2.f;

    canvas.FillRect(DrawSpace::World, at(0.f, kHip + body.y / 2.f), {body.x * absScale.x, body.y * absScale.y},
                    t.rotation(), colorOf(bodySlot));
    canvas.Circle(DrawSpace::World, at(0.f, kHip + body.y + head), head * absScale.y, colorOf(headSlot), true);
    // Worn pictures on slots that say where they sit (skins, outfits).
    for (const Slot& s : skeleton.slots()) {
        const Attachment* a = s.attachment();
        if (!a || !s.data().at) continue;
        const Vector2 size{a->width > 0.f ? a->width : kWornSize, a->height > 0.f ? a->height : kWornSize};
        canvas.FillRect(DrawSpace::World, at(s.data().at->x, s.data().at->y),
                        {size.x * absScale.x, size.y * absScale.y}, t.rotation(), colorOf(&s));
    }

    const Slot* weapon = skeleton.FindSlot("weapon");
    if (!weapon || !weapon->attachment()) {
        weapon = nullptr;
        for (const Slot& s : skeleton.slots())
            if (s.attachment() && &s != bodySlot && &s != headSlot && !s.data().at) {
                weapon = &s;
                break;
            }
    }
    if (weapon) {
        // Attacks swing the weapon from overhead to low across the animation; otherwise it rests raised.
        float angle = 20.f;
        if (const TrackEntry* e = state.GetCurrent(0); e && Swings(e->animationName()))
            angle = 110.f - 150.f * std::clamp(e->animationTime() / e->animation().duration, 0.f, 1.f);
        const float length = weapon->attachment()->width > 0.f ? weapon->attachment()->width : kWeaponLength;
        const Vector2 hand{body.x / 2.f + 0.05f, kHip + body.y * 0.6f};
        const float rad = angle * Mathf::Deg2Rad;
        canvas.Line(DrawSpace::World, at(hand.x, hand.y),
                    at(hand.x + std::cos(rad) * length, hand.y + std::sin(rad) * length), 0.06f * absScale.x,
                    colorOf(weapon));
    }

    if (alpha >= 1.f && !AnimationName().empty() && canvas.debugView())
        canvas.Text(DrawSpace::World, at(body.x / 2.f + 0.15f, kHip + body.y + 2.f * head + 0.1f), AnimationName(),
                    kLabelSize * absScale.y, Tint(Color::white(), skeleton.color, 1.f),
                    skeleton.flipX ? TextAlign::Right : TextAlign::Left);
}

} // namespace engine
