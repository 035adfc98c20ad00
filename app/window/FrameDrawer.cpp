/*
 * Paints one frame of the application through an SDL renderer in simplified form: meshes and
 * sprites become shaded boxes, lines become strips of quads, particles a few discs, and only texts
 * use textures. Draw clears the output, then collects, sorts and paints the world once per camera,
 * and paints the canvases on top. Shapes pile up in one shared vertex buffer, which must be
 * flushed before a texture copy or a clip change, or the painting order breaks. Text textures and
 * fonts are cached across frames, and the destructor frees what is left of them.
 */
#include "app/window/FrameDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kPi = 3.14159265f;
// Frames a text may go unseen before its texture is let go.
constexpr std::int64_t kTextKeepFrames = 240;

// Maps 0..1 to 0..255, the added half rounding to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping
// first keeps a value outside the range from overflowing the byte.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

engine::Color Multiply(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The colour a renderer draws with: its own, times its material's main colour and the main
// colour its property block overrides it with.
engine::Color MaterialTint(const engine::Renderer& renderer) {
    static const int colorId = engine::MaterialProperty::Find(engine::Material::kColorProperty);
    if (renderer.HasColor(colorId)) return renderer.GetColor(colorId);
    return renderer.sharedMaterial ? renderer.sharedMaterial->color() : engine::Color::white();
}

bool Visible(const engine::Component& component, const engine::Camera& camera) {
    return component.enabledInHierarchy() && camera.SeesLayer(component.sceneObject().layer());
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, float scale) : _renderer(renderer), _scale(scale) {
    // Geometry drawn without a texture takes the renderer's blend mode; without this line
    // see-through colours would paint solid.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // PushVertex uses the capacity as its flush limit, so the buffer does not grow while drawing.
    // This reserves room for 512 triangles.
    _vertices.reserve(3 * 512);
}

FrameDrawer::~FrameDrawer() {
    for (auto& [label, entry] : _texts)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
}

// Turns a name into a pastel: the hash picks a hue, and each channel lands between 0.45 and 0.95.
// A hash with remainder 90 gives hue 1.5 and x 0.25, so r, g, b are 0.25, 0.5, 0, and the lift of
// 0.45 makes them 0.70, 0.95, 0.45.
engine::Color FrameDrawer::ShadeOf(const std::string& spriteName) {
    // FNV-1a: the same name gives the same shade in every run.
    std::uint32_t hash = 2166136261u;
    for (const char c : spriteName) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const float chroma = 0.5f;
    const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hue < 1)
        r = chroma, g = x;
    else if (hue < 2)
        r = x, g = chroma;
    else if (hue < 3)
        g = chroma, b = x;
    else if (hue < 4)
        g = x, b = chroma;
    else if (hue < 5)
        r = x, b = chroma;
    else
        r = chroma, b = x;
    const float lift = 0.95f - chroma;
    return {r + lift, g + lift, b + lift, 1.0f};
}

// Screen y grows upwards and output y downwards, hence the flip. On a screen 1000 high at scale
// 0.5, the point (100, 900) lands at (50, 50).
SDL_FPoint FrameDrawer::ScreenToOutput(engine::Vector2 screen) const {
    return {screen.x * _scale, (static_cast<float>(engine::Screen::height()) - screen.y) * _scale};
}

bool FrameDrawer::ToOutput(const engine::Camera& camera, engine::Vector3 world,
                           SDL_FPoint& out) const {
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    // A point level with or behind a perspective camera has no usable screen position, so callers
    // drop the shape; out is left untouched then.
    if (!camera.orthographic && screen.z <= 0.0f) return false;
    out = ScreenToOutput({screen.x, screen.y});
    return true;
}

