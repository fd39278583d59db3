#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Rows of comma-separated fields as RFC 4180 writes them: fields may be quoted, a quote inside
// a quoted field is doubled, and a quoted field may span lines. Lines end in CRLF or LF; a
// leading byte-order mark is skipped.
class CsvTable {
  public:
    using Row = std::vector<std::string>;

    static CsvTable Parse(std::string_view text);

    const std::vector<Row>& Rows() const { return rows_; }
    // Empty when the text was well formed; otherwise what was wrong (the rows read so far stay).
    const std::string& Error() const { return error_; }

  private:
    std::vector<Row> rows_;
    std::string error_;
};

}  // namespace host
