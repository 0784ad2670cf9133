#pragma once
// Where the data read at run time lives (skeletons, terms, tables). The path is baked into one object
// file only, so every other file compiles the same wherever the tree is checked out.
#include <string>

namespace engine {

const std::string& AssetsDir();

} // namespace engine
