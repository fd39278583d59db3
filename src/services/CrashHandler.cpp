#include "services/CrashHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include <spdlog/spdlog.h>
#include <backward.hpp>

#include "host/AtomicFile.h"
#include "services/RecentLogSink.h"
#include "services/SignalSafeWriter.h"

// The build names the version when the project declares one.
#ifndef UMBRA_VERSION
#define UMBRA_VERSION "0.1.0"
#endif

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t kFrames = 64;
// Symbols are read in a damaged process; if that hangs, the process still ends by then.
constexpr unsigned kWatchdogSeconds = 10;
// Room for the symbol reader when the main thread's own stack has overflowed.
constexpr std::size_t kAlternateStackBytes = 2 * 1024 * 1024;
constexpr const char* kAnnouncedMarker = ".announced";

// Everything the handler reads, made at install; never freed, as a crash may come at any time.
struct Prepared {
    char reportPath[PATH_MAX] = {};
    // The report is written here first and renamed once its first part is on disk.
    char temporaryPath[PATH_MAX] = {};
    // What the terminal is told: the report is there, cut short, or not there at all.
    enum class Outcome { Written, CutShort, NotWritten } outcome = Outcome::NotWritten;
    std::shared_ptr<RecentLogSink> recentLog;
    backward::StackTrace trace;
    std::unique_ptr<char[]> alternateStack;
};

// Null until Install has everything ready. The handler dereferences it unchecked, so it must be
// set before any signal action is installed.
Prepared* prepared = nullptr;
bool installed = false;
// Lets exactly one thread write the report when several crash together.
std::atomic<bool> handling{false};
// Read by the watchdog's handler, hence the type that signal handlers may access.
volatile sig_atomic_t crashSignal = 0;

// Returns string literals, so it can be called inside the handler, where strsignal is not
// async-signal-safe.
const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGTRAP:
            return "SIGTRAP (trap)";
        case SIGSYS:
            return "SIGSYS (bad system call)";
        default:
            return "fatal signal";
    }
}

void* ProgramCounter(void* context) {
    const auto* machine = &static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return reinterpret_cast<void*>(machine->gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(machine->pc);
#else
    (void)machine;
    // Null makes WriteReport walk the stack from its own frame instead of from the faulting
    // instruction.
    return nullptr;
#endif
}

// The UTC date and time by arithmetic alone (days to civil date), as gmtime is not
// async-signal-safe.
void WriteUtcTime(SignalSafeWriter& out) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long seconds = now.tv_sec;
    long long days = seconds / 86400;
    const long long daySeconds = seconds % 86400;
    // Moves day 0 from 1970-01-01 to 0000-03-01. Years then begin in March, and a leap day falls
    // at the end of a year, where it does not disturb the month arithmetic.
    days += 719468;
    // 146097 is the number of days in 400 Gregorian years, after which the calendar repeats.
    const long long era = days / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. For 1970-01-01, days is 719468, era 4 and
    // dayOfEra 135080, so this gives (135080 - 92 + 3 - 0) / 365 = 369.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counts months from March as 0. In the same example dayOfYear is 306, which gives monthIndex
    // 10 and day 1.
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February belong to the March-based year before, so they add one: 369 + 4 * 400 +
    // 1 = 1970.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    out.Decimal(static_cast<std::uint64_t>(year), 4).Text("-");
    out.Decimal(static_cast<std::uint64_t>(month), 2).Text("-");
    out.Decimal(static_cast<std::uint64_t>(day), 2).Text("T");
    out.Decimal(static_cast<std::uint64_t>(daySeconds / 3600), 2).Text(":");
    out.Decimal(static_cast<std::uint64_t>(daySeconds / 60 % 60), 2).Text(":");
    out.Decimal(static_cast<std::uint64_t>(daySeconds % 60), 2).Text("Z");
}

