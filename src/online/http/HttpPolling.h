#pragma once

#include "host/Engine.h"
#include "online/http/HttpClient.h"

// Ties an HTTP client to an engine's frame: the client is polled once at the start of every
// frame, so routines waiting on its answers resume on the main thread without blocking.
class HttpPolling {
  public:
    // Call once per engine; the client must outlive the engine's frames.
    static void Attach(host::Engine& engine, HttpClient& client = HttpClient::Shared());
};
