#pragma once
// One cloud request at a time in a world: a fetch or an upload asked for while another runs is refused, logged,
// and the press that asked does nothing. The turn is held by the routine that runs the request and given back
// when it ends, or dies with its dialog.
#include <optional>

class CloudRequest {
  public:
    class Turn {
      public:
        Turn(Turn&& other) noexcept : held_(other.held_) { other.held_ = false; }
        Turn& operator=(Turn&&) = delete;
        ~Turn();

      private:
        friend class CloudRequest;
        Turn() = default;
        bool held_ = true;
    };

    // None, logged with WHAT, while another request runs.
    static std::optional<Turn> Begin(const char* what);
    static bool Busy();

  private:
    static thread_local bool busy;
};
