/*
 * One pass turns the text into rows: ReadField takes a field and leaves the position on whatever
 * ended it, and Parse tells from that character whether the row goes on or is complete. The first
 * malformed field ends the pass, keeping the finished rows and dropping the one in progress.
 */
#include "host/i18n/CsvTable.h"

namespace host {

namespace {

// Reads one field starting at `at`; leaves `at` on the comma, line end or end of text after it.
bool ReadField(std::string_view text, std::size_t& at, std::string& field, std::string& error,
               int line) {
    field.clear();
    if (at >= text.size() || text[at] != '"') {
        while (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r')
            field += text[at++];
        return true;
    }
    ++at;
    for (;;) {
        if (at >= text.size()) {
            error = "line " + std::to_string(line) + ": a quoted field is not closed";
            return false;
        }
        const char c = text[at++];
        if (c != '"') {
            // A doubled quote adds one quote and a lone one closes the field: "a""b" reads as a"b.
            field += c;
        } else if (at < text.size() && text[at] == '"') {
            field += '"';
            ++at;
        } else {
            break;
        }
    }
    if (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r') {
        error = "line " + std::to_string(line) + ": text after a closing quote";
        return false;
    }
    return true;
}

int CountLines(std::string_view text, std::size_t upTo) {
    int lines = 1;
    for (std::size_t i = 0; i < upTo && i < text.size(); ++i)
        lines += text[i] == '\n';
    return lines;
}

}  // namespace

CsvTable CsvTable::Parse(std::string_view text) {
    CsvTable table;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::size_t at = 0;
    Row row;
    std::string field;
    while (at < text.size()) {
        if (!ReadField(text, at, field, table.error_, CountLines(text, at)))
            return table;
        row.push_back(field);
        if (at < text.size() && text[at] == ',') {
            ++at;
            // The loop ends with the text, so the empty field after a final comma is added here:
            // "a," gives two fields.
            if (at == text.size())
                row.emplace_back();
            continue;
        }
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
        // A blank line arrives here as a row with one empty field.
        table.rows_.push_back(std::move(row));
        row.clear();
    }
    if (!row.empty())  // the text ended right after a comma
        table.rows_.push_back(std::move(row));
    return table;
}

}  // namespace host
