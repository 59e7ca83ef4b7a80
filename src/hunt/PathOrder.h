#pragma once

#include "model/TDirInfo.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vorsetta {

enum class PathCase {
    Exact,  // byte by byte
    Folded, // A to Z counting as a to z; paths that are then equal, byte by byte
};

// The places of `dirs` (nodes of any trees; repeats count once) when ordered by their Path(),
// ascending: 0 for the first. Ordered from the names in the tree rather than from paths made
// for the purpose, so a tree of any depth costs time and memory in proportion to its nodes;
// only roots that lie inside one another, and in folded order folders whose names differ in
// case alone, have their paths made to be compared.
[[nodiscard]] std::unordered_map<const TDirInfo*, std::uint32_t>
pathRanks(const std::vector<const TDirInfo*>& dirs, PathCase order);

} // namespace vorsetta
