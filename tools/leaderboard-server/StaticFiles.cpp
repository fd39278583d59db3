/*
 * Answers a request target with a file from one folder tree. Get has Resolve turn the target into
 * a real path, makes a tag from the file's size and modification time, and stops at a 304 if the
 * client already holds that tag. Otherwise it reads the whole file into memory and, where the type
 * and the client allow, sends the gzip copy that Compressed keeps per file. An empty path from
 * Resolve stands for every kind of refusal and leaves the Answer at its defaults.
 */
#include "StaticFiles.h"

#include "FormBody.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace {

// %XX decoded; nothing for a malformed escape or a NUL byte.
std::optional<std::string> Unescape(std::string_view path) {
    std::optional<std::string> decoded = FormBody::DecodeEscapes(path);
    if (decoded && decoded->find('\0') != std::string::npos)
        return std::nullopt;
    return decoded;
}

// Looks at whole segments only: "/a/../b" splits into "", "a", ".." and is caught, while "/a..b"
// passes.
bool HasDotSegment(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, end - start);
        if (part == ".." || part == ".")
            return true;
        start = end + 1;
    }
    return false;
}

// Compares component by component, so with root /srv/web the file /srv/webmail/x is outside,
// though its text begins the same. Both paths must be canonical.
bool Within(const std::filesystem::path& root, const std::filesystem::path& file) {
    auto r = root.begin();
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f) {
        if (f == file.end() || *r != *f)
            return false;
    }
    return true;
}

// "gzip" listed with a quality other than 0.
bool TakesGzip(std::string_view accept) {
    std::size_t at = 0;
    while (at < accept.size()) {
        const std::size_t end = std::min(accept.find(',', at), accept.size());
        std::string_view item = accept.substr(at, end - at);
        at = end + 1;
        const auto first = item.find_first_not_of(' ');
        if (first == std::string_view::npos)
            continue;
        item.remove_prefix(first);
        const std::string_view name = item.substr(0, item.find_first_of(" ;"));
        if (name != "gzip" && name != "*")
            continue;
        // "br, gzip;q=0.5" skips br and finds the 5, so gzip is taken; "gzip;q=0" and "gzip;q=0.0"
        // hold nothing but zeros and dots and refuse it.
        const auto q = item.find("q=");
        return q == std::string_view::npos ||
               item.substr(q + 2).find_first_not_of("0.") != std::string_view::npos;
    }
    return false;
}

bool Compressible(const std::string& type) {
    // Matched by prefix because the text types from TypeOf carry a charset.
    return type.rfind("text/", 0) == 0 || type == "application/wasm" ||
           type == "application/json" || type == "application/octet-stream" ||
           type == "image/svg+xml";
}

std::string Gzip(const std::string& plain) {
    z_stream stream{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own format.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // With room for deflateBound's worst case, a single deflate call with Z_FINISH can complete
    // the stream.
    std::string out(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked after deflateEnd, so that throwing does not leak the stream's memory.
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& root) {
    std::error_code error;
    // Kept in canonical form, since Within compares it with canonical file paths.
    root_ = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(root_))
        throw std::runtime_error("--web-root " + root.string() + " is not a folder");
}

std::string StaticFiles::TypeOf(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"}};
    // The match is case-sensitive: ".PNG" is not found and gets the general binary type.
    const auto found = kTypes.find(file.extension().string());
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::filesystem::path StaticFiles::Resolve(std::string_view target) const {
    // The query is cut off before decoding, so an escaped "%3F" stays part of the file name; the
    // checks below run on the decoded text, so "%2e%2e" counts as "..".
    const auto path = Unescape(target.substr(0, target.find_first_of("?#")));
    if (!path || path->empty() || path->front() != '/' || path->find('\\') != std::string::npos ||
        HasDotSegment(*path))
        return {};
    // For a target such as "//x" the remainder "/x" is an absolute path and replaces root_
    // altogether; the Within check below then turns it down.
    std::filesystem::path wanted = root_ / path->substr(1);
    if (path->back() == '/')
        wanted /= "index.html";
    std::error_code error;
    // Symbolic links are followed, then the real file must still lie in the root.
    const auto real = std::filesystem::canonical(wanted, error);
    // A folder asked for without its final slash is not a regular file and is refused; with the
    // slash, its index.html is served.
    if (error || !Within(root_, real) || !std::filesystem::is_regular_file(real, error))
        return {};
    return real;
}

const std::string& StaticFiles::Compressed(const std::filesystem::path& file,
                                           const std::string& etag,
                                           const std::string& plain) const {
    std::lock_guard lock(mutex_);
    Packed& packed = compressed_[file];
    if (packed.etag != etag) {
        // The tag is stored after the compression, so if Gzip throws, the entry still counts as
        // stale and the next request tries again.
        packed.gzip = Gzip(plain);
        packed.etag = etag;
    }
    return packed.gzip;
}

StaticFiles::Answer StaticFiles::Get(std::string_view target, std::string_view acceptEncoding,
                                     std::string_view ifNoneMatch) const {
    Answer answer;
    const auto file = Resolve(target);
    std::error_code error;
    const auto size = file.empty() ? 0 : std::filesystem::file_size(file, error);
    const auto written = file.empty() ? std::filesystem::file_time_type{}
                                      : std::filesystem::last_write_time(file, error);
    if (file.empty() || error)
        return answer;
    answer.etag = "\"" + std::to_string(size) + "-" +
                  std::to_string(written.time_since_epoch().count()) + "\"";
    // The names do not change with their contents, so every use asks whether they did.
    answer.cacheControl = "no-cache";
    answer.contentType = TypeOf(file);
    // The whole header must equal the tag, quotes included; anything else gets the full file.
    if (ifNoneMatch == answer.etag) {
        answer.status = 304;
        return answer;
    }
    std::ifstream in(file, std::ios::binary);
    std::string plain{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof())
        return answer;
    answer.status = 200;
    if (Compressible(answer.contentType) && TakesGzip(acceptEncoding)) {
        answer.body = Compressed(file, answer.etag, plain);
        answer.contentEncoding = "gzip";
    } else {
        answer.body = std::move(plain);
    }
    return answer;
}