// The fault address and the sender's process id share storage in siginfo_t, so only the one that
// fits the signal's origin may be read.
void WriteHeader(SignalSafeWriter& out, int signal, const siginfo_t* info) {
    out.Text("Umbra crash report\ntime: ");
    WriteUtcTime(out);
    out.Text("\nversion: ").Text(UMBRA_VERSION);
    out.Text("\nsignal: ").Decimal(static_cast<std::uint64_t>(signal)).Text(" ");
    out.Text(SignalName(signal));
    // A positive code means the kernel raised it for a fault; otherwise a process sent it.
    if (info && info->si_code > 0 && signal != SIGABRT)
        out.Text(", fault address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    else if (info)
        out.Text(", sent by process ").Decimal(static_cast<std::uint64_t>(info->si_pid));
    out.Text("\nprocess: ").Decimal(static_cast<std::uint64_t>(getpid()));
    out.Text(", thread: ").Decimal(static_cast<std::uint64_t>(syscall(SYS_gettid))).Text("\n");
}

// The unwinder ends a stack with a null or all-ones address.
bool IsEndMarker(const void* address) {
    return address == nullptr || address == reinterpret_cast<void*>(~std::uintptr_t{0});
}

// Bare addresses need no symbol lookup, so they are written before the risky part and can still be
// resolved later if that part fails.
void WriteRawFrames(SignalSafeWriter& out) {
    out.Text("frames:");
    for (std::size_t i = 0; i < prepared->trace.size(); ++i) {
        if (!IsEndMarker(prepared->trace[i].addr))
            out.Text(" ").Hex(reinterpret_cast<std::uintptr_t>(prepared->trace[i].addr));
    }
    out.Text("\n");
}

void WriteSourceLocation(SignalSafeWriter& out, const backward::ResolvedTrace::SourceLoc& where) {
    out.Text(where.function.empty() ? "??" : where.function.c_str());
    if (!where.filename.empty())
        out.Text(" at ").Text(where.filename.c_str()).Text(":").Decimal(where.line);
}

// The one part that allocates: the debug-information reader and the demangler need the heap.
// Everything before it is already on disk.
bool WriteSymbolisedStack(int fd) {
    backward::TraceResolver resolver;
    resolver.load_stacktrace(prepared->trace);
    SignalSafeWriter out(fd);
    out.Text("stack:\n");
    for (std::size_t i = 0; i < prepared->trace.size(); ++i) {
        const backward::Trace raw = prepared->trace[i];
        if (IsEndMarker(raw.addr))
            continue;
        backward::ResolvedTrace frame = resolver.resolve(raw);
        // The symbol's full name (class and arguments) where the symbol table has it.
        if (!frame.object_function.empty())
            frame.source.function = frame.object_function;
        out.Text("#").Decimal(i).Text(" ").Hex(reinterpret_cast<std::uintptr_t>(frame.addr));
        out.Text(" in ");
        WriteSourceLocation(out, frame.source);
        if (frame.source.filename.empty() && !frame.object_filename.empty())
            out.Text(" (").Text(frame.object_filename.c_str()).Text(")");
        out.Text("\n");
        for (auto inliner = frame.inliners.rbegin(); inliner != frame.inliners.rend(); ++inliner) {
            out.Text("    inlined into ");
            WriteSourceLocation(out, *inliner);
            out.Text("\n");
        }
    }
    out.Text("end of report\n");
    return out.Flush();
}

// Everything up to the recent log goes to a temporary file that is renamed into place as soon as
// it is whole, so that the symbolised stack (which may fault or run out of time) can only add to
// a report that is already there.
void WriteReport(int signal, const siginfo_t* info, void* context) {
    const int fd = open(prepared->temporaryPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    void* const faultAddress = info ? info->si_addr : nullptr;
    if (void* pc = ProgramCounter(context))
        prepared->trace.load_from(pc, kFrames, context, faultAddress);
    else
        prepared->trace.load_here(kFrames, context, faultAddress);
    bool whole = false;
    {
        SignalSafeWriter out(fd);
        WriteHeader(out, signal, info);
        WriteRawFrames(out);
        out.Text("recent log:\n");
        whole = out.Flush();
    }
    whole = whole && prepared->recentLog->WriteTo(fd) && fsync(fd) == 0 &&
            rename(prepared->temporaryPath, prepared->reportPath) == 0;
    if (!whole) {
        close(fd);
        unlink(prepared->temporaryPath);
        return;
    }
    prepared->outcome = Prepared::Outcome::CutShort;
    if (WriteSymbolisedStack(fd) && fsync(fd) == 0 && close(fd) == 0)
        prepared->outcome = Prepared::Outcome::Written;
}

void TellTheTerminal(int signal) {
    SignalSafeWriter out(STDERR_FILENO);
    out.Text("umbra: ").Text(SignalName(signal));
    switch (prepared->outcome) {
        case Prepared::Outcome::Written:
            out.Text("; crash report in ");
            break;
        case Prepared::Outcome::CutShort:
            out.Text("; crash report (cut short: it could not all be written) in ");
            break;
        case Prepared::Outcome::NotWritten:
            out.Text("; the crash report could not be written to ");
            break;
    }
    out.Text(prepared->reportPath).Text("\n");
}

void RestoreDefaultActions() {
    for (const int signal : kFatalSignals)
        ::signal(signal, SIG_DFL);
}

// Ends the process with `signal` itself, so whoever started it sees the crash.
[[noreturn]] void Reraise(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // A blocked signal would stay pending and raise would return without ending the process.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Reached only if raise returns. The status follows the shell convention for death by signal,
    // such as 139 for SIGSEGV, which is 11 on Linux.
    _exit(128 + signal);
}

// Ends the process with the original crash signal rather than SIGALRM, whatever the report writer
// was stuck on.
void OnWatchdog(int) {
    Reraise(crashSignal);
}

// The alarm belongs to the whole process, so it fires even if the writing thread hangs on a lock.
void StartWatchdog() {
    struct sigaction action {};
    action.sa_handler = OnWatchdog;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    alarm(kWatchdogSeconds);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    // From here a second fault anywhere takes the default action: the handler never loops.
    RestoreDefaultActions();
    if (handling.exchange(true)) {
        // Another thread is writing the report and ends the process when it is done.
        const timespec wait{kWatchdogSeconds + 1, 0};
        // One second longer than the watchdog, so the writing thread normally ends the process
        // first and its report is not cut off by this one.
        nanosleep(&wait, nullptr);
        Reraise(signal);
    }
    // Must be set before the alarm is armed, as OnWatchdog raises whatever it finds here.
    crashSignal = signal;
    StartWatchdog();
    WriteReport(signal, info, context);
    TellTheTerminal(signal);
    Reraise(signal);
}

bool IsReport(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code ignored;
    return entry.is_regular_file(ignored) && name.starts_with(CrashHandler::kReportPrefix) &&
           name.ends_with(CrashHandler::kReportSuffix);
}

// A directory that cannot be opened yields an empty list, not an exception.
std::vector<std::filesystem::path> ReportsIn(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (IsReport(entry))
            reports.push_back(entry.path());
    }
    // Names start with the UTC time of the run, so they sort oldest first.
    std::sort(reports.begin(), reports.end());
    return reports;
}

void RemoveOldReports(const std::filesystem::path& directory) {
    const auto reports = ReportsIn(directory);
    std::error_code ignored;
    // Adding on the left avoids unsigned wrap-around when there are fewer reports than the limit.
    // With three too many, i takes 0, 1 and 2, the oldest three.
    for (std::size_t i = 0; i + CrashHandler::kKeptReports < reports.size(); ++i)
        std::filesystem::remove(reports[i], ignored);
}

// The fixed-width stamp makes name order equal time order, and the process id separates runs
// started in the same second. gmtime_r is fine here, as this runs at install and not in the
// handler.
std::string ReportName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return std::string(CrashHandler::kReportPrefix) + stamp + "-" + std::to_string(getpid()) +
           CrashHandler::kReportSuffix;
}

