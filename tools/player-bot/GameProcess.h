#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The game stopped talking: it ended, closed its output or did not answer in time.
class GameGone : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The headless game as a child process driven through its console: command lines go to its
// standard input, the JSON lines it prints come back from its standard output, and its log
// (standard error) goes to a file that the soak reads.
class GameProcess {
  public:
    struct Launch {
        std::string program;
        std::vector<std::string> args;  // after the program's name
        std::filesystem::path logFile;
        // Longest wait for one answer, in real time; a game that takes longer is taken as hung.
        std::chrono::seconds answerTimeout{120};
    };
    // How the process ended.
    struct Ending {
        bool exited = false;
        int status = 0;  // exit status when `exited`
        int signal = 0;  // the signal that ended it otherwise
        bool Clean() const { return exited && status == 0; }
        std::string Describe() const;
    };

    explicit GameProcess(const Launch& launch);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // One command line that prints nothing.
    void Send(const std::string& line);
    // One command line that prints one JSON line, and that line (an {"error": …} included).
    nlohmann::json Ask(const std::string& line);
    // Ends the script (closes the game's input) and waits for the process.
    Ending Finish();

    // The process's resident memory in kilobytes (VmRSS), or -1 once it is gone.
    long ResidentKilobytes() const;
    pid_t Pid() const { return pid_; }

  private:
    std::string ReadLine();

    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string pending_;  // bytes read past the last whole line
    std::chrono::seconds answerTimeout_;
    bool finished_ = false;
    Ending ending_;
};
