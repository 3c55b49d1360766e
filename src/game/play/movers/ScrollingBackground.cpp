/*
 * Scrolls a ring of tiles by measuring them against the camera's view. Each frame Update takes the
 * view's edges, then for each live tile first puts it behind the far end of the row if it has
 * passed the edge it scrolls towards, and then advances it by one step. Tiles are handled in list
 * order, so later ones are measured against neighbours that have already moved. sprites and
 * pictures_ are parallel lists: the same index must mean the same tile in both.
 */
#include "game/play/movers/ScrollingBackground.h"

#include <cmath>
#include <string>

#include "engine/content/Registry.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"

namespace game {

namespace {

using engine::Vec2;
using Direction = ScrollingBackground::Direction;

struct Borde {
    Vec2 min, max;
};

// A tile's drawn box in world units; its position alone when it draws nothing.
Borde BordeDe(const engine::GameObject& tile, const engine::SpriteRenderer* picture) {
    Borde b;
    if (picture) {
        picture->WorldBounds(b.min, b.max);
    } else {
        b.min = b.max = tile.transform().position().xy();
    }
    return b;
}

Vec2 Sentido(Direction d) {
    switch (d) {
        case Direction::Up:
            return {0.0f, 1.0f};
        case Direction::Down:
            return {0.0f, -1.0f};
        case Direction::Left:
            return {-1.0f, 0.0f};
        case Direction::Right:
            break;
    }
    return {1.0f, 0.0f};
}

// A tile can be destroyed while the list still points to it, so a null check alone is not enough.
bool Vivo(const engine::GameObject* tile) {
    return tile && !tile->destroyed();
}

// The largest std::size_t, which no index into the list can reach.
constexpr std::size_t kNinguno = static_cast<std::size_t>(-1);

// The index of the tile furthest along `axis` (x or y, by `sign`): from the first tile of the
// list, a later one only when it lies strictly further; kNinguno when none is left.
std::size_t MasAlla(const std::vector<engine::GameObject*>& tiles, bool enX, float sign) {
    std::size_t best = kNinguno;
    float bestAt = 0.0f;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!Vivo(tiles[i])) continue;
        const Vec2 p = tiles[i]->transform().position().xy();
        // The sign turns a search for the smallest into one for the largest: with x at -15, -7, 1
        // and 9, a sign of -1 compares 15, 7, -1 and -9 and picks the first.
        const float at = (enX ? p.x : p.y) * sign;
        if (best == kNinguno || at > bestAt) {
            best = i;
            bestAt = at;
        }
    }
    return best;
}

// Reading and writing both go through these names, so a changed one no longer matches scene data
// that uses the old one.
const char* NombreDe(Direction d) {
    switch (d) {
        case Direction::Up:
            return "Up";
        case Direction::Down:
            return "Down";
        case Direction::Left:
            return "Left";
        case Direction::Right:
            break;
    }
    return "Right";
}

}  // namespace

