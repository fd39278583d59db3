/*
 * Feeds small texts to CsvTable::Parse and compares the error and the rows, first for well-formed
 * quoting and then for quoting that breaks.
 */
#include <gtest/gtest.h>

#include "host/i18n/CsvTable.h"

using host::CsvTable;
using Rows = std::vector<CsvTable::Row>;

TEST(CsvTable, ReadsTheQuotingOfRfc4180) {
    // A leading byte order mark must not end up in the first field, and a blank line gives a row
    // with one empty field, not no row.
    const struct {
        const char* text;
        Rows rows;
    } cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBF"
         "term,text\n",
         {{"term", "text"}}},
        {"k,\"with, comma\"\n", {{"k", "with, comma"}}},
        {"k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
        {"k,\"two\r\nlines\"\r\n", {{"k", "two\r\nlines"}}},
        {"k,\"\"\n", {{"k", ""}}},
        {"k,\n", {{"k", ""}}},
        {"k,", {{"k", ""}}},
        {",\n", {{"", ""}}},
        {"a,b\n\nc,d\n", {{"a", "b"}, {""}, {"c", "d"}}},
        {"k,{0} \xC3\xA9\n", {{"k", "{0} \xC3\xA9"}}},
    };
    for (const auto& c : cases) {
        const CsvTable table = CsvTable::Parse(c.text);
        EXPECT_EQ(table.Error(), "") << c.text;
        EXPECT_EQ(table.Rows(), c.rows) << c.text;
    }
}

TEST(CsvTable, ReportsMalformedQuotingWithItsLine) {
    // Both texts break on their second line, so the first row must survive and the broken one must
    // not appear.
    for (const char* text : {"a,b\nk,\"never closed\n", "a,b\nk,\"closed\"junk\n"}) {
        const CsvTable table = CsvTable::Parse(text);
        EXPECT_NE(table.Error().find("line 2"), std::string::npos) << text << table.Error();
        EXPECT_EQ(table.Rows(), (Rows{{"a", "b"}})) << text;
    }
}
