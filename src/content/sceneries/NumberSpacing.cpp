#include "content/sceneries/NumberSpacing.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/TextMesh.h"

#include <vector>

namespace content {
namespace {

constexpr int kMostLifts = 8;

bool Overlap(const engine::TextMesh::Rect& a, const engine::TextMesh::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Where every other floating number of this world is drawn. Only this number moves while it looks for room, so
// the others are laid out once.
std::vector<engine::TextMesh::Rect> OthersRects(const NumberSpacing& self) {
    std::vector<engine::TextMesh::Rect> rects;
    for (NumberSpacing* other : engine::World::Current().FindObjectsOfType<NumberSpacing>()) {
        const auto* theirs =
            other != &self && other->isActiveAndEnabled() ? other->GetComponent<engine::TextMesh>() : nullptr;
        if (!theirs) continue;
        const std::vector<engine::TextMesh::Rect> lines = theirs->LineRects();
        rects.insert(rects.end(), lines.begin(), lines.end());
    }
    return rects;
}

// Whether TEXT is drawn clear of OTHERS.
bool Clear(const engine::TextMesh& text, const std::vector<engine::TextMesh::Rect>& others) {
    for (const auto& a : text.LineRects())
        for (const auto& b : others)
            if (Overlap(a, b)) return false;
    return true;
}

} // namespace

void NumberSpacing::Start() {
    auto* text = GetComponent<engine::TextMesh>();
    if (!text) return;
    const std::vector<engine::TextMesh::Rect> others = OthersRects(*this);
    const float lift = text->characterSize() * 1.1f;
    for (int i = 0; i < kMostLifts && !Clear(*text, others); ++i)
        text->SetDrawOffset(text->drawOffset() + engine::Vector2{0.f, lift});
}

} // namespace content
