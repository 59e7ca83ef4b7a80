#pragma once

#include "settings/SettingsValues.h"

#include <QFont>

namespace vorsetta {

// A stored font as a QFont. The design fonts are those of another system; where a family
// is not installed, the desktop's own general (or, when `fixed`, fixed-pitch) font stands
// in, rather than whatever the font matcher finds near the name.
[[nodiscard]] QFont toQFont(const StoredFont& stored, bool fixed);

// The face name and the point size of `font`, as the settings store keeps a font.
[[nodiscard]] StoredFont toStored(const QFont& font);

} // namespace vorsetta
