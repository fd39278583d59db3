/*
 * Compares successive dumps, reads the growing log piece by piece and weighs memory readings
 * between nights, gathering what it finds into one list of faults. See reduces each dump to its
 * settled parts and restarts the clock whenever they change. ReadLog carries its file offset and
 * any unfinished line from call to call, and JudgeGrowth relies on readings noted earlier. Report
 * puts the results into JSON without changing any state.
 */
#include "SoakWatch.h"
#include "JsonRead.h"

#include <cmath>
#include <fstream>

namespace {

// What counts as the game moving on: the scene, the screen's states, counts and switches; not
// timers, positions or what happens to be in view, which change while nothing goes anywhere.
nlohmann::json Settled(const nlohmann::json& value) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : value.items()) {
            // The recursion applies this at every depth, so these keys are dropped from nested
            // objects too.
            if (key == "sight" || key == "frame" || key == "adTime")
                continue;
            if (item.is_number_float())
                continue;
            out[key] = Settled(item);
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value)
            out.push_back(Settled(item));
        return out;
    }
    return value;
}

}  // namespace

nlohmann::json SoakWatch::Progress(const nlohmann::json& dump) {
    // Settled drops float members, so the score is put back in whole steps: 12.3 and 12.9 both
    // count as 12, and only reaching 13 is progress.
    nlohmann::json progress = Settled(dump);
    // The score grows only while the child walks on.
    if (dump.contains("controller") && JsonRead::Field(dump, "controller").is_object())
        progress["score"] =
            std::floor(JsonRead::Number(JsonRead::Field(dump, "controller"), "currentScore", 0.0));
    return progress;
}

void SoakWatch::See(const nlohmann::json& dump, double nowSeconds) {
    nlohmann::json progress = Progress(dump);
    if (progress != lastProgress_) {
        lastProgress_ = std::move(progress);
        progressAt_ = nowSeconds;
        return;
    }
    // Nothing sets stuck_ back, so the fault is added once at most. With the last change at 100 s,
    // it comes with the first unchanged dump at 160 s or later.
    if (!stuck_ && nowSeconds - progressAt_ >= kStuckSeconds) {
        stuck_ = true;
        faults_.push_back("stuck: nothing changed for " + std::to_string(int(kStuckSeconds)) +
                          " s of play: " + dump.dump().substr(0, 600));
    }
}

bool SoakWatch::IsFaultLine(const std::string& line) {
    for (const char* mark : {"] [error] ", "] [critical] ", "ERROR: AddressSanitizer",
                             "ERROR: LeakSanitizer", "runtime error:", "==ERROR:"}) {
        if (line.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

void SoakWatch::ReadLog() {
    std::ifstream log(logFile_, std::ios::binary);
    // A log that can't be opened leaves the offset alone, so a later call picks up from the same
    // place.
    if (!log)
        return;
    log.seekg(static_cast<std::streamoff>(logRead_));
    std::string chunk((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    logRead_ += chunk.size();
    // A read may end in the middle of a line. The tail waits here and the next chunk completes it,
    // so a mark split between two reads is still found.
    partialLine_ += chunk;
    std::size_t start = 0;
    for (std::size_t end; (end = partialLine_.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = partialLine_.substr(start, end - start);
        if (!IsFaultLine(line))
            continue;
        // However many lines match, they add a single fault; faultLines_ keeps the full count
        // while the quotes stop at their limit.
        if (faultLines_++ == 0)
            faults_.push_back("the log has error or sanitizer lines");
        if (quoted_.size() < kMostQuotedLines)
            quoted_.push_back(line);
    }
    // By now start is just past the last newline, or 0 when there was none, so only whole lines
    // are removed.
    partialLine_.erase(0, start);
}

void SoakWatch::JudgeGrowth(int fromNight, int toNight) {
    const auto from = memory_.find(fromNight), to = memory_.find(toNight);
    // A negative reading is treated like a missing one, and no judgement is made.
    if (from == memory_.end() || to == memory_.end() || from->second < 0 || to->second < 0)
        return;
    const long growth = to->second - from->second;
    // The limit itself still passes: growth of 5120 KB is accepted, 5121 KB is a fault.
    if (growth > kMostGrowthKilobytes) {
        faults_.push_back("resident memory grew by " + std::to_string(growth) + " KB from night " +
                          std::to_string(fromNight) + " to night " + std::to_string(toNight));
    }
}

nlohmann::json SoakWatch::Report() const {
    nlohmann::json memory = nlohmann::json::object();
    for (const auto& [night, kilobytes] : memory_)
        memory[std::to_string(night)] = kilobytes;
    return {{"faults", faults_},
            {"faultLogLines", faultLines_},
            {"quotedLogLines", quoted_},
            {"residentKilobytes", memory}};
}
