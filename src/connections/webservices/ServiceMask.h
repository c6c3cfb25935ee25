#pragma once

/// What a pane shows, greyed, for a secret that a derived service inherits. It is never stored.
inline constexpr char kInheritedSecretMask[] = "*********************************";
