#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

inline std::size_t HashCombine(std::size_t seed, std::size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// A map bounded by entry count and by total cost (bytes, say) that drops the least recently
// used entries first. Find and Insert both count as a use.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
  public:
    LruCache(std::size_t maxEntries, std::size_t maxCost = std::numeric_limits<std::size_t>::max())
        : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxCost_(maxCost) {}

    // The value, marked most recent; null when absent.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }

    // Adds or replaces, then evicts older entries beyond the limits. The entry just inserted
    // is never evicted, even when it alone is over the cost limit.
    Value& Insert(const Key& key, Value value, std::size_t cost = 1) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            totalCost_ -= it->second->cost;
            order_.erase(it->second);
            index_.erase(it);
        }
        order_.push_front(Entry{key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        totalCost_ += cost;
        Trim();
        return order_.front().value;
    }

    bool Erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        totalCost_ -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
        return true;
    }

    void Clear() {
        order_.clear();
        index_.clear();
        totalCost_ = 0;
    }

    void SetLimits(std::size_t maxEntries, std::size_t maxCost) {
        maxEntries_ = maxEntries < 1 ? 1 : maxEntries;
        maxCost_ = maxCost;
        Trim();
    }

    std::size_t Size() const { return order_.size(); }
    std::size_t TotalCost() const { return totalCost_; }
    std::size_t Evictions() const { return evictions_; }
    // Keys from the most to the least recently used.
    std::vector<Key> KeysByRecency() const {
        std::vector<Key> keys;
        keys.reserve(order_.size());
        for (const Entry& e : order_)
            keys.push_back(e.key);
        return keys;
    }

  private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };

    void Trim() {
        while (order_.size() > 1 && (order_.size() > maxEntries_ || totalCost_ > maxCost_)) {
            Entry& last = order_.back();
            totalCost_ -= last.cost;
            index_.erase(last.key);
            order_.pop_back();
            ++evictions_;
        }
    }

    std::size_t maxEntries_;
    std::size_t maxCost_;
    std::size_t totalCost_ = 0;
    std::size_t evictions_ = 0;
    std::list<Entry> order_;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine
