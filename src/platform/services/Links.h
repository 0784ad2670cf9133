#pragma once
// Opening links outside the game (store pages, mail). In the window the system opens them; every link asked
// for is also kept, so headless runs and tests see what would have opened.
#include <string>
#include <vector>

namespace engine {

class Links {
  public:
    static void Open(const std::string& url);
    // The links this world asked to open, oldest first.
    static const std::vector<std::string>& Opened();
};

} // namespace engine