void ScrollingBackground::Register() {
    using S = ScrollingBackground;
    engine::Registry::Instance()
        .Type<S>("ScrollingBackground")
        .Field("Speed", &S::Speed)
        .Custom(
            "sprites",
            [](S& s, const engine::Json& j, engine::LoadContext& ctx) {
                if (!j.is_array()) ctx.Fail("expected a list of references");
                // Sized first: each reference fills its own slot once the scene is built.
                s.sprites.assign(j.size(), nullptr);
                for (std::size_t i = 0; i < j.size(); ++i) {
                    // The callback writes by index into sprites, so the list must keep its size,
                    // and the component must stay where it is, until the references are resolved.
                    ctx.ResolveLater(engine::ReadReferencePath(j[i], ctx),
                                     [&s, i](engine::GameObject* o) { s.sprites[i] = o; });
                }
            },
            [](const S& s) {
                engine::Json list = engine::Json::array();
                for (const engine::GameObject* tile : s.sprites)
                    list.push_back(engine::WriteReference(tile));
                return list;
            })
        .Custom(
            "Dir",
            [](S& s, const engine::Json& j, engine::LoadContext& ctx) {
                if (j.is_number_integer()) {
                    const int v = j.get<int>();
                    if (v < 0 || v > 3) ctx.Fail("expected 0 to 3");
                    // The number is cast straight to the enum, so the enum's values are part of
                    // the data format.
                    s.Dir = static_cast<Direction>(v);
                    return;
                }
                std::string name;
                engine::FieldCodec<std::string>::Read(name, j, ctx);
                for (Direction d :
                     {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
                    if (name == NombreDe(d)) {
                        s.Dir = d;
                        return;
                    }
                }
                ctx.Fail("expected \"Up\", \"Down\", \"Left\" or \"Right\"");
            },
            [](const S& s) { return engine::Json(NombreDe(s.Dir)); })
        .Field("espacioLateral", &S::espacioLateral)
        .Field("heightCamera", &S::heightCamera)
        .Field("widthCamera", &S::widthCamera);
}

void ScrollingBackground::Awake() {
    cam = engine::Camera::Main(world());
    MedirVista();
}

void ScrollingBackground::Start() {
    BuscarImagenes();
}

void ScrollingBackground::BuscarImagenes() {
    pictures_.clear();
    // A missing tile or picture still takes an entry, as null, to keep the indices in step.
    for (const engine::GameObject* tile : sprites)
        pictures_.push_back(tile ? tile->GetComponent<engine::SpriteRenderer>() : nullptr);
}

void ScrollingBackground::MedirVista() {
    if (!cam) return;
    // orthographicSize is half the view's height: 5 with an aspect of 1.6 gives a view 10 high and
    // 16 wide.
    heightCamera = 2.0f * cam->orthographicSize;
    widthCamera = heightCamera * cam->aspect();
}

void ScrollingBackground::Update() {
    if (!cam || sprites.empty()) return;
    // Measured every frame: the camera fit may change the view after this wakes, and a
    // resized window changes it again.
    MedirVista();
    const Vec2 centro = cam->transform().position().xy();
    // espacioLateral moves only the two side edges outwards. With the centre at 0, a width of 16
    // and a margin of 2 they lie at -10 and 10.
    const float izquierda = centro.x - widthCamera * 0.5f - espacioLateral;
    const float derecha = centro.x + widthCamera * 0.5f + espacioLateral;
    const float arriba = centro.y + heightCamera * 0.5f;
    const float abajo = centro.y - heightCamera * 0.5f;
    const Vec2 sentido = Sentido(Dir);
    const float paso = Speed * time().deltaTime;

    // A row given more or fewer tiles after it started finds their pictures again.
    if (pictures_.size() != sprites.size()) BuscarImagenes();
    // The far end of the row, measured from the tile found there.
    auto borde = [&](std::size_t k) { return BordeDe(*sprites[k], pictures_[k]); };
    auto en = [&](std::size_t k) { return sprites[k]->transform().position(); };
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        engine::GameObject* tile = sprites[i];
        if (!Vivo(tile)) continue;
        engine::Transform& t = tile->transform();
        const Borde b = BordeDe(*tile, pictures_[i]);
        const Vec2 p = t.position().xy();
        std::size_t otro = kNinguno;
        Vec2 nuevo = p;
        switch (Dir) {
            case Direction::Up:
                if (b.min.y > arriba && (otro = MasAlla(sprites, false, -1.0f)) != kNinguno)
                    nuevo = {en(otro).x, p.y + borde(otro).min.y - b.max.y};
                break;
            case Direction::Down:
                if (b.max.y < abajo && (otro = MasAlla(sprites, false, 1.0f)) != kNinguno)
                    nuevo = {en(otro).x, p.y + borde(otro).max.y - b.min.y};
                break;
            case Direction::Left:
                // With the edge at -10 and tiles 8 wide at -15, -7, 1 and 9, the first ends at -11
                // and has left. The last ends at 13 and the first begins at -19, so its new x is
                // -15 + 13 + 19 = 17 and it begins at 13, edge to edge.
                if (b.max.x < izquierda && (otro = MasAlla(sprites, true, 1.0f)) != kNinguno)
                    nuevo = {p.x + borde(otro).max.x - b.min.x, en(otro).y};
                break;
            case Direction::Right:
                if (b.min.x > derecha && (otro = MasAlla(sprites, true, -1.0f)) != kNinguno)
                    nuevo = {p.x + borde(otro).min.x - b.max.x, en(otro).y};
                break;
        }
        // A lone tile finds itself as the far end; it is not placed and simply scrolls on. Placing
        // sets z to 0, while the step below keeps z.
        if (otro != kNinguno && sprites[otro] != tile) t.SetPosition({nuevo, 0.0f});
        // Along the tile's own axes, as it is turned.
        const Vec2 derechaTile = t.right();
        const Vec2 arribaTile{-derechaTile.y, derechaTile.x};
        // A tile turned by 90 degrees has its right at (0, 1) and its up at (-1, 0), so Left moves
        // it towards negative y.
        const Vec2 mover = (derechaTile * sentido.x + arribaTile * sentido.y) * paso;
        const engine::Vec3 q = t.position();
        t.SetPosition({q.x + mover.x, q.y + mover.y, q.z});
    }
}

}  // namespace game
