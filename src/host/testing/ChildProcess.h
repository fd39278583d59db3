#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace host::testing {

// A program run to its end in a child process, as a user runs it from a shell: for tests of
// whole programs (the game, its installed copy, the validators it is checked with).
class ChildProcess {
  public:
    struct Result {
        int status = -1;  // the exit status; -1 when it did not exit (a signal)
        std::string out;
        std::string err;
    };
    struct Options {
        std::filesystem::path workingDir;   // empty: the test's own
        std::vector<std::string> unsetEnv;  // variables the program must not see
    };

    // Runs `argv` (argv[0] looked up on PATH when it has no slash) with `input` on its standard
    // input. Input and output pass through files in `work` ("stdin", "stdout", "stderr"), which
    // stay there for a failing test to show.
    static Result Run(const std::filesystem::path& work, const std::vector<std::string>& argv,
                      const std::string& input = "", const Options& options = {});
    static std::string ReadAll(const std::filesystem::path& file);
};

}  // namespace host::testing
