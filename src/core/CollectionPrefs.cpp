/*
 * Saves a list as a count entry plus one entry per element, and rebuilds it from them. The typed
 * setters and getters differ only in the lambda that touches one element; Write and Read do the
 * shared work. Writing first clears what the key held, while reading takes its length from
 * SoundCount, so a bad count gives an empty list. Deletion searches the store by name and does not
 * depend on the count.
 */
#include "core/CollectionPrefs.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "host/prefs/Prefs.h"

using host::Prefs;

namespace {

template <typename T, typename Store>
void Write(const std::string& key, std::span<const T> collection, Store store) {
    // Without this, replacing five elements by two would leave [2] to [4] behind in the store.
    CollectionPrefs::DeleteKey(key);
    const int count = static_cast<int>(collection.size());
    Prefs::SetInt(CollectionPrefs::CountKey(key), count);
    for (int i = 0; i < count; ++i)
        store(CollectionPrefs::ElementKey(key, i), collection[static_cast<std::size_t>(i)]);
}

// The count must already have passed SoundCount: it sizes the reservation and bounds the loop, and
// a negative one would turn into a huge size.
template <typename T, typename Load>
std::vector<T> Read(const std::string& key, int count, Load load) {
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        list.push_back(load(CollectionPrefs::ElementKey(key, i)));
    return list;
}

}  // namespace

int CollectionPrefs::StoredCount(const std::string& key) {
    const int count = Prefs::GetInt(CountKey(key), 0);
    return count < 0 ? 0 : count;
}

// The limit is inclusive: with a capacity of 8, a count of 8 is kept and 9 gives 0. The list is
// dropped whole, not cut to fit, and the stored entries stay until the next write or delete.
int CollectionPrefs::SoundCount(const std::string& key, int capacity) {
    const int count = StoredCount(key);
    if (count <= capacity)
        return count;
    spdlog::warn("store: {} says {} elements where at most {} can be; the list starts afresh",
                 CountKey(key), count, capacity);
    return 0;
}

void CollectionPrefs::SetInt(const std::string& key, std::span<const int> collection) {
    Write(key, collection, [](const std::string& k, int v) { Prefs::SetInt(k, v); });
}

void CollectionPrefs::SetFloat(const std::string& key, std::span<const float> collection) {
    Write(key, collection, [](const std::string& k, float v) { Prefs::SetFloat(k, v); });
}

void CollectionPrefs::SetString(const std::string& key, std::span<const std::string> collection) {
    Write(key, collection,
          [](const std::string& k, const std::string& v) { Prefs::SetString(k, v); });
}

std::vector<int> CollectionPrefs::GetInt(const std::string& key, int capacity) {
    return Read<int>(key, SoundCount(key, capacity),
                     [](const std::string& k) { return Prefs::GetInt(k); });
}

std::vector<float> CollectionPrefs::GetFloat(const std::string& key, int capacity) {
    return Read<float>(key, SoundCount(key, capacity),
                       [](const std::string& k) { return Prefs::GetFloat(k); });
}

std::vector<std::string> CollectionPrefs::GetString(const std::string& key, int capacity) {
    return Read<std::string>(key, SoundCount(key, capacity),
                             [](const std::string& k) { return Prefs::GetString(k); });
}

// Walks the elements the store holds, not the count: a damaged count may name billions, or none
// of the elements a longer list left behind.
void CollectionPrefs::DeleteKey(const std::string& key) {
    // Names are gathered first and deleted afterwards, because deleting during the walk could
    // invalidate the iterator.
    std::vector<std::string> elements;
    if (const host::PrefsStore* store = Prefs::Store()) {
        // Names are ordered, so those starting with "K[" sit side by side and the walk can stop at
        // the first that does not.
        const std::string first = key + "[";
        for (auto it = store->Values().lower_bound(first);
             it != store->Values().end() && it->first.starts_with(first); ++it) {
            const std::string& name = it->first;
            int index = -1;
            const auto [end, ec] =
                std::from_chars(name.data() + first.size(), name.data() + name.size(), index);
            // Rebuilding the name rejects lookalikes: "K[07]" and "K[7]x" both parse as 7, but
            // neither equals "K[7]", so they are left alone.
            if (ec == std::errc{} && name == ElementKey(key, index))
                elements.push_back(name);
        }
    }
    for (const std::string& element : elements)
        Prefs::DeleteKey(element);
    Prefs::DeleteKey(CountKey(key));
}
