// Starts each program in turn on the X server in DISPLAY (without a window
// manager), times process start to the first window mapped, then reads the
// process's peak memory (VmHWM) and ends it. Prints medians and ratios of
// the first program against the second.
#include "median.h"
#include "peak_memory.h"

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <poll.h>

namespace {

struct Sample {
    double milliseconds = 0;
    long peakKiB = 0;
};

bool WaitForMap(xcb_connection_t* connection, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd descriptor {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            free(event);
            if (mapped)
                return true;
        }
        poll(&descriptor, 1, 5);
    }
    return false;
}

Sample Run(const char* program)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Sample sample;
    if (WaitForMap(connection, 10000))
        sample.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it settle before reading the peak
    sample.peakKiB = PeakKiB(std::to_string(pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    return sample;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR_PROGRAM\n", argv[0]);
        return 2;
    }
    const int runs = std::stoi(argv[1]);
    Run(argv[2]);  // warm the caches of both
    Run(argv[3]);
    std::vector<double> time[2], peak[2];
    for (int i = 0; i < runs; ++i)
        for (int which : {0, 1}) {
            const int index = i % 2 ? 1 - which : which;  // alternate who goes first
            const Sample sample = Run(argv[2 + index]);
            time[index].push_back(sample.milliseconds);
            peak[index].push_back(static_cast<double>(sample.peakKiB));
        }
    std::printf("start-up to window mapped (ms)\t%.1f\t%.1f\t%.2f\n", Median(time[0]), Median(time[1]),
        Median(time[0]) / Median(time[1]));
    std::printf("peak memory VmHWM (KiB)\t%.0f\t%.0f\t%.2f\n", Median(peak[0]), Median(peak[1]),
        Median(peak[0]) / Median(peak[1]));
}
