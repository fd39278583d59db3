#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Watches a long session for the faults a soak is for: error lines and sanitizer reports in the
// game's log, a game that makes no progress for a minute of play, and resident memory that
// keeps growing from one night to a later one.
class SoakWatch {
  public:
    static constexpr double kStuckSeconds = 60.0;
    static constexpr long kMostGrowthKilobytes = 5 * 1024;
    static constexpr std::size_t kMostQuotedLines = 20;

    explicit SoakWatch(std::filesystem::path logFile) : logFile_(std::move(logFile)) {}

    // One dump taken at `nowSeconds` of play.
    void See(const nlohmann::json& dump, double nowSeconds);
    bool Stuck() const { return stuck_; }
    // Reads what the log gained since the last call.
    void ReadLog();
    // The game's resident memory at the end of `night`.
    void NoteMemory(int night, long kilobytes) { memory_[night] = kilobytes; }
    // Judges the growth from `fromNight` to `toNight`, when both were noted.
    void JudgeGrowth(int fromNight, int toNight);
    void AddFault(const std::string& fault) { faults_.push_back(fault); }

    const std::vector<std::string>& Faults() const { return faults_; }
    nlohmann::json Report() const;

  private:
    static nlohmann::json Progress(const nlohmann::json& dump);
    static bool IsFaultLine(const std::string& line);

    std::filesystem::path logFile_;
    std::uintmax_t logRead_ = 0;
    std::string partialLine_;
    std::vector<std::string> quoted_;
    std::size_t faultLines_ = 0;
    nlohmann::json lastProgress_;
    double progressAt_ = 0;
    bool stuck_ = false;
    std::map<int, long> memory_;
    std::vector<std::string> faults_;
};
