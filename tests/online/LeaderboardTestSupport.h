#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/Component.h"
#include "host/testing/TestWorld.h"
#include "online/Message.h"
#include "online/http/HttpClient.h"
#include "online/http/HttpPolling.h"
#include "online/http/ZelLeaderboard.h"

namespace online_test {

// A cpp-httplib server on a free loopback port, running on its own thread for one test.
class LocalServer {
  public:
    httplib::Server server;
    int port = 0;

    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        server.stop();
        if (thread.joinable()) {
            thread.join();
        }
    }
    std::string Url(const std::string& path = "/zelleaderboard") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

  private:
    std::thread thread;
};

// Records what the client told it, in order.
class RecordingListener : public ZelLeaderboard::Listener {
  public:
    struct Call {
        std::string label;
        std::string type;
        std::string message;  // the message JSON for results
    };
    explicit RecordingListener(std::string label, std::vector<Call>& calls)
        : label(std::move(label)), calls(calls) {}

    void OnError(const std::string& type) override { calls.push_back({label, type, ""}); }
    void OnResult(const std::string& type, const zel::Message& message) override {
        calls.push_back({label, type, message.ToString()});
        if (onResult) {
            onResult(message);
        }
    }

    std::function<void(const zel::Message&)> onResult;

  private:
    std::string label;
    std::vector<Call>& calls;
};

// An engine whose frames poll a private HTTP client, and a way to run one routine to its end.
class ClientWorld {
  public:
    HttpClient http;
    host::testing::TestWorld world;
    host::Component& runner;

    ClientWorld() : runner(world.Spawn("caller").AddComponent<host::Component>()) {
        HttpPolling::Attach(world.engine(), http);
    }

    // Runs 60 Hz frames, paced in real time, until the routine ends; false on giving up.
    bool RunToEnd(host::Routine routine,
                  std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        auto finished = std::make_shared<bool>(false);
        runner.StartCoroutine(Track(std::move(routine), finished));
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!*finished && std::chrono::steady_clock::now() < deadline) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return *finished;
    }

  private:
    static host::Routine Track(host::Routine routine, std::shared_ptr<bool> finished) {
        co_await std::move(routine);
        *finished = true;
    }
};

}  // namespace online_test