std::unique_ptr<Prepared> Prepare(const std::filesystem::path& reportDirectory) {
    auto ready = std::make_unique<Prepared>();
    const std::string path = (reportDirectory / ReportName()).string();
    if (path.size() >= sizeof ready->reportPath) {
        spdlog::error("crash reports: the folder's path is too long: {}", reportDirectory.string());
        return nullptr;
    }
    const std::string temporary = path + ".tmp";
    if (temporary.size() >= sizeof ready->temporaryPath) {
        spdlog::error("crash reports: the folder's path is too long: {}", reportDirectory.string());
        return nullptr;
    }
    std::memcpy(ready->reportPath, path.c_str(), path.size() + 1);
    std::memcpy(ready->temporaryPath, temporary.c_str(), temporary.size() + 1);
    // Walking the stack once now loads the unwinder and sizes the frame buffer, so the handler
    // neither loads code nor allocates to walk it.
    ready->trace.load_here(kFrames + 8);
    ready->recentLog = std::make_shared<RecentLogSink>();
    ready->recentLog->set_level(spdlog::level::info);
    ready->alternateStack.reset(new char[kAlternateStackBytes]);
    return ready;
}

bool InstallActions() {
    stack_t stack{};
    stack.ss_sp = prepared->alternateStack.get();
    stack.ss_size = kAlternateStackBytes;
    // The alternate stack applies to the calling thread only, so Install belongs on the main
    // thread. Failure is not fatal: other crashes are still handled on the normal stack.
    if (sigaltstack(&stack, nullptr) != 0)
        spdlog::warn("crash reports: no alternate signal stack; a stack overflow goes unreported");
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SIGALRM stays deliverable during the handler, for the watchdog.
    sigemptyset(&action.sa_mask);
    // SA_SIGINFO supplies the fault details and context, SA_ONSTACK selects the alternate stack,
    // SA_NODEFER leaves the signal unblocked, and SA_RESETHAND restores its default action on
    // entry, before the handler's first statement.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
    for (const int signal : kFatalSignals) {
        if (sigaction(signal, &action, nullptr) != 0) {
            spdlog::error("crash reports: cannot handle signal {}: {}", signal,
                          std::strerror(errno));
            return false;
        }
    }
    return true;
}

}  // namespace

