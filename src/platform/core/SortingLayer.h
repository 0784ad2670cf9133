#pragma once
// Named sorting layers of this world: a drawable on a later layer draws over one on an earlier layer, whatever
// their sorting orders; within a layer the order decides. "Default" is layer 0 and is always there; a game adds
// its layers in the order they stack.
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
  public:
    SortingLayer() = delete;

    static constexpr const char* kDefault = "Default";

    // Adds a layer above every layer there is; a name already there keeps its place. Returns its value.
    static int Add(const std::string& name);
    // The value of a named layer, -1 for a name that is none.
    static int ValueOf(const std::string& name);
    static std::vector<std::string> Names();
};

// What a drawable keeps of its sorting layer: the name it was given and that layer's value. An unknown name is
// logged and leaves the drawable on the layer it was on.
class SortingLayerName {
  public:
    const std::string& name() const { return name_; }
    int value() const { return value_; }
    bool Set(const std::string& name);

  private:
    std::string name_ = SortingLayer::kDefault;
    int value_ = 0;
};

} // namespace engine
