#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/render/SoundClip.h"

namespace host {

class GeneratedCache;

// Sound clips by name, each synthesised by its own function when first asked for (or all at
// once by Generate).
class SoundBank {
  public:
    using Synth = std::function<SoundClip()>;

    SoundBank() = default;
    // Moved only while no other thread uses either library.
    SoundBank(SoundBank&& other) noexcept;
    SoundBank& operator=(SoundBank&& other) noexcept;

    void Add(const std::string& name, Synth synth);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    // Null for an unknown name.
    const SoundClip* Get(const std::string& name) const;
    const std::vector<std::string>& Names() const { return order_; }
    void Generate(unsigned threads = 1) const;

    // From now on the clips of the synths added so far are read from `cache` when it holds
    // them, and synthesised otherwise. Null: no cache.
    void UseCache(std::shared_ptr<const GeneratedCache> cache);
    // When any of those clips had to be synthesised, writes every one made so far to the cache;
    // false when nothing needed writing or the write failed. Safe beside Get on other threads.
    bool SaveCache() const;

  private:
    struct Entry {
        Synth synth;
        mutable std::once_flag once;
        mutable SoundClip clip;
        mutable std::atomic<bool> made{false};
        bool cached = false;  // the cache speaks for it
    };
    void Make(const std::string& name, Entry& e) const;

    std::map<std::string, std::shared_ptr<Entry>> entries_;
    std::vector<std::string> order_;
    std::shared_ptr<const GeneratedCache> cache_;
    // The entries the cache speaks for, fixed when it was given.
    std::vector<std::pair<std::string, std::shared_ptr<Entry>>> cached_;
    mutable std::atomic<bool> madeCached_{false};
};

}  // namespace host
