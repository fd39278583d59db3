/*
 * Forks and executes a program with its three standard streams tied to files, waits for it to end,
 * then reads the output files back into the result. With files instead of pipes the parent can
 * simply wait, since large output cannot fill a pipe and block the child.
 */
#include "host/testing/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace host::testing {

ChildProcess::Result ChildProcess::Run(const std::filesystem::path& work,
                                       const std::vector<std::string>& argv,
                                       const std::string& input, const Options& options) {
    const std::filesystem::path in = work / "stdin", out = work / "stdout", err = work / "stderr";
    // The temporary stream is closed at the end of this statement, so the input is flushed before
    // the child opens it.
    std::ofstream(in, std::ios::binary) << input;
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(in.c_str(), O_RDONLY), 0);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        // Changed only after the streams are opened, so a relative `work` still resolves against
        // the test's own directory.
        if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0)
            _exit(126);
        for (const std::string& name : options.unsetEnv)
            unsetenv(name.c_str());
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

std::string ChildProcess::ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace host::testing
