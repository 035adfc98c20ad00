/*
 * Runs the sample course from the save-folder check to the exit status. It builds the application,
 * content and project context, then loops: the autoplayer, when active, feeds touch, the
 * application steps, and the report reads what came of it, in that order. The loop ends on a
 * finished or failed run, a closed window or the frame clock's word. Results are then printed and
 * everything is saved while the application still exists.
 */
#include "app/KitHost.hpp"

#include <memory>
#include <string>

#include "app/Host.hpp"
#include "app/HostFrames.hpp"
#include "app/HostLog.hpp"
#include "app/KitAutoPlayer.hpp"
#include "app/KitRunReport.hpp"
#include "app/SaveFolder.hpp"
#include "app/window/GameWindow.hpp"
#include "content/GameContent.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/save/SaveStore.hpp"

int RunKitSample(const Options& options, std::ostream& out, std::ostream& err,
                 const KitHostSettings& settings) {
    const std::filesystem::path folder = options.saveDir / "kit";
    if (const std::string problem = CheckSaveFolder(folder); !problem.empty()) {
        err << "sparkward: " << problem << "\n";
        return 1;
    }
    std::unique_ptr<GameWindow> window;
    if (options.window) {
        window = GameWindow::Open(err);
        if (!window) return 1;
    }
    // In a window without the autoplayer a person walks the course, for as long as they like.
    const bool autoplayer = !window || options.autoplay;
    HostLogSink sink(out, err, options.verbosity == Options::Verbosity::Verbose);
    // Declared outside the inner block so that the content outlives the application it is
    // installed into.
    std::unique_ptr<GameContent> content;
    int status = 0;
    {
        engine::Application app;
        app.SetFrameStep(kHostFrameStep);
        engine::SaveStore::OpenDefault(folder);
        engine::Random::Seed(options.seed);
        content = GameContent::Make();
        engine::ProjectContext& project = InstallGame(app, *content);
        // Levels to complete; one unless asked.
        const int levels = options.levelsGiven ? options.levels : 1;
        KitRunReport report(out, options.verbosity, levels);
        // Attached before the scene is requested, so the first level's start signal already has
        // its listener.
        report.Attach(project.context());
        KitAutoPlayer player(app, settings.stepBudgetSeconds, levels);
        app.scenes().LoadSceneAsync(scene_names::KitSample);
        HostFrames clock(options, window.get());
        while (true) {
            // A screenshot waits for its moment; a person plays until the window closes.
            if (options.screenshot.empty() && autoplayer && (player.finished() || player.failed()))
                break;
            if (window && !window->PumpEvents(!autoplayer)) {
                out << "Window closed.\n";
                break;
            }
            // While a screenshot is pending the loop runs on past a finished or failed run, so the
            // same test is needed here to stop the touch input.
            if (autoplayer && !player.finished() && !player.failed())
                player.BeforeFrame(kHostFrameStep);
            app.Step(kHostFrameStep);
            report.AfterFrame(app, kHostFrameStep);
            if (settings.afterFrame) settings.afterFrame(app);
            if (!clock.AfterFrame(app, out, err, status)) break;
        }
        report.PrintResult();
        if (autoplayer && player.failed()) {
            err << "sparkward: kit course: " << player.failure() << "\n";
            status = 1;
        }
        // Read before saving, so the time spent writing stays out of the speed figure.
        const double wall = clock.wallSeconds();
        SaveAllOnExit();
        report.PrintSaved(engine::SaveStore::Default().File(), wall);
    }
    // Comes after the block has destroyed the application, so its teardown still has the default
    // store.
    engine::SaveStore::ResetDefault();
    return status;
}