// The order of the steps is the painting order: background, the main camera's world, the stacked
// cameras' worlds, canvases. Without a main camera the world is skipped but the canvases are still
// drawn. Presenting the result is left to the caller.
void FrameDrawer::Draw(engine::Application& app) {
    ++_frame;
    engine::Camera* camera = engine::Camera::main();
    const engine::Color background =
        camera ? camera->backgroundColor : engine::Color{0.1f, 0.1f, 0.12f, 1.0f};
    const SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderClear(_renderer);

    engine::SceneManager& scenes = app.scenes();
    _canvases.clear();
    // The main camera, then the overlay cameras it stacks, each over what came before. A
    // camera that sees no layer (the screens' own) draws no world.
    const auto drawThrough = [&](const engine::Camera& through) {
        if (through.cullingMask == 0) return;
        _items.clear();
        _particles.clear();
        if (engine::Scene* active = scenes.activeScene()) CollectWorld(*active, through);
        CollectWorld(scenes.persistentScene(), through);
        DrawWorld(through);
    };
    if (camera) {
        drawThrough(*camera);
        if (const auto* data = camera->GetComponent<engine::CameraRenderData>())
            for (const engine::Ref<engine::Camera>& overlay : data->cameraStack)
                if (overlay && overlay.Get() != camera && overlay->enabledInHierarchy())
                    drawThrough(*overlay);
    }
    if (engine::Scene* active = scenes.activeScene()) active->FindComponents(_canvases, false);
    scenes.persistentScene().FindComponents(_canvases, false);
    DrawCanvases();
    FlushGeometry();
    if (_frame % kTextKeepFrames == 0) PruneTexts();
}

// Adds one scene's drawable parts, as this camera sees them, to _items and _particles without
// clearing those, so that two scenes can share a pass. _sprites, _lines and _meshes are scratch
// lists, emptied first because FindComponents appends.
void FrameDrawer::CollectWorld(const engine::Scene& scene, const engine::Camera& camera) {
    const engine::Vector3 eye = camera.transform().position();
    const engine::Vector3 forward = camera.transform().forward();
    auto add = [&](const engine::Renderer& renderer, Kind kind) {
        const engine::Bounds bounds = renderer.bounds();
        const float depth = engine::Vector3::Dot(bounds.center - eye, forward);
        // Outside the clip planes: another camera's part of the world.
        const float reach = bounds.extents.Magnitude();
        if (depth + reach < camera.nearClipPlane || depth - reach > camera.farClipPlane) return;
        // The running index is the last tie-breaker in DrawWorld's sort; std::sort by itself keeps
        // no order among equal items.
        _items.push_back({&renderer, kind, renderer.sortingLayerValue(), renderer.sortingOrder,
                          depth, static_cast<int>(_items.size())});
    };
    _sprites.clear();
    scene.FindComponents(_sprites, false);
    for (const auto* sprite : _sprites)
        if (Visible(*sprite, camera)) add(*sprite, Kind::Sprite);
    _lines.clear();
    scene.FindComponents(_lines, false);
    // DrawLine divides by the point count less one and relies on this filter for at least two
    // points.
    for (const auto* line : _lines)
        if (Visible(*line, camera) && line->positionCount() >= 2) add(*line, Kind::Line);
    _meshes.clear();
    scene.FindComponents<engine::Renderer>(_meshes, false);
    // The search by base class also returns sprites and lines; the type checks keep them from
    // being added a second time as boxes.
    for (const auto* renderer : _meshes)
        if ((dynamic_cast<const engine::MeshRenderer*>(renderer) ||
             dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer)) &&
            Visible(*renderer, camera))
            add(*renderer, Kind::Mesh);
    const std::size_t before = _particles.size();
    scene.FindComponents(_particles, false);
    // Keep only those with something alive to show.
    auto end = std::remove_if(
        _particles.begin() + static_cast<std::ptrdiff_t>(before), _particles.end(),
        [&](const engine::ParticleSystem* p) {
            if (!Visible(*p, camera) || p->particleCount() <= 0) return true;
            const float depth = engine::Vector3::Dot(p->transform().position() - eye, forward);
            return depth < camera.nearClipPlane || depth > camera.farClipPlane;
        });
    _particles.erase(end, _particles.end());
}

