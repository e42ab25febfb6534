// The frame table: what a frame costs in every registered moment of every built scene (bench/states/),
// its update and its drawing at three screen sizes, and the 95th percentile and worst frame over a
// playthrough of all of them, each as its share of the 16.7 ms a frame may take at 60 frames a second.
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "Director.h"
#include "Scheduler.h"
#include "actions/ActionManager.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using engine::Director;

constexpr double kBudgetMs = 1000.0 / 60;
// How long after a result overlay shows its frames are watched: its drop-in, its glow's pop and first spin.
constexpr double kOverlaySeconds = 3;
// The runs, the table's headings and its cells all follow this list, so a size added here gets a
// column of its own.
const std::vector<engine::Size> kScreens = {{1024, 768}, {1920, 1080}, {2400, 1080}};

// Part of the benchmark names and of the keys Finalize() looks up, so both sides must go through
// it.
std::string sizeName(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Picks the nearest rank without interpolating. For ten values, 0.5 gives 0.5 * 9 + 0.5 = 5, the
// sixth smallest; 0.95 gives 9.05, cut to 9, the largest. The vector is a copy, so sorting leaves
// the caller's order alone. The empty case comes first because size() - 1 would wrap around.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Timers and actions, as a frame runs them.
double timeUpdate() {
    Director* director = Director::getInstance();
    // The fixed frame interval, not the time really spent, so slow and fast machines step through
    // the same animation.
    const auto dt = static_cast<float>(director->getAnimationInterval());
    const auto start = Clock::now();
    director->getScheduler().update(dt);
    director->getActionManager().update(dt);
    return millisecondsSince(start);
}

// The drawing of a frame, until the software renderer has filled every pixel.
double timeDraw() {
    Director* director = Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const auto start = Clock::now();
    renderer->setViewTransform(director->getView().pointsToPixels());
    renderer->clear({0, 0, 0, 255});
    director->getRunningScene()->visit(*renderer, engine::AffineTransform::identity());
    // SDL may only queue the draw calls; without the flush the clock could stop before the pixels
    // are filled.
    SDL_RenderFlush(renderer->getSDLRenderer());
    return millisecondsSince(start);
}

// The moment's frames, each updated then drawn: the medians of both.
void measureMoment(benchmark::State& bench, const SceneStates::State& moment, engine::Size screen) {
    StatePlayer play(screen, false);
    if (!play.launched() || !moment.reach(play)) {
        bench.SkipWithError("the moment was not reached");
        return;
    }
    play.startDrawing();
    // An untimed frame, so that what the first drawn one has to prepare stays out of the medians.
    play.driver().runFrames(1);
    std::vector<double> updates, draws;
    for (auto _ : bench) {
        updates.push_back(timeUpdate());
        draws.push_back(timeDraw());
        // Google Benchmark takes seconds: 2 ms of update and 6 ms of drawing are reported as
        // 0.008.
        bench.SetIterationTime((updates.back() + draws.back()) / 1000);
    }
    // The two medians are taken apart, so they may come from different frames and need not add up
    // to the median frame.
    bench.counters["update_ms"] = percentile(updates, 0.5);
    bench.counters["draw_ms"] = percentile(draws, 0.5);
}

// The name a scene switch shows: the class of the scene's layer (the one a transition brings in).
std::string sceneName(engine::Scene* scene) {
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
        scene = transition->getIncoming();
    }
    if (!scene) {
        return "nothing";
    }
    return scene->getChildren().empty() ? scene->typeName() : scene->getChildren().front()->typeName();
}

// The worst frame of each scene switch seen, by "from -> to".
using SwitchFrames = std::map<std::string, double>;

SwitchFrames& switchFrames(engine::Size screen) {
    static std::map<std::string, SwitchFrames> bySize;
    return bySize[sizeName(screen)];
}

// The switches in the order they were first seen.
std::vector<std::string>& switchOrder() {
    static std::vector<std::string> names;
    return names;
}

// The last moment of every scene played into from the launch with every frame drawn: the frame times. A
// switch's frames run from the one that asked for the new scene (and built it) to the first one that shows
// it. A result overlay's first seconds are played on to their end, their frames counted for it alone.
void measurePlaythrough(benchmark::State& bench, engine::Size screen) {
    std::vector<double> frames, switching;
    double overlayWorst = 0;
    const std::vector<const SceneStates::State*> lastMoments = SceneStates::lastOfEachScene();
    SwitchFrames& worst = switchFrames(screen);
    for (auto _ : bench) {
        for (const SceneStates::State* moment : lastMoments) {
            StatePlayer play(screen, true);
            Director* director = Director::getInstance();
            std::string shown = sceneName(director->getRunningScene());
            double pending = 0;
            const auto overlayFrames =
                static_cast<int>(std::lround(kOverlaySeconds / director->getAnimationInterval()));
            int overlayAge = 0;
            bool overtime = false;
            play.driver().setFrameObserver([&](double seconds) {
                const double milliseconds = seconds * 1000;
                if (findInRunningScene("WellDoneLayer") == nullptr) {
                    overlayAge = 0;
                } else if (overlayAge < overlayFrames) {
                    overlayWorst = std::max(overlayWorst, milliseconds);
                    ++overlayAge;
                }
                if (overtime) {
                    return;
                }
                frames.push_back(milliseconds);
                pending = std::max(pending, milliseconds);
                if (director->hasPendingScene()) {
                    // The rest of the frame, which the window's loop waits out for the display and the
                    // loader threads go on decoding in.
                    std::this_thread::sleep_for(
                        std::chrono::duration<double, std::milli>(std::max(0.0, kBudgetMs - milliseconds)));
                    return;
                }
                if (const std::string now = sceneName(director->getRunningScene()); now != shown) {
                    switching.push_back(pending);
                    const std::string name = shown + " -> " + now;
                    if (std::find(switchOrder().begin(), switchOrder().end(), name) == switchOrder().end()) {
                        switchOrder().push_back(name);
                    }
                    worst[name] = std::max(worst[name], pending);
                    shown = now;
                }
                pending = 0;
            });
            moment->reach(play);
            play.driver().runFrames(SceneStates::kMeasuredFrames);
            if (overlayAge > 0) {
                overtime = true;
                play.driver().runFrames(overlayFrames - overlayAge);
            }
            play.driver().setFrameObserver(nullptr);
        }
        bench.SetIterationTime(0.001);
    }
    bench.counters["p95_ms"] = percentile(frames, 0.95);
    bench.counters["max_ms"] = percentile(frames, 1);
    bench.counters["switch_max_ms"] = percentile(switching, 1);
    bench.counters["overlay_max_ms"] = overlayWorst;
    bench.counters["frames"] = static_cast<double>(frames.size());
}

