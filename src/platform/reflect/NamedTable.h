#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace longshot {

// A class's own named entries (fields, operations, events) over those of its base class's
// table: own entries shadow the base's of the same name. `Table` is the derived table type.
template <typename Entry, typename Table>
class NamedTable {
  public:
    using BaseTable = const Table& (*)();

    constexpr NamedTable(std::span<const Entry> entries, BaseTable base = nullptr)
        : entries_(entries), base_(base) {}

    const Entry* Find(std::string_view name) const {
        for (const auto& entry : entries_) {
            if (entry.name == name) {
                return &entry;
            }
        }
        return base_ != nullptr ? base_().Find(name) : nullptr;
    }

    // Base entries first, then own ones.
    std::vector<const Entry*> All() const {
        std::vector<const Entry*> all;
        if (base_ != nullptr) {
            all = base_().All();
            std::erase_if(all, [this](const Entry* inherited) { return IsOwn(inherited->name); });
        }
        for (const auto& entry : entries_) {
            all.push_back(&entry);
        }
        return all;
    }

  private:
    bool IsOwn(std::string_view name) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [name](const Entry& own) { return own.name == name; });
    }

    std::span<const Entry> entries_;
    BaseTable base_;
};

}  // namespace longshot
