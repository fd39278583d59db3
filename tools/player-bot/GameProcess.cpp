/*
 * Runs the game as a child process with a pipe to its standard input and another from its standard
 * output. The constructor forks and starts it; Send writes a command, and Ask also waits for one
 * line of JSON through ReadLine. A broken pipe or a late answer becomes GameGone, after which
 * Finish can still be called to learn how the process ended.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>

namespace {

// The -1 left behind makes a second call harmless and keeps a reused descriptor number from being
// closed by mistake.
void ClosePipe(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

[[noreturn]] void RunGame(const GameProcess::Launch& launch, int input[2], int output[2]) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    const int log = open(launch.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0)
        dup2(log, STDERR_FILENO);
    // Numbers 0 to 2 are spared, since they are the streams the game is to use.
    for (int fd : {input[0], input[1], output[0], output[1], log}) {
        if (fd > STDERR_FILENO)
            close(fd);
    }
    std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
    for (const auto& arg : launch.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(launch.program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the bot by fork; Finish then reports exit status 127.
    _exit(127);
}

}  // namespace

std::string GameProcess::Ending::Describe() const {
    if (exited)
        return "exit status " + std::to_string(status);
    return std::string("signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

GameProcess::GameProcess(const Launch& launch) : answerTimeout_(launch.answerTimeout) {
    // A game that dies while a line is being written must not take the bot down with it.
    std::signal(SIGPIPE, SIG_IGN);
    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0)
        RunGame(launch, input, output);
    // The bot must drop its copies of the game's ends. While it held output[1], reading would
    // never see the end of the output after the game died.
    close(input[0]);
    close(output[1]);
    toGame_ = input[1];
    fromGame_ = output[0];
}

// A finished process must not be killed here, since its number may already belong to another one.
GameProcess::~GameProcess() {
    if (!finished_) {
        kill(pid_, SIGKILL);
        Finish();
    }
}

void GameProcess::Send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    // A pipe may take only part of a line, so the rest is written from where the last write
    // stopped.
    while (written < text.size()) {
        const ssize_t n = write(toGame_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw GameGone("the game stopped reading its script (at \"" + line + "\")");
        written += static_cast<std::size_t>(n);
    }
}

// Answers are matched to commands by order alone: a line left unread by an earlier command would
// be taken for this one's answer.
nlohmann::json GameProcess::Ask(const std::string& line) {
    Send(line);
    const std::string answer = ReadLine();
    try {
        return nlohmann::json::parse(answer);
    } catch (const nlohmann::json::exception&) {
        throw GameGone("the game printed a line that is not JSON: " + answer.substr(0, 200));
    }
}

std::string GameProcess::ReadLine() {
    // The deadline covers the whole line, so output that trickles in without a line break cannot
    // extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + answerTimeout_;
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw GameGone("the game did not answer within " +
                           std::to_string(answerTimeout_.count()) + " s");
        pollfd wait{fromGame_, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll that timed out goes round again, and the check of the time left above then
        // throws.
        if (ready <= 0)
            continue;
        char buffer[65536];
        const ssize_t n = read(fromGame_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw GameGone("the game closed its output");
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

GameProcess::Ending GameProcess::Finish() {
    if (finished_)
        return ending_;
    // The end of its input tells the game that the script is over, so this must come before the
    // wait.
    ClosePipe(toGame_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ClosePipe(fromGame_);
    finished_ = true;
    ending_.exited = WIFEXITED(status);
    ending_.status = ending_.exited ? WEXITSTATUS(status) : 0;
    ending_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return ending_;
}

long GameProcess::ResidentKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        // stol skips the blanks and stops at the unit: "VmRSS:   51200 kB" gives 51200.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}
