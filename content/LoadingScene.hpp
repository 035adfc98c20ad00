#pragma once

namespace engine {
class Scene;
}  // namespace engine

// The first scene: a loading bar fills for the loader's set time, then the menu opens.
void BuildLoadingScene(engine::Scene& scene);
