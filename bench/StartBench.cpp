// The real program under SDL's dummy video driver: the time from its start to its first frame
// (the driver writes each presented frame as a file), its resident memory and threads once it
// waits for the player, and how soon SIGTERM ends it. Bars: 200 ms, 50 MB, 1 s.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; the list is copied below to build the child's
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A field of /proc/<pid>/status in its own unit (kB for memory), or -1.
long StatusField(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string name;
    long value;
    // Reads the first word of each line and drops the rest, so a line such as "VmRSS: 20480 kB"
    // gives 20480. If the process is gone the file does not open, the loop never runs and the
    // answer is -1.
    while (in >> name) {
        if (name == field + ":" && in >> value) return value;
        in.ignore(4096, '\n');
    }
    return -1;
}

bool AnyFrame(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("SDL_window", 0) == 0) return true;
    return false;
}

void BM_StartOfTheProgram(benchmark::State& state) {
    // A scratch folder that shows the data set, so that the frames land beside it.
    const fs::path scratch = fs::temp_directory_path() / ("veska_start_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const auto& e : fs::directory_iterator(VESKA_DATA_DIR)) fs::create_symlink(e.path(), scratch / e.path().filename());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const char* v : {"SDL_VIDEODRIVER=dummy", "SDL_VIDEO_DUMMY_SAVE_FRAMES=1", "SDL_AUDIODRIVER=dummy"}) env.emplace_back(v);
    // These pointers borrow the buffers of the strings in `env`, so `env` must be complete before
    // this loop and stay unchanged through every spawn. The closing null marks the end of the
    // list.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = VESKA_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    double firstFrame = 0, rss = 0, threads = 0, ending = 0, status = 0;
    for (auto _ : state) {
        // Frames of the previous iteration must go, or AnyFrame would answer true at once and the
        // start would look instant. The links to the data set stay.
        for (const auto& e : fs::directory_iterator(scratch))
            if (!fs::is_symlink(e.path())) fs::remove(e.path());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // Only the child changes folder; the benchmark keeps its own working directory.
        posix_spawn_file_actions_addchdir_np(&actions, scratch.c_str());
        const auto start = Clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself instead of setting errno.
        if (spawned != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        // Polling every 500 microseconds can make the frame time read slightly late. After 5 s the
        // wait gives up and the run still counts: one such run among five adds at least 5000 / 5 =
        // 1000 ms to the average, which fails the 200 ms bar.
        while (!AnyFrame(scratch) && Clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::seconds(1));  // waiting for the player
        const long rssKb = StatusField(pid, "VmRSS");
        const long threadCount = StatusField(pid, "Threads");
        const auto term = Clock::now();
        kill(pid, SIGTERM);
        int wstatus = 0;
        // Blocks with no time limit until the child ends, and also reaps it.
        waitpid(pid, &wstatus, 0);
        ending += std::chrono::duration<double, std::milli>(Clock::now() - term).count();
        // A normal exit adds its code and a death by signal adds -1. 143 is 128 + 15, the
        // customary code for SIGTERM, so it shows that the program ended through an exit of its
        // own.
        status += WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        firstFrame += frameMs;
        rss += rssKb / 1024.0;
        threads += static_cast<double>(threadCount);
        state.SetIterationTime(frameMs / 1000);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    const double n = static_cast<double>(state.iterations());
    // The variables still hold sums here, hence the divisions by `n`; the averaged counters below
    // are divided by the library when it reports. Testing `n > 0` first covers a run that ended
    // without iterations.
    state.counters["within_bar"] = n > 0 && firstFrame / n <= 200 && rss / n <= 50 && ending / n <= 1000 ? 1 : 0;
    state.counters["first_frame_ms"] = benchmark::Counter(firstFrame, avg);
    state.counters["first_frame_bar_ms"] = 200;
    state.counters["resident_mb"] = benchmark::Counter(rss, avg);
    state.counters["resident_bar_mb"] = 50;
    state.counters["threads"] = benchmark::Counter(threads, avg);
    state.counters["sigterm_end_ms"] = benchmark::Counter(ending, avg);
    state.counters["sigterm_status"] = benchmark::Counter(status, avg);  // 143
    fs::remove_all(scratch);
}
// Manual time makes the reported figure the time to the first frame, without the one-second wait
// or the shutdown.
BENCHMARK(BM_StartOfTheProgram)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