bool CrashHandler::Install(const std::filesystem::path& reportDirectory) {
    // Later calls ignore their directory and repeat the first outcome once preparation has
    // succeeded.
    if (prepared)
        return installed;
    std::error_code error;
    std::filesystem::create_directories(reportDirectory, error);
    if (error) {
        spdlog::error("crash reports: cannot create {}: {}", reportDirectory.string(),
                      error.message());
        return false;
    }
    // Pruning comes first, so the announcement names only reports that still exist.
    RemoveOldReports(reportDirectory);
    AnnounceEarlierReports(reportDirectory);
    std::unique_ptr<Prepared> ready = Prepare(reportDirectory);
    if (!ready)
        return false;
    // Released for good: the handler may need it until the process ends. InstallActions reads the
    // alternate stack through it, so this comes first.
    prepared = ready.release();
    installed = InstallActions();
    if (!installed)
        return false;
    // Messages logged from here on reach the report's recent log. The sink list is changed without
    // a lock, so install before other threads start logging.
    spdlog::default_logger()->sinks().push_back(prepared->recentLog);
    spdlog::info("crash reports: handler installed; a crash is reported in {}",
                 prepared->reportPath);
    return true;
}

bool CrashHandler::IsInstalled() {
    return installed;
}

// The path is known once preparation succeeds, but the file itself is created only by a crash.
std::filesystem::path CrashHandler::ReportPath() {
    return prepared ? std::filesystem::path(prepared->reportPath) : std::filesystem::path();
}

// Has no effect before Install; the sink starts at info level.
void CrashHandler::SetLogLevel(spdlog::level::level_enum level) {
    if (prepared)
        prepared->recentLog->set_level(level);
}

std::vector<std::filesystem::path> CrashHandler::AnnounceEarlierReports(
    const std::filesystem::path& reportDirectory) {
    // The marker's modification time is the high-water mark: only reports written after it count
    // as fresh. With no marker the mark is the earliest possible time, so every report is fresh.
    const std::filesystem::path marker = reportDirectory / kAnnouncedMarker;
    std::error_code error;
    const auto announcedUpTo = std::filesystem::exists(marker, error)
                                   ? std::filesystem::last_write_time(marker, error)
                                   : std::filesystem::file_time_type::min();
    std::vector<std::filesystem::path> fresh;
    for (const auto& report : ReportsIn(reportDirectory)) {
        if (std::filesystem::last_write_time(report, error) > announcedUpTo && !error)
            fresh.push_back(report);
    }
    if (fresh.size() == 1) {
        spdlog::warn("crash reports: an earlier run crashed; its report is {}",
                     fresh.back().string());
    } else if (!fresh.empty()) {
        spdlog::warn("crash reports: {} earlier runs crashed; the latest report is {}",
                     fresh.size(), fresh.back().string());
    }
    // Rewriting the marker moves its time forward, so the next start does not announce the same
    // reports again.
    if (!fresh.empty())
        host::AtomicFile::Write(marker, "reports up to this file's time have been logged\n");
    return fresh;
}

void CrashHandler::CrashForTest() {
    spdlog::warn("crashing on purpose (--crash-for-test)");
    // An address no process maps, read through a volatile so the compiler keeps the store.
    volatile std::uintptr_t unmapped = 16;
    *reinterpret_cast<volatile int*>(unmapped) = 1;
    // Reached only if the store did not fault; SIGABRT goes through the same handler.
    std::abort();
}

std::string CrashHandler::Version() {
    return UMBRA_VERSION;
}
