/*
 * Holds one term table per language and answers look-ups from the table of current_. Tables come
 * in through LoadDirectory or LoadLanguage, and must be there before ChooseStartLanguage or
 * SetLanguage can pick one, since both accept only languages that have a table. Text does the
 * look-up, Format fills arguments into its result, and Term does the same look-up on the current
 * instance.
 */
#include "host/i18n/Localization.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <spdlog/spdlog.h>

#include "host/AssetPaths.h"
#include "host/i18n/CsvTable.h"
#include "host/prefs/PrefsStore.h"

namespace host {

namespace {

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Localization::Localization(PrefsStore* store) : store_(store) {}

Localization& Localization::Current() {
    if (Localization* installed = Use::Get())
        return *installed;
    static Localization showsTerms;
    return showsTerms;
}

std::filesystem::path Localization::DefaultTermsDirectory() {
    return host::AssetPaths::Of("i18n");
}

int Localization::LoadDirectory(const std::filesystem::path& directory) {
    int loaded = 0;
    std::error_code error;
    // When the directory can't be opened, error is set and the iterator starts at its end, so the
    // loop is skipped and the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".csv" &&
            LoadLanguage(entry.path().stem().string(), ReadWholeFile(entry.path())))
            ++loaded;
    }
    if (error)
        spdlog::error("i18n: cannot read the term tables in {}: {}", directory.string(),
                      error.message());
    return loaded;
}

bool Localization::LoadLanguage(const std::string& language, std::string_view csv) {
    const CsvTable parsed = CsvTable::Parse(csv);
    // The check comes before tables_ is touched, so a malformed text leaves the language's earlier
    // table in place.
    if (!parsed.Error().empty()) {
        spdlog::error("i18n: the table of \"{}\" is malformed: {}", language, parsed.Error());
        return false;
    }
    std::map<std::string, std::string> table;
    for (std::size_t i = 0; i < parsed.Rows().size(); ++i) {
        const auto& row = parsed.Rows()[i];
        if (i == 0 && row.size() == 2 && row[0] == "term" && row[1] == "text")
            continue;
        if (row.size() == 1 && row[0].empty())
            continue;
        if (row.size() != 2 || row[0].empty()) {
            spdlog::warn("i18n: \"{}\" row {} is not term,text; skipped", language, i + 1);
            continue;
        }
        // When a term occurs twice, the later row wins.
        table[row[0]] = row[1];
    }
    tables_[language] = std::move(table);
    return true;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> languages;
    for (const auto& [language, table] : tables_)
        languages.push_back(language);
    return languages;
}

void Localization::ChooseStartLanguage(const std::string& preferred) {
    const std::string stored = store_ ? store_->GetString(kLanguageKey) : std::string();
    // Only the start value is set: nothing is stored and languageChanged isn't raised. If none of
    // the three is loaded, current_ stays as it was.
    for (const std::string& language : {stored, preferred, std::string(kFallbackLanguage)}) {
        if (HasLanguage(language)) {
            current_ = language;
            return;
        }
    }
}

bool Localization::SetLanguage(const std::string& language) {
    if (!HasLanguage(language))
        return false;
    current_ = language;
    if (store_)
        store_->SetString(kLanguageKey, language);
    // Raised last, so a listener that calls Text already gets the new language. Choosing the
    // current language again raises it too.
    languageChanged.Raise(current_);
    return true;
}

const std::map<std::string, std::string>* Localization::CurrentTable() const {
    auto it = tables_.find(current_);
    return it == tables_.end() ? nullptr : &it->second;
}

bool Localization::HasTerm(const std::string& term) const {
    const auto* table = CurrentTable();
    return table && table->count(term) != 0;
}

std::string Localization::Text(const std::string& term) const {
    if (const auto* table = CurrentTable()) {
        auto it = table->find(term);
        if (it != table->end())
            return it->second;
    }
    // insert reports whether the pair was new, which limits the warning to one per term and
    // language; a term also missing from another language is logged again there.
    if (reportedMissing_.insert(current_ + '\n' + term).second)
        spdlog::warn("i18n: no text for the term \"{}\" in \"{}\"", term, current_);
    return term;
}

std::string Localization::Format(const std::string& term,
                                 const std::vector<std::string>& args) const {
    return FillArguments(Text(term), args);
}

// Scans once from left to right, and inserted arguments are not scanned again, so braces inside
// them stay as they are. {0} of {1} with 3 and 10 gives 3 of 10, and {{0}} gives {0}.
std::string Localization::FillArguments(std::string_view pattern,
                                        const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        const std::string_view index = close == std::string_view::npos
                                           ? std::string_view()
                                           : pattern.substr(i + 1, close - i - 1);
        // At most three digits are accepted, so stoul can't overflow; longer indexes are copied as
        // text.
        const bool digits = !index.empty() && index.size() < 4 &&
                            index.find_first_not_of("0123456789") == std::string_view::npos;
        if (digits && std::stoul(std::string(index)) < args.size()) {
            out += args[std::stoul(std::string(index))];
            // The loop's own step then moves past the closing brace.
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Term(const std::string& term) {
    return Localization::Current().Text(term);
}

}  // namespace host
