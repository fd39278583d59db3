#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/Event.h"
#include "host/Installed.h"

namespace host {

class PrefsStore;

// The texts of the interface per language: a term maps to its text in the current language.
// Tables come from `<language>.csv` files (columns term,text). The current language can change
// at run time and is kept in the store under the module's own key. A term missing from the
// current language shows as the term itself and is logged once.
class Localization {
  public:
    static constexpr const char* kLanguageKey = "LOCALIZATION_LANGUAGE";
    static constexpr const char* kFallbackLanguage = "en";
    using Use = Installed<Localization>;

    // `store` keeps the chosen language; null keeps it for this run only.
    explicit Localization(PrefsStore* store = nullptr);

    // The installed localisation, or an empty one that shows every term as it stands.
    static Localization& Current();
    // assets/i18n next to the program, else in the source tree it was built from.
    static std::filesystem::path DefaultTermsDirectory();

    // Loads every `<language>.csv` in `directory`; returns how many languages loaded.
    int LoadDirectory(const std::filesystem::path& directory);
    // Adds or replaces one language's table; false (and a log line) when the text is malformed.
    bool LoadLanguage(const std::string& language, std::string_view csv);
    std::vector<std::string> Languages() const;
    bool HasLanguage(const std::string& language) const { return tables_.count(language) != 0; }

    // The stored language when it is loaded, else `preferred` when loaded, else English.
    void ChooseStartLanguage(const std::string& preferred);
    const std::string& CurrentLanguage() const { return current_; }
    // Switches and stores the language; an unknown language changes nothing and returns false.
    bool SetLanguage(const std::string& language);

    bool HasTerm(const std::string& term) const;
    std::string Text(const std::string& term) const;
    // The term's text with {0}, {1}, … replaced by the arguments.
    std::string Format(const std::string& term, const std::vector<std::string>& args) const;
    // Fills {n} in `pattern`; {{ and }} stand for braces; an index with no argument stays.
    static std::string FillArguments(std::string_view pattern,
                                     const std::vector<std::string>& args);

    // Raised with the new language after every switch, so shown texts can refresh.
    Event<const std::string&> languageChanged;

  private:
    const std::map<std::string, std::string>* CurrentTable() const;

    PrefsStore* store_;
    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::string current_ = kFallbackLanguage;
    mutable std::set<std::string> reportedMissing_;
};

// The text of `term` in the installed language: what the interface shows for it.
std::string Term(const std::string& term);

}  // namespace host
