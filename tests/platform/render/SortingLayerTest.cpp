// Named sorting layers: a later layer draws over an earlier one whatever the orders; within a layer, the order.
#include "platform/core/SortingLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderService.h"
#include "platform/ui/TextMesh.h"
#include "support/RecordingCanvasFixture.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An empty layer name skips the SetSortingLayerName call, so the text stays in the layer a new
// TextMesh starts in. The id also serves as the drawn text, which is how canvas.Texts() tells the
// objects apart.
engine::TextMesh* Text(const std::string& id, const std::string& layer, int order) {
    auto* text = engine::GameObject::Create(id)->AddComponent<engine::TextMesh>(id);
    if (!layer.empty()) text->SetSortingLayerName(layer);
    text->SetSortingOrder(order);
    return text;
}

TEST(SortingLayer, ALaterLayerDrawsOverAnEarlierOneWhateverTheOrders) {
    testing_support::Scenario world;
    testing_support::RecordingCanvas canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    EXPECT_EQ(engine::SortingLayer::Add("Effect"), 1);
    EXPECT_EQ(engine::SortingLayer::Add("Number"), 2);
    EXPECT_EQ(engine::SortingLayer::Add("Effect"), 1) << "a known layer keeps its place";
    // The texts are created in a different sequence from the expected one, so creation order alone
    // can't give the result. The orders run against the layers: -50 in Number still draws last and
    // 100 in the starting layer first, while 2 before 5 shows the order deciding within Effect.
    Text("number-low", "Number", -50);
    Text("default-high", "", 100);
    Text("effect-5", "Effect", 5);
    Text("effect-2", "Effect", 2);
    world.Step();
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"default-high", "effect-2", "effect-5", "number-low"}));
}

TEST(SortingLayer, AnUnknownLayerIsLoggedAndTheDrawableStaysWhereItWas) {
    testing_support::Scenario world;
    engine::SortingLayer::Add("Effect");
    engine::TextMesh* text = Text("t", "Effect", 0);
    engine::Log::StartCapture();
    // The misspelling is deliberate. A refused name returns false, and the layer set before it
    // must survive in both the name and the index.
    EXPECT_FALSE(text->SetSortingLayerName("Efect"));
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("Efect"));
    EXPECT_EQ(text->sortingLayerName(), "Effect");
    EXPECT_EQ(text->sortingLayer(), 1);
}

} // namespace