void FrameDrawer::DrawWorld(const engine::Camera& camera) {
    // Solid boxes first, farthest first; then sprites and lines by layer and order, sprites
    // under lines at a tie (a ray lies over the cells it crosses).
    std::sort(_items.begin(), _items.end(), [](const WorldItem& a, const WorldItem& b) {
        const bool aMesh = a.kind == Kind::Mesh;
        const bool bMesh = b.kind == Kind::Mesh;
        if (aMesh != bMesh) return aMesh;
        if (aMesh) {
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.sequence < b.sequence;
        }
        // Depth plays no part for sprites and lines: in one layer, order 5 is painted after order
        // 2 whichever is nearer, and a higher layer comes after both.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.kind != b.kind) return a.kind == Kind::Sprite;
        return a.sequence < b.sequence;
    });
    for (const WorldItem& item : _items) {
        switch (item.kind) {
            case Kind::Mesh:
                DrawBox(camera, item.renderer->bounds(), MaterialTint(*item.renderer));
                break;
            case Kind::Sprite: {
                const auto& sprite = static_cast<const engine::SpriteRenderer&>(*item.renderer);
                engine::Color color = Multiply(sprite.color, MaterialTint(sprite));
                if (sprite.sprite) color = Multiply(color, ShadeOf(sprite.sprite->name));
                DrawBox(camera, sprite.bounds(), color);
                break;
            }
            case Kind::Line:
                DrawLine(camera, static_cast<const engine::LineRenderer&>(*item.renderer));
                break;
        }
    }
    // Particles go on top of everything else this camera sees, outside the sorting by layer and
    // order.
    for (const engine::ParticleSystem* particles : _particles) DrawParticles(camera, *particles);
}

void FrameDrawer::DrawBox(const engine::Camera& camera, const engine::Bounds& box,
                          engine::Color color) {
    const SDL_Color shade = ToSdl(color);
    if (shade.a == 0) return;
    const engine::Vector3 lo = box.Min();
    const engine::Vector3 hi = box.Max();
    const engine::Vector3 eye = camera.transform().position();
    const engine::Vector3 forward = camera.transform().forward();
    // The faces turned to the camera cover the box's outline without overlapping, so a
    // see-through box is shaded once; a flat box (a sprite) shows its one face.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            engine::Vector3 normal;
            (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = side ? 1.0f : -1.0f;
            engine::Vector3 centre = box.center;
            const float face = side ? (axis == 0   ? hi.x
                                       : axis == 1 ? hi.y
                                                   : hi.z)
                                    : (axis == 0   ? lo.x
                                       : axis == 1 ? lo.y
                                                   : lo.z);
            (axis == 0 ? centre.x : axis == 1 ? centre.y : centre.z) = face;
            // Only faces turned to the viewer pass. With an orthographic camera looking along +z,
            // -forward is (0, 0, -1), so of a flat sprite's faces the one with normal -z gives a
            // dot product of 1, while the four edge faces give 0 and are skipped.
            const engine::Vector3 toEye = camera.orthographic ? -forward : eye - centre;
            if (engine::Vector3::Dot(normal, toEye) <= 0.0f) continue;
            // The face's four corners, in order around it.
            engine::Vector3 corners[4];
            for (int i = 0; i < 4; ++i) {
                // u and v walk the corners as (lo, lo), (hi, lo), (hi, hi), (lo, hi), the order
                // Quad needs to split the face into two triangles that do not overlap.
                const bool u = i == 1 || i == 2;
                const bool v = i >= 2;
                engine::Vector3 p;
                const int a1 = (axis + 1) % 3;
                const int a2 = (axis + 2) % 3;
                auto set = [&](int a, float value) { (a == 0 ? p.x : a == 1 ? p.y : p.z) = value; };
                set(axis, face);
                set(a1, u ? (a1 == 0   ? hi.x
                             : a1 == 1 ? hi.y
                                       : hi.z)
                          : (a1 == 0   ? lo.x
                             : a1 == 1 ? lo.y
                                       : lo.z));
                set(a2, v ? (a2 == 0   ? hi.x
                             : a2 == 1 ? hi.y
                                       : hi.z)
                          : (a2 == 0   ? lo.x
                             : a2 == 1 ? lo.y
                                       : lo.z));
                corners[i] = p;
            }
            SDL_FPoint points[4];
            bool inFront = true;
            // One corner behind a perspective camera drops the whole face, as points is then not
            // fully filled.
            for (int i = 0; i < 4; ++i)
                inFront = inFront && ToOutput(camera, corners[i], points[i]);
            if (inFront) Quad(points, shade);
        }
    }
}

