#include "content/sceneries/NumberSpacing.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/TextMesh.h"

namespace content {
namespace {

constexpr int kMostLifts = 8;

bool Overlap(const engine::TextMesh::Rect& a, const engine::TextMesh::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Whether TEXT is drawn clear of every other floating number of this world.
bool Clear(const engine::TextMesh& text, const NumberSpacing& self) {
    for (NumberSpacing* other : engine::World::Current().FindObjectsOfType<NumberSpacing>()) {
        const auto* theirs =
            other != &self && other->isActiveAndEnabled() ? other->GetComponent<engine::TextMesh>() : nullptr;
        if (!theirs) continue;
        for (const auto& a : text.LineRects())
            for (const auto& b : theirs->LineRects())
                if (Overlap(a, b)) return false;
    }
    return true;
}

} // namespace

void NumberSpacing::Start() {
    auto* text = GetComponent<engine::TextMesh>();
    if (!text) return;
    const float lift = text->characterSize() * 1.1f;
    for (int i = 0; i < kMostLifts && !Clear(*text, *this); ++i)
        text->SetDrawOffset(text->drawOffset() + engine::Vector2{0.f, lift});
}

} // namespace content
