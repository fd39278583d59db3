// Peak resident memory of the game as a process, read from the kernel's count for the child
// (wait4's ru_maxrss), so it holds everything: heap, libraries, the window's frame buffer.
//   - a headless night through the console, with and without two screenshots;
//   - a windowed night under a virtual display (Xvfb) of 96 dpi (a 540 × 960 window) and of
//     192 dpi (1080 × 1920), the child walking with Space held (xdotool), from a warm cache and
//     from none;
//   - beside them the anchor: a bare SDL window of each size drawn by the software renderer.
// Each repetition is one launch; the counter peak_MB (MiB) is what to read, the time is the
// launch's length. UMBRA_MEMORY_GAME names another build of the game to measure (a before).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path kScratch = fs::temp_directory_path() / ("umbra-memory-" + std::to_string(getpid()));

std::string Game() {
    const char* other = std::getenv("UMBRA_MEMORY_GAME");
    return other && *other ? other : UMBRA_BINARY_DIR "/umbra";
}

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts `args` with `env` added, its output thrown away unless `keepStdout` is the fd to give it.
pid_t Launch(const std::vector<std::string>& args, const Environment& env, int keepStdout = -1) {
    const pid_t child = fork();
    if (child != 0)
        return child;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(keepStdout >= 0 ? keepStdout : null, 1);
    dup2(null, 2);
    for (const auto& [name, value] : env)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Waits for the child; its peak resident memory in MiB, or nothing when it failed.
std::optional<double> PeakMegabytes(pid_t child) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool Exited(pid_t child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child;
}

// Asks a windowed program to close as the desktop does at log-out, and waits for it; one that
// has not closed within ten seconds is killed, and counts as failed.
std::optional<double> CloseAndMeasure(pid_t child) {
    kill(child, SIGTERM);
    for (int i = 0; i < 100 && !Exited(child); ++i)
        std::this_thread::sleep_for(100ms);
    if (!Exited(child))
        kill(child, SIGKILL);
    return PeakMegabytes(child);
}

// Sets the counter, or fails the benchmark when the program did not end well.
void Report(benchmark::State& state, std::optional<double> peak) {
    if (peak)
        state.counters["peak_MB"] = *peak;
    else
        state.SkipWithError("the measured program failed");
}

bool RunQuietly(const std::vector<std::string>& args, const Environment& env) {
    int status = 0;
    const pid_t child = Launch(args, env);
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A virtual X display of its own, of the given size and density, for as long as the object.
class VirtualDisplay {
  public:
    VirtualDisplay(const std::string& screen, int dpi) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(ends[1]);
            const std::string dots = std::to_string(dpi);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi",
                   dots.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        server_ = child;
        char number[32] = {};
        const ssize_t got = read(ends[0], number, sizeof number - 1);
        close(ends[0]);
        if (got <= 0) {
            Stop();
            throw std::runtime_error("Xvfb did not start");
        }
        name_ = ":" + std::string(number, static_cast<std::size_t>(got - 1));
    }
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Name() const { return name_; }

  private:
    void Stop() {
        if (server_ <= 0)
            return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
    pid_t server_ = -1;
    std::string name_;
};

bool Found(const char* program) {
    return RunQuietly({"sh", "-c", std::string("command -v ") + program}, {});
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

// A player past the tutorial walks a night until it ends, as `make run`'s README example does.
std::string NightScript(bool screenshots) {
    const std::string shot = "screenshot " + (kScratch / "shot.png").string() + "\n";
    return std::string("setpref FIRST_TIME int 0\nsetpref NOT_REAL_FIRST_TIME int 0\nwait 3\n") +
           (screenshots ? shot : "") + "hold 30\n" + (screenshots ? shot : "") + "wait 8\nquit\n";
}

void HeadlessNight(benchmark::State& state, bool screenshots) {
    const fs::path script = kScratch / "night.txt";
    WriteFile(script, NightScript(screenshots));
    for (auto _ : state) {
        fs::remove_all(kScratch / "data");
        const auto began = std::chrono::steady_clock::now();
        const pid_t game =
            Launch({Game(), "--headless", "--data-dir", (kScratch / "data").string(),
                    "--start-scene", "Game", "--seed", "1", "--script", script.string()},
                   {});
        Report(state, PeakMegabytes(game));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
}

struct Window {
    const char* screen;
    int dpi;
    int width;
    int height;
};
constexpr Window kSmall{"1280x1024x24", 96, 540, 960};
constexpr Window kDense{"1200x2000x24", 192, 1080, 1920};

bool CanOpenWindows(benchmark::State& state) {
    if (Found("Xvfb") && Found("xdotool"))
        return true;
    state.SkipWithError("needs Xvfb and xdotool (scripts/install-deps installs them)");
    return false;
}

Environment WindowedEnvironment(const VirtualDisplay& display) {
    return {{"DISPLAY", display.Name()},
            {"SDL_AUDIODRIVER", "dummy"},
            {"XDG_CONFIG_HOME", (kScratch / "config").string()},
            {"XDG_CACHE_HOME", (kScratch / "cache").string()}};
}

// The output of `args`, or empty when it failed.
std::string OutputOf(const std::vector<std::string>& args, const Environment& env) {
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = Launch(args, env, ends[1]);
    close(ends[1]);
    std::string out;
    char text[256];
    for (ssize_t got; (got = read(ends[0], text, sizeof text)) > 0;)
        out.append(text, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

// Holds Space in the game's window for `seconds` once its intro is over: the child walks.
void Walk(const Environment& env, pid_t game, int seconds) {
    const std::string found = OutputOf(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(game)}, env);
    const std::string window = found.substr(0, found.find('\n'));
    if (!window.empty())
        RunQuietly({"xdotool", "windowfocus", "--sync", window}, env);
    std::this_thread::sleep_for(3s);
    RunQuietly({"xdotool", "keydown", "space"}, env);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    RunQuietly({"xdotool", "keyup", "space"}, env);
    std::this_thread::sleep_for(2s);
}

void WindowedNight(benchmark::State& state, Window window, bool warm) {
    if (!CanOpenWindows(state))
        return;
    const VirtualDisplay display(window.screen, window.dpi);
    const Environment env = WindowedEnvironment(display);
    const std::string data = (kScratch / "data").string();
    // The store of a player past the tutorial, written by a headless run.
    WriteFile(kScratch / "past-tutorial.txt",
              "setpref FIRST_TIME int 0\nsetpref NOT_REAL_FIRST_TIME int 0\nquit\n");
    const auto launch = [&] {
        fs::remove_all(kScratch / "data");
        fs::remove_all(kScratch / "config");
        // The window as big as the display's density asks for: SDL reads no density off Xvfb.
        WriteFile(kScratch / "config/umbra/window.json",
                  "{\"x\": 0, \"y\": 0, \"width\": " + std::to_string(window.width) +
                      ", \"height\": " + std::to_string(window.height) + "}\n");
        RunQuietly({Game(), "--headless", "--data-dir", data, "--script",
                    (kScratch / "past-tutorial.txt").string()},
                   {});
        return Launch({Game(), "--data-dir", data, "--start-scene", "Game", "--seed", "1"}, env);
    };
    fs::remove_all(kScratch / "cache");
    if (warm) {
        // A first start of this build at this density leaves the cache the measured ones read.
        const pid_t first = launch();
        std::this_thread::sleep_for(8s);
        CloseAndMeasure(first);
    }
    for (auto _ : state) {
        if (!warm)
            fs::remove_all(kScratch / "cache");
        const auto began = std::chrono::steady_clock::now();
        const pid_t game = launch();
        Walk(env, game, 12);
        Report(state, CloseAndMeasure(game));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
}

void AnchorWindow(benchmark::State& state, Window window) {
    if (!CanOpenWindows(state))
        return;
    const VirtualDisplay display(window.screen, window.dpi);
    for (auto _ : state) {
        const pid_t anchor = Launch({UMBRA_BINARY_DIR "/bench/memory-anchor-window",
                                     std::to_string(window.width), std::to_string(window.height)},
                                    {{"DISPLAY", display.Name()}});
        std::this_thread::sleep_for(2s);
        Report(state, CloseAndMeasure(anchor));
        state.SetIterationTime(2.0);
    }
}

// The scratch folder goes when the program ends.
const struct Tidy {
    ~Tidy() { fs::remove_all(kScratch); }
} tidy;

}  // namespace

BENCHMARK_CAPTURE(HeadlessNight, NoScreenshots, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(HeadlessNight, TwoScreenshots, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(AnchorWindow, 540x960, kSmall)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(WindowedNight, 540x960_NoCache, kSmall, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(WindowedNight, 540x960, kSmall, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(AnchorWindow, 1080x1920, kDense)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(WindowedNight, 1080x1920, kDense, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
