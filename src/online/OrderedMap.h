#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zel {

// A map from text keys that keeps its entries in insertion order, as a JSON object's properties
// arrive: where that order carries meaning (a match's players in joining order), a sorted map
// would lose it. Lookups are linear, which suits the handful of entries the wire carries.
template <class T>
class OrderedMap {
  public:
    using value_type = std::pair<std::string, T>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            (*this)[key] = value;
        }
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }

    iterator find(const std::string& key) {
        return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const std::string& key) const {
        return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
    }
    std::size_t count(const std::string& key) const { return find(key) == end() ? 0 : 1; }

    const T& at(const std::string& key) const {
        auto found = find(key);
        if (found == end()) {
            throw std::out_of_range("no entry " + key);
        }
        return found->second;
    }

    // The entry for `key`; a new one goes last.
    T& operator[](const std::string& key) {
        auto found = find(key);
        if (found != end()) {
            return found->second;
        }
        return entries.emplace_back(key, T{}).second;
    }

    // Takes the entry out; those after it keep their order.
    void erase(const std::string& key) {
        auto found = find(key);
        if (found != end()) {
            entries.erase(found);
        }
    }

    bool operator==(const OrderedMap&) const = default;

  private:
    std::vector<value_type> entries;
};

}  // namespace zel