// Collects every run and prints them as one table at the end.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::map<std::string, double> values;
            for (const auto& [name, counter] : run.counters) {
                values[name] = counter.value;
            }
            if (run.error_occurred) {
                values["skipped"] = 1;
            }
            results_[run.run_name.function_name] = values;
        }
    }
    void Finalize() override {
        std::printf(
            "Frame costs in ms and as a share of the %.1f ms frame (median of %d frames per moment)\n\n",
            kBudgetMs, SceneStates::kMeasuredFrames);
        std::printf("%-46s", "scene: moment");
        for (engine::Size screen : kScreens) {
            std::printf(" | %-27s", sizeName(screen).c_str());
        }
        std::printf("\n%-46s", "");
        for (size_t i = 0; i < kScreens.size(); ++i) {
            std::printf(" | %-13s %-13s", "update", "draw");
        }
        std::printf("\n");
        for (const SceneStates::State& moment : SceneStates::all()) {
            std::printf("%-46s", moment.name().c_str());
            for (engine::Size screen : kScreens) {
                const auto& values = results_[momentName(moment, screen)];
                if (values.empty() || values.contains("skipped")) {
                    std::printf(" | %-27s", values.empty() ? "-" : "not reached");
                    continue;
                }
                std::printf(" | %s %s", share(values.at("update_ms")).c_str(),
                            share(values.at("draw_ms")).c_str());
            }
            std::printf("\n");
        }
        const std::map<std::string, std::string> labels = {
            {"p95_ms", "frame, 95th percentile"},
            {"max_ms", "frame, worst"},
            {"switch_max_ms", "frame at a scene switch, worst"},
            {"overlay_max_ms", "overlay's first 3 s, frame, worst"}};
        for (const char* figure : {"p95_ms", "max_ms", "switch_max_ms", "overlay_max_ms"}) {
            const std::string label = "playthrough " + labels.at(figure);
            std::printf("%-46s", label.c_str());
            for (engine::Size screen : kScreens) {
                const auto& values = results_["playthrough/" + sizeName(screen)];
                std::printf(" | %-13s %-13s", "",
                            values.contains(figure) ? share(values.at(figure)).c_str() : "-");
            }
            std::printf("\n");
        }
        for (const std::string& name : switchOrder()) {
            std::printf("%-46s", ("switch " + name + ", worst").c_str());
            for (engine::Size screen : kScreens) {
                const SwitchFrames& frames = switchFrames(screen);
                const auto it = frames.find(name);
                std::printf(" | %-13s %-13s", "", it == frames.end() ? "-" : share(it->second).c_str());
            }
            std::printf("\n");
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("\npeak resident memory of this run: %.0f MiB\n",
                    static_cast<double>(usage.ru_maxrss) / 1024);
    }

    static std::string momentName(const SceneStates::State& moment, engine::Size screen) {
        return moment.name() + "/" + sizeName(screen);
    }

private:
    // 5 ms becomes 5.00 and 30%, as 100 * 5 / 16.67 is 30; more than 100% means the frame misses
    // its time.
    static std::string share(double milliseconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%6.2f %4.0f%%", milliseconds, 100 * milliseconds / kBudgetMs);
        return text;
    }
    // Benchmark name to counter name to value.
    std::map<std::string, std::map<std::string, double>> results_;
};

} // namespace

int main(int argc, char** argv) {
    // The last argument leaves a driver already chosen in the environment as it is.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const SceneStates::State& moment : SceneStates::all()) {
        for (engine::Size screen : kScreens) {
            // moment is captured by reference and used later, so the list behind
            // SceneStates::all() has to outlive the runs; screen is copied, as the loop variable
            // is gone by then.
            benchmark::RegisterBenchmark(
                TableReporter::momentName(moment, screen).c_str(),
                [&moment, screen](benchmark::State& bench) { measureMoment(bench, moment, screen); })
                ->Iterations(SceneStates::kMeasuredFrames)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (engine::Size screen : kScreens) {
        benchmark::RegisterBenchmark(("playthrough/" + sizeName(screen)).c_str(),
                                     [screen](benchmark::State& bench) { measurePlaythrough(bench, screen); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