void FrameDrawer::DrawLine(const engine::Camera& camera, const engine::LineRenderer& line) {
    const int count = line.positionCount();
    // A loop has one more segment, from the last point back to the first. With four points t runs
    // 0, 1/3, 2/3, 1, and the closing segment has t0 = t1 = 1, so it keeps the end's colour and
    // width throughout.
    const int segments = line.loop ? count : count - 1;
    const engine::Vector3 up = camera.transform().up();
    const engine::Color tint = MaterialTint(line);
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % count;
        const float t0 = static_cast<float>(i) / static_cast<float>(count - 1);
        const float t1 =
            static_cast<float>(std::min(i + 1, count - 1)) / static_cast<float>(count - 1);
        const engine::Vector3 a = line.WorldPosition(i);
        const engine::Vector3 b = line.WorldPosition(j);
        SDL_FPoint pa, pb, pa2, pb2;
        // A width in the world is measured on screen along the camera's up axis.
        if (!ToOutput(camera, a, pa) || !ToOutput(camera, b, pb) ||
            !ToOutput(camera, a + up * line.WidthAt(t0), pa2) ||
            !ToOutput(camera, b + up * line.WidthAt(t1), pb2))
            continue;
        const float wa = std::max(1.0f, std::hypot(pa2.x - pa.x, pa2.y - pa.y));
        const float wb = std::max(1.0f, std::hypot(pb2.x - pb.x, pb2.y - pb.y));
        const float dx = pb.x - pa.x;
        const float dy = pb.y - pa.y;
        const float length = std::hypot(dx, dy);
        // Ends that nearly coincide give no direction, and the divisions by length below need this
        // guard.
        if (length < 1e-3f) continue;
        // The segment's unit normal on the output; half the width goes to each side. From (0, 0)
        // to (10, 0) the normal is (0, 1), so a width of 4 spans y from 2 to -2.
        const float nx = -dy / length;
        const float ny = dx / length;
        const SDL_Color ca = ToSdl(Multiply(line.colorGradient().Evaluate(t0), tint));
        const SDL_Color cb = ToSdl(Multiply(line.colorGradient().Evaluate(t1), tint));
        const SDL_FPoint q[4] = {{pa.x + nx * wa * 0.5f, pa.y + ny * wa * 0.5f},
                                 {pb.x + nx * wb * 0.5f, pb.y + ny * wb * 0.5f},
                                 {pb.x - nx * wb * 0.5f, pb.y - ny * wb * 0.5f},
                                 {pa.x - nx * wa * 0.5f, pa.y - ny * wa * 0.5f}};
        // Pushed one by one because Quad takes a single colour, while here each end has its own.
        PushVertex(q[0], ca);
        PushVertex(q[1], cb);
        PushVertex(q[2], cb);
        PushVertex(q[0], ca);
        PushVertex(q[2], cb);
        PushVertex(q[3], ca);
    }
}

