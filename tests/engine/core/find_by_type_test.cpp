#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

class Piece : public Behaviour {};
class RoundPiece : public Piece {};
class SquarePiece : public Piece {};
class Other : public Behaviour {};
// Not a component: found through the components that also are one.
class Marker {
  public:
    virtual ~Marker() = default;
};
class MarkedOther : public Other, public Marker {};

class Model;
// Adds a component to its own object when it wakes, as content does with helpers.
class Spawner : public Behaviour {
  public:
    explicit Spawner(Model& model) : model_(model) {}
    void Awake() override;

  private:
    Model& model_;
};

// What a find by type answered before the world kept lists: every component in the order it
// was added, kept while its object is live, not destroyed and active in the hierarchy.
class Model {
  public:
    explicit Model(World& world) : world_(world) {}

    template <typename T>
    std::vector<T*> Scan() const {
        std::vector<T*> found;
        for (Component* c : added_) {
            if (!Alive(c)) continue;
            const GameObject& o = c->gameObject();
            if (staged_.count(&o) || o.destroyed() || !o.activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }
    void Added(Component& c) { added_.push_back(&c); }
    // Added `later` components before the last ones (those its waking added).
    void Insert(Component& c, std::ptrdiff_t later) { added_.insert(added_.end() - later, &c); }
    void Staged(GameObject& o) { staged_.insert({&o, true}); }
    // After the frame frees what was destroyed (whose addresses new components may reuse).
    void Freed() {
        std::erase_if(added_, [this](Component* c) { return !Alive(c); });
        std::erase_if(staged_, [this](const auto& entry) {
            for (const auto& o : world_.objects())
                if (o.get() == entry.first) return false;
            return true;
        });
    }
    void Committed() { staged_.clear(); }

  private:
    bool Alive(const Component* c) const {
        for (const auto& o : world_.objects()) {
            for (const auto& owned : o->components())
                if (owned.get() == c) return true;
        }
        return false;
    }
    World& world_;
    std::vector<Component*> added_;
    std::map<const GameObject*, bool> staged_;
};

void Spawner::Awake() {
    model_.Added(gameObject().AddComponent<RoundPiece>());
}

template <typename T>
void ExpectSame(const World& world, const Model& model, int step) {
    const std::vector<T*> expected = model.Scan<T>();
    EXPECT_EQ(world.FindObjectsOfType<T>(), expected) << "after step " << step;
    EXPECT_EQ(world.FindObjectOfType<T>(), expected.empty() ? nullptr : expected.front())
        << "after step " << step;
}

// Random adds, switches, moves, destructions and staged scenes: the lists by type always say
// what a scan of every component would, in the same order, whenever a type is first asked for.
TEST(FindByType, ListsAgreeWithAScanThroughEveryChange) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        World world;
        Model model(world);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto anyObject = [&]() -> GameObject* {
            if (world.objects().empty()) return nullptr;
            return world.objects()[pick(static_cast<int>(world.objects().size()))].get();
        };
        bool staging = false;
        for (int step = 0; step < 400; ++step) {
            GameObject* some = anyObject();
            switch (pick(9)) {
                case 0:
                case 1: {
                    GameObject* parent = some && pick(2) ? some : nullptr;
                    if (parent && parent->destroyed()) parent = nullptr;
                    if (staging) {
                        GameObject& o = world.CreateStagedObject("s", parent);
                        model.Staged(o);
                    } else {
                        world.CreateObject("o", parent);
                    }
                    break;
                }
                case 2:
                case 3:
                    if (some && !some->destroyed()) {
                        switch (pick(5)) {
                            case 0:
                                model.Added(some->AddComponent<RoundPiece>());
                                break;
                            case 1:
                                model.Added(some->AddComponent<SquarePiece>());
                                break;
                            case 2:
                                model.Added(some->AddComponent<Other>());
                                break;
                            case 3:
                                model.Added(some->AddComponent<MarkedOther>());
                                break;
                            default: {
                                // Registered before the piece it adds on waking, if it wakes.
                                auto& spawner = some->AddComponent<Spawner>(model);
                                auto& cs = some->components();
                                const auto at = std::find_if(cs.begin(), cs.end(), [&](auto& c) {
                                    return c.get() == &spawner;
                                });
                                model.Insert(spawner, cs.end() - at - 1);
                            }
                        }
                    }
                    break;
                case 4:
                    if (some) some->SetActive(!some->activeSelf());
                    break;
                case 5:
                    if (some) {
                        GameObject* other = anyObject();
                        if (other && !other->destroyed())
                            some->SetParent(pick(3) ? other : nullptr);
                    }
                    break;
                case 6:
                    if (some && pick(2)) world.Destroy(*some);
                    break;
                case 7:
                    world.EndFrame();
                    model.Freed();
                    break;
                default:
                    if (staging) {
                        model.Committed();
                        world.CommitStaged();
                    }
                    staging = !staging;
            }
            // Types are first asked for at different moments, so lists start late too.
            if (step > 40 * static_cast<int>(seed % 3)) ExpectSame<Piece>(world, model, step);
            ExpectSame<RoundPiece>(world, model, step);
            if (step > 150) ExpectSame<Other>(world, model, step);
            if (step % 7 == 0) ExpectSame<Marker>(world, model, step);
            if (step > 300) ExpectSame<Component>(world, model, step);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Finds answer from the lists, so a find costs what it returns whatever else the world holds;
// the generation a cache keys on moves with every change that can alter an answer.
TEST(FindByType, GenerationMovesWithMembersTagsAndEnabledFlags) {
    World world;
    for (int i = 0; i < 50; ++i)
        world.CreateObject("filler").AddComponent<Other>();
    GameObject& holder = world.CreateObject("holder");
    const std::uint64_t empty = world.FindGeneration<Piece>();
    auto& piece = holder.AddComponent<RoundPiece>();
    const std::uint64_t one = world.FindGeneration<Piece>();
    EXPECT_NE(one, empty);
    world.FindObjectOfType<Other>();
    EXPECT_EQ(world.FindGeneration<Piece>(), one);  // finds change nothing
    holder.SetTag("MainCamera");
    const std::uint64_t tagged = world.FindGeneration<Piece>();
    EXPECT_NE(tagged, one);
    piece.SetEnabled(false);
    const std::uint64_t disabled = world.FindGeneration<Piece>();
    EXPECT_NE(disabled, tagged);
    holder.SetActive(false);
    EXPECT_NE(world.FindGeneration<Piece>(), disabled);
    EXPECT_EQ(world.FindObjectOfType<Piece>(), nullptr);
    holder.SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Piece>(), &piece);
    const std::uint64_t back = world.FindGeneration<Piece>();
    world.Destroy(holder);
    EXPECT_NE(world.FindGeneration<Piece>(), back);
    EXPECT_EQ(world.FindObjectOfType<Piece>(), nullptr);  // gone at once, freed at frame end
    world.EndFrame();
    EXPECT_EQ(world.ComponentsOfType<Other>().size(), 50u);
}

}  // namespace
