/*
 * Tests start a server or listener here, read the port it was given, and point a client at it.
 * MatchServer forks node, learns the port from the child's standard output and afterwards controls
 * the child through signals. Ports are chosen by the system, so tests running side by side do not
 * collide. The server and listener objects release their process or socket in the destructor,
 * whereas LogTap has to be detached by hand.
 */
#pragma once
// Test helpers shared by the Socket.IO tests: the real match server in a child process, a
// throw-away TLS certificate for it, a socket that accepts and never answers, and a log tap.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace sockettest {

// The shell's `command -v` exits with 0 only if it finds node; its output is thrown away.
inline bool NodeIsInstalled() {
    return std::system("command -v node >/dev/null 2>&1") == 0;
}

// Runs `condition` until it holds or `timeout` passes, calling `step` in between.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10),
                    const std::function<void()>& step = {}) {
    // The condition is tested before the clock, so it runs at least once even with a timeout of
    // zero. The steady clock keeps the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        if (step) {
            step();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The match server of tools/match-server on a free port, stopped when this goes away.
class MatchServer {
  public:
    // Empty when the server did not come up; `error` says why.
    static std::unique_ptr<MatchServer> Start(std::vector<std::string> flags, std::string& error) {
        const std::filesystem::path dir =
            std::filesystem::path(UMBRA_SOURCE_DIR) / "tools/match-server";
        // Checked before the fork, so that a missing install gives this hint and not just a server
        // without a port.
        if (!std::filesystem::exists(dir / "node_modules/socket.io")) {
            error = "npm packages of the match server are missing: run `npm ci` in " + dir.string();
            return nullptr;
        }
        int out[2];
        if (pipe(out) != 0) {
            error = "pipe failed";
            return nullptr;
        }
        // Port 0 lets the system pick a free port. The strings must stay alive until execvp,
        // because argv only points into them.
        std::vector<std::string> args{"node", (dir / "server.js").string(), "--port", "0"};
        args.insert(args.end(), flags.begin(), flags.end());
        pid_t pid = fork();
        if (pid == 0) {
            // In the child, standard output becomes the pipe. The two original descriptors are
            // then surplus, as the copy stays open across execvp.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (auto& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execvp("node", argv.data());
            // Reached only if execvp failed. _exit skips the exit handlers and stream buffers
            // inherited from the test process; the pipe then closes, so ReadPort gives up at once.
            _exit(127);
        }
        // The parent has to drop its write end, otherwise read would never report end of file
        // after the child has died.
        close(out[1]);
        // Owned before the port is read, so a failure below still stops and reaps the child
        // through the destructor. The constructor is private, which rules out make_unique.
        auto server = std::unique_ptr<MatchServer>(new MatchServer(pid, out[0]));
        if (!server->ReadPort()) {
            error = "the match server did not report its port";
            return nullptr;
        }
        return server;
    }

    ~MatchServer() {
        // A frozen process does not act on SIGTERM until it is continued, and waitpid would then
        // hang. Waiting also guarantees that the server is gone when this returns.
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(stdout_);
    }

    int port() const { return port_; }
    std::string Url(const std::string& scheme = "ws") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_);
    }
    // Freezes the server without closing its sockets: it stops pinging and answering.
    void Freeze() { kill(pid_, SIGSTOP); }
    void Thaw() { kill(pid_, SIGCONT); }

  private:
    MatchServer(pid_t pid, int stdoutFd) : pid_(pid), stdout_(stdoutFd) {}

    // Collects output until the first line is complete, for at most 15 seconds, since the line may
    // arrive in pieces.
    bool ReadPort() {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (line.find('\n') == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            pollfd fd{stdout_, POLLIN, 0};
            // Wakes every 100 ms to look at the deadline. A poll that times out or is interrupted
            // just tries again.
            if (poll(&fd, 1, 100) <= 0) {
                continue;
            }
            char buffer[256];
            auto n = read(stdout_, buffer, sizeof buffer);
            // Zero means end of file: the child has ended without printing a full line.
            if (n <= 0) {
                return false;
            }
            line.append(buffer, std::size_t(n));
        }
        // The port is what follows the last colon, so a line ending in ":40123" gives 40123.
        // Without a colon it becomes 0, which counts as failure.
        auto colon = line.rfind(':');
        port_ = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
        return port_ > 0;
    }

    pid_t pid_;
    int stdout_;
    int port_ = 0;
};

// A listening socket on a free port that the kernel accepts for but nobody ever answers.
class SilentListener {
  public:
    // The port is left at zero for the system to choose and is read back with getsockname. Nothing
    // calls accept, yet the kernel completes up to the backlog of connections by itself.
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd_); }
    int port() const { return port_; }

  private:
    int fd_;
    int port_ = 0;
};

// A port on which nothing listens (bound once, then released).
inline int ClosedPort() {
    int port = 0;
    {
        SilentListener listener;
        // The number is copied out before the block ends, because the listener closes its socket
        // there.
        port = listener.port();
    }
    return port;
}

// A self-signed certificate for "localhost" and 127.0.0.1, written as PEM files.
struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    static TestCertificate Create(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        TestCertificate files{dir / "cert.pem", dir / "key.pem"};
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        // The stored number is one below the version, so 2 means X.509 v3, which the extensions
        // below need.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago, which tolerates small clock differences, until a day from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer and subject are the same name, as a self-signed certificate requires.
        X509_set_issuer_name(cert, name);
        // Clients match the host against this list; the IP address needs an entry of its own type.
        AddExtension(cert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        // Marks the certificate as an authority, so that a client can load the same file as its
        // trusted root.
        AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
        // Signed last, because the signature covers the names, dates and extensions set above.
        X509_sign(cert, key, EVP_sha256());
        FILE* certOut = std::fopen(files.certFile.c_str(), "w");
        PEM_write_X509(certOut, cert);
        std::fclose(certOut);
        FILE* keyOut = std::fopen(files.keyFile.c_str(), "w");
        // No cipher is given, so the key is written unencrypted and the server needs no
        // passphrase.
        PEM_write_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(keyOut);
        X509_free(cert);
        EVP_PKEY_free(key);
        return files;
    }

  private:
    static void AddExtension(X509* cert, int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // The certificate stands in for both issuer and subject, since it signs itself.
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // Adds a copy at the end of the list, so the extension made here still has to be freed.
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
};

// Collects the text of every log line while it exists.
class LogTap : public spdlog::sinks::base_sink<std::mutex> {
  public:
    // The default logger is shared by the whole process and keeps its own reference to the tap, so
    // collecting goes on until Detach, even if the caller drops the pointer.
    static std::shared_ptr<LogTap> Attach() {
        auto tap = std::make_shared<LogTap>();
        spdlog::default_logger()->sinks().push_back(tap);
        return tap;
    }
    static void Detach(const std::shared_ptr<LogTap>& tap) {
        auto& sinks = spdlog::default_logger()->sinks();
        std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(tap));
    }

    std::vector<std::string> Lines() {
        // This is the mutex of base_sink, which the base class also holds while it calls sink_it_,
        // so the list cannot change during the copy.
        std::lock_guard lock(mutex_);
        return lines_;
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        // The payload is only a view into the log message, so its text is copied. It is the bare
        // message, without time or level.
        lines_.emplace_back(message.payload.data(), message.payload.size());
    }
    void flush_() override {}

  private:
    std::vector<std::string> lines_;
};

}  // namespace sockettest
