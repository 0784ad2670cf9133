// The render pass: which drawables draw, and in which order.
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/RenderService.h"
#include "support/RecordingCanvasFixture.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DrawSpace;
using testing_support::RecordingCanvas;
using testing_support::Scenario;

// Draws its name as a text, so the canvas records who drew when.
class Tag : public engine::Component, public engine::Drawable {
  public:
    Tag(std::string id, DrawSpace space, int sorting) : id_(std::move(id)), space_(space), sorting_(sorting) {}
    // Only the space and the text matter to these tests; the position, size and colour are
    // fillers.
    void Draw(engine::Canvas& canvas) override { canvas.Text(space_, {}, id_, 1.f, engine::Color::white(), {}); }
    DrawSpace drawSpace() const override { return space_; }
    int sortingOrder() const override { return sorting_; }

  private:
    std::string id_;
    DrawSpace space_;
    int sorting_;
};

// Without an object given, makes one named after the tag. Passing one lets a test add a drawable
// later than its object was created.
Tag* Add(const std::string& id, DrawSpace space, int sorting = 0, engine::GameObject* on = nullptr) {
    if (!on) on = engine::GameObject::Create(id);
    return on->AddComponent<Tag>(id, space, sorting);
}

// The space decides first: "ui-first" at -100 still draws after "w-top" at 100. Within a space the
// lower order draws first. The three world tags at 0 go by when the drawable was added, not its
// object: "early" is older than the object of "w-b", yet its tag draws after it.
TEST(RenderOrder, WorldThenUiEachBySortingOrderThenCreation) {
    Scenario world;
    RecordingCanvas canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    Add("ui-front", DrawSpace::Ui, 5);
    Add("w-back", DrawSpace::World, -3);
    Add("ui-first", DrawSpace::Ui, -100);
    Add("w-a", DrawSpace::World, 0);
    engine::GameObject* early = engine::GameObject::Create("early");
    Add("w-b", DrawSpace::World, 0);
    Add("w-late-on-early", DrawSpace::World, 0, early); // added last, to the older object
    Add("w-top", DrawSpace::World, 100);
    world.Step();
    const std::vector<std::string> want = {"w-back", "w-a", "w-b", "w-late-on-early", "w-top", "ui-first", "ui-front"};
    EXPECT_EQ(canvas.Texts(), want);
}

TEST(RenderOrder, OnlyActiveEnabledLiveDrawablesDraw) {
    Scenario world;
    RecordingCanvas canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    Add("shown", DrawSpace::World);
    Add("disabled", DrawSpace::World)->SetEnabled(false);
    Add("inactive", DrawSpace::World)->gameObject()->SetActive(false);
    engine::GameObject* parent = engine::GameObject::Create("parent");
    // The child stays active itself; only its parent is switched off, which must be enough to hide
    // it.
    Tag* child = Add("inactive-parent", DrawSpace::Ui);
    child->transform()->SetParent(&parent->transform());
    parent->SetActive(false);
    Tag* doomed = Add("destroyed", DrawSpace::Ui);
    // Destroyed before the first step, so it must not draw even once.
    engine::Destroy(doomed->gameObject());
    world.Step();
    EXPECT_EQ(canvas.Texts(), std::vector<std::string>{"shown"});

    // The canvas keeps adding to its calls, so the first frame is dropped before the second is
    // checked.
    canvas.calls.clear();
    // Brings back the child without touching it; the disabled, inactive and destroyed ones stay
    // out.
    parent->SetActive(true);
    world.Step();
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"shown", "inactive-parent"}));
}

TEST(RenderOrder, EveryFrameDrawsOnceAndHeadlessDrawsNothing) {
    Scenario world;
    Add("a", DrawSpace::World);
    world.Step(3); // no canvas: nothing to draw into, nothing fails
    RecordingCanvas canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    world.Step(2);
    // Two steps with a canvas give two draws; the three steps without one are not made up for.
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"a", "a"}));
    engine::RenderService::Current().SetCanvas(nullptr);
    world.Step();
    // Still the two texts from before, as the step without a canvas adds none.
    EXPECT_EQ(canvas.Texts().size(), 2u);
}

TEST(RenderOrder, ColliderOutlinesDrawOverTheWorldAndUnderTheUiWhenSwitchedOn) {
    Scenario world;
    RecordingCanvas canvas;
    engine::RenderService& render = engine::RenderService::Current();
    render.SetCanvas(&canvas);
    // The orders 50 and -50 would put the interface first if the spaces were mixed, so they also
    // show that outlines go between the spaces whatever the sorting order.
    Add("world", DrawSpace::World, 50);
    Add("ui", DrawSpace::Ui, -50);
    engine::GameObject::Create("box")->AddComponent<engine::BoxCollider2D>();
    engine::GameObject::Create("ball")->AddComponent<engine::CircleCollider2D>();
    engine::GameObject::Create("off")->AddComponent<engine::CircleCollider2D>()->SetEnabled(false);
    world.Step();
    // Turns the recorded calls into "op text", or just the op where there is no text, and empties
    // the canvas, so each use reports only the frames since the last one.
    auto ops = [&] {
        std::vector<std::string> out;
        for (const auto& c : canvas.calls)
            out.push_back(c.op + (c.text.empty() ? "" : " " + c.text));
        canvas.calls.clear();
        return out;
    };
    EXPECT_EQ(ops(), (std::vector<std::string>{"Text world", "Text ui"}));
    render.SetDebugView(true);
    world.Step();
    // The box gives four lines, one for each side, and the ball one circle. The disabled collider
    // gives nothing, or there would be a second circle.
    EXPECT_EQ(ops(), (std::vector<std::string>{"Text world", "Line", "Line", "Line", "Line", "Circle", "Text ui"}));
}

} // namespace
