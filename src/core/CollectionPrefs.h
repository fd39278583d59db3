#pragma once
#include <span>
#include <string>
#include <vector>

// Ordered lists in the preference store: K".Count" holds the length and K"[i]" each element
// (no padding, no sign). The element type is not recorded: read a list with the type it was
// written with. A getter returns a fresh list; a setter does not keep what it was given.
// A getter is told how many elements the list can hold (the skins there are, the levels…): a
// stored count above that is damage to the list: it is logged and read as no list, so the
// caller starts from the list's first-run value, and nothing walks a count it cannot hold.
class CollectionPrefs {
  public:
    static void SetInt(const std::string& key, std::span<const int> collection);
    static void SetFloat(const std::string& key, std::span<const float> collection);
    static void SetString(const std::string& key, std::span<const std::string> collection);
    static std::vector<int> GetInt(const std::string& key, int capacity);
    static std::vector<float> GetFloat(const std::string& key, int capacity);
    static std::vector<std::string> GetString(const std::string& key, int capacity);
    // Removes the elements the stored count names then the count.
    static void DeleteKey(const std::string& key);

    static std::string CountKey(const std::string& key) { return key + ".Count"; }
    static std::string ElementKey(const std::string& key, int index) {
        return key + "[" + std::to_string(index) + "]";
    }

  private:
    // The stored length; a negative count reads as an empty list.
    static int StoredCount(const std::string& key);
    // The stored length when it is within `capacity`, else 0 with a warning.
    static int SoundCount(const std::string& key, int capacity);
};