void FrameDrawer::DrawParticles(const engine::Camera& camera,
                                const engine::ParticleSystem& particles) {
    SDL_FPoint centre, edge;
    const engine::Vector3 origin = particles.transform().position();
    const float size = std::max(particles.main.startSize, 0.05f);
    if (!ToOutput(camera, origin, centre) ||
        !ToOutput(camera, origin + camera.transform().up() * size, edge))
        return;
    const float radius = std::clamp(std::hypot(edge.x - centre.x, edge.y - centre.y) * 0.5f,
                                    1.5f * _scale, 24.0f * _scale);
    // Counted, not simulated: a few discs spread around the system's origin stand for them.
    const int shown = std::min(particles.particleCount(), 12);
    const SDL_Color color = ToSdl(particles.main.startColor);
    for (int i = 0; i < shown; ++i) {
        // Each disc turns about 137.5 degrees further than the last, and the square root makes the
        // distance grow ever more slowly, which spreads them evenly. Disc 0 sits on the origin;
        // disc 4 is 1.6 * 2 = 3.2 radii away.
        const float angle = static_cast<float>(i) * 2.39996f;
        const float spread = radius * 1.6f * std::sqrt(static_cast<float>(i));
        Disc({centre.x + std::cos(angle) * spread, centre.y + std::sin(angle) * spread}, radius,
             color);
    }
}

void FrameDrawer::DrawCanvases() {
    // Root canvases, and nested ones that sort on their own, by their sorting order.
    auto end = std::remove_if(_canvases.begin(), _canvases.end(), [](const engine::Canvas* c) {
        return !c->isShown() || !(c->isRootCanvas() || c->overrideSorting);
    });
    _canvases.erase(end, _canvases.end());
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        // Insertion sort: stable by creation and allocation-free, over a handful of canvases.
        for (std::size_t j = i; j > 0 && _canvases[j]->effectiveSortingOrder() <
                                             _canvases[j - 1]->effectiveSortingOrder();
             --j)
            std::swap(_canvases[j], _canvases[j - 1]);
    }
    for (engine::Canvas* canvas : _canvases) DrawUiObject(canvas->sceneObject(), *canvas, true);
}

// Paints an object, then its children in index order, so children lie over their parent and later
// siblings over earlier ones. isRoot is true only for the object whose canvas DrawCanvases is
// drawing; without it, a canvas that sorts on its own would be skipped even in its own turn.
void FrameDrawer::DrawUiObject(engine::SceneObject& object, const engine::Canvas& root,
                               bool isRoot) {
    if (!object.activeInHierarchy()) return;
    if (auto* canvas = object.GetComponent<engine::Canvas>(); canvas && !isRoot) {
        // A switched-off canvas hides its subtree; one that sorts on its own is drawn in its turn.
        if (!canvas->enabled() || canvas->overrideSorting) return;
    }
    if (auto* image = object.GetComponent<engine::Image>(); image && image->isShown())
        DrawImage(*image);
    if (auto* label = object.GetComponent<engine::TextLabel>(); label && label->isShown())
        DrawText(*label, root);

    SDL_Rect previous{};
    bool clipped = false;
    bool hadClip = false;
    // The mask acts on the children only: the object's own image and text have been handled above,
    // under the outer clip.
    if (auto* mask = object.GetComponent<engine::RectMask>(); mask && mask->enabled()) {
        if (auto* rect = object.GetComponent<engine::RectTransform>()) {
            // Shapes buffered so far must be painted before the clip changes, or the new clip
            // would cut them.
            FlushGeometry();
            engine::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            const SDL_FPoint lo = ScreenToOutput({corners[0].x, corners[0].y});
            const SDL_FPoint hi = ScreenToOutput({corners[2].x, corners[2].y});
            SDL_Rect clip{static_cast<int>(std::floor(std::min(lo.x, hi.x))),
                          static_cast<int>(std::floor(std::min(lo.y, hi.y))),
                          static_cast<int>(std::ceil(std::fabs(hi.x - lo.x))),
                          static_cast<int>(std::ceil(std::fabs(hi.y - lo.y)))};
            // Inside an outer mask the clip shrinks to the overlap, and the outer one is kept in
            // previous: outer x from 0 to 100 and inner from 60 to 150 leave 60 to 100.
            hadClip = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
            if (hadClip) {
                SDL_RenderGetClipRect(_renderer, &previous);
                SDL_IntersectRect(&previous, &clip, &clip);
            }
            // An empty clip would switch clipping off: nothing is drawn below such a mask.
            if (clip.w <= 0 || clip.h <= 0) return;
            SDL_RenderSetClipRect(_renderer, &clip);
            clipped = true;
        }
    }
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        DrawUiObject(transform.GetChild(i)->sceneObject(), root, false);
    if (clipped) {
        // The children's shapes have to be painted while their clip still holds.
        FlushGeometry();
        SDL_RenderSetClipRect(_renderer, hadClip ? &previous : nullptr);
    }
}

