#include "platform/render/RenderService.h"

#include "platform/core/GameObject.h"
#include "platform/render/ColliderOutlines.h"

#include <algorithm>

namespace engine {

RenderService::RenderService() {
    // The service lives as long as its world, so the system never outlives it.
    World::Current().AddSystem(FramePhase::Render, [this] { Draw(); });
}

std::vector<Drawable*> RenderService::DrawOrder() const {
    struct Entry {
        Drawable* drawable;
        DrawSpace space;
        int layer;
        int sorting;
        uint64_t order;
    };
    std::vector<Entry> entries;
    World::Current().ForEachObjectOfType<Drawable>([&entries](Component* c, Drawable* d) {
        if (c->isActiveAndEnabled())
            entries.push_back({d, d->drawSpace(), d->sortingLayer(), d->sortingOrder(), c->creationOrder()});
    });
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.sorting != b.sorting) return a.sorting < b.sorting;
        return a.order < b.order;
    });
    std::vector<Drawable*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.drawable);
    return out;
}

void RenderService::Draw() {
    if (!canvas_) return;
    const std::vector<Drawable*> order = DrawOrder();
    size_t i = 0;
    for (; i < order.size() && order[i]->drawSpace() == DrawSpace::World; ++i)
        order[i]->Draw(*canvas_);
    if (showColliders_) ColliderOutlines::Draw(*canvas_);
    for (; i < order.size(); ++i)
        order[i]->Draw(*canvas_);
}

} // namespace engine
