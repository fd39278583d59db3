#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// One of the HTTP server's threads with an event loop of its own, so that the connections it
// serves never wait for one another's locks. Work handed to it from other threads gathers in
// a mailbox: a burst of it, such as the answers of one commit, costs the thread one wake-up.
class ServerThread {
  public:
    using Work = std::function<void()>;

    ServerThread();
    // Stops, if still running.
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    boost::asio::io_context& Context() { return io_; }

    void Start();
    // Work not yet run is dropped here and now.
    void Stop();

    // Runs `work` on this thread; callable from any thread (never run once stopped).
    void Post(Work work);

    // The server thread the caller runs on; null on any other thread.
    static ServerThread* Current();

  private:
    void RunMail();

    boost::asio::io_context io_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> keepRunning_;
    std::mutex mutex_;
    std::vector<Work> mail_;
    bool mailPosted_ = false;
    bool stopped_ = false;
    std::thread thread_;
};
