/*
 * Keeps track of which parts of a fixed area are taken. Allocate picks a shelf, or opens one at
 * top_, and TakeRun cuts the width from its first long enough free run; Release puts the run back
 * and drops empty shelves from the end. Both count on each shelf's runs staying sorted and apart,
 * and on its used count, which decides when the shelf can go.
 */
#include "engine/gfx/ShelfPacker.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)) {}

std::optional<int> ShelfPacker::TakeRun(Shelf& shelf, int w) {
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->x1 - it->x0 < w) continue;
        const int x = it->x0;
        it->x0 += w;
        if (it->x0 == it->x1) shelf.free.erase(it);
        ++shelf.used;
        return x;
    }
    return std::nullopt;
}

std::optional<ShelfPacker::Rect> ShelfPacker::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The shelf wasting the least height that has a long enough run. A shelf much taller than
    // the rectangle is only used when nothing else is left, so small pictures do not spread
    // over the tall shelves.
    Shelf* best = nullptr;
    Shelf* tallFallback = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < h) continue;
        bool room = false;
        for (const Span& sp : s.free)
            room = room || sp.x1 - sp.x0 >= w;
        if (!room) continue;
        // For h = 20 a shelf up to 20 + 10 + 2 = 32 tall is snug. An empty shelf is snug at any
        // height, as no rectangle is on it yet.
        const bool snug = s.used == 0 || s.height <= h + h / 2 + 2;
        Shelf*& slot = snug ? best : tallFallback;
        if (!slot || s.height < slot->height) slot = &s;
    }
    if (!best && top_ + h <= height_) {
        shelves_.push_back(Shelf{top_, h, 0, {{0, width_}}});
        top_ += h;
        // push_back may move the shelves, so the pointer is taken only now; tallFallback may
        // dangle from here on and is not read again.
        best = &shelves_.back();
    }
    if (!best) best = tallFallback;
    if (!best) return std::nullopt;
    std::optional<int> x = TakeRun(*best, w);
    if (!x) return std::nullopt;
    ++used_;
    return Rect{*x, best->y, w, h};
}

void ShelfPacker::Release(const Rect& rect) {
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                              [&](const Shelf& s) { return s.y == rect.y; });
    if (shelf == shelves_.end() || shelf->used == 0) return;
    auto& free = shelf->free;
    auto at = std::lower_bound(free.begin(), free.end(), rect.x,
                               [](const Span& s, int x) { return s.x0 < x; });
    at = free.insert(at, Span{rect.x, rect.x + rect.w});
    // Join the neighbours it touches.
    if (auto next = at + 1; next != free.end() && next->x0 == at->x1) {
        at->x1 = next->x1;
        free.erase(next);
    }
    // The later neighbour went first: erasing it leaves `at` and everything before it valid.
    if (at != free.begin()) {
        auto prev = at - 1;
        if (prev->x1 == at->x0) {
            prev->x1 = at->x1;
            free.erase(at);
        }
    }
    --shelf->used;
    --used_;
    // Only shelves at the end can go. An empty one below a used one stays, since the y of those
    // above is fixed by rectangles already handed out.
    while (!shelves_.empty() && shelves_.back().used == 0) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

}  // namespace engine
