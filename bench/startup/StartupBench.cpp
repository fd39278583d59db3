// Process start to the first fully drawn frame of the main menu, with SDL's offscreen video
// driver: cold (no cache of generated pictures and sounds) and warm (the cache a finished run
// left); and to the end of the warm-up, when every picture and sound a night needs is ready.
// Each repetition is one launch; read the medians.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kScratch = fs::temp_directory_path() / ("umbra-startup-" + std::to_string(getpid()));

// Launches the game and reads its log until `line` appears; returns the seconds from launch
// to then, and stops the game at once (kill: its own exit is not what is measured).
double SecondsUntil(const std::string& line) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe");
    const auto launched = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CACHE_HOME", (kScratch / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (kScratch / "config").c_str(), 1);
        const std::string program = UMBRA_BINARY_DIR "/umbra";
        const std::string data = (kScratch / "data").string();
        execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), "--start-scene",
              "MainMenu", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* log = fdopen(pipeEnds[0], "r");
    double seconds = -1.0;
    char text[4096];
    while (fgets(text, sizeof text, log)) {
        if (std::string(text).find(line) != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
            break;
        }
    }
    kill(child, SIGKILL);
    fclose(log);
    waitpid(child, nullptr, 0);
    if (seconds < 0)
        throw std::runtime_error("the game never logged: " + line);
    return seconds;
}

constexpr const char* kFirstFrame = "first frame drawn";

constexpr const char* kWarmedUp = "warm-up: pictures and sounds ready";

void Cold(benchmark::State& state, const char* line) {
    for (auto _ : state) {
        fs::remove_all(kScratch);
        state.SetIterationTime(SecondsUntil(line));
    }
}

void Warm(benchmark::State& state, const char* line) {
    // A run left to finish its warm-up writes the cache that the measured ones read.
    if (!fs::exists(kScratch / "cache/umbra/sounds.cache"))
        SecondsUntil("cache: sounds kept for the next start");
    for (auto _ : state)
        state.SetIterationTime(SecondsUntil(line));
}

// The scratch folder goes when the program ends.
const struct Tidy {
    ~Tidy() { fs::remove_all(kScratch); }
} tidy;

}  // namespace

BENCHMARK_CAPTURE(Cold, FirstMenuFrame, kFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, FirstMenuFrame, kFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, AllReady, kWarmedUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, AllReady, kWarmedUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->Unit(benchmark::kMillisecond);
