#pragma once

#include "platform/UserLocale.h"

#include <cstdint>
#include <string>

namespace vorsetta {

struct TDirInfo;

// The columns of the directory tree: the node's text, then the figures of its subtree that
// show where the space went.
enum class TreeColumn : std::uint8_t { Name, Size, Share, Files, Slack };
inline constexpr int kTreeColumnCount = 5;

// The figure by which `column` orders the nodes: the subtree's bytes (also for the share,
// which among siblings follows the size), its file count or its slack at the real cluster
// size; for the name column the node's place in the model's own order (its Row).
[[nodiscard]] std::uint64_t treeFigure(const TDirInfo& node, TreeColumn column);

// `bytes` in the largest of B, KB, MB, GB, TB (1024 apart) that keeps a whole part of at
// least 1, with one decimal above bytes and the locale's separators: 1572864 reads "1.5 MB",
// 1000 "1,000 B".
[[nodiscard]] std::string humanSizeText(std::uint64_t bytes, const UserLocale& locale);

// The part `part` of `whole` as a fraction from 0 to 1; 0 when `whole` is 0.
[[nodiscard]] double shareOf(std::uint64_t part, std::uint64_t whole);
// A fraction as a percentage with one decimal: 0.125 reads "12.5 %".
[[nodiscard]] std::string shareText(double fraction, const UserLocale& locale);

} // namespace vorsetta
