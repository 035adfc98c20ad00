#include "app/KitHost.hpp"

#include <chrono>
#include <memory>
#include <string>

#include "app/Host.hpp"
#include "app/HostLog.hpp"
#include "app/KitAutoPlayer.hpp"
#include "app/KitRunReport.hpp"
#include "app/SaveFolder.hpp"
#include "content/GameContent.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/saving/EntitySaver.hpp"

int RunKitSample(const Options& options, std::ostream& out, std::ostream& err,
                 const KitHostSettings& settings) {
    const std::filesystem::path folder = options.saveDir / "kit";
    if (const std::string problem = CheckSaveFolder(folder); !problem.empty()) {
        err << "sparkward: " << problem << "\n";
        return 1;
    }
    HostLogSink sink(out, err, options.verbosity == Options::Verbosity::Verbose);
    std::unique_ptr<GameContent> content;
    int status = 0;
    {
        engine::Application app;
        app.SetFrameStep(kHostFrameStep);
        engine::SaveStore::OpenDefault(folder);
        engine::Random::Seed(options.seed);
        content = GameContent::Make();
        InstallGame(app, *content);
        KitRunReport report(out, options.verbosity);
        KitAutoPlayer player(app, settings.stationBudgetSeconds);
        app.scenes().LoadSceneAsync(scene_names::KitSample);
        const auto wallStart = std::chrono::steady_clock::now();
        while (!player.finished() && !player.failed()) {
            player.BeforeFrame(kHostFrameStep);
            app.Step(kHostFrameStep);
            report.AfterFrame(app, kHostFrameStep);
            if (settings.afterFrame) settings.afterFrame(app);
        }
        report.PrintResult();
        if (player.failed()) {
            err << "sparkward: kit course: " << player.failure() << "\n";
            status = 1;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        EntitySaverBase::WriteAllQueued();
        report.PrintSaved(engine::SaveStore::Default().File(), wall);
    }
    engine::SaveStore::ResetDefault();
    return status;
}
