#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/render/SoundClip.h"

namespace host {

// Sound clips by name, each synthesised by its own function when first asked for (or all at
// once by Generate).
class SoundBank {
  public:
    using Synth = std::function<SoundClip()>;

    void Add(const std::string& name, Synth synth);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    // Null for an unknown name.
    const SoundClip* Get(const std::string& name) const;
    const std::vector<std::string>& Names() const { return order_; }
    void Generate(unsigned threads = 1) const;

  private:
    struct Entry {
        Synth synth;
        mutable std::once_flag once;
        mutable SoundClip clip;
    };
    std::map<std::string, std::unique_ptr<Entry>> entries_;
    std::vector<std::string> order_;
};

}  // namespace host
