/*
 * Judges a request header by its Transfer-Encoding alone: none passes, and one passes only as a
 * single "chunked" in HTTP/1.1 or later with no Content-Length beside it.
 */
#include "HttpFraming.h"

#include <boost/beast/core/string.hpp>

#include <iterator>
#include <string_view>

namespace http = boost::beast::http;

namespace {

std::string_view TrimmedOfWhitespace(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool HttpFraming::IsUnambiguous(const http::fields& header, unsigned version) {
    auto encodings = header.equal_range(http::field::transfer_encoding);
    auto count = std::distance(encodings.first, encodings.second);
    if (count == 0) {
        return true;
    }
    // Beast writes the version as major times ten plus minor, so 11 is HTTP/1.1.
    if (count > 1 || version < 11 || header.count(http::field::content_length) > 0) {
        return false;
    }
    auto value = encodings.first->value();
    auto coding = TrimmedOfWhitespace(std::string_view(value.data(), value.size()));
    // Letter case and outer blanks do not matter, so " Chunked " passes; "gzip, chunked" and an
    // empty value are refused.
    return boost::beast::iequals(boost::beast::string_view(coding.data(), coding.size()),
                                 "chunked");
}
