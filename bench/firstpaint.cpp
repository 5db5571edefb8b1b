// Times a program's cold start from its exec to its first paint on an X server, from outside
// it: the X DAMAGE extension reports the first drawing on the screen, and the program's
// resident memory is read at that moment. Then the program is killed.
//   firstpaint COMMAND [ARGS...]        prints "MILLISECONDS RSS_KIB"
// Meant for a private X server with nothing else on it (no window manager drawing frames): the
// windows made on it after the start are the program's.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
long RssKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstpaint COMMAND [ARGS...]\n");
        return 2;
    }
    // A server that has just let go of the last program measured may refuse for a moment: the
    // timing starts only once connected, so a retry costs the measurement nothing.
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    for (int tries = 0; xcb_connection_has_error(x) && tries < 40; ++tries) {
        xcb_disconnect(x);
        usleep(50000);
        x = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "firstpaint: no X server\n");
        return 2;
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x, &xcb_damage_id);
    if (!ext || !ext->present) {
        std::fprintf(stderr, "firstpaint: the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    // Every window made on the screen from now on is watched from its making, before it can be
    // mapped and painted: its first damage is the program's first paint.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); // a round trip: all is set
    while (xcb_generic_event_t* e = xcb_poll_for_event(x))
        free(e); // what an earlier program left behind
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        if (poll(&p, 1, 30000) <= 0) {
            std::fprintf(stderr, "firstpaint: nothing was painted in 30 s\n");
            kill(child, SIGKILL);
            return 1;
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            const int type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* made = reinterpret_cast<xcb_create_notify_event_t*>(e);
                xcb_damage_create(x, xcb_generate_id(x), made->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            }
            const bool painted = type == ext->first_event + XCB_DAMAGE_NOTIFY;
            free(e);
            if (!painted) continue;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            const long rss = RssKib(child);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            std::printf("%.3f %ld\n", ms, rss);
            return 0;
        }
        if (xcb_connection_has_error(x)) return 1;
    }
}
