#pragma once

namespace host {

// Makes one service object the current one for code that has no engine at hand (static game
// helpers), for as long as this guard lives. Guards nest: the previous service comes back when
// the inner guard ends, so a test can put its own store or language table in place and leave
// nothing behind. Main thread only, ended in the reverse order of creation.
template <typename Service>
class Installed {
  public:
    explicit Installed(Service& service) : previous_(current_) { current_ = &service; }
    ~Installed() { current_ = previous_; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // The innermost installed service, or null.
    static Service* Get() { return current_; }

  private:
    static inline Service* current_ = nullptr;
    Service* previous_;
};

}  // namespace host
