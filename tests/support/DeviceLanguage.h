#pragma once
// Sets the device language (LC_ALL) for one test and puts back what was there.
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class DeviceLanguage {
  public:
    explicit DeviceLanguage(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~DeviceLanguage() {
        if (old_)
            setenv("LC_ALL", old_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

  private:
    std::optional<std::string> old_;
};

} // namespace testing_support
