#pragma once

namespace returns {

// The year of the edition: the returns it files, their files' tags and folders, the
// accounting year their captures read.
inline constexpr int kEjercicio = 2018;

} // namespace returns