void FrameDrawer::DrawImage(engine::Image& image) {
    engine::RectTransform* rect = image.rectTransform();
    if (!rect) return;
    engine::Color color = image.color;
    color.a = image.effectiveAlpha();
    if (image.sprite) color = Multiply(color, ShadeOf(image.sprite->name));
    const SDL_Color shade = ToSdl(color);
    if (shade.a == 0) return;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // A point of the rectangle from its (u, v) in 0..1, bottom-left first.
    auto at = [&](float u, float v) {
        const engine::Vector3 p =
            corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
        return ScreenToOutput({p.x, p.y});
    };
    const float fill = image.type == engine::Image::Type::Filled ? image.fillAmount : 1.0f;
    if (fill <= 0.0f) return;
    using Method = engine::Image::FillMethod;
    // A full image needs no fan, whatever its method. For a partial one the origin tells which end
    // stays put: a horizontal fill of 0.3 covers u from 0 to 0.3, or from 0.7 to 1 with origin 1.
    if (fill >= 1.0f || image.fillMethod == Method::Horizontal ||
        image.fillMethod == Method::Vertical) {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (fill < 1.0f && image.fillMethod == Method::Horizontal)
            (image.fillOrigin == 1 ? u0 : u1) = image.fillOrigin == 1 ? 1.0f - fill : fill;
        if (fill < 1.0f && image.fillMethod == Method::Vertical)
            (image.fillOrigin == 1 ? v0 : v1) = image.fillOrigin == 1 ? 1.0f - fill : fill;
        const SDL_FPoint q[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
        Quad(q, shade);
        return;
    }
    // Radial fills: a fan around a corner, an edge's middle or the centre, sweeping from the
    // origin's side, clockwise or not.
    float cu = 0.5f, cv = 0.5f, from = 0.0f, span = 360.0f;
    // The origin indexes the four-row tables below, and the clamp keeps it within them.
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    if (image.fillMethod == Method::Radial90) {
        // Each row holds the fan's centre (u, v) and the angle where its range begins, in degrees
        // from +u towards +v. Row 1 is the corner (0, 1), whose range runs from 270, straight
        // down, to 360, along +u.
        static constexpr float corner[4][3] = {{0, 0, 0}, {0, 1, 270}, {1, 1, 180}, {1, 0, 90}};
        cu = corner[origin][0], cv = corner[origin][1], from = corner[origin][2], span = 90.0f;
    } else if (image.fillMethod == Method::Radial180) {
        static constexpr float edge[4][3] = {
            {0.5f, 0, 0}, {0, 0.5f, -90}, {0.5f, 1, 180}, {1, 0.5f, 90}};
        cu = edge[origin][0], cv = edge[origin][1], from = edge[origin][2], span = 180.0f;
    } else {
        static constexpr float start[4] = {-90.0f, 180.0f, 90.0f, 0.0f};
        from = start[origin];
    }
    // Clockwise starts at the far end of the range and turns back.
    float begin = image.fillClockwise ? from + span : from;
    const float sweep = (image.fillClockwise ? -span : span) * fill;
    // A full turn has no far end, so both directions begin at the origin's own angle.
    if (image.fillMethod == Method::Radial360) begin = from;
    // Follows a ray from the fan's centre to the border of the unit square; t is the shortest
    // distance to a side the ray heads for. From (0, 0) at 45 degrees, du and dv are 0.7071, t is
    // 1.4142 and the point is (1, 1). Components near zero are skipped, since a ray parallel to a
    // side does not meet it. Angles are measured in (u, v), so a wide rectangle stretches the
    // wedge.
    auto edgePoint = [&](float degrees) {
        const float a = degrees * kPi / 180.0f;
        const float du = std::cos(a), dv = std::sin(a);
        float t = 1e9f;
        if (du > 1e-6f) t = std::min(t, (1.0f - cu) / du);
        if (du < -1e-6f) t = std::min(t, -cu / du);
        if (dv > 1e-6f) t = std::min(t, (1.0f - cv) / dv);
        if (dv < -1e-6f) t = std::min(t, -cv / dv);
        return at(cu + du * t, cv + dv * t);
    };
    // Each triangle covers 10 degrees or less: a sweep of -45 gives 5 steps of -9.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 10.0f)));
    const SDL_FPoint centre = at(cu, cv);
    SDL_FPoint last = edgePoint(begin);
    for (int i = 1; i <= steps; ++i) {
        const SDL_FPoint next =
            edgePoint(begin + sweep * static_cast<float>(i) / static_cast<float>(steps));
        PushVertex(centre, shade);
        PushVertex(last, shade);
        PushVertex(next, shade);
        last = next;
    }
}

// Fonts are opened once per pixel size and kept until the destructor. The first failure sets
// _fontMissing, so the message appears once and no new size is tried; sizes opened before still
// work.
TTF_Font* FrameDrawer::FontOfSize(int pixelSize) {
    if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second;
    if (_fontMissing) return nullptr;
    TTF_Font* font = TTF_OpenFont(kFontPath, pixelSize);
    if (!font) {
        std::cerr << "sparkward: no font at " << kFontPath << " (" << TTF_GetError()
                  << "); texts are not drawn\n";
        _fontMissing = true;
        return nullptr;
    }
    _fonts.emplace(pixelSize, font);
    return font;
}

void FrameDrawer::DrawText(engine::TextLabel& label, const engine::Canvas& root) {
    engine::RectTransform* rect = label.rectTransform();
    if (!rect || label.text.empty()) return;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const SDL_FPoint lo = ScreenToOutput({corners[0].x, corners[0].y});
    const SDL_FPoint hi = ScreenToOutput({corners[2].x, corners[2].y});
    const float boxWidth = std::fabs(hi.x - lo.x);
    // The label's size is in canvas units, which the root canvas scales to screen pixels; the
    // label's own scale (a squash, a pop) scales it too.
    const float height = std::fabs(corners[1].y - corners[0].y);
    const float units = std::fabs(rect->rect().height);
    // A label 50 units high that covers 100 screen pixels has scale 2, so font size 40 at output
    // scale 0.5 becomes 40 * 2 * 0.5 = 40 pixels. With almost no height of its own, it takes the
    // canvas factor instead of dividing by zero.
    const float scale = units > 1e-3f ? height / units : root.effectiveScaleFactor();
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(label.fontSize * scale * _scale)), 4, 256);
    // The minimum keeps the width from reaching 0, which SDL_ttf takes as wrapping at line breaks
    // only.
    const int wrapWidth = std::max(static_cast<int>(boxWidth), 8);

    // The label's address is just a key. The texture is reused only while text, size and wrap
    // width all match, so a new label at an old address does not show another's text.
    TextEntry& entry = _texts[&label];
    entry.lastFrame = _frame;
    if (!entry.texture || entry.raw != label.text || entry.pixelSize != pixelSize ||
        entry.wrapWidth != wrapWidth) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        entry.raw = label.text;
        entry.pixelSize = pixelSize;
        entry.wrapWidth = wrapWidth;
        TTF_Font* font = FontOfSize(pixelSize);
        const std::string plain = label.plainText();
        if (!font || plain.empty()) return;
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        // Rendered in white so that the modulation below can give it any colour; a change of
        // colour or alpha needs no new texture.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font, plain.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (!surface) return;
        entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        ++_textRenders;
    }
    if (!entry.texture) return;
    // The texture is copied right away while shapes wait in the buffer; without this flush a panel
    // pushed earlier would cover its own text.
    FlushGeometry();
    const SDL_Color color = ToSdl(label.color);
    const Uint8 alpha = Channel(label.effectiveAlpha());
    if (alpha == 0) return;
    // Centred in its rectangle; a dark shadow keeps it readable on light panels.
    const SDL_FRect target{(lo.x + hi.x) * 0.5f - static_cast<float>(entry.width) * 0.5f,
                           (lo.y + hi.y) * 0.5f - static_cast<float>(entry.height) * 0.5f,
                           static_cast<float>(entry.width), static_cast<float>(entry.height)};
    const float offset = std::max(1.0f, 2.0f * _scale);
    const SDL_FRect shadow{target.x + offset, target.y + offset, target.w, target.h};
    SDL_SetTextureColorMod(entry.texture, 0, 0, 0);
    SDL_SetTextureAlphaMod(entry.texture, static_cast<Uint8>(alpha * 3 / 5));
    SDL_RenderCopyF(_renderer, entry.texture, nullptr, &shadow);
    // The texture keeps its modulation, so the shadow's black and weaker alpha must be replaced
    // before the text itself is copied.
    SDL_SetTextureColorMod(entry.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(entry.texture, alpha);
    SDL_RenderCopyF(_renderer, entry.texture, nullptr, &target);
}

