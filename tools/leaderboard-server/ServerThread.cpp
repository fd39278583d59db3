#include "ServerThread.h"

#include <boost/asio/post.hpp>

namespace {

thread_local ServerThread* current = nullptr;

}  // namespace

ServerThread::ServerThread() : keepRunning_(io_.get_executor()) {}

ServerThread::~ServerThread() {
    Stop();
}

void ServerThread::Start() {
    thread_ = std::thread([this] {
        current = this;
        io_.run();
    });
}

// The mail may hold connections of other threads, whose event loops must outlive them.
void ServerThread::Stop() {
    io_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
    std::vector<Work> dropped;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        dropped.swap(mail_);
    }
}

ServerThread* ServerThread::Current() {
    return current;
}

void ServerThread::Post(Work work) {
    {
        std::unique_lock lock(mutex_);
        if (stopped_) {
            lock.unlock();
            return;  // `work` goes here, not under the lock
        }
        mail_.push_back(std::move(work));
        if (mailPosted_) {
            return;  // the thread has not read its mail yet and will find this too
        }
        mailPosted_ = true;
    }
    boost::asio::post(io_, [this] { RunMail(); });
}

// The batch is taken out first: work that hands on more work must not run under the lock.
void ServerThread::RunMail() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(mail_);
        mailPosted_ = false;
    }
    for (auto& work : batch) {
        work();
    }
}
