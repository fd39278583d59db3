#pragma once

#include <boost/beast/http/fields.hpp>

// Whether a request's body is framed beyond doubt (RFC 9112, 6.1 to 6.3). Two parties that read
// one message differently, a proxy and this server say, would take what one sees as a body for
// the next request, so anything a reader may take in two ways is refused rather than guessed:
// a Transfer-Encoding whose codings are anything but exactly "chunked", two Transfer-Encoding
// fields, a Transfer-Encoding beside a Content-Length, or one in an HTTP/1.0 request.
class HttpFraming {
  public:
    static bool IsUnambiguous(const boost::beast::http::fields& header, unsigned version);
};