// Draw calls this every 240 frames, so an unseen text keeps its texture for 240 to 479 frames:
// last drawn in frame 1, it stays at frame 240, being 239 old, and goes at 480. The label pointer
// is not dereferenced, so the label may already be gone.
void FrameDrawer::PruneTexts() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastFrame >= kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

// Flushes before the vector would have to reallocate. If that falls inside a triangle,
// FlushGeometry leaves its first one or two vertices in the buffer and the rest follow them.
void FrameDrawer::PushVertex(SDL_FPoint point, SDL_Color color) {
    if (_vertices.size() + 1 > _vertices.capacity()) FlushGeometry();
    _vertices.push_back({point, color, {0.0f, 0.0f}});
}

// The points have to go around the quad, which is split along the diagonal from point 0 to point
// 2.
void FrameDrawer::Quad(const SDL_FPoint points[4], SDL_Color color) {
    PushVertex(points[0], color);
    PushVertex(points[1], color);
    PushVertex(points[2], color);
    PushVertex(points[0], color);
    PushVertex(points[2], color);
    PushVertex(points[3], color);
}

// A fan of ten triangles of 36 degrees each, starting at the rightmost point.
void FrameDrawer::Disc(SDL_FPoint centre, float radius, SDL_Color color) {
    constexpr int kSides = 10;
    SDL_FPoint last{centre.x + radius, centre.y};
    for (int i = 1; i <= kSides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
        const SDL_FPoint next{centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius};
        PushVertex(centre, color);
        PushVertex(last, color);
        PushVertex(next, color);
        last = next;
    }
}

void FrameDrawer::FlushGeometry() {
    if (_vertices.empty()) return;
    // Whole triangles only: the buffer is flushed before it would split one.
    const int count = static_cast<int>(_vertices.size() / 3 * 3);
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), count, nullptr, 0);
    _vertices.erase(_vertices.begin(), _vertices.begin() + count);
}
