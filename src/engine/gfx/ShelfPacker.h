#pragma once

#include <optional>
#include <vector>

namespace engine {

// Places rectangles in a fixed area in rows ("shelves"), and takes them back so the space can
// be used again. A shelf is as tall as the first rectangle that opened it; later ones go on the
// shelf that wastes the least height. A shelf that empties is free for any rectangle up to its
// height, and the empty shelves at the top give their height back to the area.
class ShelfPacker {
  public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
    };

    ShelfPacker(int width, int height);

    // A free place for w x h; nullopt when there is none (or the size is not positive).
    std::optional<Rect> Allocate(int w, int h);
    // Gives back a rectangle Allocate returned.
    void Release(const Rect& rect);

    bool Empty() const { return used_ == 0; }
    int ShelfCount() const { return int(shelves_.size()); }

  private:
    struct Span {
        int x0, x1;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;            // rectangles on it
        std::vector<Span> free;  // free runs, sorted by x, never touching
    };

    static std::optional<int> TakeRun(Shelf& shelf, int w);

    int width_;
    int height_;
    int top_ = 0;  // the height the shelves take
    int used_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
