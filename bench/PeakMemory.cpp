// Peak resident memory of every built scene: for each screen size, the game is launched in a process of its
// own and played from the launch into the scene's last registered moment (bench/states/) with every frame
// drawn, then for the moment's measured frames; the table gives that process's peak. With a scene and a size
// (bench_PeakMemory Cars 2400x1080) it plays that one in its own process instead, for a memory profiler.
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<engine::Size> kScreens = {{1024, 768}, {1920, 1080}, {2400, 1080}};

std::string sizeName(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

bool play(const SceneStates::State& moment, engine::Size screen) {
    StatePlayer player(screen, true);
    const bool reached = player.launched() && moment.reach(player);
    player.driver().runFrames(SceneStates::kMeasuredFrames);
    return reached;
}

// The peak in MiB of a process that plays into the moment; negative when it did not get there.
double peakMiB(const SceneStates::State& moment, engine::Size screen) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        _exit(play(moment, screen) ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::vector<const SceneStates::State*> lastMoments = SceneStates::lastOfEachScene();
    if (argc == 3) {
        int width = 0, height = 0;
        for (const SceneStates::State* moment : lastMoments) {
            if (moment->scene == argv[1] && std::sscanf(argv[2], "%dx%d", &width, &height) == 2) {
                return play(*moment, {static_cast<float>(width), static_cast<float>(height)}) ? 0 : 1;
            }
        }
        std::fprintf(stderr, "usage: %s [SCENE WxH]\n", argv[0]);
        return 2;
    }
    std::printf("Peak resident memory in MiB, from the launch to each scene's last moment\n\n%-46s",
                "scene: moment");
    for (engine::Size screen : kScreens) {
        std::printf(" | %9s", sizeName(screen).c_str());
    }
    std::printf("\n");
    for (const SceneStates::State* moment : lastMoments) {
        std::printf("%-46s", moment->name().c_str());
        for (engine::Size screen : kScreens) {
            const double peak = peakMiB(*moment, screen);
            if (peak < 0) {
                std::printf(" | %9s", "-");
            } else {
                std::printf(" | %9.0f", peak);
            }
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return 0;
}
