#include "content/sceneries/NumberSpacing.h"

#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/TextMesh.h"

#include <algorithm>
#include <vector>

namespace content {
namespace {

constexpr int kMostLifts = 8;

// The numbers of this world that are showing.
thread_local std::vector<engine::WeakRef<engine::TextMesh>> showing;

bool Overlap(const engine::TextMesh::Rect& a, const engine::TextMesh::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Clear(const engine::TextMesh& text) {
    for (const auto& other : showing) {
        if (!other || other.get() == &text || !other->isActiveAndEnabled()) continue;
        for (const auto& mine : text.LineRects())
            for (const auto& theirs : other->LineRects())
                if (Overlap(mine, theirs)) return false;
    }
    return true;
}

} // namespace

void NumberSpacing::Start() {
    std::erase_if(showing, [](const engine::WeakRef<engine::TextMesh>& t) { return !t; });
    auto* text = GetComponent<engine::TextMesh>();
    if (!text) return;
    const float lift = text->characterSize() * 1.1f;
    for (int i = 0; i < kMostLifts && !Clear(*text); ++i)
        text->SetDrawOffset(text->drawOffset() + engine::Vector2{0.f, lift});
    showing.emplace_back(text);
}

void NumberSpacing::OnDestroy() {
    const auto* text = GetComponent<engine::TextMesh>();
    std::erase_if(showing, [text](const engine::WeakRef<engine::TextMesh>& t) { return !t || t.get() == text; });
}

} // namespace content
