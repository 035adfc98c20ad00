/*
 * Turns a command line into one run of the game and an exit status. Parsing ends either with a
 * message or with options for the run, which checks the save folder, may open a window, builds the
 * application and steps frames until one of the loop's exits is taken. Each turn tests the ways to
 * stop, lets the autoplayer act, steps the game, updates the report and gives the frame clock the
 * last word. The window, log sink and content are declared outside the application's block so that
 * they outlive it, and the default save store is reset only after that block closes.
 */
#include "app/Host.hpp"
#include "battle/units/CombatUnit.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "framework/views/UIView.hpp"

#include <memory>

#include "app/HostFrames.hpp"
#include "app/HostLog.hpp"
#include "app/KitHost.hpp"
#include "app/RunReport.hpp"
#include "app/SaveFolder.hpp"
#include "app/window/GameWindow.hpp"
#include "content/GameContent.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/save/SaveStore.hpp"

// What a stuck run shows, so the stall can be told apart from a slow level.
void DescribeStall(engine::Application& app, std::ostream& err) {
    err << "sparkward: time scale " << engine::Time::timeScale() << "; panels shown:";
    // Without an active scene the line holds just the time scale and an empty list of panels. The
    // persistent scene's views are asked for too, since a panel that blocks the game may live
    // there.
    if (engine::Scene* scene = app.scenes().activeScene()) {
        std::vector<UIView*> views;
        scene->FindComponents(views, false);
        app.scenes().persistentScene().FindComponents(views, false);
        for (const UIView* view : views)
            if (!view->IsHidden()) err << " " << view->sceneObject().name();
        std::vector<CombatUnit*> units;
        scene->FindComponents(units, false);
        err << "; units:";
        for (const CombatUnit* unit : units) {
            const engine::Vector3 p = unit->transform().position();
            err << " " << unit->sceneObject().name() << "(" << p.x << ", " << p.y << ")";
        }
    }
    err << "\n";
}

int RunHost(const Options& options, std::ostream& out, std::ostream& err,
            const HostSettings& settings) {
    // The sample branches off first, so neither the folder check nor the window below applies to
    // it here.
    if (options.kitSample) return RunKitSample(options, out, err);
    // Checked ahead of the window, so a bad folder ends the run before one opens.
    if (const std::string problem = CheckSaveFolder(options.saveDir); !problem.empty()) {
        err << "sparkward: " << problem << "\n";
        return 1;
    }
    std::unique_ptr<GameWindow> window;
    if (options.window) {
        window = GameWindow::Open(err);
        if (!window) return 1;
    }
    // With a window and no autoplayer a person plays: the mouse is their finger, and they may
    // take as long as they like over a level.
    const bool autoplayer = !window || options.autoplay;
    // Installed before the application is built and removed after it is destroyed, so lines logged
    // during start and teardown pass through it as well.
    HostLogSink sink(out, err, options.verbosity == Options::Verbosity::Verbose);

    // Content outlives the application, which it is handed to.
    std::unique_ptr<GameContent> content;
    int status = 0;
    {
        engine::Application app;
        app.SetFrameStep(kHostFrameStep);
        engine::SaveStore::OpenDefault(options.saveDir);
        // Seeded before the content is made and the game installed, so whatever they draw at
        // random already follows the run's seed.
        engine::Random::Seed(options.seed);
        content = GameContent::Make();
        engine::ProjectContext& project = InstallGame(app, *content);

        RunReport report(out, options.verbosity);
        // Attached before the first scene is asked for, so the report is listening from the first
        // level on.
        report.Attach(app, project.context().signalBus());
        AutoPlayer player(app, settings.style);
        app.scenes().LoadSceneAsync(0);

        HostFrames clock(options, window.get());
        double sinceProgress = 0.0;
        int lastPlayed = 0;
        while (true) {
            // A screenshot waits for its moment, however many levels that takes.
            if (options.screenshot.empty() && report.levelsPlayed() >= options.levels &&
                (report.endScreenShown() ||
                 report.secondsSinceResult() >= settings.endScreenGraceSeconds))
                break;
            // Comes after the finish test: a quit once the run counts as finished leaves the
            // status at 0, an earlier one sets 1.
            if (app.quitRequested()) {
                err << "sparkward: the game quit after " << report.levelsPlayed() << " of "
                    << options.levels << " levels\n";
                status = 1;
                break;
            }
            // Closing the window is a normal end, so the status stays as it was.
            if (window && !window->PumpEvents(!autoplayer)) {
                out << "Window closed after " << report.levelsPlayed() << " of " << options.levels
                    << (options.levels == 1 ? " level.\n" : " levels.\n");
                break;
            }
            // With the default budget of 1800 s and steps of 1/120 s this is reached after about
            // 216,000 frames without a new result.
            if (autoplayer && sinceProgress > settings.levelBudgetSeconds) {
                err << "sparkward: no level ended within " << settings.levelBudgetSeconds / 60.0f
                    << " minutes of game time (" << report.levelsPlayed() << " of "
                    << options.levels << " levels played)\n";
                DescribeStall(app, err);
                status = 1;
                break;
            }
            // Acts ahead of the step, so its touches are in place for the frame about to run.
            if (autoplayer) player.BeforeFrame();
            app.Step(kHostFrameStep);
            report.AfterFrame();
            if (settings.afterFrame) settings.afterFrame(app);
            sinceProgress += kHostFrameStep;
            if (report.levelsPlayed() != lastPlayed) {
                lastPlayed = report.levelsPlayed();
                sinceProgress = 0.0;
            }
            if (!clock.AfterFrame(app, out, err, status)) break;
        }
        // Read before the saves are flushed, so the time they take is not counted as play.
        const double wall = clock.wallSeconds();
        // "Saved to" is printed only once nothing waits in the savers' throttle.
        SaveAllOnExit();
        report.PrintSummary(engine::SaveStore::Default().File(), clock.gameSeconds(), wall);
    }
    // Every change was written through by now; nothing is left to flush.
    engine::SaveStore::ResetDefault();
    return status;
}

// Exit status 2 means the options could not be parsed, and help gives 0; otherwise the run's own
// status is passed on.
int RunCommandLine(std::string_view program, std::span<const std::string_view> args,
                   const EnvLookup& env, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(args, env);
    if (!parsed.options) {
        err << "sparkward: " << parsed.error << "\n"
            << "Try '" << program << " --help'.\n";
        return 2;
    }
    if (parsed.options->help) {
        out << HelpText(program);
        return 0;
    }
    return RunHost(*parsed.options, out, err);
}
