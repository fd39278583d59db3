/*
 * Spreads a list over several preference entries and gathers it again. The typed setters and
 * getters only supply the matching Prefs call; Write and Read do the work for all three types. The
 * count entry is the sole record of which elements exist, so writing, reading and deleting all
 * start from it.
 */
#include "core/CollectionPrefs.h"

#include "host/prefs/Prefs.h"

using host::Prefs;

namespace {

template <typename T, typename Store>
void Write(const std::string& key, std::span<const T> collection, Store store) {
    // Clears the old list first: when five elements shrink to two, entries [2] to [4] would
    // otherwise remain, and the new count no longer names them.
    CollectionPrefs::DeleteKey(key);
    const int count = static_cast<int>(collection.size());
    Prefs::SetInt(CollectionPrefs::CountKey(key), count);
    for (int i = 0; i < count; ++i)
        store(CollectionPrefs::ElementKey(key, i), collection[static_cast<std::size_t>(i)]);
}

template <typename T, typename Load>
std::vector<T> Read(const std::string& key, int count, Load load) {
    std::vector<T> list;
    // The count must not be negative here, as the cast would turn it into a huge size; StoredCount
    // sees to that.
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        list.push_back(load(CollectionPrefs::ElementKey(key, i)));
    return list;
}

}  // namespace

// An absent count reads as 0, so a key never written gives an empty list and DeleteKey finds no
// elements to remove.
int CollectionPrefs::StoredCount(const std::string& key) {
    const int count = Prefs::GetInt(CountKey(key), 0);
    return count < 0 ? 0 : count;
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

std::vector<int> CollectionPrefs::GetInt(const std::string& key) {
    return Read<int>(key, StoredCount(key), [](const std::string& k) { return Prefs::GetInt(k); });
}

std::vector<float> CollectionPrefs::GetFloat(const std::string& key) {
    return Read<float>(key, StoredCount(key),
                       [](const std::string& k) { return Prefs::GetFloat(k); });
}

std::vector<std::string> CollectionPrefs::GetString(const std::string& key) {
    return Read<std::string>(key, StoredCount(key),
                             [](const std::string& k) { return Prefs::GetString(k); });
}

void CollectionPrefs::DeleteKey(const std::string& key) {
    // Read before anything is removed, because the element keys can only be rebuilt from the
    // count.
    const int count = StoredCount(key);
    for (int i = 0; i < count; ++i)
        Prefs::DeleteKey(ElementKey(key, i));
    Prefs::DeleteKey(CountKey(key));
}
