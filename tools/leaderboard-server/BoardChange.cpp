/*
 * Turns board changes into text payloads and back, so that what one writer encodes another can
 * rebuild. Going out, each change becomes one line, a kind letter and its escaped fields, and
 * lines are joined by newlines until the next would pass the size limit. Coming in, the payload is
 * cut at newlines first and each line at its tabs after, which works because escaping leaves
 * neither character raw inside a field. The order of fields is written down only in the code, so
 * Line and Change must be altered together.
 */
#include "BoardChange.h"

#include <charconv>
#include <string_view>

namespace {

// The tab goes before the field, not between fields, so an empty field still leaves its mark and
// is counted on reading. The backslash is escaped too, or a name holding a backslash and a t would
// come back as a tab.
void AppendField(std::string& line, std::string_view field) {
    line += '\t';
    for (char c : field) {
        switch (c) {
            case '\\':
                line += "\\\\";
                break;
            case '\t':
                line += "\\t";
                break;
            case '\n':
                line += "\\n";
                break;
            default:
                line += c;
        }
    }
}

// The case of the letter tells a score without a name from one whose name is empty.
char KindLetter(const BoardChange& change) {
    switch (change.kind) {
        case BoardChange::Kind::Score:
            return change.name ? 'S' : 's';
        case BoardChange::Kind::Name:
            return 'n';
        case BoardChange::Kind::Mark:
            break;
    }
    return 'm';
}

std::string Line(const BoardChange& change) {
    std::string line(1, KindLetter(change));
    switch (change.kind) {
        case BoardChange::Kind::Score:
            AppendField(line, change.game);
            AppendField(line, change.day);
            AppendField(line, change.accountID);
            AppendField(line, std::to_string(change.place.score));
            AppendField(line, std::to_string(change.place.submission));
            AppendField(line, std::to_string(change.best));
            if (change.name)
                AppendField(line, *change.name);
            break;
        case BoardChange::Kind::Name:
            AppendField(line, change.accountID);
            AppendField(line, change.name.value_or(""));
            break;
        case BoardChange::Kind::Mark:
            AppendField(line, change.writer);
            AppendField(line, std::to_string(change.mark));
            break;
    }
    return line;
}

// The fields after the kind, unescaped; nothing when an escape is broken.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
    // Each tab opens a new empty field, so text before the first tab is refused. A backslash takes
    // the next character with it; one at the end of the line, or before anything but a backslash,
    // t or n, fails the whole line.
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (fields.empty()) {
            return std::nullopt;
        } else if (c != '\\') {
            fields.back() += c;
        } else if (++i < line.size() && (line[i] == '\\' || line[i] == 't' || line[i] == 'n')) {
            fields.back() += line[i] == 't' ? '\t' : line[i] == 'n' ? '\n' : '\\';
        } else {
            return std::nullopt;
        }
    }
    return fields;
}

// The number must fill the whole text: "12x", an empty field and a value too large for the type
// all give nothing.
template <class Number>
std::optional<Number> Parse(const std::string& text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<BoardChange> Change(std::string_view line) {
    if (line.empty())
        return std::nullopt;
    auto fields = Fields(line.substr(1));
    if (!fields)
        return std::nullopt;
    // The kind starts as Score, so the score branch leaves it unset.
    BoardChange change;
    const char kind = line[0];
    // The count must match exactly, so a line with a field more or less is dropped, not half read.
    if ((kind == 's' && fields->size() == 6) || (kind == 'S' && fields->size() == 7)) {
        auto score = Parse<std::int64_t>((*fields)[3]);
        auto submission = Parse<std::int64_t>((*fields)[4]);
        auto best = Parse<std::int64_t>((*fields)[5]);
        if (!score || !submission || !best)
            return std::nullopt;
        change.best = *best;
        change.game = (*fields)[0];
        change.day = (*fields)[1];
        change.accountID = (*fields)[2];
        change.place = {*score, *submission};
        if (kind == 'S')
            change.name = (*fields)[6];
    } else if (kind == 'n' && fields->size() == 2) {
        change.kind = BoardChange::Kind::Name;
        change.accountID = (*fields)[0];
        change.name = (*fields)[1];
    } else if (kind == 'm' && fields->size() == 2) {
        auto mark = Parse<std::uint64_t>((*fields)[1]);
        if (!mark)
            return std::nullopt;
        change.kind = BoardChange::Kind::Mark;
        change.writer = (*fields)[0];
        change.mark = *mark;
    } else {
        return std::nullopt;
    }
    return change;
}

}  // namespace

// A line longer than `maxBytes` on its own cannot occur: ids and names are short by the
// service's rules, far below a payload.
std::vector<std::string> BoardChange::Encode(const std::vector<BoardChange>& changes,
                                             std::size_t maxBytes) {
    std::vector<std::string> payloads;
    std::string payload;
    for (const BoardChange& change : changes) {
        std::string line = Line(change);
        // The 1 is the joining newline: with a limit of 100 and 60 bytes held, a line of 39 still
        // fits and one of 40 starts a new payload.
        if (!payload.empty() && payload.size() + 1 + line.size() > maxBytes) {
            payloads.push_back(std::move(payload));
            // A moved-from string has no promised content, so it is emptied before reuse.
            payload.clear();
        }
        if (!payload.empty())
            payload += '\n';
        payload += line;
    }
    if (!payload.empty())
        payloads.push_back(std::move(payload));
    return payloads;
}

std::vector<BoardChange> BoardChange::Decode(const std::string& payload) {
    std::vector<BoardChange> changes;
    std::size_t start = 0;
    while (start <= payload.size()) {
        std::size_t end = payload.find('\n', start);
        if (end == std::string::npos)
            end = payload.size();
        if (auto change = Change(std::string_view(payload).substr(start, end - start)))
            changes.push_back(std::move(*change));
        start = end + 1;
    }
    return changes;
}
