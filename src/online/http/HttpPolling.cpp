/*
 * Registers a frame hook that polls the client through a captured reference.
 */
#include "online/http/HttpPolling.h"

void HttpPolling::Attach(host::Engine& engine, HttpClient& client) {
    engine.AddFrameHook([&client] { client.Poll(); });
}
