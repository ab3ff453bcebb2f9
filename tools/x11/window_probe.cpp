// Starts a program on the X display and watches its windows from outside, as a window manager
// would, for the smoke test, the start-up figure and the screenshots.
//
//   window_probe launch --name TITLE [--close-after-ms N] [--timeout-ms N] [--require-icon]
//                       -- PROGRAM ARGS...
//       Starts PROGRAM and waits until a top-level window called TITLE is mapped; prints
//       "mapped_ms=<ms from the start to the map>", "cpu_ms=<processor time the program had
//       used by then>", "window=<id>" and "icon=<W>x<H>" (the first image of the window's
//       _NET_WM_ICON) or "icon=none"; with --require-icon a window without one fails (5).
//       With --close-after-ms
//       it then waits N ms, asks the window to close as the window manager's close control
//       does (WM_DELETE_WINDOW), waits for the program to end and exits with its exit code.
//       Without it the program is left running.
//   window_probe close WINDOW-ID
//       Asks the window to close (WM_DELETE_WINDOW).
//
// Exit codes of its own: 2 usage, 3 no display, 4 the program ended before its window
// appeared or the window does not take the close request, 5 no icon (--require-icon),
// 124 a timeout.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Usage() {
    std::fprintf(stderr,
                 "usage: window_probe launch --name TITLE [--close-after-ms N] "
                 "[--timeout-ms N] [--require-icon] -- PROGRAM ARGS...\n"
                 "       window_probe close WINDOW-ID\n");
    return 2;
}

std::string WindowName(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &rest, &data) == Success &&
        data != nullptr && type == utf8) {
        name.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}

// The size of the first image in the window's _NET_WM_ICON (width, height, then the
// pixels), or nothing when it has none.
std::optional<std::pair<long, long>> IconSize(Display* display, Window window) {
    Atom netIcon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::optional<std::pair<long, long>> size;
    if (XGetWindowProperty(display, window, netIcon, 0, 2, False, XA_CARDINAL, &type, &format,
                           &count, &rest, &data) == Success &&
        data != nullptr && type == XA_CARDINAL && format == 32 && count == 2) {
        const auto* longs = reinterpret_cast<const long*>(data);
        if (longs[0] > 0 && longs[1] > 0) size = std::pair{longs[0], longs[1]};
    }
    if (data != nullptr) XFree(data);
    return size;
}

bool TakesDeleteRequest(Display* display, Window window) {
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i) found = found || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return found;
}

// What the close control of a window manager's title bar sends to the window.
void SendDeleteRequest(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The processor time `pid` has used so far, in ms: the scheduler's account of each of its
// threads (the first field of /proc/PID/task/TID/schedstat, in ns). Unlike the time to the map
// it hardly depends on what else the machine is doing. Negative when it cannot be read.
double CpuMs(pid_t pid) {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error) return -1;
    double ns = 0;
    for (const auto& task : tasks) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long run = 0;
        if (stat >> run) ns += static_cast<double>(run);
    }
    return ns / 1e6;
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// Waits for the child; nullopt when it is still running after `timeout`.
std::optional<int> WaitFor(pid_t child, Clock::duration timeout) {
    const auto end = Clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return ExitCodeOf(status);
        if (Clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int Launch(int argc, char** argv) {
    std::string title;
    long closeAfterMs = -1;
    long timeoutMs = 60000;
    bool requireIcon = false;
    int i = 0;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--require-icon") {
            requireIcon = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        if (arg == "--name") {
            title = argv[++i];
        } else if (arg == "--close-after-ms") {
            closeAfterMs = std::atol(argv[++i]);
        } else if (arg == "--timeout-ms") {
            timeoutMs = std::atol(argv[++i]);
        } else {
            return Usage();
        }
    }
    if (title.empty() || i >= argc) return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 3;
    }
    struct Closer {
        Display* display;
        ~Closer() { XCloseDisplay(display); }
    } closer{display};
    // Top-level windows are children of the root: their mapping is reported here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[i], argv + i);
        std::perror("window_probe: cannot start the program");
        _exit(127);
    }

    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    std::optional<Window> found;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!found) {
        while (XPending(display) > 0 && !found) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && WindowName(display, event.xmap.window) == title) {
                found = event.xmap.window;
            }
        }
        if (found) break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "window_probe: the program ended (code %d) before its window\n",
                         ExitCodeOf(status));
            return 4;
        }
        if (Clock::now() >= deadline) {
            std::fprintf(stderr, "window_probe: no window \"%s\" in time\n", title.c_str());
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 124;
        }
        poll(&connection, 1, 5);
    }
    const double mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuMs = CpuMs(child);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, *found, &attributes);
    std::printf("mapped_ms=%.1f\n", mappedMs);
    if (cpuMs >= 0) std::printf("cpu_ms=%.1f\n", cpuMs);
    std::printf("window=%lu\nsize=%dx%d\n", *found, attributes.width, attributes.height);
    const auto icon = IconSize(display, *found);
    if (icon) {
        std::printf("icon=%ldx%ld\n", icon->first, icon->second);
    } else {
        std::printf("icon=none\n");
    }
    std::fflush(stdout);
    if (requireIcon && !icon) {
        std::fprintf(stderr, "window_probe: the window has no icon (_NET_WM_ICON)\n");
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 5;
    }
    if (closeAfterMs < 0) return 0;

    std::this_thread::sleep_for(std::chrono::milliseconds(closeAfterMs));
    if (!TakesDeleteRequest(display, *found)) {
        std::fprintf(stderr, "window_probe: the window does not take WM_DELETE_WINDOW\n");
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 4;
    }
    SendDeleteRequest(display, *found);
    const std::optional<int> code = WaitFor(child, std::chrono::milliseconds(timeoutMs));
    if (!code) {
        std::fprintf(stderr, "window_probe: the program did not end after the close request\n");
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 124;
    }
    std::printf("exit=%d\n", *code);
    return *code;
}

int Close(int argc, char** argv) {
    if (argc != 1) return Usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 3;
    }
    const Window window = std::strtoul(argv[0], nullptr, 0);
    if (!TakesDeleteRequest(display, window)) {
        std::fprintf(stderr, "window_probe: the window does not take WM_DELETE_WINDOW\n");
        return 4;
    }
    SendDeleteRequest(display, window);
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "launch") return Launch(argc - 2, argv + 2);
    if (command == "close") return Close(argc - 2, argv + 2);
    return Usage();
}
