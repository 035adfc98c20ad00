#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Application;
class Camera;
class Canvas;
class Image;
class LineRenderer;
class ParticleSystem;
class Renderer;
class Scene;
class SceneObject;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

// Draws what the engine keeps of a frame onto an SDL renderer: the world through the main camera
// (meshes as their boxes, sprites as flat shapes of their size, lines, particles as discs) in
// sorting order, then the user interface's canvases (images with their fill, masks and colours,
// texts). Content has no pictures, so a sprite is a flat shape in its colour, tinted by a shade
// of its own so that different pieces stay apart.
//
// Once a scene has been drawn, drawing it again allocates nothing: the lists are kept, and a
// text's texture is kept until its text, size or wrap width changes.
class FrameDrawer {
public:
    // `scale`: output pixels per screen pixel (engine::Screen's size).
    FrameDrawer(SDL_Renderer* renderer, float scale);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    void Draw(engine::Application& app);

    // Texts turned into textures so far (a text drawn again unchanged adds none).
    std::int64_t textRenders() const { return _textRenders; }
    // The plain shade a sprite of that name is drawn in when it has no picture.
    static engine::Color ShadeOf(const std::string& spriteName);

    // A world point in output pixels (top-left origin); false behind the camera.
    bool ToOutput(const engine::Camera& camera, engine::Vector3 world, SDL_FPoint& out) const;
    // A screen point (pixels from the bottom-left) in output pixels.
    SDL_FPoint ScreenToOutput(engine::Vector2 screen) const;

private:
    enum class Kind { Mesh, Sprite, Line };
    struct WorldItem {
        const engine::Renderer* renderer;
        Kind kind;
        int layer;
        int order;
        float depth;
        int sequence;
    };
    struct TextEntry {
        std::string raw;
        int pixelSize = 0;
        int wrapWidth = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastFrame = 0;
    };

    void CollectWorld(const engine::Scene& scene, const engine::Camera& camera);
    void DrawWorld(const engine::Camera& camera);
    void DrawBox(const engine::Camera& camera, const engine::Bounds& box, engine::Color color);
    void DrawLine(const engine::Camera& camera, const engine::LineRenderer& line);
    void DrawParticles(const engine::Camera& camera, const engine::ParticleSystem& particles);
    void DrawCanvases();
    void DrawUiObject(engine::SceneObject& object, const engine::Canvas& root, bool isRoot);
    void DrawImage(engine::Image& image);
    void DrawText(engine::TextLabel& label, const engine::Canvas& root);
    void PruneTexts();
    TTF_Font* FontOfSize(int pixelSize);

    void Disc(SDL_FPoint centre, float radius, SDL_Color color);
    void Quad(const SDL_FPoint points[4], SDL_Color color);
    void FlushGeometry();
    void PushVertex(SDL_FPoint point, SDL_Color color);

    SDL_Renderer* _renderer;
    float _scale;
    std::int64_t _frame = 0;
    std::int64_t _textRenders = 0;

    std::vector<engine::SpriteRenderer*> _sprites;
    std::vector<engine::LineRenderer*> _lines;
    std::vector<engine::Renderer*> _meshes;
    std::vector<engine::ParticleSystem*> _particles;
    std::vector<engine::Canvas*> _canvases;
    std::vector<WorldItem> _items;
    std::vector<SDL_Vertex> _vertices;

    std::unordered_map<const engine::TextLabel*, TextEntry> _texts;
    std::map<int, TTF_Font*> _fonts;
    bool _fontMissing = false;
};
