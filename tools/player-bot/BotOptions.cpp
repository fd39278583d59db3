/*
 * Turns the bot's command line into a BotOptions, and that into the game's own command line. Parse
 * walks the arguments once, writing accepted values over the defaults and sending numbers through
 * ParseNumber; it stops at the first mistake with a message in error. GameArguments then hands
 * part of the result on to the child process.
 */
#include "BotOptions.h"

#include <charconv>

namespace {

// Both least and out fix Number, so they must have the same type: that is why the seed passes 0ULL
// and the int options a plain 1.
template <typename Number>
bool ParseNumber(const std::string& text, Number least, Number& out) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops short of the end and fails, as do an empty
    // text and one too large for the type. out keeps its default on failure.
    if (ec != std::errc{} || end != text.data() + text.size() || value < least)
        return false;
    out = value;
    return true;
}

}  // namespace

// On false, out may already hold the options that came before the bad one.
bool BotOptions::Parse(const std::vector<std::string>& args, BotOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            out.help = true;
            continue;
        }
        // --help is handled above because it takes no value and may stand last.
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown argument " + flag;
            return false;
        }
        const std::string& value = args[++i];
        bool good = true;
        if (flag == "--umbra") {
            out.umbra = value;
        } else if (flag == "--data-dir") {
            out.dataDir = value;
        } else if (flag == "--report") {
            out.report = value;
        } else if (flag == "--trace") {
            out.trace = value;
        } else if (flag == "--nights") {
            good = ParseNumber(value, 1, out.nights);
        } else if (flag == "--seed") {
            good = ParseNumber(value, 0ULL, out.seed);
        } else if (flag == "--now") {
            out.now = value;
        } else if (flag == "--locale") {
            out.locale = value;
        } else if (flag == "--step-frames") {
            good = ParseNumber(value, 1, out.stepFrames);
        } else if (flag == "--memory-from") {
            good = ParseNumber(value, 1, out.memoryFrom);
        } else {
            error = "unknown option " + flag;
            return false;
        }
        if (!good) {
            error = "bad value for " + flag + ": " + value;
            return false;
        }
    }
    return true;
}

std::string BotOptions::Usage() {
    return "usage: umbra-bot [--nights N] [--seed N] [--umbra PATH] [--data-dir DIR]\n"
           "                 [--report FILE] [--now YYYY-MM-DDTHH:MM:SS] [--locale L]\n"
           "                 [--step-frames N] [--memory-from NIGHT] [--trace FILE]\n"
           "Plays N nights of a headless game as a careful player and watches it for crashes,\n"
           "error lines, sanitizer reports, stuck states and memory growth from night\n"
           "--memory-from (100) to the last. One JSON line per night, then a summary; the exit\n"
           "status is 0 only when no fault was found.\n";
}

// dataDir must be filled in by now, as an empty path would go to the game as an empty argument.
std::vector<std::string> BotOptions::GameArguments() const {
    return {"--headless", "--data-dir", dataDir.string(), "--seed", std::to_string(seed),
            "--now",      now,          "--locale",       locale,   "--script",
            "-"};
}
