#pragma once
// Paths of this build, baked into one object file so the other test sources compile the same wherever
// the tree is checked out.
#include <string>

namespace testing_support {

const std::string& SourceDir();        // the checkout's root folder
const std::string& KorvathBinary();    // the built game
const std::string& SaveServerBinary(); // the built save server

} // namespace testing_support
